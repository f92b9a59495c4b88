/*
 * Fetches a JSON notice each time the layer enters and spreads it over the nodes bound from the
 * layout. The answer passes from onDocumentFetched to applyDocument, which fills the content layer
 * first and then the title image and range. A failed request or unparsable body ends that path
 * before any node is touched. The environment must be set before the layer enters, because the
 * address is built from it at that moment.
 */
#include "Classes/Maintenance/MaintenanceInfoLayer.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/Maintenance/MaintenanceContentLayer.h"
#include "Classes/PageUrls.h"
#include "Classes/QVLogger.h"
#include "Classes/ScrollSlider.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kImageFolder = "MaintenanceCCB/images/";
constexpr const char* kPlannedImage = "maintenancePlanned.png";
constexpr const char* kEmergencyImage = "maintenanceEmergency.png";
// Used when the document names no type; it only has to differ from kPlannedTitleType to select the
// emergency image.
constexpr const char* kDefaultTitleType = "emergency";

// The member's text when the document holds a string there, else the default.
std::string textOf(const rapidjson::Value& document, const char* key, const char* fallback) {
    // FindMember needs an object, and a body such as [] parses without error yet is none.
    if (!document.IsObject()) return fallback;
    const auto member = document.FindMember(key);
    // A member that is null or a number counts as absent, while an empty string is returned as it
    // is.
    if (member == document.MemberEnd() || !member->value.IsString()) return fallback;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

MaintenanceInfoLayer* MaintenanceInfoLayer::create() { return engine::create<MaintenanceInfoLayer>(); }

MaintenanceInfoLayer* MaintenanceInfoLayer::createWithEnvironment(MaintenanceEnvironment environment) {
    auto* layer = dynamic_cast<MaintenanceInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::MaintenanceInfoLayer));
    // The cast gives null both for a failed read and for a root node of another type.
    if (layer == nullptr) return nullptr;
    layer->setEnvironment(environment);
    return layer;
}

std::string MaintenanceInfoLayer::documentUrl() const {
    // Development yields the base followed by "/development/503.json".
    return PageUrls::staticPagesBase() + "/" + (environment_ != Development ? "production" : "development") + "/503.json";
}

// --- Layout -----------------------------------------------------------------------------------

bool MaintenanceInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target != this) return false;
    if (memberName == "closeButton") return KIV_BIND_MEMBER_OF_KIND(closeButton_, node, "closeButton");
    if (memberName == "scrollView") return KIV_BIND_MEMBER_OF_KIND(scrollView_, node, "scrollView");
    if (memberName == "rangeLabel") return KIV_BIND_MEMBER_OF_KIND(rangeLabel_, node, "rangeLabel");
    if (memberName == "titleSprite") return KIV_BIND_MEMBER_OF_KIND(titleSprite_, node, "titleSprite");
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> MaintenanceInfoLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function leaves selectors aimed at other targets unresolved here.
    if (target != this) return {};
    return kiv::controlHandler<MaintenanceInfoLayer>(this, name, {{"onClosePushed", &MaintenanceInfoLayer::onClosePushed}});
}

void MaintenanceInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(closeButton_, "closeButton");
    KIV_CHECK_LAYOUT_MEMBER(scrollView_, "scrollView");
    KIV_CHECK_LAYOUT_MEMBER(rangeLabel_, "rangeLabel");
    KIV_CHECK_LAYOUT_MEMBER(titleSprite_, "titleSprite");
    // The range stays hidden until updateView has a text for it, so it never appears when the
    // fetch fails.
    if (rangeLabel_ != nullptr) rangeLabel_->setVisible(false);
}

MaintenanceContentLayer* MaintenanceInfoLayer::getContentLayer() const {
    // Null as well when the container is of another type; applyDocument then skips the content but
    // still updates the title and range.
    return scrollView_ != nullptr ? dynamic_cast<MaintenanceContentLayer*>(scrollView_->getContainer()) : nullptr;
}

