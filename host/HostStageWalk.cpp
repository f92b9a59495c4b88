/*
 * Gives out one command line for each step of the walk, chosen afresh from the screen then shown.
 * Nothing is given out until the sign-in has finished. A step given through expecting leaves a
 * condition in awaited_, and nextStep picks no further step until that holds. The sets of worlds
 * and modes seen keep the search of the area lists from going round again, and arrived_ or stuck_
 * ends the walk for good.
 */
#include "host/HostStageWalk.h"

#include <algorithm>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/DungeonAreaCell.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Node.h"
#include "engine/testing/Finders.h"
#include "engine/ui/TableViewCell.h"
#include "host/NodeFinder.h"
#include "host/PopupReporter.h"
#include "host/ScreenReporter.h"

namespace {

constexpr const char* kHome = "HomeLayer";
// The longest wait for what a step should bring.
constexpr double kStepSeconds = 30;

bool lists(const std::vector<Dungeon::Stage>& stages, int stageId) {
    return std::any_of(stages.begin(), stages.end(), [&](const Dungeon::Stage& stage) { return stage.id == stageId; });
}

// Null when the root is of another type; the callers then return an empty line or treat their
// condition as settled or unmet.
template <typename Screen>
Screen* shownScreen() {
    return dynamic_cast<Screen*>(const_cast<engine::Node*>(ScreenReporter::root()));
}

bool visible(const std::string& name) { return NodeFinder::frontMostVisible(name) != nullptr; }

// "tap NAME I" for the node among the visible nodes of that name in reading order; "" when it is not one.
std::string tapOf(const std::string& name, const engine::Node* node) {
    // The index has to be counted in the order the tap command uses, from 0, top to bottom and
    // then left to right: the third visible areaCell gives "tap areaCell 2".
    const std::vector<engine::Node*> ordered = engine::testing::inReadingOrder(NodeFinder::allVisible(name));
    const auto at = std::find(ordered.begin(), ordered.end(), node);
    return at == ordered.end() ? "" : "tap " + name + " " + std::to_string(at - ordered.begin());
}

bool messagePopupStanding() {
    const std::vector<const engine::Node*> popups = PopupReporter::shown();
    // Only the topmost popup counts, so a message lying under another kind of popup gives false.
    return !popups.empty() && dynamic_cast<const PopupLayer*>(popups.back()) != nullptr;
}

}  // namespace

HostStageWalk::HostStageWalk(int stageId)
    : HostSignIn("stage: " + std::to_string(stageId) + " not reachable"), stageId_(stageId) {}

std::string HostStageWalk::nextStep() {
    // finished() is also true after a failed sign-in, so failed() has to be tested as well.
    if (!finished() || failed() || arrived_ || !stuck_.empty() || !ScreenReporter::takesInput()) return "";
    if (awaited_) {
        if (!awaited_()) {
            if (Clock::now() - awaitedSince_ < std::chrono::duration<double>(kStepSeconds)) return "";
            return giveUp("\"" + awaitedStep_ + "\" led nowhere (on " + ScreenReporter::current() + ")");
        }
        awaited_ = nullptr;
    }
    return stepFrom(ScreenReporter::current());
}

