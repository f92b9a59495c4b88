/*
 * Lays out the units of a multi-draw as rows of icons and fits the background to their number.
 * setResultKivs drives it and needs the layout's nodes bound beforehand: it checks its input,
 * retains the units, builds the grid and adds one touch listener. units_ and icons_ run in
 * parallel, so the index of a touched icon also picks its unit. The save data decides which icons
 * get the "new" mark and is updated once the grid is built. The close button and the back key
 * share one way out, to the return point given with the units.
 */
#include "Classes/Gacha/GachaRenzokuResultLayer.h"

#include <cmath>

#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kRareTitle = "レアガチャ";
constexpr const char* kFriendTitle = "友情ガチャ";
constexpr const char* kNewMark = "MonsterCCB/images/new.png";
// Distance from the close button's position up to the bottom of the grid.
constexpr float kBaseAboveClose = 53;
// Height kept free between the title's position and the top of the grid.
constexpr float kTitleRoom = 43;
constexpr float kBlinkIn = 0.5f;
constexpr float kBlinkStay = 0.2f;
constexpr float kBlinkOut = 0.5f;

}  // namespace

GachaRenzokuResultLayer* GachaRenzokuResultLayer::create() { return engine::create<GachaRenzokuResultLayer>(); }

GachaRenzokuResultLayer::GachaRenzokuResultLayer() {
    members_.add("titleHeader", titleHeader)
        .add("mainMenu", mainMenu_)
        .add("backFrame", backFrame_)
        .add("titleBack", titleBack_)
        .add("closeButton", closeButton_)
        .add("backLayer", backLayer_);
}

GachaRenzokuResultLayer::~GachaRenzokuResultLayer() {
    for (kiv::Kiv* unit : units_) unit->release();
}

bool GachaRenzokuResultLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaRenzokuResultLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<GachaRenzokuResultLayer>(this, name, {{"onClosePush", &GachaRenzokuResultLayer::onClosePush}});
}

void GachaRenzokuResultLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Gacha);
        mainMenu_->setOutroDoer(this);
    }
}

void GachaRenzokuResultLayer::registerBackKeyListener() {
    pushBackKeyListener([this] { finishWithOutro(); });
}

void GachaRenzokuResultLayer::onClosePush(engine::Ref*, engine::Control::EventType) { finishWithOutro(); }

void GachaRenzokuResultLayer::finishWithOutro() {
    // Copied into the lambda by value, so the callback does not read the layer when the outro
    // ends.
    const std::string returnPoint = returnPoint_;
    animationWithCallback([returnPoint] { kiv::transitionTo(returnPoint); }, kOutroTimeline);
}

void GachaRenzokuResultLayer::keepUnits(const std::vector<kiv::Kiv*>& units) {
    // The new units are retained before the old ones are released; a unit in both lists could
    // otherwise reach a count of zero and be destroyed. A unit listed twice is retained twice and
    // later released twice.
    for (kiv::Kiv* unit : units) unit->retain();
    for (kiv::Kiv* unit : units_) unit->release();
    units_ = units;
}

bool GachaRenzokuResultLayer::setResultKivs(const std::vector<kiv::Kiv*>& units, bool rare,
                                            const std::string& returnPoint) {
    // Every check comes before the first change, so a false result leaves the earlier grid and
    // units in place. Missing layout nodes are refused too, because layOutGrid uses them without
    // checking.
    if (units.empty()) {
        QVLogger::log(QVLogger::Debug, "%s:%d no units to show", __PRETTY_FUNCTION__, __LINE__);
        return false;
    }
    for (const kiv::Kiv* unit : units) {
        if (unit == nullptr) return false;
    }
    if (backLayer_ == nullptr || backFrame_ == nullptr || titleBack_ == nullptr || closeButton_ == nullptr) return false;
    keepUnits(units);
    rare_ = rare;
    returnPoint_ = returnPoint;
    // The button's height is cut to a whole number first: at 80.6 the grid's base is 80 + 53 =
    // 133.
    layOutGrid(static_cast<float>(static_cast<int>(closeButton_->getPositionY()) + kBaseAboveClose));
    addIconTouches();
    if (titleHeader != nullptr) titleHeader->setTitle(rare_ ? kRareTitle : kFriendTitle);
    return true;
}

