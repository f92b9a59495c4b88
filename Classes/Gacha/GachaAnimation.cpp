/*
 * Plays a unit draw as a small state machine. Section ends, taps and the skip button store a phase
 * through requestPhase, and update takes that phase and runs the matching step. Where the part
 * whose section end would lead on is null, the step asks for the following phase itself, so the
 * sequence still reaches its end. onAnimationCompleted then pops the scene or moves to a result
 * screen, depending on whether setReturnPoint was called, so the return point must be set before
 * the animation finishes.
 */
#include "Classes/Gacha/GachaAnimation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Classes/Gacha/GachaRenzokuResultLayer.h"
#include "Classes/Kiv.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Sprite.h"

namespace {

// The appearance (10) and rarity text (20) lie under the sky, background, doors and foreground (30
// to 70), so startUnitAppearPhase reveals them by removing those parts. The multi-draw background
// sits behind them all at 1, and the skip button above them at 100.
constexpr int kSkyZ = 30;
constexpr int kBackgroundZ = 40;
constexpr int kDoorZ = 50;
constexpr int kSecondDoorZ = 60;
constexpr int kForegroundZ = 70;
constexpr int kAppearZ = 10;
constexpr int kRarityTextZ = 20;
constexpr int kMultiBackgroundZ = 1;
constexpr int kSkipZ = 100;
constexpr int kSlots = 11;
constexpr float kSkipRightInset = 100;
constexpr float kSkipTopInset = 70;

constexpr const char* kStartSection = "motion_start";
constexpr const char* kTapSection = "tap";
constexpr const char* kResumeSection = "resume";
constexpr const char* kShadowImage = "images/home_shadow_m.png";
constexpr const char* kSkipImage = "GachaCCB/images/skip.png";
constexpr const char* kFriendBackground = "GachaCCB/images/renzoku/gacha_bg_friend.png";
constexpr const char* kRareBackground = "GachaCCB/images/renzoku/gacha_bg_rare.png";

// The three tables are indexed by kind_, so their order must follow the Kind enum. The clamp in
// initWithUnits keeps the index within 0 to 2.
const char* const kDoorNames[] = {"d_0", "d_1", "d_2"};
const char* const kSecondDoorNames[] = {"e_0", "e_5", "e_8"};
const char* const kSingleAppearNames[] = {"z_0", "z_1", "z_1"};

// The pattern must take a string first and a long second. Results beyond 159 characters are cut
// off by snprintf, not overflowed.
std::string formatted(const char* pattern, const std::string& text, long value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), value);
    return buffer;
}

void play(engine::SamNode* part, const char* section, bool loop) {
    if (part != nullptr) part->playSection(section, loop);
}

// Lets the log line print part addresses with %ld; a part that could not be loaded shows as 0.
long pointerValue(const void* pointer) { return static_cast<long>(reinterpret_cast<std::uintptr_t>(pointer)); }

}  // namespace