std::string HostStageWalk::stepFrom(const std::string& screen) {
    if (!fromHome_) {
        // Set before the call below, which would otherwise come back here without end.
        fromHome_ = true;
        if (screen == kHome) return stepFrom(screen);
        if (visible("friendMenuItem")) return expectingScreen("tap friendMenuItem", kHome);
        // Signed in behind a screen without the bottom menu (the title): the home screen itself.
        kiv::transitionTo(LayoutNames::HomeLayer);
        return expectingScreen("", kHome);
    }
    if (screen == kHome) {
        // Given without a condition to wait for, so the next call looks at home again and several
        // messages are closed one after another.
        if (messagePopupStanding()) return "tap button";
        // Both screens count as an answer to the tap. Waiting for the menu alone would turn a full
        // box into a timeout instead of the clear reason given below.
        return expecting("tap dungeonMenuItem", [] {
            const std::string now = ScreenReporter::current();
            return now == "DungeonMenuLayer" || now == "DungeonBoxIsFullLayer";
        });
    }
    if (screen == "DungeonBoxIsFullLayer") return giveUp("the unit box is full");
    if (screen == "DungeonMenuLayer") return expectingScreen("tap goButton", "DungeonAreaSelectLayer");
    if (screen == "DungeonAreaSelectLayer") return stepOnAreaList();
    if (screen == "DungeonSpecialAreaSelectLayer") return stepOnSpecialAreas();
    if (screen == "DungeonStageSelectLayer") return stepOnStageList();
    if (screen == kEntryScreen) {
        arrived_ = true;
        return "";
    }
    return giveUp("the walk met " + screen);
}

std::string HostStageWalk::stepOnAreaList() {
    auto* screen = shownScreen<DungeonAreaSelectLayer>();
    const int worldId = screen != nullptr ? screen->getCurrentWorldId() : -1;
    // A negative id means that the list or its world is not there yet, so the next call looks
    // again.
    if (worldId < 0) return "";
    if (PopupReporter::standing("DungeonNewAreaPopup") || PopupReporter::standing("DungeonCCB/DungeonNewAreaPopup")) {
        return expecting("tap okButton", [] { return PopupReporter::shown().empty(); });
    }
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const bool hard = settings->isWorldHardMode(worldId);
    for (engine::Node* node : NodeFinder::allVisible("areaCell")) {
        const auto* plate = dynamic_cast<DungeonAreaCell*>(node);
        if (plate == nullptr) continue;
        const Dungeon::Area& area = plate->getArea();
        // Only the mode now shown is searched, since the cells lead to that mode's stages. A stage
        // of the other mode is found after the switch.
        if (!lists(hard ? area.hardStages : area.normalStages, stageId_)) continue;
        const std::string tap = tapOf("areaCell", node);
        if (!tap.empty()) return expectingScreen(tap, "DungeonStageSelectLayer");
    }
    // Reached only when no visible cell could be used. For world 1 in normal mode this records {1,
    // false}, and the hard switch is tapped because {1, true} is missing. The next pass records
    // {1, true}, finds {1, false} present and goes on to the world button.
    worldsSeen_.insert(worldId);
    modesSeen_.insert({worldId, hard});
    if (visible("hardSwitchControl") && modesSeen_.count({worldId, !hard}) == 0) {
        return expecting("tap hardSwitchControl", [=] {
            return kiv::SaveDataManager::getInstance()->isWorldHardMode(worldId) != hard && ScreenReporter::takesInput();
        });
    }
    const int next = DataManager::sharedDataManager()->getPlayer()->getNextWorldId(worldId);
    // A next world already seen means that the worlds have come full circle, which leaves the
    // special areas.
    if (visible("worldButton") && worldsSeen_.count(next) == 0) {
        return expecting("tap worldButton", [next] {
            auto* list = shownScreen<DungeonAreaSelectLayer>();
            return list != nullptr && list->getCurrentWorldId() == next;
        });
    }
    if (!specialsSeen_) {
        // Set before leaving, so a second arrival at this point gives up instead of opening the
        // special areas again.
        specialsSeen_ = true;
        return expectingScreen("tap playModeButton", "DungeonSpecialAreaSelectLayer");
    }
    return giveUp("no world or special area lists it");
}

