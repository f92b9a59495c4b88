#pragma once

// The world a battle benchmark plays in: a fresh engine on the manual clock, the packaged layouts
// and images with the battle's unit faces, and the whole sandbox in-process on loopback (game
// server over HTTPS, battle server over WebSocket), the client's production environment pointed
// at it. `signIn` goes through the version check, the registration and the login with the
// client's own endpoints; `enterBattle` sends the battle entry and shows the battle screen with
// its real controller in a new `QVScene`, as a stage-entry screen does.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "Classes/API/ApiSettings.h"
#include "Classes/API/BattleEntry.h"
#include "Classes/API/HomeApiAccessorDelegate.h"
#include "Classes/API/Login.h"
#include "Classes/API/Register.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/GameSettings.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "sandbox/MasterCatalog.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Sandbox.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace bench {

// Counts the answers of the endpoints it owns.
class AnswerCount : public HomeApiAccessorDelegate {
public:
    void requestCompleted(HomeApiAccessor*, int status) override {
        ++answers;
        lastStatus = status;
    }
    void requestFailed(HomeApiAccessor*, int code) override { fail(code); }
    void requestFailed(HomeApiAccessor*, int code, engine::Dictionary*) override { fail(code); }

    int answers = 0;
    int lastStatus = 0;

private:
    void fail(int code) {
        ++answers;
        lastStatus = -1000 - code;
    }
};

class BattleBenchWorld {
public:
    static constexpr float kRealSecondsToWait = 30;
    static constexpr int kStage = 1;
    static constexpr int kStaminaForAll = 100000;

    // The sandbox's battle server takes its settings from `settings` before the first entry.
    explicit BattleBenchWorld(const std::function<void(sandbox::BattleRoom::Settings&)>& settings = nullptr)
        : sandbox_(sandboxOptions()) {
        prepareResources();
        GameSettings::ServerHosts hosts = GameSettings::serverHosts();
        hosts.production = sandbox_.gameHost();
        GameSettings::setServerHosts(hosts);
        ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
        if (settings) settings(sandbox_.battle().settings());
        // The servers' sockets keep what they receive for the tests to read; nothing reads it here.
        sandbox_.battle().socket().keepAtMost(0);
        sandbox_.chat().socket().keepAtMost(0);
        scene_ = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        engine::testing::step();
    }
    ~BattleBenchWorld() {
        if (entry_ != nullptr) {
            entry_->setDelegate(nullptr);
            entry_->release();
        }
        // The battle's socket goes before the servers do.
        engine::Director::getInstance()->replaceScene(QVScene::create());
        engine::testing::runFrames(2);
    }
    BattleBenchWorld(const BattleBenchWorld&) = delete;
    BattleBenchWorld& operator=(const BattleBenchWorld&) = delete;

    sandbox::Sandbox& sandbox() { return sandbox_; }
    sandbox::World& world() { return sandbox_.world(); }
    static int myUserId() { return kiv::SaveDataManager::getInstance()->getUserId(); }
    sandbox::PlayerRecord& me() { return *sandbox_.world().findPlayer(myUserId()); }

    // False when an answer did not come or was not status 1.
    bool signIn() {
        return exchange<HomeApi::VersionCheck>([](HomeApi::VersionCheck* check) { check->sendRequest(); }) &&
               exchange<HomeApi::Register>([](HomeApi::Register* registration) { registration->sendRequest("Bench", 1); }) &&
               exchange<HomeApi::Login>([](HomeApi::Login* login) { login->sendRequest(); });
    }

    // The sandbox's returning player (a box beyond the starter's, decks, gold) signed in: the
    // version check, then the login with its ids; false when an answer did not come or was not 1.
    bool signInAsReturningPlayer() {
        if (!exchange<HomeApi::VersionCheck>([](HomeApi::VersionCheck* check) { check->sendRequest(); })) return false;
        const sandbox::PlayerRecord& returning = sandbox_.world().returningPlayer();
        kiv::SaveDataManager::getInstance()->setUserId(returning.userId);
        kiv::SaveDataManager::getInstance()->setAccountId(returning.accountId);
        return exchange<HomeApi::Login>([](HomeApi::Login* login) { login->sendRequest(); });
    }