// An empty list is refused before anything is built because later steps read units_[0] without a
// check. A layer that fails to initialise is deleted directly, since it has not been handed to the
// autorelease pool yet.
GachaAnimation* GachaAnimation::create(int kind, const std::vector<kiv::Kiv*>& units) {
    if (units.empty()) {
        QVLogger::log(QVLogger::Debug, "%s:%d no units to show", __PRETTY_FUNCTION__, __LINE__);
        return nullptr;
    }
    auto* layer = new GachaAnimation();
    if (!layer->init() || !layer->initWithUnits(kind, units)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int GachaAnimation::maxRarityForKivs(const std::vector<kiv::Kiv*>& units) {
    int highest = 0;
    for (const kiv::Kiv* unit : units) {
        // Null entries are skipped, so a list holding only nulls also gives 0.
        if (unit != nullptr) highest = std::max(highest, unit->getRarity());
    }
    return highest;
}

// Rarities 5 to 7 share one text. For those below 3 or above 7 the empty result makes
// startRarityTextAnimation show no text, though the jingle still plays.
std::string GachaAnimation::rarityTextPath(int rarity, bool severalUnits) {
    const char* single = nullptr;
    const char* several = nullptr;
    if (rarity == 3) {
        single = "gacha/gacha_text_rare/gacha_text_rare.sam";
        several = "gacha/gacha_11_text_R/gacha_11_text_R.sam";
    } else if (rarity == 4) {
        single = "gacha/gacha_text_gekiRare/gacha_text_gekiRare.sam";
        several = "gacha/gacha_11_text_SR/gacha_11_text_SR.sam";
    } else if (rarity >= 5 && rarity <= 7) {
        single = "gacha/gacha_text_chouGekiRare/gacha_text_chouGekiRare.sam";
        several = "gacha/gacha_11_text_SSR/gacha_11_text_SSR.sam";
    } else {
        return "";
    }
    return severalUnits ? several : single;
}

// Unlike the text, a jingle exists for every value: 3 and below take the first, 4 the second and
// all higher ones the third.
const char* GachaAnimation::jingleForRarity(int rarity) {
    if (rarity <= 3) return SoundNames::JINGLE_GACHA_1;
    return rarity == 4 ? SoundNames::JINGLE_GACHA_2 : SoundNames::JINGLE_GACHA_3;
}

// The first unit stays in slot 1 and the others are packed against the end. With 5 units, unit 2
// gets 2 + 11 - 5 = 8 and unit 5 gets 11; with 11 units the slot equals the unit number. The last
// of several units therefore lands in slot 11, which matches the countdown in
// startUnitAppearMultiPhase.
int GachaAnimation::slotOfUnit(int unitNumber, int unitCount) {
    return unitNumber == 1 ? 1 : unitNumber + kSlots - unitCount;
}

// load made this layer the listener of these parts, so they are detached first in case one
// outlives it. The releases balance the retains in initWithUnits.
GachaAnimation::~GachaAnimation() {
    for (engine::SamNode* part : {sky_, background_, door_, secondDoor_, foreground_, appear_}) {
        if (part != nullptr) part->setListener(nullptr);
    }
    for (kiv::Kiv* unit : units_) unit->release();
}

bool GachaAnimation::initWithUnits(int kind, const std::vector<kiv::Kiv*>& units) {
    // The whole list is checked before anything is stored or retained. On failure units_ is still
    // empty, so the destructor releases nothing it does not hold.
    for (kiv::Kiv* unit : units) {
        if (unit == nullptr) return false;
    }
    units_ = units;
    for (kiv::Kiv* unit : units_) unit->retain();
    // A kind outside the enum is moved to the nearest valid one, for example 7 to 2 and -1 to 0,
    // because it indexes the name tables.
    kind_ = std::clamp(kind, static_cast<int>(kFriend), static_cast<int>(kSuperRare));
    // Must be set before the load calls, which place each part at centre_.
    centre_ = engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f);

    sky_ = load("a_0", kSkyId, kSkyZ);
    background_ = load("c_0", kBackgroundId, kBackgroundZ);
    door_ = load(kDoorNames[kind_], kDoorId, kDoorZ);
    secondDoor_ = load(kSecondDoorNames[kind_], kSecondDoorId, kSecondDoorZ);
    foreground_ = load("f_0", kForegroundId, kForegroundZ);
    appear_ = load(severalUnits() ? kMultiAppearName : kSingleAppearNames[kind_], kAppearId, kAppearZ);
    dressAppearance();
    if (severalUnits()) {
        multiBackground_ = kiv::createSprite(kind_ == kFriend ? kFriendBackground : kRareBackground);
        if (multiBackground_ != nullptr) {
            multiBackground_->setPosition(centre_);
            multiBackground_->setVisible(false);
            addChild(multiBackground_, kMultiBackgroundZ);
        }
    }
    QVLogger::log(QVLogger::Debug,
                  "%s:%d sky:%ld background:%ld door:%ld door2:%ld foreground:%ld appear:%ld rarity:%ld",
                  __PRETTY_FUNCTION__, __LINE__, pointerValue(sky_), pointerValue(background_), pointerValue(door_),
                  pointerValue(secondDoor_), pointerValue(foreground_), pointerValue(appear_),
                  pointerValue(rarityText_));
    addSkipButton();
    return true;
}

// The name appears in both the folder and the file: "d_0" leads to
// assets/gacha/gacha_d_0/gacha_d_0.sam under the writable path. A missing file gives null, which
// the phase steps accept. The id comes back in onSectionEnd and tells the parts apart.
engine::SamNode* GachaAnimation::load(const std::string& name, int id, int z) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "assets/gacha/gacha_" + name +
                             "/gacha_" + name + ".sam";
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::SamNode* part = kiv::createSuperAnimNodeFromFile(path, id, this);
    part->setTag(id);
    part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    part->setPosition(centre_);
    addChild(part, z);
    return part;
}

