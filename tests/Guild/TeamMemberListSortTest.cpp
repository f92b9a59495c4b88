#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamMemberListLayer.h"
#include "engine/testing/Harness.h"

namespace {

struct Fellow {
    const char* name;
    int power;
    int lv;
    long joinedAt;
};

// The rows are filled from the bottom, so each choice orders the list against its words: read
// from the top, "戦闘力高い順" shows the strongest first. Equal keys keep the guild's order, and a
// joining time past 2^31 - 1 wraps to a negative time, as the server's 32-bit field does.
TEST(TeamMemberListSortTest, EachChoiceOrdersTheListStablyAndOtherChoicesSortAsTheFirst) {
    engine::testing::Harness harness;
    const std::vector<Fellow> fellows = {
        {"Ada", 300, 20, 2000}, {"Bo", 100, 40, 2147483648L}, {"Cy", 300, 10, 1000}, {"Di", 200, 40, 1500},
    };
    std::vector<std::unique_ptr<Member>> owned;
    std::vector<Member*> guildOrder;
    for (const Fellow& fellow : fellows) {
        auto member = std::make_unique<Member>();
        member->name = fellow.name;
        member->power = fellow.power;
        member->lv = fellow.lv;
        member->setCreatedAt(fellow.joinedAt);
        guildOrder.push_back(member.get());
        owned.push_back(std::move(member));
    }
    struct Case {
        int choice;
        std::vector<std::string> order;  // as the vector holds it, the bottom row first
    };
    const Case cases[] = {
        {0, {"Bo", "Di", "Ada", "Cy"}},  // power ascending: the top row is the strongest
        {1, {"Ada", "Cy", "Di", "Bo"}},  // power descending
        {2, {"Bo", "Cy", "Di", "Ada"}},  // joining ascending: Bo's wrapped time is the earliest
        {3, {"Ada", "Di", "Cy", "Bo"}},
        {4, {"Cy", "Ada", "Bo", "Di"}},  // level ascending
        {5, {"Bo", "Di", "Ada", "Cy"}},
        {7, {"Bo", "Di", "Ada", "Cy"}},  // as choice 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        std::vector<Member*> members = guildOrder;
        TeamMemberListLayer::sortMembers(members, c.choice);
        std::vector<std::string> names;
        for (Member* member : members) names.push_back(member->name);
        EXPECT_EQ(names, c.order);
    }
    EXPECT_LT(owned[1]->getCreatedAt(), 0);
}

}  // namespace
