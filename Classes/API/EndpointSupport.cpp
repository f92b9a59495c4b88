/*
 * Builds request fields, reports results to an endpoint's owner and turns JSON lists into model
 * objects. The list builders share one loop, walk, which decides the order and the treatment of
 * empty elements, while a callback creates the Player or Team for each index it is given.
 */
#include "Classes/API/EndpointSupport.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace HomeApi {

engine::Dictionary* newRequestDictionary() { return engine::Dictionary::create(); }

void setNumber(engine::Dictionary* request, const std::string& key, double value) {
    request->set(engine::Number::create(value), key);
}

void setText(engine::Dictionary* request, const std::string& key, const std::string& value) {
    request->set(engine::String::create(value), key);
}

int addWithinRange(int running, int added) {
    // Added in 64 bits because overflow of an int is undefined. INT_MAX plus 1 gives 2147483648
    // here and is held to 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(running) + added;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

void tellCompleted(HomeApiAccessor* endpoint, int status) {
    // An endpoint without an owner reports to nobody, but whatever its answer already changed
    // stays changed.
    if (endpoint->getDelegate() != nullptr) endpoint->getDelegate()->requestCompleted(endpoint, status);
}

void tellFailed(HomeApiAccessor* endpoint, int code) {
    if (endpoint->getDelegate() != nullptr) endpoint->getDelegate()->requestFailed(endpoint, code);
}

bool isEmptyElement(const engine::Array* array, std::size_t index) {
    // The null slot needs its own test: below, a null dictionary means an element of another kind,
    // which does not count as empty.
    if (array->at(index) == nullptr) return true;
    const engine::Dictionary* element = array->getDictionary(index);
    return element != nullptr && element->count() == 0;
}

Player* newPlayerFrom(const engine::Dictionary* user) {
    auto* player = new Player();
    player->updateData(user);
    return player;
}

Team* newTeamFrom(const engine::Dictionary* team) {
    auto* guild = new Team();
    guild->updateData(team);
    return guild;
}

namespace {

// Calls read with each index in the order given, as the empty-element rule allows.
template <class Read>
void walk(const engine::Array* array, bool lastFirst, AtEmptyElement atEmpty, Read read) {
    if (array == nullptr) return;
    const std::size_t count = array->count();
    for (std::size_t step = 0; step < count; ++step) {
        // With three elements and lastFirst set, steps 0, 1, 2 read indices 2, 1, 0. As step stays
        // below count, the unsigned subtraction cannot wrap.
        const std::size_t index = lastFirst ? count - 1 - step : step;
        // For the list a, empty, b read in order, Stop yields a, Skip yields a and b, and Read
        // yields three models. Read last first, Stop yields only b.
        if (atEmpty != AtEmptyElement::Read && isEmptyElement(array, index)) {
            if (atEmpty == AtEmptyElement::Stop) return;
            continue;
        }
        read(index);
    }
}

}  // namespace

std::vector<Player*> newPlayersInOrder(const engine::Array* users, AtEmptyElement atEmpty) {
    std::vector<Player*> players;
    // The result can be shorter than the answer's list under Stop or Skip, so its positions need
    // not match the indices in users.
    walk(users, false, atEmpty, [&](std::size_t i) { players.push_back(newPlayerFrom(users->getDictionary(i))); });
    return players;
}

std::vector<Player*> newPlayersLastFirst(const engine::Array* users, AtEmptyElement atEmpty) {
    std::vector<Player*> players;
    walk(users, true, atEmpty, [&](std::size_t i) { players.push_back(newPlayerFrom(users->getDictionary(i))); });
    return players;
}

std::vector<Team*> newTeamsInOrder(const engine::Array* teams, AtEmptyElement atEmpty) {
    std::vector<Team*> guilds;
    walk(teams, false, atEmpty, [&](std::size_t i) { guilds.push_back(newTeamFrom(teams->getDictionary(i))); });
    return guilds;
}

}  // namespace HomeApi
