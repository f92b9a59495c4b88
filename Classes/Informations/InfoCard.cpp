/*
 * Does the drawing and resizing steps for a notice card on nodes the caller passes in, and keeps
 * no state of its own. The usual path is to set texts and images first, then measure a label with
 * fitLabelHeight and pass the difference to growCard and moveNodesY.
 */
#include "Classes/Informations/InfoCard.h"

#include <cstdio>
#include <ctime>

#include "Classes/Informations/Info.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "engine/core/Node.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TTFConfig.h"

namespace InfoCard {

std::string formatTimestamp(int unixSeconds) {
    const std::tm local = engine::clock::localTime(unixSeconds);
    char text[48];
    // Month, day and hour are not padded but minutes are: 5 March 2024, 07:04 gives "2024/3/5
    // 7:04".
    std::snprintf(text, sizeof text, "%04d/%0d/%0d %d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

void showRibbon(engine::Sprite* ribbon, const Info& info) {
    if (ribbon == nullptr) return;
    const char* name = info.type == Info::Normal ? kNormalRibbon : info.type == Info::Important ? kImportantRibbon : nullptr;
    if (name == nullptr) return;
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(std::string(name) + ".png")) ribbon->setSpriteFrame(frame);
}

bool showBanner(engine::Sprite* banner, const Info& info) {
    if (info.banner.empty()) return false;
    const std::string path = info.getBannerPath();
    QVLogger::log(QVLogger::Debug, "%s:%d Banner file path : %s", __PRETTY_FUNCTION__, __LINE__, path.c_str());
    if (!info.hasBannerFile()) return false;
    engine::SpriteFrame* frame = kiv::createSpriteFrame(path);
    if (frame == nullptr) return false;
    if (banner != nullptr) {
        banner->setSpriteFrame(frame);
        banner->setVisible(true);
    }
    // True even for a null sprite, since the result is about the notice's image and not the node.
    return true;
}

void useTitleFont(engine::Label* label) {
    if (label != nullptr) label->setTTFConfig(engine::TTFConfig(kTitleFont, label->getSystemFontSize()));
}

float fitLabelHeight(engine::Label* label, const engine::Size& laidOut) {
    if (label == nullptr) return 0;
    // Height 0 lets the text set the height. With a laid-out height of 30, a text needing 54
    // returns 24; one needing 20 returns -10 and the label goes back to 30.
    label->setDimensions(laidOut.width, 0);
    const float extra = label->getContentSize().height - laidOut.height;
    if (extra < 0) label->setDimensions(laidOut.width, laidOut.height);
    return extra;
}

// Card and base have separate sizes and must change by the same dy to stay in step.
void growCard(engine::Node* card, engine::Scale9Sprite* base, float dy) {
    if (card != nullptr) {
        const engine::Size size = card->getContentSize();
        card->setContentSize(engine::Size(size.width, size.height + dy));
    }
    if (base != nullptr) {
        const engine::Size size = base->getPreferredSize();
        base->setPreferredSize(engine::Size(size.width, size.height + dy));
    }
}

void moveNodesY(std::initializer_list<engine::Node*> nodes, float dy) {
    for (engine::Node* node : nodes) {
        // Null entries are skipped, so an unbound member does not keep the others from moving.
        if (node != nullptr) node->setPositionY(node->getPositionY() + dy);
    }
}

}  // namespace InfoCard
