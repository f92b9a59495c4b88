/*
 * Opens the session: it asks for the version data and, on status 1, loads the master tables, then
 * the asset version and server, and only then tells the owner. A completion handler can therefore
 * use the tables and start downloads at once. Any other status leaves the loaded data untouched.
 */
#include "Classes/API/VersionCheck.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/ActionLvMasterDataManager.h"
#include "Classes/ActionMasterDataManager.h"
#include "Classes/BattleEffectMasterDataManager.h"
#include "Classes/CombinationSkillMasterDataManager.h"
#include "Classes/EvolutionTreeMasterDataManager.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/LeaderSkillMasterDataManager.h"
#include "Classes/MasterData.h"
#include "Classes/Nature.h"
#include "Classes/QVDownloadManager.h"
#include "Classes/QVLogger.h"
#include "Classes/SharedTextPool.h"
#include "Classes/SkillMasterDataManager.h"
#include "Classes/UserStatusMasterDataManager.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

void VersionCheck::sendRequest() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // The three arguments reach the inherited overload, which the header's using-declaration keeps
    // visible, so this does not call itself.
    sendRequest(nullptr, false, false);
}

void VersionCheck::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                    const rapidjson::Document& document) {
    int status = getStatusCode();
    if (status != kSuccess) {
        tellFailed(this, status);
        return;
    }
    loadMasterData(document);
    loadAssetServer(document);
    tellCompleted(this, kSuccess);
}

// Skills before the units that copy them, and the evolution ranks once the units are known. The
// tables of one answer share each distinct text once.
void VersionCheck::loadMasterData(const rapidjson::Document& document) {
    // Kept as a named local so that it lives until every table below is read; an unnamed temporary
    // would be destroyed at the end of this statement.
    const kiv::SharedTextPool texts;
    kiv::LeaderSkillMasterDataManager::init(document);
    kiv::SkillMasterDataManager::init(document);
    kiv::EvolutionTreeMasterDataManager::init(document);
    kiv::ActionMasterDataManager::init(document);
    kiv::ActionLvMasterDataManager::init(document);
    kiv::CombinationSkillMasterDataManager::init(document);
    kiv::BattleEffectMasterDataManager::init(document);
    kiv::UserStatusMasterDataManager::init(document);
    kiv::KivMasterDataManager::init(document);
    // Takes no document: it works on what the calls above have loaded, so it cannot move ahead of
    // them.
    kiv::MasterData::calcEvolveRank();
    kiv::Nature::initWithJson(document);
}

void VersionCheck::loadAssetServer(const rapidjson::Document& document) {
    const rapidjson::Value* facts = DomReader::object(document, "asset");
    // An answer without "asset" keeps the version and server already set.
    if (facts == nullptr) return;
    QVDownloadManager* downloads = QVDownloadManager::getInstance();
    const rapidjson::Value* version = DomReader::member(*facts, "version");
    // Version and server are checked separately, so an unusable value for one does not stop the
    // other from being stored.
    if (version != nullptr && DomReader::isInteger(*version)) downloads->assetVersion = version->GetInt();
    if (DomReader::isString(*facts, "server")) downloads->setUrlBaseString(DomReader::text(*facts, "server"));
}

}  // namespace HomeApi
