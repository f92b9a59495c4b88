/*
 * Takes the game from launch to its title scene and handles its moves to and from the background.
 * Launch sets up the view, texture format, resolution and file paths first, because the layouts
 * and pictures loaded afterwards depend on them; then it registers the layout loaders and shows
 * the title. Going to the background schedules local notifications and stops drawing and music,
 * and coming back undoes this. Install facts and the layout choice are kept in the save data.
 */
#include "Classes/GameApplication.h"

#include <array>
#include <string>
#include <vector>

#include "Classes/AppPlatform.h"
#include "Classes/DataManager.h"
#include "Classes/FontNames.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/NotificationLayer.h"
#include "Classes/QVLocalNotification.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Node.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/MenuItemFont.h"
#include "engine/ui/Texture.h"

namespace {

constexpr const char* kGLViewName = "My Game";
constexpr double kFrameInterval = 1.0 / 60;
constexpr float kTitleFadeSeconds = 1.0f;

constexpr const char* kStaminaNotificationMessage = "スタミナが全回復しました";
constexpr const char* kStaminaNotificationTag = "STAMINA";
constexpr int kStaminaNotificationId = 1;
constexpr const char* kGuerrillaNotificationTag = "GUERRILLA";
// Event ids count up from here, well clear of the stamina id: the third event gets 1002.
constexpr int kFirstGuerrillaNotificationId = 1000;

// Older devices that get the lighter texture format.
constexpr std::array<const char*, 7> kLowMemoryModels = {"iPhone3,1", "iPhone4,1", "iPad2,1", "iPad2,4",
                                                         "iPad2,5",   "iPad2,6",   "iPod5,1"};

// Compares the whole model name, so iPad2,4 matches while iPad2,3 does not.
bool isLowMemoryModel(const std::string& model) {
    for (const char* name : kLowMemoryModels) {
        if (model == name) return true;
    }
    return false;
}

void showTitleScene() {
    QVScene* scene = QVScene::create();
    // Without a scene nothing is started. If only the title layout fails to load, the scene still
    // runs, but empty.
    if (scene == nullptr) return;
    if (engine::Node* title = kiv::createNodeFromCCB(LayoutNames::OpeningTitleLayer)) scene->addChild(title);
    engine::Director::getInstance()->runWithScene(engine::TransitionFade::create(kTitleFadeSeconds, scene));
}

}  // namespace

// A GL context takes its format when it is created, so these attributes have to be in place before
// the view is made.
void GameApplication::initGLContextAttrs() { engine::GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that the platform has already supplied is kept.
    if (director->getOpenGLView() == nullptr) {
        if (engine::GLView* view = engine::GLView::create(kGLViewName)) director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // The default format applies to textures created from now on, so it is chosen before the
    // title's pictures load.
    initTextureFormat();
    // Needs the view set above, as both the window size and the design resolution go through it.
    initResolutionSetting();
    // The title layout and its pictures are found through these search paths, so they must be set
    // before showTitleScene().
    initPath();
    recordInstallFacts();
    engine::MenuItemFont::setFontName(FontNames::MENU_ITEM_FONT);
    // The title is built from a layout, and the reader can only make custom nodes whose loaders
    // are already registered.
    kiv::loadCCBs();
    installNotificationLayer();
    showTitleScene();
    // Comes after recordInstallFacts(), so on a first launch the log shows the values just stored.
    logInstallFacts();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // Done on leaving, while the recovery time and event list are at their latest and the app can
    // still run code.
    registerAllLocalNotifications();
    engine::Director::getInstance()->stopAnimation();
    kiv::pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Director::getInstance()->startAnimation();
    kiv::resumeBackgroundMusic();
    // With the player back in the game, reminders still pending are dropped; the next move to the
    // background registers them afresh.
    QVLocalNotification::cancelAllLocalNotifications();
}

void GameApplication::registerAllLocalNotifications() {
    // Starting from an empty list keeps repeated calls from piling up reminders and removes those
    // for events no longer listed.
    QVLocalNotification::cancelAllLocalNotifications();
    DataManager* data = DataManager::sharedDataManager();
    const long staminaTime = data->getStaminaRecoveredNotificationTime();
    // A time of zero or below means there is no stamina reminder to register.
    if (staminaTime > 0) {
        QVLocalNotification::registerLocalNotification(kStaminaNotificationMessage, staminaTime, kStaminaNotificationId,
                                                       kStaminaNotificationTag);
    }
    const std::vector<LocalPushNotificationEvent>& events = data->localPushNotificationEvents;
    for (std::size_t index = 0; index < events.size(); ++index) {
        // The id comes from the position in the list, which keeps the events of one pass distinct.
        QVLocalNotification::registerLocalNotification(events[index].message, events[index].startTime,
                                                       kFirstGuerrillaNotificationId + static_cast<int>(index),
                                                       kGuerrillaNotificationTag);
    }
}

void GameApplication::recordInstallFacts() {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const std::string version = AppPlatform::versionString();
    // While the user id is still 0, every launch overwrites this version. Once an id is stored the
    // value stays, so it holds the last version launched before the id was seen here.
    if (settings->getUserId() == 0) settings->setFirstInstallVersion(version);
    // The date is kept per version, with 0 meaning not yet recorded. The first launch after an
    // update stamps the new version, and later launches leave that date alone.
    if (settings->getInstallDate(version) == 0) {
        settings->setInstallDate(version, static_cast<int>(engine::clock::nowUnixSeconds()));
    }
}

void GameApplication::installNotificationLayer() {
    NotificationLayer* banners = NotificationLayer::getInstance();
    engine::Director::getInstance()->setNotificationNode(banners);
    // The layer hangs on the director and not in a scene, so entering a scene would not reach it;
    // it is entered by hand.
    banners->onEnter();
}

void GameApplication::logInstallFacts() {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    QVLogger::log(QVLogger::Debug, "%s:%d USER ID: %d", __PRETTY_FUNCTION__, __LINE__, settings->getUserId());
    QVLogger::log(QVLogger::Debug, "%s:%d FIRST INSTALL VERSION: %s", __PRETTY_FUNCTION__, __LINE__,
                  settings->getFirstInstallVersion().c_str());
    QVLogger::log(QVLogger::Debug, "%s:%d INSTALL DATE: %d", __PRETTY_FUNCTION__, __LINE__,
                  settings->getInstallDate(AppPlatform::versionString()));
}

void GameApplication::initTextureFormat() {
    const std::string model = AppPlatform::deviceName();
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, model.c_str());
    // RGBA4444 uses 16 bits a pixel and RGBA8888 uses 32: a 1024 by 1024 texture takes 2 MB
    // instead of 4 MB, at the price of coarser colours.
    engine::Texture::setDefaultPixelFormat(isLowMemoryModel(model) ? engine::Texture::PixelFormat::RGBA4444
                                                                   : engine::Texture::PixelFormat::RGBA8888);
}

