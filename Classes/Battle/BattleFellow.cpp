/*
 * Builds a fellow from one dictionary, refusing it before anything is allocated if the id or name
 * is missing.
 */
#include "Classes/Battle/BattleFellow.h"

#include "engine/base/Dictionary.h"

std::unique_ptr<BattleFellow> BattleFellow::battleFellowFromDictionary(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr || dictionary->getNumber("id") == nullptr || dictionary->getString("name") == nullptr) {
        return nullptr;
    }
    auto fellow = std::make_unique<BattleFellow>();
    fellow->setUserId(dictionary->intValue("id"));
    fellow->setName(dictionary->stringValue("name"));
    // Just the value 1 counts as a member; a status of 2, for example, gives false.
    fellow->setIsTeamMeber(dictionary->intValue("friend_status") == 1);
    return fellow;
}
