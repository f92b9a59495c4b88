#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
}  // namespace engine

// The panel from which the local player sends a vorl, a canned phrase: the vorl button opens a
// base with four tabs, each a page of phrase buttons; a tap on a phrase hands its title to the
// vorl callback. The first three pages hold the layout's phrases, the fourth the player's own
// six. A touch outside the open panel closes it. The tutorial may keep it open and steer which
// tab and button may be used. Main thread only.
class BattleVorlLayer : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::MemberAssigner,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleVorlLayer";
    static constexpr int kTabs = 4;
    static constexpr int kOwnPhrasesPage = 3;
    static constexpr float kLongTitleFontSize = 14;
    static constexpr const char* kButtonAtlas = "Battle/battle_vorl_176_62.plist";
    using VorlCallback = std::function<void(const std::string&)>;
    using ToggleCallback = std::function<void(bool)>;

    static BattleVorlLayer* create();
    BattleVorlLayer();
    ~BattleVorlLayer() override;

    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void open();
    // Nothing while kept open.
    void close();
    // A disabled panel is closed first (unless it is kept open); the vorl button takes the state.
    void setEnabled(bool enabled);
    void selectVorlTab(int tab, bool on);
    void onVorlSelectButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void onVorl(engine::Ref* sender, engine::Control::EventType event);
    void onVorlButtonTapped(engine::Ref* sender, engine::Control::EventType event);
    void disableOtherTabs(int tab);
    void enableAllTabs();
    void disableOtherButtons(int page, int button);
    void enableAllButtons(int page);

    void setVorlCallback(VorlCallback callback) { vorlCallback = std::move(callback); }
    const VorlCallback& getVorlCallback() const { return vorlCallback; }
    void setToggleCallback(ToggleCallback callback) { toggleCallback = std::move(callback); }
    void setKeptOpen(bool on) { keptOpen = on; }
    bool isKeptOpen() const { return keptOpen; }
    bool isOpen() const;

    engine::ControlButton* getVorlButton() const { return vorlButton; }
    engine::ControlButton* getTab(int tab) const;
    engine::LayerColor* getPage(int page) const;
    engine::Sprite* getBase() const { return vorlBase; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void showBase(bool shown);
    void setVorlButtonBackgrounds(const char* normal, const char* highlighted);
    void writeOwnPhrases();

    kiv::LayoutMemberBinder members;
    std::array<engine::ControlButton*, kTabs> tabs{};
    std::array<engine::LayerColor*, kTabs> pages{};
    engine::Sprite* vorlBase = nullptr;
    engine::ControlButton* vorlButton = nullptr;
    VorlCallback vorlCallback;
    ToggleCallback toggleCallback;
    bool keptOpen = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