// Swaps the placeholder images inside the appearance timeline for the drawn units' pictures and a
// shadow. The image names are built from the timeline's own name, so they must agree with the
// names inside the .sam file.
void GachaAnimation::dressAppearance() {
    if (appear_ == nullptr) return;
    if (!severalUnits()) {
        const std::string prefix = std::string("gacha_") + kSingleAppearNames[kind_] + "_";
        appear_->replaceSprite(prefix + "1x1.png", kiv::getHomeImageName(units_[0]->getId()));
        appear_->replaceSprite(prefix + "2x2.png", kShadowImage);
        return;
    }
    const std::string prefix = std::string("gacha_") + kMultiAppearName + "_1";
    const int count = static_cast<int>(units_.size());
    for (int number = 1; number <= count; ++number) {
        // With 5 units, unit 2 sits in slot 8, so the images replaced are gacha_z_2_10x8.png for
        // the unit and gacha_z_2_12x8.png for its shadow.
        const int slot = slotOfUnit(number, count);
        // Applies to lists longer than the slots: with 13 units, unit 2 works out as slot 0 and is
        // skipped.
        if (slot < 1 || slot > kSlots) continue;
        appear_->replaceSprite(formatted("%s0x%ld.png", prefix, slot), kiv::getHomeImageName(units_[number - 1]->getId()));
        appear_->replaceSprite(formatted("%s2x%ld.png", prefix, slot), kShadowImage);
    }
}

void GachaAnimation::addSkipButton() {
    skip_ = kiv::createSprite(kSkipImage);
    // An empty sprite stands in when the image cannot be loaded, so skip_ is non-null for the
    // listener and for the later setVisible calls.
    if (skip_ == nullptr) skip_ = engine::Sprite::create();
    skip_->setPosition(getContentSize().width - kSkipRightInset, getContentSize().height - kSkipTopInset);
    skip_->setVisible(false);
    addChild(skip_, kSkipZ);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch is claimed only while the button is visible, which startUnitSummonPhase arranges for
    // several units. Otherwise it is left to other listeners.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return skip_->isVisible() && kiv::isTouchInside(skip_, touch);
    };
    // The position is tested again on release, so sliding off the button cancels the skip.
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (kiv::isTouchInside(skip_, touch)) skipAnimation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, skip_);
}

engine::SamNode* GachaAnimation::getPart(int id) const {
    switch (id) {
        case kSkyId: return sky_;
        case kBackgroundId: return background_;
        case kDoorId: return door_;
        case kSecondDoorId: return secondDoor_;
        case kForegroundId: return foreground_;
        case kAppearId: return appear_;
        default: return nullptr;
    }
}

// Takes the member pointer by reference so that the member itself becomes null; later play calls
// and getPart then treat the part as missing. The listener goes first so that a part on its way
// out cannot request a phase.
void GachaAnimation::removePart(engine::SamNode*& part) {
    if (part == nullptr) return;
    part->setListener(nullptr);
    part->removeFromParent();
    part = nullptr;
}

// Holds one pending phase. A second request before the next update replaces the first, which is
// how a skip overrides whatever was due.
void GachaAnimation::requestPhase(int phase) { phase_ = phase; }

