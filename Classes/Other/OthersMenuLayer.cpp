/*
 * Runs a screen that ties a bottom menu, a header and a scroll view of buttons together. Members
 * are assigned while the layout loads, and onNodeLoaded then makes this screen the outro doer of
 * both the bottom menu and the scrolled content. Moves that either hands to its doer arrive in
 * outroWithCallback, which plays the screen's outro alongside the content's.
 */
#include "Classes/Other/OthersMenuLayer.h"

#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/OthersMenuInfoLayer.h"
#include "Classes/ScrollSlider.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kPageTitle = "その他";

}  // namespace

OthersMenuLayer* OthersMenuLayer::create() { return engine::create<OthersMenuLayer>(); }

OthersMenuLayer::OthersMenuLayer() {
    members_.add("mainMenu", mainMenu_).add("titleHeader", titleHeader).add("scrollView", scrollView_);
}

std::string OthersMenuLayer::getPageTitle() { return kPageTitle; }

bool OthersMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void OthersMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Others);
        mainMenu_->setOutroDoer(this);
    }
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    setUpScrollView();
}

void OthersMenuLayer::setUpScrollView() {
    if (scrollView_ == nullptr) return;
    // The minimum offset shows the top of the content, as y grows upwards: content 900 high in a
    // view of 400 gives -500. The x offset is kept.
    scrollView_->setContentOffset(engine::Vec2(scrollView_->getContentOffset().x, scrollView_->minContainerOffset().y));
    if (ScrollSlider* slider = ScrollSlider::create(scrollView_, kSliderWidth)) {
        slider->setPosition(engine::Vec2(scrollView_->getViewSize().width - kSliderRightInset, 0));
        scrollView_->addChild(slider);
    }
    // Null when the container is of another type; the page then scrolls but has no content outro.
    infoLayer_ = dynamic_cast<OthersMenuInfoLayer*>(scrollView_->getContainer());
    if (infoLayer_ == nullptr) return;
    // The content keeps its place in front of the scroll view: behind it, the view would take
    // every touch before the buttons.
    infoLayer_->setOutroDoer(this);
}

void OthersMenuLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        if (mainMenu_ != nullptr) mainMenu_->mainMenuTransition(mainMenu_->getMenuItem(MainMenuLayer::Home));
    });
}

void OthersMenuLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    QVLayer::outroWithCallback(target, selector);
    if (infoLayer_ == nullptr) return;
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(infoLayer_->getUserObject())) {
        // The content's timeline must end unnoticed: the callback was already handed to the base
        // outro above.
        manager->setDelegate(nullptr);
        if (manager->hasSequence(kOutroTimeline)) manager->runAnimationsForSequenceNamed(kOutroTimeline);
    }
}
