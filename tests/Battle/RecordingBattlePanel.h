/*
 * Stands in for the battle's player panels in tests and keeps a text line for most calls the
 * screen makes on it. A test creates the battle from its layout, the loader at the end supplies
 * these panels, and the test then asks `called()` or `count()` for an exact line. Calls that
 * change visible state also update the members of the base class, so HP, hand and selection can be
 * read back as well. Name, HP and delayed effects leave no line and show only through that state.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "engine/base/Create.h"
#include "engine/layout/LayerLoader.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace kivtest {

// A panel that records every call the battle makes through the panel interface, as
// "name arguments" lines, and otherwise does what the interface's contract asks of every panel.
// It holds the shared parts the base class drives: a guard holder, status icons, an HP bar and
// three hand icons.
class RecordingBattlePanel : public BattleCharacterLayer {
public:
    static RecordingBattlePanel* create() { return engine::create<RecordingBattlePanel>(); }

    bool init() override {
        // The base class is set up first, and its failure ends the setup before any part is added.
        if (!BattleCharacterLayer::init()) return false;
        guardHolder = engine::Node::create();
        guardHolder->setVisible(false);
        addChild(guardHolder);
        statusIcons = BattleStatusIconHolder::create();
        addChild(statusIcons);
        hpBar = engine::ProgressTimer::create(engine::Sprite::create());
        addChild(hpBar);
        // The loop variable is a reference to the pointer, so the assignment fills the slot in
        // `icons` and not a local copy.
        for (BattleIcon*& icon : icons) {
            icon = BattleIcon::create();
            addChild(icon);
        }
        return true;
    }

    // Compares whole lines, arguments included: "darken" does not match "darken true", and "roll"
    // does not match "rolled 2".
    std::size_t count(const std::string& call) const { return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call)); }
    bool called(const std::string& call) const { return count(call) > 0; }

    void setPlayerInfo(BattlePlayer* player) override {
        // A null player is recorded as -1 and leaves the shown name and HP untouched. An empty
        // seat with a player object is recorded with that player's id instead.
        record("setPlayerInfo " + std::to_string(player != nullptr ? player->getUserId() : -1));
        if (player == nullptr) return;
        setName(player->getName());
        setHpAndHpMax(player->getHp(), player->getHpMax());
    }
    void setName(std::string name) override { shownName = name; }
    void setLv(int lv) override { record("setLv " + std::to_string(lv)); }
    void setHpAndHpMax(int value, int maximum) override {
        hp = value;
        hpMax = maximum;
        // The bar takes a percentage: 50 of 200 gives 25. The conversion to float comes before the
        // division so that no fraction is lost, and a maximum of 0 leaves the bar as it was
        // instead of dividing by zero.
        if (maximum > 0) updateHpBar(static_cast<float>(value) * 100.0f / maximum);
    }
    void startDistributeAnimation(Battle::Hand, BattlePlayer*) override { record("startDistributeAnimation"); }
    void setHand(Battle::Hand hand) override {
        // Needs a hand with at least as many entries as there are icons, as the loop runs over the
        // icons.
        for (std::size_t slot = 0; slot < icons.size(); ++slot) icons[slot]->setKiv(hand[slot]);
        record("setHand");
    }
    void rollToCombinationSkill() override { record("rollToCombinationSkill"); }
    void roll(int hand, int result, int grade, float duration) override {
        // `std::to_string` writes a float with six decimals, so `roll(1, 2, 3, 0.5f)` is recorded
        // as "roll 1 2 3 0.500000", and a test has to ask for exactly that text.
        record("roll " + std::to_string(hand) + " " + std::to_string(result) + " " + std::to_string(grade) + " " +
               std::to_string(duration));
    }
    void rolled(int grade) override { record("rolled " + std::to_string(grade)); }
    void selectHand(int hand, bool useSkill) override {
        selectedHand = hand;
        record("selectHand " + std::to_string(hand) + (useSkill ? " skill" : " action"));
    }
    void clean() override { record("clean"); }
    void dying() override { record("dying"); }
    void setActive(bool active) override { record(active ? "setActive true" : "setActive false"); }
    HandIcons getHandIcons() override { return icons; }
    void miss() override { record("miss"); }
    void playRenkeiChanceAnimation(float) override { record("playRenkeiChanceAnimation"); }
    void playSympathizeAnimation() override { record("playSympathizeAnimation"); }
    void playDecideAnimation() override { record("playDecideAnimation"); }
    void playVorlAnimation() override { record("playVorlAnimation"); }
    // This and the delayed HP change go straight to the base class without a line, so `called()`
    // cannot find them.
    void shake(float delay) override { shakeAfter(delay); }
    void updateHpWithDelay(int value, float delay) override { setHpAfter(value, delay); }
    void darken(bool on) override { record(on ? "darken true" : "darken false"); }
    // The result is false whatever is passed. The line tells only whether a unit was given, not
    // which one.
    bool updateCombinationMark(kiv::Kiv* unit, bool show) override {
        record(std::string("updateCombinationMark ") + (unit != nullptr ? "unit" : "none") + (show ? " show" : " hide"));
        return false;
    }
    void startYellAnimation() override {
        // Recorded before the base class acts, so lines from any calls it makes on this panel
        // follow this one. `setResurrecting()` keeps the same order.
        record("startYellAnimation");
        BattleCharacterLayer::startYellAnimation();
    }
    void setResurrecting(bool on) override {
        record(on ? "setResurrecting true" : "setResurrecting false");
        BattleCharacterLayer::setResurrecting(on);
    }
    void scaleUpIcon() override { record("scaleUpIcon"); }
    float getYellPositionY() override { return -10; }
    BattleIcon* getHandIcon(int slot) override {
        // A slot outside the hand gives null. The comparison is made on signed values, before the
        // cast would turn a negative slot into a huge index.
        return slot >= 0 && slot < static_cast<int>(icons.size()) ? icons[static_cast<std::size_t>(slot)] : nullptr;
    }

    // Lines in call order. The class never clears them, so `called()` covers the panel's whole
    // life unless a test empties the list itself.
    std::vector<std::string> calls;
    std::string shownName;

private:
    void record(const std::string& call) { calls.push_back(call); }

    // The braces set the pointers to null until `init()` creates the icons.
    HandIcons icons{};
};

// Registered under the names of the local and fellow panel classes, so that the packaged battle
// layout builds its four panels as recording panels.
class RecordingBattlePanelLoader : public engine::LayerLoader {
public:
    static RecordingBattlePanelLoader* loader() { return engine::create<RecordingBattlePanelLoader>(); }
    // Parent and reader are ignored, as the panel builds its parts itself in `init()`.
    engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return RecordingBattlePanel::create(); }
};

}  // namespace kivtest
