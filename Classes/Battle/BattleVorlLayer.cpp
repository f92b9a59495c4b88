/*
 * Binds the panel's buttons and pages from the layout by name, then reacts to taps and touches.
 * onAssignMember() fills the fields registered in the constructor, after which onNodeLoaded()
 * checks them, adds the touch listener, writes the player's phrases and closes the panel. Whether
 * the panel is open is read from the visibility of vorlBase, which open() and close() change
 * through showBase(). Taps go out through two callbacks; without a toggle callback the panel opens
 * and closes itself. Each bound field may be null and is tested before use.
 */
#include "Classes/Battle/BattleVorlLayer.h"

#include <vector>

#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {

using State = engine::Control::State;
constexpr State kTitleStates[] = {State::DISABLED, State::SELECTED, State::NORMAL, State::HIGHLIGHTED};

// Direct children only, in child order; a null page gives an empty list. The indexes used by
// disableOtherButtons() count buttons, not children.
std::vector<engine::ControlButton*> buttonsOf(engine::Node* page) {
    std::vector<engine::ControlButton*> buttons;
    if (page == nullptr) return buttons;
    for (engine::Node* child : page->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

BattleVorlLayer* BattleVorlLayer::create() { return engine::create<BattleVorlLayer>(); }

BattleVorlLayer::BattleVorlLayer() {
    // Layout names count from 1 and the arrays from 0: vorlSelectButton1 goes to tabs[0],
    // vorlLayer4 to pages[3]. The names must be registered before the layout assigns its members.
    for (std::size_t tab = 0; tab < kTabs; ++tab) {
        members.add("vorlSelectButton" + std::to_string(tab + 1), tabs[tab]);
        members.add("vorlLayer" + std::to_string(tab + 1), pages[tab]);
    }
    members.add("vorlBase", vorlBase).add("vorlButton", vorlButton);
}

BattleVorlLayer::~BattleVorlLayer() {
    // The dispatcher must not go on calling a layer that is gone.
    if (touchListener != nullptr) getEventDispatcher()->removeEventListener(touchListener);
}

std::function<void(engine::Ref*)> BattleVorlLayer::onResolveMenuSelector(engine::Ref*, const std::string&) { return {}; }

std::function<void(engine::Ref*, engine::Control::EventType)> BattleVorlLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Names meant for another target are left unresolved here.
    if (target != this) return {};
    return kiv::controlHandler(this, name,
                               {{"onVorlSelectButtonTapped", &BattleVorlLayer::onVorlSelectButtonTapped},
                                {"onVorl", &BattleVorlLayer::onVorl},
                                {"onVorlButtonTapped", &BattleVorlLayer::onVorlButtonTapped}});
}

bool BattleVorlLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members.assign(memberName, node);
}

void BattleVorlLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    touchListener = engine::addLayerTouchListener(this);
    selectVorlTab(0, true);
    // Stays disabled until a setEnabled(true) call, so the panel cannot be opened by a tap before
    // then.
    if (vorlButton != nullptr) vorlButton->setEnabled(false);
    writeOwnPhrases();
    close();
}

// The own page's buttons, taken from the last child to the first, get the player's phrases in
// order; a phrase at least as wide as its button gets the small font.
void BattleVorlLayer::writeOwnPhrases() {
    // The reversed order matters to callers that use button indexes: on a page of six buttons,
    // phrase 0 stands on index 5.
    std::vector<engine::ControlButton*> buttons = buttonsOf(pages[kOwnPhrasesPage]);
    int phrase = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it, ++phrase) {
        engine::ControlButton* button = *it;
        const std::string title = kiv::SaveDataManager::getInstance()->getMyVorl(phrase);
        for (State state : kTitleStates) button->setTitleForState(title, state);
        // Measured after the title is set, since the label's width depends on it. A title 120 wide
        // on a button 120 wide already gets the small font.
        if (button->getTitleLabel()->getContentSize().width < button->getContentSize().width) continue;
        for (State state : kTitleStates) button->setTitleTTFSizeForState(kLongTitleFontSize, state);
        button->needsLayout();
    }
}

engine::ControlButton* BattleVorlLayer::getTab(int tab) const {
    return tab >= 0 && tab < kTabs ? tabs[static_cast<std::size_t>(tab)] : nullptr;
}

engine::LayerColor* BattleVorlLayer::getPage(int page) const {
    return page >= 0 && page < kTabs ? pages[static_cast<std::size_t>(page)] : nullptr;
}

bool BattleVorlLayer::isOpen() const { return vorlBase != nullptr && vorlBase->isVisible(); }

void BattleVorlLayer::showBase(bool shown) {
    if (vorlBase != nullptr) vorlBase->setVisible(shown);
    for (engine::ControlButton* tab : tabs) {
        if (tab != nullptr) tab->setVisible(shown);
    }
}

