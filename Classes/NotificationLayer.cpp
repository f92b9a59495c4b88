/*
 * Queues banners and shows them one after another. queueNotification builds a banner from its
 * layout and appends it; a repeating timer calls dequeue, which shows the front one when nothing
 * is on screen and no battle runs. A shown banner leaves by the sequence set up in show or, when
 * dismissed early, through removeBanner. Both ways clear shownBanner through dequeueDone, and that
 * is what lets the next banner in.
 */
#include "Classes/NotificationLayer.h"

#include <typeinfo>

#include "Classes/Battle/BattleLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

NotificationLayer* instance = nullptr;

constexpr const char* kRegistryName = "NotificationLayer";

NotificationBanner::NotificationType typeOfText(const std::string& type) {
    if (type == "team") return NotificationBanner::Team;
    if (type == "activity") return NotificationBanner::Activity;
    if (type == "chat") return NotificationBanner::Chat;
    if (type == "room_invitation") return NotificationBanner::RoomInvitation;
    return NotificationBanner::Info;
}

}  // namespace

NotificationLayer* NotificationLayer::getInstance() {
    if (instance == nullptr) {
        instance = new NotificationLayer();
        instance->init();
        engine::SingletonRegistry::add(kRegistryName, &NotificationLayer::destroyInstance);
    }
    return instance;
}

void NotificationLayer::destroyInstance() {
    NotificationLayer* dying = instance;
    if (dying == nullptr) return;
    // Cleared before the release, so a later getInstance builds a new layer even if the engine
    // still holds this one.
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    // The engine may still hold the layer as its notification node; banners stop coming here now.
    if (BannerQueue::current() == dying) BannerQueue::setCurrent(nullptr);
    dying->release();
}

NotificationLayer::~NotificationLayer() {
    // The comparison matters when this layer outlives destroyInstance: a newer layer may be the
    // current queue by then and must stay so.
    if (BannerQueue::current() == this) BannerQueue::setCurrent(nullptr);
    cleanQueue();
}

bool NotificationLayer::init() {
    if (!engine::Layer::init()) return false;
    BannerQueue::setCurrent(this);
    return true;
}

void NotificationLayer::queueNotification(const std::string& type, const std::string& message, int id) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s %s", __PRETTY_FUNCTION__, __LINE__, message.c_str(), type.c_str());
    queueNotification(typeOfText(type), message, id);
}

void NotificationLayer::queueNotification(NotificationBanner::NotificationType type, const std::string& message,
                                          int id) {
    auto* banner = dynamic_cast<NotificationBanner*>(kiv::createNodeFromCCB(LayoutNames::NotificationBanner));
    if (banner == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d the banner layout could not be read; the banner is dropped",
                      __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    banner->setNotification(message, id, type);
    // The queue's own reference, given back by dequeue or cleanQueue.
    banner->retain();
    queue.push_back(banner);
}

void NotificationLayer::cleanQueue() {
    for (NotificationBanner* banner : queue) banner->release();
    queue.clear();
}

void NotificationLayer::removeBanner() {
    if (shownBanner == nullptr) return;
    // Runs after the banner's dismiss has stopped the sequence from show, and so repeats its last
    // two steps. shownBanner is cleared first, because removing the child may free the banner.
    shownBanner->runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { dequeueDone(); }), engine::RemoveSelf::create(true)));
}

void NotificationLayer::dequeueDone() { shownBanner = nullptr; }

void NotificationLayer::dequeue(float) {
    if (shownBanner != nullptr || queue.empty() || isBattleRunning()) return;
    NotificationBanner* banner = queue.front();
    // Taken out before show, which looks at the queue to see whether another banner waits behind
    // this one.
    queue.pop_front();
    show(banner);
    // Must follow show: by then the layer holds the banner as a child, and the queue's reference
    // can go.
    banner->release();
}

bool NotificationLayer::isBattleRunning() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return false;
    engine::Node* first = scene->getChildren().front();
    // Looks at the first child alone and by exact class, so a class derived from BattleLayer does
    // not hold banners back.
    return typeid(*first) == typeid(BattleLayer);
}

void NotificationLayer::show(NotificationBanner* banner) {
    shownBanner = banner;
    addChild(banner);
    const engine::Size& layerSize = getContentSize();
    const float bannerHeight = banner->getContentSize().height;
    // The casts cut positions to whole units. With a layer of 640 by 960 and a banner 81 high, x
    // is 320, hiddenY 1000 (from 1000.5) and shownY 919 (from 919.5).
    const float x = static_cast<float>(static_cast<int>(layerSize.width * 0.5f));
    const float hiddenY = static_cast<float>(static_cast<int>(layerSize.height + bannerHeight * 0.5f));
    const float shownY = static_cast<float>(static_cast<int>(layerSize.height - bannerHeight * 0.5f));
    banner->setPosition(x, hiddenY);
    // Where a banner dismissed before it has finished sliding in counts as resting.
    banner->setRestPosition(engine::Vec2(x, shownY));
    banner->setDelegate(this);
    // Fixed when the banner appears: one that arrives later does not shorten the hold. With both
    // slides a banner takes 3 seconds when others wait and 6 when none does.
    const float hold = queue.empty() ? kLongHoldSeconds : kShortHoldSeconds;
    banner->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, shownY)),
        engine::CallFunc::create([banner] { banner->enableSwipeToRelease(); }), engine::DelayTime::create(hold),
        engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, hiddenY)),
        engine::CallFunc::create([this] { dequeueDone(); }), engine::RemoveSelf::create(true)));
}

void NotificationLayer::onEnter() {
    engine::Layer::onEnter();
    // The timer is the only caller of dequeue here, so a queued banner waits for the next tick
    // even when the layer is idle.
    schedule([this](float elapsed) { dequeue(elapsed); }, kDequeueInterval, kDequeueTimerKey);
}
