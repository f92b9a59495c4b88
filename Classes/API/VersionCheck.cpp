#include "Classes/API/VersionCheck.h"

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
#include "Classes/SkillMasterDataManager.h"
#include "Classes/UserStatusMasterDataManager.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

void VersionCheck::sendRequest() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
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

// Skills before the units that copy them, and the evolution ranks once the units are known.
void VersionCheck::loadMasterData(const rapidjson::Document& document) {
    kiv::LeaderSkillMasterDataManager::init(document);
    kiv::SkillMasterDataManager::init(document);
    kiv::EvolutionTreeMasterDataManager::init(document);
    kiv::ActionMasterDataManager::init(document);
    kiv::ActionLvMasterDataManager::init(document);
    kiv::CombinationSkillMasterDataManager::init(document);
    kiv::BattleEffectMasterDataManager::init(document);
    kiv::UserStatusMasterDataManager::init(document);
    kiv::KivMasterDataManager::init(document);
    kiv::MasterData::calcEvolveRank();
    kiv::Nature::initWithJson(document);
}

void VersionCheck::loadAssetServer(const rapidjson::Document& document) {
    auto asset = document.FindMember("asset");
    if (asset == document.MemberEnd() || !asset->value.IsObject()) return;
    const rapidjson::Value& facts = asset->value;
    QVDownloadManager* downloads = QVDownloadManager::getInstance();
    auto version = facts.FindMember("version");
    if (version != facts.MemberEnd() && version->value.IsInt()) downloads->assetVersion = version->value.GetInt();
    auto server = facts.FindMember("server");
    if (server != facts.MemberEnd() && server->value.IsString()) {
        downloads->setUrlBaseString(std::string(server->value.GetString(), server->value.GetStringLength()));
    }
}

}  // namespace HomeApi