void BattleVorlLayer::setVorlButtonBackgrounds(const char* normal, const char* highlighted) {
    if (vorlButton == nullptr) return;
    // The frames below are looked up by name, so the atlas has to be loaded first.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kButtonAtlas);
    // When no sprite can be made the button keeps its former background.
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(normal)) {
        vorlButton->setBackgroundSpriteForState(sprite, State::NORMAL);
    }
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(highlighted)) {
        vorlButton->setBackgroundSpriteForState(sprite, State::HIGHLIGHTED);
    }
}

void BattleVorlLayer::open() {
    showBase(true);
    setVorlButtonBackgrounds("vorl_close.png", "vorl_close_highlight.png");
}

void BattleVorlLayer::close() {
    // Covers every way of closing, such as outside touches, cancelled touches and
    // setEnabled(false), since they all come through here.
    if (keptOpen) return;
    showBase(false);
    setVorlButtonBackgrounds("vorl.png", "vorl_highlight.png");
}

void BattleVorlLayer::setEnabled(bool enabled) {
    // Enabling does not open the panel; it only makes the button usable.
    if (!enabled) close();
    if (vorlButton != nullptr) vorlButton->setEnabled(enabled);
}

// Changes one tab and its page together and leaves the others alone, so callers switch the old tab
// off themselves. A tab outside 0-3 does nothing.
void BattleVorlLayer::selectVorlTab(int tab, bool on) {
    if (engine::ControlButton* button = getTab(tab)) button->setHighlighted(on);
    if (engine::LayerColor* page = getPage(tab)) page->setVisible(on);
}

void BattleVorlLayer::onVorlSelectButtonTapped(engine::Ref* sender, engine::Control::EventType) {
    // Runs over all tabs so that the tapped one goes on and the rest go off in the same pass.
    for (int tab = 0; tab < kTabs; ++tab) selectVorlTab(tab, sender == getTab(tab));
}

void BattleVorlLayer::onVorl(engine::Ref* sender, engine::Control::EventType) {
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (button == nullptr || !vorlCallback) return;
    kiv::playSoundEffect(SoundNames::SE_VORL, false);
    // A copy: a callback may replace itself.
    const VorlCallback call = vorlCallback;
    // The NORMAL title is the phrase itself; writeOwnPhrases() gives all the listed states the
    // same text. The panel is not closed here.
    call(button->getTitleForState(State::NORMAL));
}

void BattleVorlLayer::onVorlButtonTapped(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_VORL_OPEN, false);
    if (toggleCallback) {
        const ToggleCallback call = toggleCallback;
        // The callback gets the state before the tap, true for an open panel, and must do the
        // opening or closing itself. It is called through a copy because it may replace
        // toggleCallback.
        call(isOpen());
    } else if (isOpen()) {
        close();
    } else {
        open();
    }
}

// Claims a touch only while the panel is open; a closed panel lets it pass on to whatever lies
// below.
bool BattleVorlLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isOpen(); }

void BattleVorlLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (vorlBase != nullptr && kiv::isTouchInside(vorlBase, touch)) return;
    // The tabs are tested on their own, so a touch on one does not close the panel even where it
    // lies outside the base.
    for (engine::ControlButton* tab : tabs) {
        if (tab != nullptr && kiv::isTouchInside(tab, touch)) return;
    }
    kiv::playSoundEffect(SoundNames::SE_VORL_OPEN, false);
    close();
}

void BattleVorlLayer::onTouchCancelled(engine::Touch*, engine::Event*) { close(); }

// Leaves only the given tab usable and shows its page. A tab outside 0-3 disables all the tabs and
// hides all the pages.
void BattleVorlLayer::disableOtherTabs(int tab) {
    for (int index = 0; index < kTabs; ++index) {
        if (engine::ControlButton* button = getTab(index)) button->setEnabled(index == tab);
        selectVorlTab(index, index == tab);
    }
}

// Undoes only the disabling; the highlighted tab and the shown page stay as disableOtherTabs()
// left them.
void BattleVorlLayer::enableAllTabs() {
    for (engine::ControlButton* tab : tabs) {
        if (tab != nullptr) tab->setEnabled(true);
    }
}

void BattleVorlLayer::disableOtherButtons(int page, int button) {
    const std::vector<engine::ControlButton*> buttons = buttonsOf(getPage(page));
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // An index that matches no button disables the whole page.
        buttons[index]->setEnabled(static_cast<int>(index) == button);
    }
}

void BattleVorlLayer::enableAllButtons(int page) {
    if (getPage(page) == nullptr) return;
    for (engine::ControlButton* button : buttonsOf(getPage(page))) button->setEnabled(true);
    // Tab 0 is switched on whichever page was given; an invalid page has returned before this.
    selectVorlTab(0, true);
}
