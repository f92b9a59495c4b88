/*
 * Checks which layout properties reach a node, given the kind of loader its class is registered
 * with. A table row names a class, a piece of JSON with properties, a predicate that looks for
 * their effect and the expected answer. The loop reads a one-node layout for the row and applies
 * the predicate to the result. The loaders must be registered first, because the reader takes them
 * from the shared library.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/BattleRouletteCell.h"
#include "Classes/BattleRouletteContainer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/DeckLayerNode.h"
#include "Classes/DungeonAreaCell.h"
#include "Classes/DungeonHardSwitchControl.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/core/Layer.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/testing/Harness.h"

namespace {

// Pastes both strings into the JSON unescaped, so properties must itself be a complete JSON object
// and className must need no escaping.
engine::Node* readRoot(const std::string& className, const std::string& properties) {
    engine::LayoutReader reader(engine::LoaderLibrary::getShared());
    return reader.readData(R"({ "format": 1, "root": { "class": ")" + className + R"(", "properties": )" +
                           properties + " } }");
}

// A node that is no Layer also answers false, so a false row does not by itself prove that the
// class is a layer.
bool touchEnabled(engine::Node* node) {
    auto* layer = dynamic_cast<engine::Layer*>(node);
    return layer != nullptr && layer->isTouchEnabled();
}

// Colour and opacity must both match. If one of the two were applied alone, the answer would still
// be false.
bool tintedRed(engine::Node* node) {
    const engine::Color3B color = node->getColor();
    return color.r == 255 && color.g == 0 && color.b == 0 && node->getOpacity() == 40;
}

bool disabled(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    return item != nullptr && !item->isEnabled();
}

// Classes read with a more general loader kind than their own node kind keep what their own
// code sets for the properties that kind does not handle; a class read with its own kind takes
// them from the layout.
struct KindCase {
    const char* className;
    const char* properties;
    std::function<bool(engine::Node*)> layoutApplied;
    bool expectApplied;
};

TEST(LoaderKindTest, PropertiesBeyondTheLoaderKindAreNotApplied) {
    engine::testing::Harness harness;
    // Has to follow the harness and precede the first read, which looks up the class in the shared
    // library.
    kiv::loadCCBs();
    const char* touchOn = R"({ "touchEnabled": true })";
    const char* redAndFaint = R"({ "color": [255, 0, 0], "opacity": 40 })";
    // The rows expecting true act as controls. TouchSwallowLayer takes touchEnabled as well as
    // colour and opacity, which shows that the JSON and those two predicates work, so false
    // elsewhere means the property was not applied.
    const std::vector<KindCase> cases = {
        {"BattleStateIndicationLayer", touchOn, touchEnabled, false},
        {"DungeonHardSwitchControl", touchOn, touchEnabled, false},
        {"DeckLayerNode", touchOn, touchEnabled, false},
        {"GachaOsusumeUnitCell", touchOn, touchEnabled, false},
        {"TeamTowerElementNode", touchOn, touchEnabled, false},
        {"LoginLayer", touchOn, touchEnabled, false},
        {"VersionCheckLayer", touchOn, touchEnabled, false},
        {"UpdateRequiredLayer", touchOn, touchEnabled, false},
        {"MaintenanceContentLayer", touchOn, touchEnabled, false},
        {"MissionCompletePopup", touchOn, touchEnabled, false},
        {"TeamBuildingEffectPopupLayer", touchOn, touchEnabled, false},
        {"UserInfoPopupLayer", touchOn, touchEnabled, false},
        {"TouchSwallowLayer", touchOn, touchEnabled, true},
        {"LoginBonusLayer", touchOn, touchEnabled, true},
        {"BattleRouletteCell", redAndFaint, tintedRed, false},
        {"BattleRouletteContainer", redAndFaint, tintedRed, false},
        {"DungeonDeckPagingLayer", redAndFaint, tintedRed, false},
        {"GachaTopBannerPagingNode", redAndFaint, tintedRed, false},
        {"TouchSwallowLayer", redAndFaint, tintedRed, true},
        {"DungeonAreaCell", R"({ "enabled": false })", disabled, false},
    };
    for (const KindCase& kindCase : cases) {
        engine::Node* node = readRoot(kindCase.className, kindCase.properties);
        // Stops the whole test at the first class that cannot be read, because tintedRed() uses
        // the node without a null check.
        ASSERT_NE(node, nullptr) << kindCase.className;
        EXPECT_EQ(kindCase.layoutApplied(node), kindCase.expectApplied) << kindCase.className << " " << kindCase.properties;
    }
}

}  // namespace