void GameApplication::initResolutionSetting() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size designSize(640, 960);
    // Read before the design resolution is set below, because the window size is given in design
    // units afterwards.
    const engine::Size screenSize = director->getWinSize();
    switch (getTargetPlatform()) {
        case Platform::IPHONE:
            // A 640 by 960 screen keeps the shorter design, while one of 750 by 1334 gets the
            // taller 640 by 1136.
            if (screenSize.height > 1024) {
                designSize = engine::Size(640, 1136);
                QVLogger::log(QVLogger::Debug, "%s:%d Retina upper 4inch iPhone", __PRETTY_FUNCTION__, __LINE__);
            } else {
                QVLogger::log(QVLogger::Debug, "%s:%d Classic iPhone", __PRETTY_FUNCTION__, __LINE__);
            }
            break;
        case Platform::IPAD:
            // On an iPad the screen height affects only the log line; the design size depends on
            // the saved slender setting.
            if (screenSize.height > 1536) {
                QVLogger::log(QVLogger::Debug, "%s:%d Retina iPad", __PRETTY_FUNCTION__, __LINE__);
            } else {
                QVLogger::log(QVLogger::Debug, "%s:%d non-retina iPad", __PRETTY_FUNCTION__, __LINE__);
            }
            if (kiv::SaveDataManager::getInstance()->getIsSlenderLayout()) {
                designSize = engine::Size(640, 1136);
                QVLogger::log(QVLogger::Debug, "%s:%d Slender in iPad", __PRETTY_FUNCTION__, __LINE__);
            }
            break;
        // Platforms other than iPhone and iPad get the tall design whatever their screen size.
        default:
            designSize = engine::Size(640, 1136);
            QVLogger::log(QVLogger::Debug, "%s:%d Android", __PRETTY_FUNCTION__, __LINE__);
            break;
    }
    director->setContentScaleFactor(1);
    // SHOW_ALL scales by the smaller ratio, so the whole design stays visible with bars on the
    // spare sides. For 640 by 1136 on 1536 by 2048 the ratios are 2.4 and about 1.8; the content
    // is about 1154 wide, with some 191 pixels left on each side.
    director->setDesignResolutionSize(designSize.width, designSize.height, engine::ResolutionPolicy::SHOW_ALL);
    QVLogger::log(QVLogger::Debug, "%s:%d SCREEN SIZE: %f,%f", __PRETTY_FUNCTION__, __LINE__, screenSize.width,
                  screenSize.height);
    QVLogger::log(QVLogger::Debug, "%s:%d DESIGN SIZE: %f,%f", __PRETTY_FUNCTION__, __LINE__, designSize.width,
                  designSize.height);
}

void GameApplication::initPath() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder name is appended directly, so the writable path has to end with a slash.
    const std::string downloadRoot = files->getWritablePath() + "assets";
    // Searched in this order, so a downloaded file takes precedence over a bundled one of the same
    // name.
    files->setSearchPaths({downloadRoot, downloadRoot + "/particles", "ccb", "images", "se", "bgm"});
    // The list is read back from the file utilities, so the log shows the paths as they hold them.
    for (const std::string& path : files->getSearchPaths()) {
        QVLogger::log(QVLogger::Debug, "%s:%d SEARCH PATH: %s", __PRETTY_FUNCTION__, __LINE__, path.c_str());
    }
    for (const std::string& order : files->getSearchResolutionsOrder()) {
        QVLogger::log(QVLogger::Debug, "%s:%d SearchResolutionsOrder: %s", __PRETTY_FUNCTION__, __LINE__, order.c_str());
    }
}
