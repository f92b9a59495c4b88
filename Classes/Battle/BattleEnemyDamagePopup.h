#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
}

// The floating damage number over an enemy (layout "Battle/BattleEnemyDamagePopup"), which can
// count its number up or down for a short time, with the layout's timelines "normal", "up" and
// "down". Main thread only.
class BattleEnemyDamagePopup : public engine::Layer, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kLayout = "Battle/BattleEnemyDamagePopup";
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleEnemyDamagePopup";
    static constexpr const char* kUpdateKey = "updateNumber";

    static BattleEnemyDamagePopup* create();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setFntFile(const std::string& fontFile);
    void setString(const std::string& text);
    void setNumberFormat(const std::string& format) { numberFormat = format; }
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
    engine::Label* getCountableLabel() const { return countableLabel; }
    // The timeline last run, empty before any.
    const std::string& getTimeline() const { return timeline; }

private:
    void runTimeline(const char* name);

    engine::Label* countableLabel = nullptr;
    std::string numberFormat = "%d";
    int endCount = 0;
    int startCount = 0;
    float duration = 0;
    float elapsed = 0;
    int lastShown = 0;
    std::string timeline;
};