    // The entry of the stage through the game server, then the battle screen with its own
    // controller in a new scene that replaces the running one; null when either fails.
    BattleLayer* enterBattle() {
        me().staminaValue = kStaminaForAll;
        me().staminaMax = kStaminaForAll;
        if (entry_ == nullptr) entry_ = new HomeApi::BattleEntry(&owner_);
        const int before = owner_.answers;
        entry_->send(kStage, DataManager::sharedDataManager()->getPlayer()->getCurrentDeckIndex(), "",
                     HomeApi::BattleEntry::kNoHost);
        if (!engine::testing::pumpUntil([&] { return owner_.answers > before; }, kRealSecondsToWait) ||
            owner_.lastStatus != 1) {
            std::fprintf(stderr, "the battle entry failed: %d\n", owner_.lastStatus);
            return nullptr;
        }
        BattleLayer* battle = BattleLayer::createBattleLayer(entry_->stage, BattleLayer::NewEntry);
        if (battle == nullptr) return nullptr;
        QVScene* scene = QVScene::create();
        scene->addChild(battle);
        engine::Director::getInstance()->replaceScene(scene);
        engine::testing::step();
        return battle;
    }

    // Drops the requests the game server has kept for the tests to read.
    void dropKeptRequests() { sandbox_.game().requests(); }

    // The first screen of the running scene, or null.
    static engine::Node* shownScreen() {
        auto* shown = dynamic_cast<QVScene*>(engine::Director::getInstance()->getRunningScene());
        return shown != nullptr && shown->getChildrenCount() > 0 ? shown->getChildren()[0] : nullptr;
    }

    // Resident memory of this process, in bytes.
    static long residentBytes() {
        long pages = 0;
        long resident = 0;
        std::ifstream statm("/proc/self/statm");
        statm >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    }

private:
    static sandbox::Sandbox::Options sandboxOptions() {
        sandbox::Sandbox::Options options;
        options.secret = ApiSettings::signingSecret();
        options.battleKeyPrefix = ApiSettings::battleKeyPrefix();
        options.resourcesDirectory = kivtest::packagedResourcesPath().string();
        return options;
    }

