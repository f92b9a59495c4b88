/*
 * Carries the confirmation popup from opening to removal. setBattle converts the battle to rows,
 * picks the popup base and starts the intro, so the layout has to be bound before it runs. Both
 * buttons and a touch outside the popup end in close(), which records the choice in closing_ and
 * intrude_ and plays the outro. completedAnimationSequenceNamed then finishes, calling the
 * delegate only for a join. closing_ is not reset, so a layer closes once and cannot be used
 * again.
 */
#include "Classes/Dungeon/DungeonConfirmLayer.h"

#include <algorithm>

#include "Classes/Battle/BattleMember.h"
#include "Classes/Dungeon/DungeonConfirmLayerDelegate.h"
#include "Classes/Guild/Member.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/ScrollSlider.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kIntroTimeline = "Intro";
constexpr const char* kOutroTimeline = "Outro";
// More rows than this scroll, with an indicator.
constexpr std::size_t kRowsWithoutSlider = 2;

}  // namespace

DungeonConfirmLayer* DungeonConfirmLayer::create() { return engine::create<DungeonConfirmLayer>(); }

DungeonConfirmLayer* DungeonConfirmLayer::createConfirmLayer(const Dungeon::Battle& battle,
                                                             DungeonConfirmLayerDelegate* delegate) {
    // The cast also covers a layout that could not be read, since dynamic_cast of null gives null.
    auto* layer = dynamic_cast<DungeonConfirmLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonConfirmLayer));
    if (layer == nullptr) return nullptr;
    layer->setDelegate(delegate);
    layer->setBattle(battle);
    return layer;
}

DungeonConfirmLayer::DungeonConfirmLayer() {
    members_.add("popUp", popUp_).add("scrollView", scrollView_);
    // Layout names count from 1 and the arrays from 0: cancelButton1 goes to cancelButtons_[0],
    // popupBase3 to popupBases_[2].
    for (int n = 1; n <= kBases; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        members_.add("cancelButton" + std::to_string(n), cancelButtons_[i])
            .add("intrudeButton" + std::to_string(n), intrudeButtons_[i])
            .add("popupBase" + std::to_string(n), popupBases_[i]);
    }
}

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonConfirmLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonConfirmLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonConfirmLayer>(this, name, {
        {"onCancelPushed", &DungeonConfirmLayer::onCancelPushed},
        {"onIntrudePushed", &DungeonConfirmLayer::onIntrudePushed},
    });
}

void DungeonConfirmLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    takeAllTouches();
}

// Nothing below the popup takes a touch while it is shown; its own buttons lie above it.
void DungeonConfirmLayer::takeAllTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- The battle -------------------------------------------------------------------------------

std::vector<DungeonConfirmCell::Shown> DungeonConfirmLayer::playersOf(const Dungeon::Battle& battle) {
    std::vector<DungeonConfirmCell::Shown> players;
    // A battle without an owner is accepted; its rows then start with the first member. Each entry
    // copies the deck's pointers, not the units, so the list must not outlive the battle's data.
    if (const Member* owner = battle.owner) {
        players.push_back({owner->getUserId(), owner->name, owner->lv, owner->power, owner->kivs});
    }
    for (const auto& member : battle.members) {
        if (member == nullptr) continue;
        players.push_back({member->getUserId(), member->getName(), member->getLv(), member->getPower(), member->getDeck()});
    }
    return players;
}

void DungeonConfirmLayer::setBattle(const Dungeon::Battle& battle) {
    battle_ = battle;
    const std::vector<DungeonConfirmCell::Shown> players = playersOf(battle);
    showRows(players);
    // The base follows the number of players, not the number of rows that could be built.
    showBase(static_cast<int>(players.size()));
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kIntroTimeline);
    }
}

