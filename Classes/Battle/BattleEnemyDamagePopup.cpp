#include "Classes/Battle/BattleEnemyDamagePopup.h"

#include <cstdio>

#include "Classes/Battle/CountableLabelBMFont.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"

BattleEnemyDamagePopup* BattleEnemyDamagePopup::create() { return engine::create<BattleEnemyDamagePopup>(); }

bool BattleEnemyDamagePopup::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "countableLabel") return false;
    return (countableLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
}

void BattleEnemyDamagePopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, countableLabel, "countableLabel");
    numberFormat = "%d";
    endCount = startCount = lastShown = 0;
    duration = elapsed = 0;
}

// The engine's label takes its bitmap font when it is made, so a new label takes the old one's place.
void BattleEnemyDamagePopup::setFntFile(const std::string& fontFile) {
    if (countableLabel == nullptr || countableLabel->getParent() == nullptr) return;
    engine::Label* label = engine::Label::createWithBitmapFont(fontFile, countableLabel->getString());
    if (label == nullptr) return;
    label->setPosition(countableLabel->getPosition());
    label->setAnchorPoint(countableLabel->getAnchorPoint());
    label->setLayoutMemberName(countableLabel->getLayoutMemberName());
    engine::Node* parent = countableLabel->getParent();
    const int z = countableLabel->getLocalZOrder();
    countableLabel->removeFromParent();
    parent->addChild(label, z);
    countableLabel = label;
}

void BattleEnemyDamagePopup::setString(const std::string& text) {
    if (countableLabel != nullptr) countableLabel->setString(text);
}

void BattleEnemyDamagePopup::setNumber(int number) {
    char text[64];
    std::snprintf(text, sizeof text, numberFormat.c_str(), number);
    setString(text);
}

void BattleEnemyDamagePopup::runTimeline(const char* name) {
    timeline = name;
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(name);
    }
}

void BattleEnemyDamagePopup::normalAnimation() { runTimeline("normal"); }
void BattleEnemyDamagePopup::upAnimation() { runTimeline("up"); }
void BattleEnemyDamagePopup::downAnimation() { runTimeline("down"); }

void BattleEnemyDamagePopup::startCounting() {
    elapsed = 0;
    schedule([this](float dt) { updateNumber(dt); }, kUpdateKey);
}

void BattleEnemyDamagePopup::updateNumber(float frameTime) {
    elapsed += frameTime;
    bool done = false;
    const int number = CountableLabelBMFont::countAt(startCount, endCount, elapsed, duration, done);
    if (done) unschedule(kUpdateKey);
    if (number == lastShown) return;
    setNumber(number);
    lastShown = number;
}
