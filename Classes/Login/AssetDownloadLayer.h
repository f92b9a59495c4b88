#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/PagingLayerDelegate.h"
#include "Classes/PopupLayerDelegate.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Dictionary;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class PagingLoopLayer;

// The asset download screen (layout "OpeningCCB/AssetDownloadLayer"): with at least 500 MiB free
// it runs the download manager, shows its progress as a bar and a percentage that never move back,
// and pages through ten tips while the player waits; on success it records the latest asset
// version and goes on to the login or the tutorial, on failure a popup leads back to the title.
// With less space it only shows its notice. Main thread only.
class AssetDownloadLayer : public engine::Layer,
                           public engine::SelectorResolver,
                           public engine::MemberAssigner,
                           public engine::NodeLoadedListener,
                           public PagingLayerDelegate,
                           public PopupLayerDelegate {
public:
    static constexpr int kTipCount = 10;
    static constexpr int kPageCount = kTipCount + 2;
    static constexpr unsigned long long kRequiredFreeMegabytes = 500;
    static constexpr float kPollSeconds = 0.1f;
    static constexpr const char* kFailedTitle = "ダウンロードに失敗しました";
    static constexpr const char* kFailedBody = "通信の安定した状態で再度実行してください。タイトルに戻ります。";

    static AssetDownloadLayer* create();

    // The tip of index 0 to 9: a dictionary with "image" and "title" (autoreleased); null
    // outside.
    static engine::Dictionary* getTips(int index);
    // The tip a pager page shows: page 0 repeats the last tip and page 11 the first.
    static int getTargetIdx(int page);

    // Checks the free space, then starts the download and its 0.1 s poll.
    void onEnter() override;

    void onScrollTo(int pageIndex) override;
    void onTouchPagingLayer(int pageIndex, PagingContentLayer* page, int value) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void onLPushed(engine::Ref* sender, engine::Control::EventType event);
    void onRPushed(engine::Ref* sender, engine::Control::EventType event);
    void onNoSpaceConfirmPushed(engine::Ref* sender, engine::Control::EventType event);

    // Moves the bar and the label only forwards.
    void updateProgressBar(float percent);
    void checkDownloadProgress(float dt);
    void proceedToNextLayer();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    PagingLoopLayer* getPager() const { return pager_; }
    engine::ProgressTimer* getProgressTimer() const { return progressTimer_; }

private:
    void buildPager();
    void placePagingBase();
    void showDot(int tip);
    static void goToTitle();

    engine::Node* pagingNode_ = nullptr;
    engine::Label* percentageLabel_ = nullptr;
    engine::Sprite* progressBar_ = nullptr;
    engine::Sprite* pagingBase_ = nullptr;
    engine::Sprite* base_ = nullptr;
    engine::Node* noSpacePopup_ = nullptr;
    std::array<engine::Sprite*, kTipCount> dots_{};
    PagingLoopLayer* pager_ = nullptr;              // a child of pagingNode_
    engine::ProgressTimer* progressTimer_ = nullptr;  // in the progress bar's place
};