void GachaRenzokuResultLayer::layOutGrid(float base) {
    const engine::Size back = backLayer_->getContentSize();
    // The title's distance from the top edge, kept so that the title can be put back at the same
    // distance after the height changes. A height of 800 with the title at 760 gives 40.
    const float top = static_cast<float>(static_cast<int>(back.height - titleBack_->getPositionY()));
    // Made only to be measured: the size of the first unit's icon stands for all of them. units_
    // must not be empty here, which setResultKivs ensures.
    engine::Sprite* probe = monsterIconSprite(*units_[0], false);
    const float w = probe->getContentSize().width;
    const float h = probe->getContentSize().height;
    const int n = static_cast<int>(units_.size());
    // Rounds up, so 11 units in columns of 4 give (11 + 3) / 4 = 3 rows.
    const int rows = (n + kColumns - 1) / kColumns;

    if (grid_ != nullptr) grid_->removeFromParent();
    // icons_ does not retain its sprites, so it is emptied together with the grid that held them.
    icons_.clear();
    grid_ = engine::Node::create();
    const engine::Size gridSize(kColumns * h + 3 * kGap, rows * h + kGap * (rows - 1));
    grid_->setContentSize(gridSize);
    // Adds up from top to bottom: with top 40, base 133 and three rows of height 100 (a grid of
    // 310), the background becomes 40 + 43 + 133 + 310 = 526 high.
    const float height = top + kTitleRoom + base + gridSize.height;

    kiv::SaveDataManager* saved = kiv::SaveDataManager::getInstance();
    std::vector<int> newIds;
    for (int i = 0; i < rows; ++i) {
        // The last row takes what is left: for 11 units, min(11 - 8, 4) = 3. Its width covers only
        // those icons, so it is centred under the full rows.
        const int m = std::min(n - kColumns * i, kColumns);
        engine::Node* row = engine::Node::create();
        row->setContentSize(engine::Size(m * w + kGap * (m - 1), h));
        for (int j = 0; j < m; ++j) {
            const kiv::Kiv& unit = *units_[static_cast<std::size_t>(kColumns * i + j)];
            const bool isNew = !saved->isKnownKivId(unit.getId());
            if (isNew) newIds.push_back(unit.getId());
            engine::Sprite* icon = monsterIconSprite(unit, isNew);
            icon->setName("unitCell");
            icon->setPosition((j + 0.5f) * w + kGap * (j - 1), h * 0.5f);
            row->addChild(icon);
            icons_.push_back(icon);
        }
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        row->setPosition(gridSize.width * 0.5f, gridSize.height - ((i + 0.5f) * h + kGap * (i - 1)));
        grid_->addChild(row);
    }
    // Marked only once the grid stands, so a unit drawn twice is new on both icons.
    for (int id : newIds) {
        // newIds can hold the same id twice; the second time it is already known and is not
        // written again.
        if (!saved->isKnownKivId(id)) saved->setKnownKivId(id, true);
    }

    backLayer_->setContentSize(engine::Size(back.width, height));
    backFrame_->setPreferredSize(engine::Size(back.width, height));
    backFrame_->setContentSize(engine::Size(back.width, height));
    backFrame_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backFrame_->setPosition(back.width * 0.5f, height * 0.5f);
    // Anchored at its bottom edge, so the grid grows upwards from base whatever its number of
    // rows.
    grid_->setAnchorPoint(engine::Vec2(0.5f, 0));
    grid_->setPosition(back.width * 0.5f, base);
    backLayer_->addChild(grid_);
    titleBack_->setPositionY(height - top);
}

engine::Sprite* GachaRenzokuResultLayer::monsterIconSprite(const kiv::Kiv& unit, bool isNew) {
    engine::SpriteFrame* frame = unit.createSquareIconSpriteFrame();
    // Without a frame an empty sprite stands in, so the unit keeps its place and icons_ stays in
    // step with units_.
    engine::Sprite* icon = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    if (!isNew) return icon;
    engine::Sprite* mark = kiv::createSprite(kNewMark);
    if (mark == nullptr) return icon;
    mark->setName("newMark");
    mark->setPosition(kNewMarkX, kNewMarkY);
    // One blink lasts 0.5 + 0.2 + 0.5 = 1.2 seconds and repeats for as long as the mark exists.
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(kBlinkIn), engine::DelayTime::create(kBlinkStay), engine::FadeOut::create(kBlinkOut))));
    icon->addChild(mark);
    return icon;
}

// Gives the first icon under the touch, or -1 when there is none; the result is valid for units_
// as well.
int GachaRenzokuResultLayer::iconAt(engine::Touch* touch) const {
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (kiv::isTouchInside(icons_[i], touch)) return static_cast<int>(i);
    }
    return -1;
}

void GachaRenzokuResultLayer::addIconTouches() {
    // One listener is enough for later grids too, because it looks in icons_ at the time of each
    // touch.
    if (touchesAdded_) return;
    touchesAdded_ = true;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Only a touch that begins on an icon is claimed and swallowed; others pass on to the nodes
    // below.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return iconAt(touch) >= 0; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // Tested again on release: a finger that has slid off the icons opens nothing, and one
        // that ends on another icon opens that unit.
        const int index = iconAt(touch);
        if (index >= 0) MonsterInfoLayer::showMonsterInfoWithKiv(units_[static_cast<std::size_t>(index)]);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
