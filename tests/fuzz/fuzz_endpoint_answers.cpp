// Hands the input, after its first byte, as the answer body to one endpoint, the way an answer
// from the game server arrives: through the accessor's own completion. The first byte picks the
// endpoint (its value modulo the number of endpoints) and the HTTP status (its value divided by
// that number): 200, then a routed failure, then a plain failure, then 200 again. Every input
// starts from the same small master tables and unit box and ends with everything reset.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/API/Banners.h"
#include "Classes/API/BattleEntry.h"
#include "Classes/API/BattleMVP.h"
#include "Classes/API/BattleResult.h"
#include "Classes/API/BattlesCount.h"
#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/API/ChatEntry.h"
#include "Classes/API/CreatePartyRoom.h"
#include "Classes/API/Deck.h"
#include "Classes/API/Dispose.h"
#include "Classes/API/DungeonFind.h"
#include "Classes/API/Dungeons.h"
#include "Classes/API/Evolve.h"
#include "Classes/API/ExpandBox.h"
#include "Classes/API/FriendGacha.h"
#include "Classes/API/GachaDetails.h"
#include "Classes/API/GachaRecommendation.h"
#include "Classes/API/Informations.h"
#include "Classes/API/InquiryTokenReissue.h"
#include "Classes/API/InquiryTokenTransfer.h"
#include "Classes/API/JoinPartyRoom.h"
#include "Classes/API/Login.h"
#include "Classes/API/MissionList.h"
#include "Classes/API/MissionOpenAllPresents.h"
#include "Classes/API/MissionRewardReceive.h"
#include "Classes/API/MyData.h"
#include "Classes/API/PowerUp.h"
#include "Classes/API/PresentReceive.h"
#include "Classes/API/PresentsOpenAll.h"
#include "Classes/API/RaidAll.h"
#include "Classes/API/RaidRewardReceive.h"
#include "Classes/API/Ranking.h"
#include "Classes/API/RareGacha.h"
#include "Classes/API/ReceivedPresent.h"
#include "Classes/API/Register.h"
#include "Classes/API/SerialCodeReceiveRewards.h"
#include "Classes/API/SettingNotification.h"
#include "Classes/API/SettingNotificationApply.h"
#include "Classes/API/StaminaRecover.h"
#include "Classes/API/TeamAcceptPolicy.h"
#include "Classes/API/TeamApply.h"
#include "Classes/API/TeamApplyUsers.h"
#include "Classes/API/TeamAssignToRecommended.h"
#include "Classes/API/TeamAssignToRequested.h"
#include "Classes/API/TeamCancelApply.h"
#include "Classes/API/TeamCancelScout.h"
#include "Classes/API/TeamCreate.h"
#include "Classes/API/TeamFind.h"
#include "Classes/API/TeamInvest.h"
#include "Classes/API/TeamKick.h"
#include "Classes/API/TeamLeave.h"
#include "Classes/API/TeamMembers.h"
#include "Classes/API/TeamMyApply.h"
#include "Classes/API/TeamRecommend.h"
#include "Classes/API/TeamRecruit.h"
#include "Classes/API/TeamReply.h"
#include "Classes/API/TeamScoutList.h"
#include "Classes/API/TeamSearch.h"
#include "Classes/API/TeamSummary.h"
#include "Classes/API/TeamTransfer.h"
#include "Classes/API/TeamUpdate.h"
#include "Classes/API/Thanks.h"
#include "Classes/API/TokenRegister.h"
#include "Classes/API/Tutorial.h"
#include "Classes/API/UnreceivedPresent.h"
#include "Classes/API/UpdateName.h"
#include "Classes/API/UserBadge.h"
#include "Classes/API/UserCommentUpdate.h"
#include "Classes/API/UserFind.h"
#include "Classes/API/UserRegistProfile.h"
#include "Classes/API/UserScout.h"
#include "Classes/API/UserScoutAccept.h"
#include "Classes/API/UserScoutDeny.h"
#include "Classes/API/UserScoutList.h"
#include "Classes/API/UserScoutNumberOf.h"
#include "Classes/API/UserSummary.h"
#include "Classes/API/UserinfoDeposit.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/API/HomeApiAccessor.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "engine/network/HttpResponse.h"
#include "tests/MasterDataLoading.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

// Owners act on the callbacks; here they only have to arrive safely.
class SilentOwner : public HomeApiAccessorDelegate {
public:
    // None of these callbacks touches the accessor it is given, so its lifetime stays with
    // answer(), which releases it once the completion has returned.
    void requestCompleted(HomeApiAccessor*, int) override {}
    void requestFailed(HomeApiAccessor*, int) override {}
    // Failures can be reported with or without a dictionary. Both forms are overridden, so either
    // path ends here, and the dictionary is neither kept nor released.
    void requestFailed(HomeApiAccessor*, int, engine::Dictionary*) override {}
};

