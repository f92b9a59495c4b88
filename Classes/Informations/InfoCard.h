#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Size.h"

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class Info;

// What the notice cell and the notice detail card share: the ribbon by type, the banner, the date
// text and the growing of the card around its texts. Main thread only.
namespace InfoCard {

inline constexpr const char* kNormalRibbon = "InfoCCB/images/infoNormalRebbon";
inline constexpr const char* kImportantRibbon = "InfoCCB/images/infoImportantRibbon";
inline constexpr const char* kTitleFont = "fonts/SkipStd-B.ttf";

// The local time as "%04d/%0d/%0d %d:%02d".
std::string formatTimestamp(int unixSeconds);
// The ribbon of the notice's type; other types keep the layout's ribbon.
void showRibbon(engine::Sprite* ribbon, const Info& info);
// When the notice's banner file exists the sprite shows it; true then.
bool showBanner(engine::Sprite* banner, const Info& info);
// Switches a system-font label to the title font at its laid-out size.
void useTitleFont(engine::Label* label);
// Lets the label take the height its text needs at its width; returns how much taller that is
// than `laidOut`. A label that would be shorter keeps its laid-out size.
float fitLabelHeight(engine::Label* label, const engine::Size& laidOut);
// Grows (or, for a negative dy, shrinks) the card and its base by dy.
void growCard(engine::Node* card, engine::Scale9Sprite* base, float dy);
void moveNodesY(std::initializer_list<engine::Node*> nodes, float dy);

}  // namespace InfoCard