void DungeonConfirmLayer::showRows(const std::vector<DungeonConfirmCell::Shown>& players) {
    if (scrollView_ == nullptr) return;
    engine::Node* container = scrollView_->getContainer();
    // setBattle may run more than once. The old rows leave the container before rows_ is cleared,
    // as rows_ is the only list of which children to remove.
    for (DungeonConfirmCell* row : rows_) row->removeFromParent();
    rows_.clear();
    float rowHeight = 0;
    for (const DungeonConfirmCell::Shown& player : players) {
        auto* row = dynamic_cast<DungeonConfirmCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonConfirmCell));
        if (row == nullptr) {
            QVLogger::log(QVLogger::Debug, "%s:%d no member row", __PRETTY_FUNCTION__, __LINE__);
            // Rows built so far are still laid out and shown; the remaining players are dropped.
            break;
        }
        row->setMember(player);
        // The last row's height stands for all of them, so the rows must share one layout height.
        // Without players it stays 0 and the content is empty.
        rowHeight = row->getContentSize().height;
        rows_.push_back(row);
    }
    const engine::Size view = scrollView_->getViewSize();
    const float total = rowHeight * static_cast<float>(rows_.size());
    scrollView_->setContentSize(engine::Size(view.width, total));
    // The owner's row on top, the others below it in order.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // y grows upwards and a row is placed by its lower edge. Three rows of height 100 give
        // total = 300 and positions 200, 100 and 0, which puts index 0 on top.
        rows_[i]->setPosition(0, total - rowHeight * static_cast<float>(i + 1));
        container->addChild(rows_[i]);
    }
    const bool fits = total <= view.height;
    scrollView_->setTouchEnabled(!fits);
    // Aligns the top of the content with the top of the view. With a view of 250, a total of 300
    // gives -50 and shows the first row; a total of 200 gives +50 and lifts short content to the
    // top.
    scrollView_->setContentOffset(engine::Vec2(0, view.height - total));
    // Two rows get no slider. It is created once, and a later setBattle keeps the one already
    // there.
    if (rows_.size() <= kRowsWithoutSlider || slider_ != nullptr) return;
    slider_ = ScrollSlider::create(scrollView_, kSliderWidth);
    if (slider_ == nullptr) return;
    slider_->adjustSliderFrameTopAndBottomInsets(kSliderInset, kSliderInset);
    slider_->setPosition(engine::Vec2(view.width - kSliderRightMargin, 0));
    scrollView_->addChild(slider_);
}

void DungeonConfirmLayer::showBase(int players) {
    // The bases cover one to three players: 0 players use the first base and 5 use the third,
    // where the rest are reached by scrolling.
    const int shown = std::clamp(players, 1, kBases);
    for (int n = 1; n <= kBases; ++n) {
        if (engine::Node* base = popupBases_[static_cast<std::size_t>(n - 1)]) base->setVisible(n == shown);
    }
}

// --- Closing ----------------------------------------------------------------------------------

bool DungeonConfirmLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (popUp_ != nullptr && !closing_) {
        // getBoundingBox() is expressed in the parent's coordinates, so the touch is converted to
        // the parent's space and not to the popup's own.
        const engine::Vec2 point = popUp_->getParent()->convertToNodeSpace(touch->getLocation());
        if (!popUp_->getBoundingBox().containsPoint(point)) onCancelPushed(nullptr, engine::Control::EventType::TOUCH_DOWN);
    }
    // Claims the touch wherever it lands, even during the outro. Together with
    // setSwallowTouches(true) this keeps it from the nodes below.
    return true;
}

void DungeonConfirmLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    // A second press during the outro is ignored, so the sound plays once and a cancel cannot
    // change a join already chosen.
    if (closing_) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    close(false);
}

void DungeonConfirmLayer::onIntrudePushed(engine::Ref*, engine::Control::EventType) {
    if (closing_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    close(true);
}

void DungeonConfirmLayer::close(bool intrude) {
    // Set before the outro starts, because completedAnimationSequenceNamed does nothing while
    // closing_ is false.
    closing_ = true;
    intrude_ = intrude;
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager != nullptr && manager->hasSequence(kOutroTimeline)) {
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(kOutroTimeline);
        return;
    }
    // Without an animation manager or an outro no completion would arrive, so the final step is
    // called directly and the popup still goes away.
    completedAnimationSequenceNamed(kOutroTimeline);
}

void DungeonConfirmLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Only the end of an outro started by close() counts; other timelines finishing are ignored.
    if (name != kOutroTimeline || !closing_) return;
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    // The delegate is told while the layer still exists, so it can read getBattle(). Removal comes
    // last because it may destroy this object, and no member may be used after it.
    if (intrude_ && delegate_ != nullptr) delegate_->onConfirmIntrude(this);
    removeFromParent();
}