using EndpointFactory = std::function<HomeApiAccessor*(HomeApiAccessorDelegate*)>;

// Turns an endpoint type into a value the table can hold: the type is fixed at compile time and
// the lambda captures nothing. Endpoint must derive from HomeApiAccessor and be constructible from
// an owner pointer.
template <typename Endpoint>
EndpointFactory make() {
    // The caller receives the object's first reference and has to release it; answer() does so.
    return [](HomeApiAccessorDelegate* owner) -> HomeApiAccessor* { return new Endpoint(owner); };
}

// In a fixed order: the seeds name their endpoint by its place here.
const std::vector<EndpointFactory>& endpoints() {
    // Built on the first call and kept for the whole run, since it holds only factories and no
    // endpoint objects. There are 78 entries, and the count matters as much as the order: with a
    // 79th appended, first byte 78 would no longer mean entry 0 with status 498 but entry 78 with
    // status 200. One byte also has to cover both choices, so a longer list leaves fewer endpoints
    // that can meet the later statuses.
    static const std::vector<EndpointFactory> all = {
        make<HomeApi::Banners>(),
        make<HomeApi::BattleEntry>(),
        make<HomeApi::BattleMVP>(),
        make<HomeApi::BattleResult>(),
        make<HomeApi::BattlesCount>(),
        make<HomeApi::BattlesJoinableAll>(),
        make<HomeApi::ChatEntry>(),
        make<HomeApi::CreatePartyRoom>(),
        make<HomeApi::Deck>(),
        make<HomeApi::Dispose>(),
        make<HomeApi::DungeonFind>(),
        make<HomeApi::Dungeons>(),
        make<HomeApi::Evolve>(),
        make<HomeApi::ExpandBox>(),
        make<HomeApi::FriendGacha>(),
        make<HomeApi::GachaDetails>(),
        make<HomeApi::GachaRecommendation>(),
        make<HomeApi::Informations>(),
        make<HomeApi::InquiryTokenReissue>(),
        make<HomeApi::InquiryTokenTransfer>(),
        make<HomeApi::JoinPartyRoom>(),
        make<HomeApi::Login>(),
        make<HomeApi::MissionList>(),
        make<HomeApi::MissionOpenAllPresents>(),
        make<HomeApi::MissionRewardReceive>(),
        make<HomeApi::MyData>(),
        make<HomeApi::PowerUp>(),
        make<HomeApi::PresentReceive>(),
        make<HomeApi::PresentsOpenAll>(),
        make<HomeApi::RaidAll>(),
        make<HomeApi::RaidRewardReceive>(),
        make<HomeApi::Ranking>(),
        make<HomeApi::RareGacha>(),
        make<HomeApi::ReceivedPresent>(),
        make<HomeApi::Register>(),
        make<HomeApi::SerialCodeReceiveRewards>(),
        make<HomeApi::SettingNotification>(),
        make<HomeApi::SettingNotificationApply>(),
        make<HomeApi::StaminaRecover>(),
        make<HomeApi::TeamAcceptPolicy>(),
        make<HomeApi::TeamApply>(),
        make<HomeApi::TeamApplyUsers>(),
        make<HomeApi::TeamAssignToRecommended>(),
        make<HomeApi::TeamAssignToRequested>(),
        make<HomeApi::TeamCancelApply>(),
        make<HomeApi::TeamCancelScout>(),
        make<HomeApi::TeamCreate>(),
        make<HomeApi::TeamFind>(),
        make<HomeApi::TeamInvest>(),
        make<HomeApi::TeamKick>(),
        make<HomeApi::TeamLeave>(),
        make<HomeApi::TeamMembers>(),
        make<HomeApi::TeamMyApply>(),
        make<HomeApi::TeamRecommend>(),
        make<HomeApi::TeamRecruit>(),
        make<HomeApi::TeamReply>(),
        make<HomeApi::TeamScoutList>(),
        make<HomeApi::TeamSearch>(),
        make<HomeApi::TeamSummary>(),
        make<HomeApi::TeamTransfer>(),
        make<HomeApi::TeamUpdate>(),
        make<HomeApi::Thanks>(),
        make<HomeApi::TokenRegister>(),
        make<HomeApi::Tutorial>(),
        make<HomeApi::UnreceivedPresent>(),
        make<HomeApi::UpdateName>(),
        make<HomeApi::UserBadge>(),
        make<HomeApi::UserCommentUpdate>(),
        make<HomeApi::UserFind>(),
        make<HomeApi::UserRegistProfile>(),
        make<HomeApi::UserScout>(),
        make<HomeApi::UserScoutAccept>(),
        make<HomeApi::UserScoutDeny>(),
        make<HomeApi::UserScoutList>(),
        make<HomeApi::UserScoutNumberOf>(),
        make<HomeApi::UserSummary>(),
        make<HomeApi::UserinfoDeposit>(),
        make<HomeApi::VersionCheck>(),
    };
    return all;
}