std::string HostStageWalk::stepOnSpecialAreas() {
    specialsSeen_ = true;
    auto* screen = shownScreen<DungeonSpecialAreaSelectLayer>();
    DungeonTableView* table = screen != nullptr ? screen->getTableView() : nullptr;
    if (table == nullptr) return "";
    const std::vector<Dungeon::Area>& areas = screen->getAreas();
    // Special areas are searched by their normal stages alone.
    const auto found = std::find_if(areas.begin(), areas.end(),
                                    [&](const Dungeon::Area& area) { return lists(area.normalStages, stageId_); });
    if (found == areas.end()) return giveUp("no world or special area lists it");
    const int target = static_cast<int>(found - areas.begin());
    const int current = screen->getCurrentIndex();
    const float restingOffset = -DungeonSpecialAreaSelectLayer::kCellHeight * static_cast<float>(current);
    // At rest on index 3 the offset is exactly -3 times the cell height. Any other offset means
    // the carousel is still moving, and a tap would meet rows that are shifting.
    if (current < 0 || table->isDragging() || table->getContentOffset().y != restingOffset) return "";
    if (current == target) return expectingScreen("tap areaImageBack", "DungeonStageSelectLayer");
    // The target's row, or the farthest row shown on the way to it; the carousel scrolls to it.
    const int step = target > current ? -1 : 1;
    // Goes from the target back towards the current row and takes the first one that can be
    // tapped: from 5 to 8 it tries 8, 7, 6, and from 5 to 2 it tries 2, 3, 4. If only 6 is shown,
    // the walk moves there and a later call tries again from 6.
    for (int index = target; index != current; index += step) {
        // The table has blank rows ahead of the areas, so an area's index is shifted to get its
        // row.
        engine::TableViewCell* cell = table->cellAtIndex(index + DungeonCarousel::kBlankRowsBefore);
        const std::string tap = cell != nullptr ? tapOf("specialAreaCell", cell) : "";
        if (tap.empty()) continue;
        return expecting(tap, [index] {
            auto* carousel = shownScreen<DungeonSpecialAreaSelectLayer>();
            // A carousel that has gone also settles the wait, so the next step is chosen from the
            // screen that replaced it.
            return carousel == nullptr || carousel->getCurrentIndex() == index;
        });
    }
    return giveUp("its special area's row cannot be tapped");
}

std::string HostStageWalk::stepOnStageList() {
    auto* screen = shownScreen<DungeonStageSelectLayer>();
    DungeonTableView* table = screen != nullptr ? screen->getTableView() : nullptr;
    if (table == nullptr) return "";
    const std::vector<Dungeon::Stage> stages = screen->getStages();
    const auto found = std::find_if(stages.begin(), stages.end(), [&](const Dungeon::Stage& stage) { return stage.id == stageId_; });
    if (found == stages.end()) return giveUp("its area's stage list does not hold it");
    // Compared with the maximum, not with the stamina left, so a player who is merely short of it
    // now still walks on.
    if (DataManager::sharedDataManager()->getPlayer()->getStaminaMax() < found->stamina) {
        return giveUp("it costs more stamina than the player can hold");
    }
    const ssize_t row = found - stages.begin();
    engine::TableViewCell* cell = table->cellAtIndex(row);
    if (cell == nullptr) {
        // Below the rows in view: the list is scrolled to bring the row in.
        table->setContentOffset(table->offsetFromIndex(row) * -1);
        return "";
    }
    const std::string tap = tapOf("stageCell", cell);
    if (tap.empty()) return giveUp("its row cannot be tapped");
    return expectingScreen(tap, kEntryScreen);
}

std::string HostStageWalk::expecting(std::string step, std::function<bool()> brought) {
    awaited_ = std::move(brought);
    // An empty step is named only for the timeout message; the line returned stays empty, so no
    // command is run.
    awaitedStep_ = step.empty() ? "the move home" : step;
    awaitedSince_ = Clock::now();
    return step;
}

std::string HostStageWalk::expectingScreen(std::string step, std::string screen) {
    // The closure owns its copy of the name because it is called long after this method has
    // returned.
    return expecting(std::move(step), [screen = std::move(screen)] { return ScreenReporter::current() == screen; });
}

std::string HostStageWalk::giveUp(std::string why) {
    stuck_ = std::move(why);
    return "";
}
