#pragma once

#include <string>
#include <vector>

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class HomeApiAccessor;
class Player;
class Team;

// Small pieces that the endpoint classes share: building request dictionaries, telling the
// owner, and turning the server's lists of players and guilds into new model objects.
namespace HomeApi {

// Autoreleased.
engine::Dictionary* newRequestDictionary();
void setNumber(engine::Dictionary* request, const std::string& key, double value);
void setText(engine::Dictionary* request, const std::string& key, const std::string& value);

// Counts, levels and balances are ints; a sum past the range stays at its end.
int addWithinRange(int running, int added);

// The owner's requestCompleted or two-argument requestFailed, when the endpoint has an owner.
void tellCompleted(HomeApiAccessor* endpoint, int status);
void tellFailed(HomeApiAccessor* endpoint, int code);

// An empty element is a null slot or an object without members; an element that is not an
// object is not empty and gives a model with nothing read.
bool isEmptyElement(const engine::Array* array, std::size_t index);

// What a list reader does at an empty element.
enum class AtEmptyElement { Stop, Skip, Read };

// Each list element is new and owned by the caller: a Team to delete, a Player holding the one
// reference the caller keeps. A null array gives an empty list.
std::vector<Player*> newPlayersInOrder(const engine::Array* users, AtEmptyElement atEmpty);
std::vector<Player*> newPlayersLastFirst(const engine::Array* users, AtEmptyElement atEmpty);
std::vector<Team*> newTeamsInOrder(const engine::Array* teams, AtEmptyElement atEmpty);
Player* newPlayerFrom(const engine::Dictionary* user);
Team* newTeamFrom(const engine::Dictionary* team);

}  // namespace HomeApi
