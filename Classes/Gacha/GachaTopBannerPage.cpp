/*
 * Wraps one picture in a pager page, reports where that picture lies and passes a finished touch
 * on to the delegate.
 */
#include "Classes/Gacha/GachaTopBannerPage.h"

#include "Classes/KivUtils.h"
#include "Classes/PagingContentLayerDelegate.h"
#include "engine/base/Create.h"
#include "engine/ui/Sprite.h"

GachaTopBannerPage* GachaTopBannerPage::create(const std::vector<int>& kivIds, const std::string& imagePath) {
    // Made before the page, so a missing picture ends here and getPictureBox() can use picture_
    // unchecked on a page from create().
    engine::Sprite* picture = kiv::createSprite(imagePath);
    if (picture == nullptr) return nullptr;
    auto* page = engine::create<GachaTopBannerPage>();
    if (page == nullptr) return nullptr;
    page->kivIds_ = kivIds;
    picture->setAnchorPoint(engine::Vec2(0, 0));
    page->addChild(picture);
    page->picture_ = picture;
    return page;
}

engine::Rect GachaTopBannerPage::getPictureBox() const {
    // The picture's own box is in the page's space; adding the page's position moves it to the
    // parent's.
    const engine::Rect box = picture_->getBoundingBox();
    return engine::Rect(getPositionX() + box.origin.x, getPositionY() + box.origin.y, box.size.width, box.size.height);
}

void GachaTopBannerPage::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getDelegate() != nullptr) getDelegate()->onTouchContent(this, 0);
}
