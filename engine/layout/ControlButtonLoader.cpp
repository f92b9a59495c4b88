#include "engine/layout/ControlButtonLoader.h"

#include <optional>

#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/ValueCast.h"
#include "engine/layout/FrameLookup.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {
namespace {

using State = Control::State;

std::optional<State> stateNamed(const std::string& name) {
    if (name == "normal") return State::NORMAL;
    if (name == "highlighted") return State::HIGHLIGHTED;
    if (name == "disabled") return State::DISABLED;
    if (name == "selected") return State::SELECTED;
    return std::nullopt;
}

// Applies one value per state; false when the object, a state name or a value is malformed
// (the well-formed entries before it are applied).
bool applyPerState(const Ref* value, ControlButton& button, const std::string& property) {
    const auto* states = valueCast<const Dictionary>(value);
    if (states == nullptr) return false;
    for (const auto& [stateName, stateValue] : *states) {
        const std::optional<State> state = stateNamed(stateName);
        if (!state) return false;
        std::string text;
        float number = 0;
        Color3B color;
        if (property == "titles" && PropertyValues::toString(stateValue, text)) {
            button.setTitleForState(text, *state);
        } else if (property == "titleColors" && PropertyValues::toColor3B(stateValue, color)) {
            button.setTitleColorForState(color, *state);
        } else if (property == "titleFont" && PropertyValues::toString(stateValue, text)) {
            button.setTitleTTFForState(text, *state);
        } else if (property == "titleSizes" && PropertyValues::toFloat(stateValue, number) && number > 0) {
            button.setTitleTTFSizeForState(number, *state);
        } else if (property == "backgrounds" && PropertyValues::toString(stateValue, text)) {
            SpriteFrame* frame = FrameLookup::find(text);
            if (frame != nullptr) {
                button.setBackgroundSpriteFrameForState(frame, *state);
            } else {
                log::warn("layout: frame or file '%s' not found; the %s background stays empty", text.c_str(),
                          stateName.c_str());
            }
        } else {
            return false;
        }
    }
    return true;
}

bool isPerStateProperty(const std::string& name) {
    return name == "titles" || name == "titleColors" || name == "titleFont" || name == "titleSizes" ||
           name == "backgrounds";
}

}  // namespace

ControlButtonLoader* ControlButtonLoader::create() { return engine::create<ControlButtonLoader>(); }

Node* ControlButtonLoader::createNode(Node*, LayoutReader*) {
    return ControlButton::create(static_cast<Scale9Sprite*>(nullptr));
}

bool ControlButtonLoader::assignControlSelector(Node* node, void* target, const Control::Handler& handler,
                                                Control::EventType events) const {
    auto* control = dynamic_cast<Control*>(node);
    if (control == nullptr) return false;
    control->addTargetWithActionForControlEvents(target, handler, events);
    return true;
}

bool ControlButtonLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                                        const PropertyContext& context) const {
    auto* button = dynamic_cast<ControlButton*>(node);
    if (button == nullptr) return NodeLoader::applyProperty(node, name, value, context);
    bool ok = true;
    bool flag = false;
    if (isPerStateProperty(name)) {
        ok = applyPerState(value, *button, name);
    } else if (name == "preferredSize") {
        Size size;
        ok = PropertyValues::toSize(value, context.parentSize, size);
        if (ok) button->setPreferredSize(size);
    } else if (name == "zoomOnTouchDown") {
        ok = PropertyValues::toBool(value, flag);
        if (ok) button->setZoomOnTouchDown(flag);
    } else if (name == "enabled") {
        ok = PropertyValues::toBool(value, flag);
        if (ok) button->setEnabled(flag);
    } else {
        return NodeLoader::applyProperty(node, name, value, context);
    }
    if (!ok) warnWrongForm(name);
    return true;
}

}  // namespace engine