void GachaAnimation::onEnter() {
    engine::Layer::onEnter();
    // A finished animation that enters the stage again is not started over.
    if (completed_) return;
    requestPhase(kStart);
    scheduleUpdate();
}

void GachaAnimation::update(float) {
    // A step may ask for the next one at once (a missing part): that request waits a frame.
    const int phase = phase_;
    // Cleared before the step runs; clearing it afterwards would wipe out a phase the step has
    // just requested.
    phase_ = kNone;
    switch (phase) {
        case kStart: startAnimation(); break;
        case kWaitTap: startTapWaitingPhase(); break;
        case kSummon: startUnitSummonPhase(); break;
        case kFirstAppear: startUnitAppearPhase(); break;
        case kNextAppear: startUnitAppearMultiPhase(); break;
        case kEnd:
            unscheduleUpdate();
            onAnimationCompleted();
            break;
        default: break;
    }
}

// The end of the foreground's section is what leads to the tap phase, so without a foreground that
// phase is requested here. The sky loops because it stays until the units appear.
void GachaAnimation::startAnimation() {
    play(sky_, kStartSection, true);
    play(background_, kStartSection, false);
    play(door_, kStartSection, false);
    play(foreground_, kStartSection, false);
    if (foreground_ == nullptr) requestPhase(kWaitTap);
}

// Requests no phase of its own: the looping sections hold the scene until onTapped runs.
void GachaAnimation::startTapWaitingPhase() {
    play(background_, kTapSection, true);
    play(foreground_, kTapSection, true);
    play(door_, kTapSection, true);
    kiv::addSimpleTouchListener(this, [this] { onTapped(); });
}

void GachaAnimation::onTapped() {
    // Drops the tap listener so that a second tap cannot ask for the summoning again.
    getEventDispatcher()->removeEventListenersForTarget(this);
    requestPhase(kSummon);
}

// The end of the second door's section leads to the first appearance, hence the direct request
// when that part is missing. Skipping is offered from here on, and only for several units.
void GachaAnimation::startUnitSummonPhase() {
    removePart(door_);
    removePart(foreground_);
    play(background_, kResumeSection, false);
    play(secondDoor_, kResumeSection, false);
    if (severalUnits()) skip_->setVisible(true);
    if (secondDoor_ == nullptr) requestPhase(kFirstAppear);
}

// The appearance starts before the parts above it are removed, so it is already running when
// uncovered. The text waits 2 seconds for a single unit and 0.4 for the first of several. Without
// an appearance part the next update ends the show.
void GachaAnimation::startUnitAppearPhase() {
    play(appear_, kStartSection, false);
    if (multiBackground_ != nullptr) multiBackground_->setVisible(true);
    removePart(sky_);
    removePart(background_);
    removePart(secondDoor_);
    startRarityTextAnimation(units_[0]->getRarity(), severalUnits() ? kMultiFirstTextDelay : kSingleTextDelay);
    if (appear_ == nullptr) requestPhase(kEnd);
}

// index_ has already been advanced by onAppearSectionEnd. With 5 units, index 1 leaves 4, so
// "get_4unit" plays, the section for slot 8; index 4 plays "get_1unit" for slot 11.
void GachaAnimation::startUnitAppearMultiPhase() {
    const long remaining = static_cast<long>(units_.size()) - index_;
    play(appear_, ("get_" + std::to_string(remaining) + "unit").c_str(), false);
    startRarityTextAnimation(units_[static_cast<std::size_t>(index_)]->getRarity(), kNextTextDelay);
}

// Only these ends move the sequence on; those of the sky, background and first door are ignored.
void GachaAnimation::onSectionEnd(int id, const std::string& section) {
    if (id == kForegroundId && section == kStartSection) {
        requestPhase(kWaitTap);
    } else if (id == kSecondDoorId && section == kResumeSection) {
        requestPhase(kFirstAppear);
    } else if (id == kAppearId) {
        onAppearSectionEnd(section);
    }
}