// --- The document -----------------------------------------------------------------------------

void MaintenanceInfoLayer::onEnter() {
    QVLayer::onEnter();
    getParamsFromRemoteJSONFile();
    // Without a scroll view only the indicator is left out; the fetch has already been started.
    if (scrollView_ == nullptr) return;
    if (ScrollSlider* slider = ScrollSlider::create(scrollView_, kSliderWidth)) {
        // A view 300 wide puts the indicator at x 289.
        slider->setPosition(scrollView_->getViewSize().width - kSliderInset, 0);
        scrollView_->addChild(slider);
    }
}

void MaintenanceInfoLayer::getParamsFromRemoteJSONFile() {
    auto* request = new engine::network::HttpRequest();
    request->setUrl(documentUrl());
    request->setRequestType(engine::network::HttpRequest::Type::GET);
    // The request holds the notice until its answer has been handled.
    request->setResponseCallback(this, httpresponse_selector(MaintenanceInfoLayer::onDocumentFetched));
    engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
    client->enableCookies(true);
    client->sendImmediate(request);
    // Gives up the reference that came with new, so this must stay behind the last use of the
    // request here.
    request->release();
}

void MaintenanceInfoLayer::onDocumentFetched(engine::network::HttpClient*, engine::network::HttpResponse* response) {
    if (response == nullptr || !response->isSucceed()) {
        QVLogger::log(QVLogger::Debug, "%s:%d no document", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    const std::vector<char>* data = response->getResponseData();
    // The data is a counted run of bytes without a guaranteed terminator, so the string is built
    // from its two ends.
    applyDocument(std::string(data->begin(), data->end()));
}

void MaintenanceInfoLayer::applyDocument(const std::string& body) {
    rapidjson::Document document;
    // The iterative parser keeps its state off the call stack, so deep nesting in the body does
    // not use up the stack. An empty body counts as a parse error.
    document.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (document.HasParseError()) {
        QVLogger::log(QVLogger::Debug, "GetParseError %s", rapidjson::GetParseError_En(document.GetParseError()));
        return;
    }
    // The content goes first because it can make the container taller, and updateView then takes
    // its scroll offset from the container.
    if (MaintenanceContentLayer* content = getContentLayer()) content->updateView(textOf(document, "content", ""));
    updateView(textOf(document, "title_type", kDefaultTitleType), textOf(document, "range", ""));
}

void MaintenanceInfoLayer::updateView(const std::string& titleType, const std::string& range) {
    // Only the exact text "planned" selects the planned image; other values, "Planned" or an empty
    // one included, get the emergency one.
    const std::string image = std::string(kImageFolder) + (titleType == kPlannedTitleType ? kPlannedImage : kEmergencyImage);
    if (titleSprite_ != nullptr) {
        // When no frame can be made, the sprite keeps the image it has.
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(image)) titleSprite_->setSpriteFrame(frame);
    }
    if (rangeLabel_ != nullptr) rangeLabel_->setString(range);
    if (scrollView_ != nullptr) {
        const engine::Vec2 offset = scrollView_->getContentOffset();
        // The smallest y offset brings the top of the content into view, so reading starts at the
        // first fixed text; x is kept.
        scrollView_->setContentOffset(engine::Vec2(offset.x, scrollView_->minContainerOffset().y));
    }
    if (rangeLabel_ != nullptr) rangeLabel_->setVisible(true);
}

// --- Close ------------------------------------------------------------------------------------

void MaintenanceInfoLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // The change of scene waits in backToOpening, which runs as the outro's callback, so the outro
    // is seen before the title replaces the notice.
    outroWithCallback(this, callfunc_selector(MaintenanceInfoLayer::backToOpening));
}

void MaintenanceInfoLayer::backToOpening() { kiv::transitionTo(LayoutNames::OpeningTitleLayer); }

bool MaintenanceInfoLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
