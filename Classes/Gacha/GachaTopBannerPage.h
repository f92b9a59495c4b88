#pragma once

#include <string>
#include <vector>

#include "Classes/PagingContentLayer.h"

// One promotion banner of the gacha menu's pager: the master ids of the promoted unit and its
// evolutions, and the banner picture. A tap on it tells the pager. Main thread only.
class GachaTopBannerPage : public PagingContentLayer {
public:
    // Null when the picture cannot be made.
    static GachaTopBannerPage* create(const std::vector<int>& kivIds, const std::string& imagePath);

    const std::vector<int>& getKivIds() const { return kivIds_; }
    // The picture's box in the page's parent's space.
    engine::Rect getPictureBox() const;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    std::vector<int> kivIds_;
    engine::Node* picture_ = nullptr;  // a child
};