    // The packaged layouts and images, and the faces of every unit kind the sandbox's masters name.
    void prepareResources() {
        const std::string root = harness_.resourcePath();
        kivtest::copyPackagedLayouts(root);
        std::filesystem::copy(kivtest::packagedResourcesPath() / "images", std::filesystem::path(root) / "images",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        writeUnitFaces(root);
        writeDownloadedAssets(root);
        engine::FileUtils::getInstance()->setSearchPaths({"ccb", "images", ""});
        kiv::loadCCBs();
    }

public:
    // The faces of every unit kind the sandbox's masters name, under root.
    void writeUnitFaces(const std::string& root) {
        for (const sandbox::MasterCatalog::UnitKind& kind : sandbox_.world().catalog().unitKinds()) {
            const std::string id = std::to_string(kind.id);
            kivtest::writeFile(root, "player_face/player_face_" + id + ".png", kivtest::pngHeader(130, 130));
            kivtest::writeFile(root, "fellow_face/fellow_face_" + id + ".png", kivtest::pngHeader(80, 80));
            kivtest::writeFile(root, "square_face/square_fellow_face_" + id + ".png", kivtest::pngHeader(80, 80));
        }
    }

    // What the battle and its result screens name of the assets that come with the download
    // rather than the package: sounds, the menu font, the plates and icons, and the cut-ins of
    // every unit kind, skill and combination skill.
    void writeDownloadedAssets(const std::string& root) {
        static const char* const kSounds[] = {
            "bgm/bgm_battle_normal.mp3", "se/en_blind.mp3", "se/en_fire_guard.mp3", "se/en_poison.mp3",
            "se/en_poison_hit.mp3", "se/pc_attack_up.mp3", "se/se_ale_all.mp3", "se/se_dead_enemy.mp3",
            "se/se_dicide.mp3", "se/se_difend.mp3", "se/se_drop_monster.mp3", "se/se_en_gravity.mp3",
            "se/se_enemy_announce.mp3", "se/se_kyomei.mp3", "se/se_link.mp3", "se/se_recover.mp3", "se/se_roll.mp3",
            "se/se_shield_guard.mp3", "se/se_skill_attack.mp3", "se/se_skill_insert.mp3", "se/se_union_insert.mp3",
            "se/se_yes.mp3", "se/se_no.mp3", "se/se_select_complete.mp3", "se/se_vorl.mp3", "se/se_vorl_open.mp3"};
        static const char* const kImages[] = {
            "Battle/images/footer.png", "Battle/images/player_background.png", "Battle/images/retire_cancel.png",
            "Battle/images/retire_ok.png", "Battle/images/room_number_back.png", "Battle/images/stamina_frame.png",
            "Battle/images/stamina_frame_beginner.png", "Battle/images/stamina_gauge.png",
            "Battle/images/text_battleStart.png", "Battle/images/text_turnStart.png", "dropIcons/TreasureIcon_N.png",
            "icons/element_dark.png", "icons/element_fire.png", "icons/element_light.png", "icons/element_plant.png",
            "icons/element_water.png", "images/hard_mode_icon.png", "images/stage_name_plate.png",
            "images/title_header.png", "images/title_header_back.png"};
        for (const char* sound : kSounds) kivtest::writeFile(root, sound, "sound");
        for (const char* image : kImages) kivtest::writeFile(root, image, kivtest::pngHeader(64, 64));
        kivtest::writeFile(root, "fonts/SkipStd-B.ttf", "font");
        const sandbox::MasterCatalog& catalog = sandbox_.world().catalog();
        for (const sandbox::MasterCatalog::UnitKind& kind : catalog.unitKinds()) {
            const std::string id = std::to_string(kind.id);
            kivtest::writeFile(root, "cutin/skill/monster/cutin_s_monster_" + id + ".png", kivtest::pngHeader(640, 300));
            kivtest::writeFile(root, "cutin/skill_co/monster/cutin_" + id + ".png", kivtest::pngHeader(640, 300));
            if (const int skill = catalog.skillId(kind.id); skill > 0) {
                kivtest::writeFile(root, "cutin/skill/name/skill_name_" + std::to_string(skill) + ".png",
                                   kivtest::pngHeader(400, 80));
            }
        }
        // Combination skills are numbered from 300 by family, and there are fewer families than kinds.
        for (std::size_t family = 0; family < catalog.unitKinds().size(); ++family) {
            kivtest::writeFile(root, "cutin/skill_co/name/renkei_name_" + std::to_string(300 + family) + ".png",
                               kivtest::pngHeader(400, 80));
        }
    }

private:
    template <class Endpoint>
    bool exchange(const std::function<void(Endpoint*)>& send) {
        auto* endpoint = new Endpoint(&owner_);
        const int before = owner_.answers;
        send(endpoint);
        const bool answered = engine::testing::pumpUntil([&] { return owner_.answers > before; }, kRealSecondsToWait);
        endpoint->setDelegate(nullptr);
        endpoint->release();
        if (!answered || owner_.lastStatus != 1) {
            std::fprintf(stderr, "a sign-in step failed: %d\n", answered ? owner_.lastStatus : 0);
            return false;
        }
        return true;
    }

    engine::testing::Harness harness_;
    sandbox::Sandbox sandbox_;
    AnswerCount owner_;
    HomeApi::BattleEntry* entry_ = nullptr;
    QVScene* scene_ = nullptr;
};

}  // namespace bench
