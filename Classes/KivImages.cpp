/*
 * Builds the picture names of a unit kind from its master id and turns them into sprite frames.
 * The picture names go through one helper that resolves the file and gives its full path, or a
 * placeholder name when it is absent. The action icons come from an atlas in the sprite frame
 * cache instead. The aura path depends on the element and size held in
 * KivMasterDataManager::masters, so that table must be loaded first for a kind to get its own
 * aura.
 */
#include "Classes/KivImages.h"

#include "Classes/KivEnums.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrameCache.h"

namespace kiv {

namespace {

std::string filePathFromWritablePath(const std::string& name, const std::string& fallback) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(name);
    // The fallback is returned as given: it is neither resolved to a full path nor checked for
    // existence.
    return !fullPath.empty() && files->isFileExist(fullPath) ? fullPath : fallback;
}

// With the prefix "fellow_face/fellow_face_" and id 12 the file looked for is
// "fellow_face/fellow_face_12.png".
std::string namedById(const char* prefix, int masterId, const char* fallback) {
    return filePathFromWritablePath(prefix + std::to_string(masterId) + ".png", fallback);
}

// The letters do not follow the enumerator names: "s" stands for L, while S gives "n". They are
// part of the particle file names, so they must match the files.
const char* sizeLetter(MonsterSize size) {
    switch (size) {
    case MonsterSize::S: return "n";
    case MonsterSize::M: return "r";
    case MonsterSize::L: return "s";
    }
    return "";
}

}  // namespace

std::string getIconName(int masterId) {
    return namedById("fellow_face/fellow_face_", masterId, "fellow_face_0.png");
}

std::string getLargeIconName(int masterId) {
    return namedById("player_face/player_face_", masterId, "player_face_0.png");
}

std::string getHomeIconName(int masterId) {
    return namedById("homeIcons/face_home_", masterId, "face_home_0.png");
}

std::string getSquareIconName(int masterId) {
    return namedById("square_face/square_fellow_face_", masterId, "square_fellow_face_0.png");
}

std::string getHomeImageName(int masterId) {
    return namedById("monsters/home/home_body_", masterId, "body_0.png");
}

// Battle and home draw the same picture, so a change to the home name changes both.
std::string getBattleImageName(int masterId) { return getHomeImageName(masterId); }

std::string getRecommendedImageName(int masterId) {
    return namedById("recommended/recommended_", masterId, "recommended_0.png");
}

engine::SpriteFrame* getIconSpriteFrame(int masterId) { return createSpriteFrame(getIconName(masterId)); }

engine::SpriteFrame* getLargeIconSpriteFrame(int masterId) {
    return createSpriteFrame(getLargeIconName(masterId));
}

engine::SpriteFrame* getHomeIconSpriteFrame(int masterId) { return createSpriteFrame(getHomeIconName(masterId)); }

engine::SpriteFrame* getSquareIconSpriteFrame(int masterId) {
    return createSpriteFrame(getSquareIconName(masterId));
}

engine::SpriteFrame* getSpriteFrameForHome(int masterId) { return createSpriteFrame(getHomeImageName(masterId)); }

engine::SpriteFrame* getSpriteFrameForBattle(int masterId) {
    return createSpriteFrame(getBattleImageName(masterId));
}

engine::SpriteFrame* getRecommendedSpriteFrame(int masterId) {
    return createSpriteFrame(getRecommendedImageName(masterId));
}

engine::SpriteFrame* getActionIconSpriteFrame(int icon) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string atlas = files->fullPathForFilename("actionIcons/actionIcons.plist");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Without the atlas file the look-up below still runs, and can find a frame that is already in
    // the cache.
    if (!atlas.empty() && files->isFileExist(atlas)) cache->addSpriteFramesWithFile(atlas);
    return cache->getSpriteFrameByName("action_icon_" + std::to_string(icon) + ".png");
}

std::string auraParticlePath(int masterId, const std::string& suffix) {
    const auto found = KivMasterDataManager::masters.find(masterId);
    // An id the table lacks is not an error: it goes on with element none and size S.
    const bool known = found != KivMasterDataManager::masters.end();
    const Element element = known ? found->second->element : Element::none;
    const MonsterSize size = known ? found->second->size : MonsterSize::S;
    // A fire kind of size L with the suffix "a" gives
    // "particles/monster_aura/attribute_fire_home_s_a_p.plist".
    const std::string name = "particles/monster_aura/attribute_" + stringFromElement(element) + "_home_" +
                             sizeLetter(size) + "_" + suffix + "_p.plist";
    return engine::FileUtils::getInstance()->fullPathForFilename(name);
}

}  // namespace kiv
