// Stores the input, after its first byte, as the value of every key the local settings read,
// with the stored type the first byte picks (including types the store never writes), the way a
// store written by another client version or damaged on the device holds it; then reads every
// setting back, through the settings and through each typed getter of the store.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/SaveDataManager.h"
#include "engine/platform/SqliteStore.h"
#include "engine/platform/UserDefault.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

const std::vector<std::string>& storedKeys() {
    static const std::vector<std::string> keys = {
        "__user_id__", "__account_id__", "session_id", "transfer_token", "needs_login",
        "logged_into_game_services", "is_slender_layout", "ChatGuildMemberListFilter", "ChatConnectionStatus",
        "apply_user_count", "selected_world_id", "latest_world_id", "latest_area_of_world_3", "hard_mode_world_3",
        "notification_stamina_recovered", "nightmode", "nightmode_start_timestamp_h", "nightmode_start_timestamp_m",
        "nightmode_end_timestamp_h", "nightmode_end_timestamp_m", "sound_bgm_volume", "sound_se_volume",
        "sound_disabled", "review_condition_stage_id", "registered_at", "first_install_version",
        "registered_device_token", "install_date_1.0.0", "no_more_review_1.0.0", "monster_sort_2", "known_kiv_7",
        "my_custom_vorl_0", "my_custom_vorl_5",
    };
    return keys;
}

[[noreturn]] void failWith(const char* reason) {
    std::fprintf(stderr, "setting read back: %s\n", reason);
    std::abort();
}

void readEverySetting() {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    (void)settings->getUserId();
    (void)settings->getAccountId();
    (void)settings->getSessionId();
    (void)settings->getTransferToken();
    (void)settings->isNeedsLogin();
    (void)settings->isLoggedIntoGameServices();
    (void)settings->getIsSlenderLayout();
    (void)settings->getChatGuildMemberListFilter();
    (void)settings->getChatConnectionStatus();
    (void)settings->getApplyUserCount();
    if (settings->getSelectedWorldId() < 1 || settings->getLatestWorldId() < 1 || settings->getLatestAreaId(3) < 1) {
        failWith("a map position below 1");
    }
    (void)settings->isWorldHardMode(3);
    (void)settings->isSystemNotifEnabled();
    (void)settings->isNightmodeEnabled();
    (void)settings->getNightmodeStartTime();
    (void)settings->getNightmodeEndTime();
    (void)settings->getBGMVolume();
    (void)settings->getSEVolume();
    (void)settings->getReviewConditionStageId();
    (void)settings->getRegisteredAt();
    (void)settings->getFirstInstallVersion();
    (void)settings->getDeviceToken();
    (void)settings->getInstallDate("1.0.0");
    (void)settings->getNoMoreReview("1.0.0");
    (void)settings->getSortOrder(2);
    (void)settings->isKnownKivId(7);
    for (int n : {0, 5}) {
        if (settings->getMyVorl(n).empty()) failWith("an empty phrase");
    }
}

void readThroughEveryType(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    (void)store->getIntegerForKey(key, 0);
    (void)store->getBoolForKey(key, false);
    (void)store->getFloatForKey(key, 0);
    (void)store->getDoubleForKey(key, 0);
    (void)store->getStringForKey(key, "");
}

// The store's file, written the way the store writes it but with any type and text.
engine::SqliteStore& rawStore() {
    static engine::SqliteStore* store = [] {
        auto* opened = new engine::SqliteStore();
        if (!opened->open(kivfuzz::writableDirectory() + "userdefault.sqlite3", engine::SqliteStore::Profile::Settings)) {
            failWith("the store cannot be opened");
        }
        return opened;
    }();
    return *store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    kivfuzz::beginInput();
    const int type = data[0] % 7;  // 1 to 5 are the store's own types
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const std::string& key : storedKeys()) rawStore().set(key, type, text);
    readEverySetting();
    for (const std::string& key : storedKeys()) readThroughEveryType(key);
    for (const std::string& key : storedKeys()) rawStore().remove(key);
    kivfuzz::endInput();
    return 0;
}
