#pragma once

#include <string>

namespace engine {
class SpriteFrame;
}  // namespace engine

// Image files and sprite frames of a unit kind by master id. Each name is the downloaded or
// packaged file when one exists, else a placeholder name. Main thread only.
namespace kiv {

std::string getIconName(int masterId);
std::string getLargeIconName(int masterId);
std::string getHomeIconName(int masterId);
std::string getSquareIconName(int masterId);
std::string getHomeImageName(int masterId);
std::string getBattleImageName(int masterId);
std::string getRecommendedImageName(int masterId);

// The cached frame of the name, else a frame covering the whole image; null when it cannot load.
engine::SpriteFrame* getIconSpriteFrame(int masterId);
engine::SpriteFrame* getLargeIconSpriteFrame(int masterId);
engine::SpriteFrame* getHomeIconSpriteFrame(int masterId);
engine::SpriteFrame* getSquareIconSpriteFrame(int masterId);
engine::SpriteFrame* getSpriteFrameForHome(int masterId);
engine::SpriteFrame* getSpriteFrameForBattle(int masterId);
engine::SpriteFrame* getRecommendedSpriteFrame(int masterId);

// The frame "action_icon_<icon>.png" of the action icon atlas, which is added to the frame cache
// whenever it exists; null when there is no such frame.
engine::SpriteFrame* getActionIconSpriteFrame(int icon);

// The full path of the particle file of the aura drawn around the kind in the home view.
std::string auraParticlePath(int masterId, const std::string& suffix);

}  // namespace kiv
