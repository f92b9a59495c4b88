/*
 * Provides a small screen that holds nothing but a banner carousel, and the helpers to fill and
 * show it. prepareCarouselScreen has to run first, because showCarouselScreen builds the screen
 * from the layout and the loader it puts in place. While the layout is read, the carousel is bound
 * to the screen's member, and once loaded the screen becomes the carousel's outro doer.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/API/BannerProperty.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "Classes/KivScene.h"
#include "Classes/QVLayer.h"
#include "engine/base/Create.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "tests/ScreenFixture.h"

namespace kivtest {

// A screen holding a banner carousel, with a 0.2 s "Outro" that runs before a banner's move.
class CarouselScreen : public QVLayer {
public:
    static CarouselScreen* create() { return engine::create<CarouselScreen>(); }
    // Claims the one member of the layout. Any other name or target is declined, and so is a node
    // of another type, which leaves carousel null.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override {
        if (target != this || name != "bannerScrollView") return false;
        carousel = dynamic_cast<HomeBannerTableView*>(node);
        return carousel != nullptr;
    }
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {
        // The member has been assigned by now. From here on the carousel can ask this screen to
        // play "Outro" before it moves on.
        if (carousel != nullptr) carousel->setOutroDoer(this);
    }
    HomeBannerTableView* carousel = nullptr;
};

class CarouselScreenLoader : public engine::LayerLoader {
public:
    engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return CarouselScreen::create(); }
};

// "Outro" neither starts by itself nor leads to another timeline, so it runs only when it is asked
// for. The carousel is 640 by 140, which makes (320, 70) its middle.
inline constexpr const char* kCarouselScreen = R"({ "format": 1,
  "root": { "class": "CarouselScreen", "properties": { "size": ["100%", "100%"] }, "children": [
    { "class": "HomeBannerTableView", "id": "banners", "member": { "name": "bannerScrollView", "target": "root" },
      "properties": { "position": [0, 700], "size": [640, 140] } } ] },
  "timelines": [ { "name": "Outro", "duration": 0.2, "next": null, "autoplay": false,
    "tracks": [ { "node": "banners", "property": "opacity", "keys": [[0, 255], [0.2, 0]] } ] } ] })";

// A banner of the "/banners" answer.
inline BannerProperty banner(const std::string& image, const std::string& target, const std::string& url1 = "",
                             const std::string& url2 = "") {
    // The event information keeps its default; a test for an event banner sets it afterwards.
    BannerProperty property;
    property.imagePath = image;
    property.transitionTo = target;
    property.url1 = url1;
    property.url2 = url2;
    return property;
}

// Registers the carousel screen and writes its layout and the banner images "banners/b0.png" to
// "banners/b3.png" into the harness's resource tree.
inline void prepareCarouselScreen(const std::string& resourceRoot) {
    engine::LoaderLibrary::getShared()->registerLoader("CarouselScreen", engine::create<CarouselScreenLoader>());
    writeFile(resourceRoot, "ccb/Test/CarouselScreen.layout", kCarouselScreen);
    for (int i = 0; i < 4; ++i) {
        // The widths run from 500 to 503, so the four images differ in size as well as in name.
        writeFile(resourceRoot, "ccb/banners/b" + std::to_string(i) + ".png", pngHeader(500 + i, 120));
    }
}

// The carousel screen, shown in a new scene.
inline CarouselScreen* showCarouselScreen() {
    auto* screen = dynamic_cast<CarouselScreen*>(kiv::createNodeFromCCB("Test/CarouselScreen"));
    // Null when the layout cannot be loaded or gives another class, as when the loader was not
    // registered.
    if (screen == nullptr) return nullptr;
    kiv::transitionTo(screen);
    engine::testing::step();
    return screen;
}

}  // namespace kivtest
