/*
 * Loads the member row and the member tile from their layouts into the fixture's scene and checks
 * what they show after each setter, how the row's face answers touches, how the horizontal strip
 * wraps and settles, and where the guild table puts its slider. Widgets are reached by member
 * name, and pictures are compared by the tail of their texture's path. The base fixture is the
 * row's delegate and records the pushes. The strip fixture adds a view fed by a small data source
 * and a record of reported centres, and frames must be run before a hold or a settling move shows
 * any result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Guild/Member.h"
#include "Classes/Guild/TeamMemberCell.h"
#include "Classes/Guild/TeamMemberCellDelegate.h"
#include "Classes/Guild/TeamMemberCellNode.h"
#include "Classes/Guild/TeamMembersTableView.h"
#include "Classes/Guild/TeamTableView.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/ScrollSlider.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TableViewDataSource.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

class TeamMemberTilesTest : public kivtest::ScreenFixture, public TeamMemberCellDelegate {
protected:
    // Gives null when the layout cannot be built or its root is not a Node of the asked type, and
    // then nothing is added to the scene. Tests therefore assert on the result before using it.
    template <class Node>
    Node* load(const std::string& layoutName) {
        auto* node = dynamic_cast<Node*>(kiv::createNodeFromCCB(layoutName));
        if (node != nullptr) scene->addChild(node);
        return node;
    }
    static std::string picture(engine::Node* root, const std::string& member) {
        auto* sprite = dynamic_cast<engine::Sprite*>(testing::findByMember(root, member));
        if (sprite == nullptr || sprite->getTexture() == nullptr) return "<none>";
        const std::string& path = sprite->getTexture()->getPath();
        const std::size_t slash = path.rfind('/', path.rfind('/') - 1);
        return path.substr(slash + 1);
    }
    // Null when the member is missing or is not a Label; the callers use the result directly.
    static engine::Label* label(engine::Node* root, const std::string& member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(root, member));
    }

    void onIconPushed(TeamMemberCell* cell) override { iconPushes.push_back(cell); }

    // Holds the cells in the order of the calls, so comparing the whole list checks the number of
    // pushes and the sender together.
    std::vector<TeamMemberCell*> iconPushes;
};

// Both tiles show medals 1 and 2 for the first two places, the third medal for the third place
// and for every place not above 3 (0 while tallied, negatives), and above 3 the base with the
// number.
TEST_F(TeamMemberTilesTest, TheRankMedalsOfTheRowAndTheTile) {
    TeamMemberCell* row = load<TeamMemberCell>(LayoutNames::TeamMemberCell);
    TeamMemberCellNode* tile = load<TeamMemberCellNode>(LayoutNames::TeamMemberCellNode);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(tile, nullptr);
    struct Case {
        int rank;
        const char* rowMedal;
        const char* tileMedal;
        bool numberShown;
    };
    // One row and one tile go through these cases in turn, so each setRank has to replace the
    // picture and the number's visibility left by the rank before it.
    const Case cases[] = {
        {1, "team/memberRank1st.png", "images/CellRanking1.png", false},
        {2, "team/memberRank2nd.png", "images/CellRanking2.png", false},
        {3, "team/memberRank3rd.png", "images/CellRanking3.png", false},
        {0, "team/memberRank3rd.png", "images/CellRanking3.png", false},
        {-1, "team/memberRank3rd.png", "images/CellRanking3.png", false},
        {4, "team/memberRankBase.png", "images/CellRanking4.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        row->setRank(c.rank);
        tile->setRank(c.rank);
        EXPECT_EQ(picture(row, "rankingIcon"), c.rowMedal);
        EXPECT_EQ(picture(tile, "rankingIcon"), c.tileMedal);
        EXPECT_TRUE(testing::findByMember(row, "rankingIcon")->isVisible());
        EXPECT_TRUE(testing::findByMember(tile, "rankingIcon")->isVisible());
        EXPECT_EQ(label(row, "rank")->isVisible(), c.numberShown);
        EXPECT_EQ(label(tile, "rankingLabel")->isVisible(), c.numberShown);
        if (c.numberShown) {
            EXPECT_EQ(label(row, "rank")->getString(), std::to_string(c.rank));
            EXPECT_EQ(label(tile, "rankingLabel")->getString(), std::to_string(c.rank));
        }
    }
}

TEST_F(TeamMemberTilesTest, AMemberRowShowsTheMemberAndANullMemberChangesNothing) {
    TeamMemberCell* row = load<TeamMemberCell>(LayoutNames::TeamMemberCell);
    ASSERT_NE(row, nullptr);
    Member leader;
    // Format directives as a name: the label has to show them literally, which it would not if the
    // name were used as a format string.
    leader.name = "%s%n";
    leader.lv = 27;
    leader.power = 2700;
    // Rank 0 is not above 3, so the row is expected to carry the third medal.
    leader.rank = 0;
    leader.setRole(Member::kRoleLeader);
    row->setMember(&leader);
    EXPECT_EQ(label(row, "name")->getString(), "%s%n");
    EXPECT_EQ(label(row, "lv")->getString(), "27");
    EXPECT_EQ(label(row, "power")->getString(), "2700");
    EXPECT_EQ(picture(row, "rankingIcon"), "team/memberRank3rd.png");
    EXPECT_TRUE(testing::findByMember(row, "leaderMark")->isVisible());
    // The row keeps the leader's name after a null member.
    row->setMember(nullptr);
    EXPECT_EQ(label(row, "name")->getString(), "%s%n");
    // This member is given no role, so the reused row has to take the leader's mark away again.
    Member member;
    member.name = "Gale";
    member.rank = 2;
    row->setMember(&member);
    EXPECT_FALSE(testing::findByMember(row, "leaderMark")->isVisible());
    EXPECT_EQ(picture(row, "rankingIcon"), "team/memberRank2nd.png");
}

TEST_F(TeamMemberTilesTest, TheOwnTileStandsOutAndAnEmptyPlaceShowsTheEmptyLook) {
    TeamMemberCellNode* tile = load<TeamMemberCellNode>(LayoutNames::TeamMemberCellNode);
    ASSERT_NE(tile, nullptr);
    tile->setSelf(true);
    EXPECT_EQ(label(tile, "nameLabel")->getColor(), engine::Color3B::YELLOW);
    EXPECT_EQ(label(tile, "amountLabel")->getColor(), engine::Color3B::YELLOW);
    EXPECT_EQ(picture(tile, "infoArea"), "team/teamHomePlayerNameArea_red.png");
    // Turning the flag off has to restore the white name and the green area, as a tile can change
    // from the player's own to another's.
    tile->setSelf(false);
    EXPECT_EQ(label(tile, "nameLabel")->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(picture(tile, "infoArea"), "team/teamHomePlayerNameArea_green.png");
    tile->setPower(1234);
    EXPECT_EQ(tile->getPower(), 1234);
    EXPECT_EQ(label(tile, "amountLabel")->getString(), "1234");
    EXPECT_TRUE(label(tile, "amountLabel")->isVisible());
    // The empty look and the monster exclude each other, so both are checked after each switch.
    tile->setEmpty(true);
    EXPECT_TRUE(testing::findByMember(tile, "empty")->isVisible());
    EXPECT_FALSE(testing::findByMember(tile, "monster")->isVisible());
    tile->setEmpty(false);
    EXPECT_FALSE(testing::findByMember(tile, "empty")->isVisible());
    EXPECT_TRUE(testing::findByMember(tile, "monster")->isVisible());
}

// Holding the face for 0.2 s tells the delegate once; a shorter tap or sliding off does not.
TEST_F(TeamMemberTilesTest, HoldingTheFaceTellsTheDelegateAndSlidingOffDoesNot) {
    TeamMemberCell* row = load<TeamMemberCell>(LayoutNames::TeamMemberCell);
    ASSERT_NE(row, nullptr);
    row->setDelegate(this);
    engine::Node* face = testing::findByMember(row, "faceIconButton");
    // The bounding box is in the coordinates of the face's parent, so the parent has to convert
    // its middle to world space.
    const engine::Vec2 centre = face->getParent()->convertToWorldSpace(
        engine::Vec2(face->getBoundingBox().getMidX(), face->getBoundingBox().getMidY()));

    testing::tap(centre);
    // Waits longer than the 0.2 s hold, so a timer that outlived the tap would show up here.
    testing::runFor(0.3f);
    EXPECT_TRUE(iconPushes.empty());

    testing::press(centre);
    testing::runFor(0.1f);
    // The finger leaves after 0.1 s but stays down for 0.2 s more. The press lasts 0.3 s in all,
    // so it is leaving the face that must cancel the hold, not the release.
    testing::moveTo(centre + engine::Vec2(300, 0));
    testing::runFor(0.2f);
    testing::release();
    EXPECT_TRUE(iconPushes.empty());

    testing::press(centre);
    testing::runFor(0.25f);
    testing::release();
    // The time after the release would reveal a second call; the list must hold the row exactly
    // once.
    testing::runFor(0.3f);
    EXPECT_EQ(iconPushes, std::vector<TeamMemberCell*>{row});
}

// The strip's own data: n tiles of 120 points, each a member tile.
class StripSource : public engine::TableViewDataSource {
public:
    explicit StripSource(ssize_t count) : count_(count) {}
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return count_; }
    // Reuses a cell the table has let go and builds a new one from the layout only when there is
    // none. The index is ignored because these tests look at offsets and centres, not at what a
    // tile shows.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t) override {
        engine::TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) cell = dynamic_cast<TeamMemberCellNode*>(kiv::createNodeFromCCB(LayoutNames::TeamMemberCellNode));
        return cell;
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(120, 336); }

private:
    ssize_t count_;
};

class TeamMembersStripTest : public TeamMemberTilesTest {
protected:
    TeamMembersTableView* strip(StripSource& source) {
        // Called on the class before the view exists, so that each strip starts from reset motion
        // rather than from what an earlier one left.
        TeamMembersTableView::resetSharedMotion();
        TeamMembersTableView* view = TeamMembersTableView::create();
        view->setViewSize(engine::Size(640, 336));
        view->setDataSource(&source);
        view->centreCallback = [this](int index) { centres.push_back(index); };
        // The view is created in code and not by a layout loader, so the load step is called by
        // hand, after the size, source and callback are set.
        view->onNodeLoaded(view, nullptr);
        scene->addChild(view);
        view->reloadData();
        return view;
    }
    std::vector<int> centres;
};

TEST_F(TeamMembersStripTest, AStripOfMoreThanFourTilesWrapsByHalfItsContentAtEitherEnd) {
    StripSource source(640);
    TeamMembersTableView* view = strip(source);
    // 640 tiles of 120 points make 76800, and half of that is 38400. Offset 10 lies past the start
    // and becomes 10 - 38400 + 1 = -38389.
    const float width = view->getContentSize().width;
    view->setContentOffset(engine::Vec2(10, 0));
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 10 - width / 2 + 1);
    // Here 640 is the width of the view, not the number of tiles: 640 - 76800 = -76160 is the last
    // offset before the end. Five points further, -76165 becomes -76165 + 38400 - 1 = -37766.
    view->setContentOffset(engine::Vec2(640 - width - 5, 0));
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 640 - width - 5 + width / 2 - 1);

    // Four is not more than four, so this strip does not wrap and offset 0 stays as it was set.
    StripSource few(4);
    TeamMembersTableView* small = strip(few);
    small->setContentOffset(engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(small->getContentOffset().x, 0);
}

// Let go between tiles, the strip eases onto the nearest one and then stands exactly on it; the
// centre callback hears each new centre once.
TEST_F(TeamMembersStripTest, TheStripSettlesOnTheNearestTileAndReportsTheCentre) {
    StripSource source(640);
    TeamMembersTableView* view = strip(source);
    // -12050 is 50 points from tile 100's offset and 70 from tile 101's, so the strip goes back to
    // -12000. The middle of the view is then at 12000 + 320 = 12320, inside tile 102, which spans
    // 12240 to 12360.
    view->setContentOffset(engine::Vec2(-120 * 100 - 50, 0));
    testing::runFor(2);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -120 * 100);
    EXPECT_EQ(centres, std::vector<int>{102});

    // The other direction: -24070 is 70 points from tile 200's offset and 50 from tile 201's. At
    // -24120 the middle lies at 24440, inside tile 203.
    view->setContentOffset(engine::Vec2(-120 * 200 - 70, 0));
    testing::runFor(2);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -120 * 201);
    EXPECT_EQ(centres, (std::vector<int>{102, 203}));
}

// Moving faster than 200 points a second, the strip is left to glide.
TEST_F(TeamMembersStripTest, AFastMoveIsNotSettled) {
    StripSource source(640);
    TeamMembersTableView* view = strip(source);
    float x = -120 * 100 - 50;
    view->setContentOffset(engine::Vec2(x, 0));
    // Lets the frame of the jump pass before the steady movement begins.
    testing::step();
    for (int frame = 0; frame < 10; ++frame) {
        x -= 5;  // 300 points a second
        view->setContentOffset(engine::Vec2(x, 0));
        testing::step();
        // The offsets run from -12055 to -12100, between the resting places -12000 and -12120, so
        // a pull towards either tile would show in any of these frames.
        EXPECT_FLOAT_EQ(view->getContentOffset().x, x);
    }
}

TEST_F(TeamMemberTilesTest, TheGuildListTableCarriesItsScrollIndicatorAtTheRightEdge) {
    // The slider's pictures have to be on disk before the table is loaded.
    for (const char* piece : {"slider_back_top.png", "slider_back_bottom.png", "slider_top.png", "slider_bottom.png",
                              "slider_back.png", "slider.png"}) {
        kivtest::writeFile(harness.resourcePath(), piece, kivtest::pngHeader(6, 8));
    }
    TeamTableView* table = TeamTableView::create();
    // The width has to be set before onNodeLoaded, because the slider's place is derived from it:
    // 600 - 12 = 588.
    table->setViewSize(engine::Size(600, 700));
    table->onNodeLoaded(table, nullptr);
    ASSERT_NE(table->getScrollSlider(), nullptr);
    EXPECT_EQ(table->getScrollSlider()->getParent(), table);
    EXPECT_FLOAT_EQ(table->getScrollSlider()->getPositionX(), 600 - 12);
}

}  // namespace
