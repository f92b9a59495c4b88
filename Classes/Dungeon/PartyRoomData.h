#pragma once

#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "Classes/DungeonStage.h"

namespace kiv {
class Kiv;
}

// The state of a party room as the room server last described it, kept by the party room
// screen; a plain value (the invitation popup gets a copy). Main thread only.
class PartyRoomData {
public:
    // What a member is besides its units, copied as it is.
    struct MemberFields {
        std::string name;
        int power = 99999;
        int level = 999;
        int leaderKivId = 1;
        int userId = 0;
        int teamId = 0;
        bool isMyTeam = false;
        // 0 preparing, 1 ready, 2 in battle.
        int status = 0;
    };

    // One member of the room; userId 0 marks an empty slot. Its deck units are retained, and a
    // copy makes units of its own from the source's.
    class Member : public MemberFields {
    public:
        static constexpr int kDeckCapacity = 6;

        Member();
        Member(const Member& other);
        Member& operator=(const Member& other);
        Member(Member&& other) noexcept;
        Member& operator=(Member&& other) noexcept;
        ~Member();

        // Releases the deck units.
        void clear();
        // Retains the unit and appends it.
        void addKiv(kiv::Kiv* unit);
        // Leader := the first unit's master id, power := the sum of the units' power.
        void updateFromDeck();

        std::vector<kiv::Kiv*> deck;

    private:
        void copyDeckOf(const Member& other);
    };

    static constexpr int kRoomWaiting = 1;
    static constexpr int kMaxMembers = 4;

    // Reads a room description ("room"); anything but an object is ignored. The members are
    // replaced, the own index moves only when the own user id is among them, and the stage is
    // taken only while none is set; a room number, raid guild or status that is not an integer
    // leaves the one before.
    void readRoom(const rapidjson::Value& room);
    // readRoom() of the message's "room" when it has one.
    void readRoomOf(const rapidjson::Value& message);

    bool isWaiting() const;
    bool isReady() const;
    bool isAllReady() const;
    bool isMembersFull() const;
    // The own member, or null while the own index names none.
    const Member* ownMember() const;
    // The invitation: the stage and its area when both are known, then the room number.
    std::string makeInvitaionMessage() const;

    // Six digits, "room_key" on the wire, "room_id" in requests.
    int roomNumber = 0;
    std::string roomServer;
    Dungeon::Stage stage;
    // In slot order; index 0 is the host.
    std::vector<Member> members;
    int ownIndex = -1;
    int roomStatus = kRoomWaiting;
    // The guild of a raid room, 0 for an ordinary room.
    int raidTeamId = 0;
};
