#pragma once

#include <vector>

#include "Classes/API/BannerProperty.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"

class HomeBannerCellNode;
class OutroDoer;

// The home screen's banner carousel: one banner at a time, the list shown twice so that it wraps
// around endlessly, settling on the nearest banner after a swipe. Once settled with two or more
// banners it shows blinking arrows and a sparkle on the centred banner. A tap on the centred
// banner acts after the home screen's outro. Main thread only.
class HomeBannerTableView : public engine::TableView, public engine::NodeLoadedListener, public engine::TableViewDataSource {
public:
    static constexpr float kCellWidth = 520;
    static constexpr float kCellHeight = 125;
    static constexpr float kArrowInset = 60;
    static constexpr float kArrowY = -6;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr const char* kSparkleParticle = "effect_bannerKira_p.plist";

    static HomeBannerTableView* create();
    bool init() override;

    // Keeps the banners whose targets are allowed and starts on the first of the second copy.
    void setBanners(std::vector<BannerProperty> banners);
    const std::vector<BannerProperty>& getBanners() const { return banners_; }
    // Not retained: the screen that holds the carousel.
    void setOutroDoer(OutroDoer* doer) { outroDoer_ = doer; }

    float contentOffsetXFromIndex(ssize_t index) const;
    ssize_t indexFromContentOffsetX(float x) const;
    ssize_t getCurrentIndex() const;
    void moveToIndex(ssize_t index, bool animated);
    void onLeftArrowPushed();
    void onRightArrowPushed();
    bool isTapCurrentCell(HomeBannerCellNode* cell, const engine::Vec2& location) const;

    engine::Node* getArrowNode() const { return arrowNode_; }
    engine::Node* getSparkleNode() const { return sparkleNode_; }

    // The settling, once a frame.
    void update(float dt) override;
    void scrollViewDidScroll();

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    void contentOffsetChanged() override;

private:
    void initArrowNode();
    HomeBannerCellNode* cellUnder(const engine::Vec2& location) const;
    HomeBannerCellNode* currentCell() const;
    // Two banners or more: only then can the carousel be dragged and show its arrows and sparkle.
    bool hasSeveralBanners() const;
    void showSettledMarks(float targetX);
    void hideSettledMarks();

    std::vector<BannerProperty> banners_;
    engine::Vec2 lastOffset_;
    engine::Node* arrowNode_ = nullptr;    // owned by the node tree
    engine::Node* sparkleNode_ = nullptr;  // owned by the node tree
    OutroDoer* outroDoer_ = nullptr;       // not owned
    float firstCellOffset_ = 60;
    float settleStep_ = 3;
};
