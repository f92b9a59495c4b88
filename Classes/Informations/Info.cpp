/*
 * Turns a server dictionary into a notice record and resolves its banner name to a file when
 * asked. The resolved path is not stored in the record.
 */
#include "Classes/Informations/Info.h"

#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"

Info* Info::create() { return engine::create<Info>(); }

Info* Info::createFromDictionary(const engine::Dictionary* dictionary) {
    Info* info = create();
    // A null dictionary still gives a record, with its default values; null comes back only when
    // create fails.
    if (info == nullptr || dictionary == nullptr) return info;
    info->id = dictionary->intValue("id");
    info->type = dictionary->intValue("type");
    info->startAt = dictionary->intValue("start_at");
    info->expireAt = dictionary->intValue("expire_at");
    info->title = dictionary->stringValue("title");
    info->body = dictionary->stringValue("body");
    info->banner = dictionary->stringValue("banner");
    // Just one slash goes: "/img/a.png" becomes "img/a.png", a relative name for the search paths.
    if (!info->banner.empty() && info->banner.front() == '/') info->banner.erase(0, 1);
    return info;
}

std::string Info::getBannerPath() const {
    if (banner.empty()) return "";
    return engine::FileUtils::getInstance()->fullPathForFilename(banner);
}

bool Info::hasBannerFile() const {
    const std::string path = getBannerPath();
    return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
}
