#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
}

// The floating damage number over an enemy (layout "Battle/BattleEnemyDamagePopup"): a label
// that can count its number from a start to an end over a duration, rewriting the text only
// when the whole number changes, and the layout's timelines "normal", "up" and "down". Main
// thread only.
class BattleEnemyDamagePopup : public engine::Layer, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kUpdateKey = "updateNumber";

    static BattleEnemyDamagePopup* create();

    // The label's bitmap font.
    void setFntFile(const std::string& fontFile);
    void setString(const std::string& text);
    void setNumberFormat(const std::string& format) { numberFormat = format; }
    const std::string& getNumberFormat() const { return numberFormat; }
    // The format applied to n.
    void setNumber(int number);
    void normalAnimation();
    void upAnimation();
    void downAnimation();
    void startCounting();
    void updateNumber(float frameTime);

    int getEndCount() const { return endCount; }
    void setEndCount(int value) { endCount = value; }
    int getStartCount() const { return startCount; }
    void setStartCount(int value) { startCount = value; }
    float getDuration() const { return duration; }
    void setDuration(float value) { duration = value; }
    float getElapsed() const { return elapsed; }
    engine::Label* getCountableLabel() const { return countableLabel; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void runTimeline(const char* name);

    engine::Label* countableLabel = nullptr;
    std::string numberFormat = "%d";
    int endCount = 0;
    int startCount = 0;
    float duration = 0;
    float elapsed = 0;
    int lastShown = 0;
};
