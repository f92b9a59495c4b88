/*
 * Keeps the notices in one list that is made on first use and rebuilt whole by each update. The
 * list owns one reference per record, taken when it is added and given back in deleteInfos.
 */
#include "Classes/Informations/InfoDataManager.h"

#include "Classes/Informations/Info.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SingletonRegistry.h"

namespace {

constexpr const char* kRegistryName = "InfoDataManager";

std::vector<Info*>* infos = nullptr;

}  // namespace

const std::vector<Info*>& InfoDataManager::getInfos() {
    if (infos == nullptr) {
        infos = new std::vector<Info*>();
        // The test harness empties the cache between tests.
        engine::SingletonRegistry::add(kRegistryName, &InfoDataManager::deleteInfos);
    }
    return *infos;
}

void InfoDataManager::deleteInfos() {
    // Deletes the list itself as well, so a reference obtained from getInfos must not be used
    // after this or after an update.
    if (infos == nullptr) return;
    std::vector<Info*>* dying = infos;
    infos = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    for (Info* info : *dying) info->release();
    delete dying;
}

void InfoDataManager::updateInfosFromDictionary(const engine::Dictionary* response) {
    deleteInfos();
    // Called to make a new empty list, because deleteInfos has left the pointer null and the loop
    // below adds through it.
    getInfos();
    const engine::Array* list = response != nullptr ? response->getArray("informations") : nullptr;
    if (list == nullptr) return;
    for (std::size_t i = 0; i < list->count(); ++i) {
        const engine::Dictionary* element = list->getDictionary(i);
        if (element == nullptr) break;
        Info* info = Info::createFromDictionary(element);
        if (info == nullptr) break;
        info->retain();
        infos->push_back(info);
    }
}