// Indexed by the first byte divided by the endpoint count. With 78 endpoints, bytes 0 to 77 give
// the first 200, 78 to 155 give 498, 156 to 233 give 500, and 234 to 255 give the last 200, which
// therefore reaches only the first 22 endpoints, Banners to Login.
constexpr long kStatuses[] = {200, 498, 500, 200};

// Units that answers may copy, refer to by box position or mark as new.
const char* const kMasters = R"({
  "skills": {"100": {"id": 100, "name": "Fang", "lv_max": 5}},
  "leader_skills": {"200": {"id": 200, "name": "Lead"}},
  "kivs": {"k1": {"id": 1, "name": "Pup", "skill_id": 100, "leader_skill_id": 200, "max_lv": 30, "rarity": 3},
           "k2": {"id": 2, "name": "Cub", "skill_id": 100, "max_lv": 40, "rarity": 4},
           "k3": {"id": 3, "name": "Kit", "max_lv": 50, "rarity": 5}}
})";

// Fills the box with one unit of each kind in kMasters, so the master tables must already be
// loaded. It has to run for every input, because endInput() destroys the singletons, and the
// player's data with them.
void giveThePlayerAUnitBox() {
    std::vector<kiv::Kiv*> box;
    for (int id : {1, 2, 3}) {
        kiv::Kiv* unit = kiv::Kiv::createWithExp(id, 100, 1, 0, 1);
        // Adds a reference on behalf of the box; this function passes the unit on without
        // releasing it.
        unit->retain();
        box.push_back(unit);
    }
    DataManager* data = DataManager::getInstance();
    data->getPlayer()->setKivs(box);
    // Sets one new mark beforehand, so that an answer which changes the box or its marks meets
    // existing state.
    data->setNewKivIndex(2, true);
}

// Plays the part of the network layer for a single answer: it builds the endpoint and a response,
// then calls the completion directly, so no request is sent to obtain the body.
void answer(const EndpointFactory& makeEndpoint, long status, const std::uint8_t* data, std::size_t size) {
    // Declared before the endpoint is made and destroyed only on return, so the pointer the
    // endpoint was given is still valid when the endpoint is released below.
    SilentOwner owner;
    HomeApiAccessor* endpoint = makeEndpoint(&owner);
    // No request stands behind this response, hence the null; the completion below likewise gets a
    // null sender.
    auto* response = new engine::network::HttpResponse(nullptr);
    response->setResponseCode(status);
    // The bytes are copied into a vector of their own, because the input buffer belongs to
    // libFuzzer and is read-only. A size of 0 gives an empty body.
    response->setResponseData(std::vector<char>(data, data + size));
    endpoint->onRequestCompleted(nullptr, response);
    // Balances the new above; the endpoint's release does the same for the factory's new. Both
    // wait until the completion has finished with the objects.
    response->release();
    endpoint->release();
}

}  // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A request an answer sets off (the chat client's entry after a login) goes to the loopback
    // address, where nothing listens, and never leaves the machine.
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Local);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick an endpoint with. Returning here is balanced,
    // as nothing has been set up yet. A single byte does go through, with an empty body.
    if (size == 0) return 0;
    kivfuzz::beginInput();
    kivtest::loadMasterData(kMasters);
    // Must come after the tables are loaded and before the box is filled, since making a unit from
    // experience scans its kind's levels.
    kivfuzz::boundLevelScans();
    giveThePlayerAUnitBox();
    const std::size_t count = endpoints().size();
    // For example, byte 100 gives 100 / 78 = 1, status 498, and 100 % 78 = 22, MissionList. The
    // quotient is at most 3 now, so the second modulo matters only if the list shrinks to 63
    // endpoints or fewer.
    const long status = kStatuses[(data[0] / count) % std::size(kStatuses)];
    answer(endpoints()[data[0] % count], status, data + 1, size - 1);
    // The master tables are cleared separately from endInput(), and only after the answer has been
    // handled, as it may refer to them.
    kivtest::clearMasterData();
    kivfuzz::endInput();
    return 0;
}