void GachaAnimation::onAppearSectionEnd(const std::string& section) {
    if (appear_ != nullptr) appear_->pause();
    const int last = static_cast<int>(units_.size()) - 1;
    const bool opening = section == kStartSection;
    // A lone unit is done after the opening section, while several go on until index_ reaches the
    // last. For 3 units, the opening moves the index to 1, "get_2unit" moves it to 2, and the end
    // of "get_1unit" finds 2 >= 2 and requests kEnd.
    if ((opening && !severalUnits()) || (!opening && index_ >= last)) {
        requestPhase(kEnd);
        return;
    }
    ++index_;
    requestPhase(kNextAppear);
}

// The jingle sounds at once, while the text's section starts after the delay. The previous unit's
// text is removed first, so at most one is on the layer, and it goes even when the new rarity has
// no text of its own.
void GachaAnimation::startRarityTextAnimation(int rarity, float delay) {
    kiv::playSoundEffect(jingleForRarity(rarity), false);
    if (rarityText_ != nullptr) {
        rarityText_->removeFromParent();
        rarityText_ = nullptr;
    }
    const std::string file = rarityTextPath(rarity, severalUnits());
    const std::string path = file.empty() ? "" : engine::FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) return;
    rarityText_ = kiv::createSuperAnimNodeFromFile(path, 0);
    rarityText_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    rarityText_->setPosition(centre_.x, centre_.y + kTextRise);
    addChild(rarityText_, kRarityTextZ);
    // The callback captures the node rather than reading rarityText_, which may point to a later
    // unit's text by then. The node runs the action itself, so removing it also ends the wait.
    engine::SamNode* text = rarityText_;
    text->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([text] { text->playSection(kStartSection); })));
}

// Replaces any pending phase with the end and calls update directly, so completion happens within
// this call and not on the next frame.
void GachaAnimation::skipAnimation() {
    if (completed_) return;
    if (appear_ != nullptr) appear_->pause();
    requestPhase(kEnd);
    update(0);
}

void GachaAnimation::onAnimationCompleted() {
    // Set first, so that a further skip or a new onEnter during the scene change does nothing.
    completed_ = true;
    removePart(appear_);
    if (rarityText_ != nullptr) {
        rarityText_->pause();
        // Cancels a text section still waiting for its delay.
        rarityText_->stopAllActions();
        rarityText_->setVisible(false);
    }
    if (multiBackground_ != nullptr) multiBackground_->setVisible(false);
    skip_->setVisible(false);
    // Without a return point the animation expects to have been pushed over another scene and goes
    // back to it.
    if (returnPoint_.empty()) {
        engine::Director::getInstance()->popScene();
        return;
    }
    engine::Node* next = resultScreen();
    // If the result screen cannot be built or the fade does not start, the return point is opened
    // directly, so the player is not left on an empty layer.
    if (next == nullptr || !kiv::transitionWithFade(next, kResultFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d the result screen could not be made", __PRETTY_FUNCTION__, __LINE__);
        kiv::transitionTo(returnPoint_);
    }
}

engine::Node* GachaAnimation::resultScreen() {
    kiv::SaveDataManager* saved = kiv::SaveDataManager::getInstance();
    if (!severalUnits()) {
        kiv::Kiv* unit = units_[0];
        // The unit is recorded as known before the detail screen is built, so the record is kept
        // even if that layout fails.
        if (!saved->isKnownKivId(unit->getId())) saved->setKnownKivId(unit->getId(), true);
        // The cast gives null both for a layout that failed and for a root of another type;
        // onAnimationCompleted handles the two alike.
        auto* detail = dynamic_cast<MonsterInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::MonsterInfoLayer));
        if (detail == nullptr) return nullptr;
        detail->setKiv(unit);
        detail->setReturnPoint(returnPoint_);
        return detail;
    }
    auto* grid = dynamic_cast<GachaRenzokuResultLayer*>(kiv::createNodeFromCCB(LayoutNames::GachaRenzokuResultLayer));
    if (grid == nullptr) return nullptr;
    grid->setResultKivs(units_, kind_ != kFriend, returnPoint_);
    return grid;
}
