/*
 * Creates control buttons and applies the layout properties particular to them. applyProperty
 * sends properties that hold one value per state to applyPerState, handles three single-valued
 * ones itself and leaves the rest to NodeLoader. PropertyValues converts the raw values, and a
 * setter is called only after its conversion succeeds, so a malformed value leaves that setting of
 * the button as it was.
 */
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

// The match is exact and case-sensitive; an unknown name yields nullopt, which makes applyPerState
// stop.
std::optional<State> stateNamed(const std::string& name) {
    if (name == "normal") return State::NORMAL;
    if (name == "highlighted") return State::HIGHLIGHTED;
    if (name == "disabled") return State::DISABLED;
    if (name == "selected") return State::SELECTED;
    return std::nullopt;
}

// Applies one value per state; false when the object, a state name or a value is malformed
// (the well-formed entries before it are applied).
bool applyPerState(const Ref* value, ControlButton& button, LayoutProperty::Key property) {
    using Key = LayoutProperty::Key;
    const auto* states = valueCast<const Dictionary>(value);
    if (states == nullptr) return false;
    for (const auto& [stateName, stateValue] : *states) {
        const std::optional<State> state = stateNamed(stateName);
        if (!state) return false;
        std::string text;
        float number = 0;
        Color3B color;
        // Each branch joins the property with its conversion, so a failed conversion matches no
        // other branch and reaches the final else. A titleSizes entry of 0, for instance, converts
        // but fails number > 0, and the function returns false.
        if (property == Key::TITLES && PropertyValues::toString(stateValue, text)) {
            button.setTitleForState(text, *state);
        } else if (property == Key::TITLE_COLORS && PropertyValues::toColor3B(stateValue, color)) {
            button.setTitleColorForState(color, *state);
        } else if (property == Key::TITLE_FONT && PropertyValues::toString(stateValue, text)) {
            button.setTitleTTFForState(text, *state);
        } else if (property == Key::TITLE_SIZES && PropertyValues::toFloat(stateValue, number) && number > 0) {
            button.setTitleTTFSizeForState(number, *state);
        } else if (property == Key::BACKGROUNDS && PropertyValues::toString(stateValue, text)) {
            SpriteFrame* frame = FrameLookup::find(text);
            // A missing image is no error of form: it is logged here, the remaining states are
            // still applied and the result stays true.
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

// Has to list the same keys as the branches of applyPerState: a key added only here would have its
// entries rejected as malformed, and one added only there would never arrive.
bool isPerStateProperty(LayoutProperty::Key key) {
    using Key = LayoutProperty::Key;
    return key == Key::TITLES || key == Key::TITLE_COLORS || key == Key::TITLE_FONT || key == Key::TITLE_SIZES ||
           key == Key::BACKGROUNDS;
}

}  // namespace

ControlButtonLoader* ControlButtonLoader::create() { return engine::create<ControlButtonLoader>(); }

Node* ControlButtonLoader::createNode(Node*, LayoutReader*) {
    // The typed null selects the overload that takes a Scale9Sprite; the button starts without a
    // background, which the backgrounds property can supply later.
    return ControlButton::create(static_cast<Scale9Sprite*>(nullptr));
}

bool ControlButtonLoader::assignControlSelector(Node* node, void* target, const Control::Handler& handler,
                                                Control::EventType events) const {
    // Casts to Control rather than ControlButton, since registering a handler needs nothing more;
    // false means that nothing was registered.
    auto* control = dynamic_cast<Control*>(node);
    if (control == nullptr) return false;
    control->addTargetWithActionForControlEvents(target, handler, events);
    return true;
}

// For a button, the properties handled here return true even when the value is malformed, because
// the property was recognized; only the others take their result from NodeLoader.
bool ControlButtonLoader::applyProperty(Node* node, const LayoutProperty& property,
                                        const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    auto* button = dynamic_cast<ControlButton*>(node);
    // A node that is not a ControlButton still gets the common properties.
    if (button == nullptr) return NodeLoader::applyProperty(node, property, context);
    const Ref* value = property.getValue();
    bool ok = true;
    bool flag = false;
    if (isPerStateProperty(property.getKey())) {
        ok = applyPerState(value, *button, property.getKey());
    } else if (property.getKey() == Key::PREFERRED_SIZE) {
        Size size;
        ok = PropertyValues::toSize(value, context.parentSize, size);
        if (ok) button->setPreferredSize(size);
    } else if (property.getKey() == Key::ZOOM_ON_TOUCH_DOWN) {
        ok = PropertyValues::toBool(value, flag);
        if (ok) button->setZoomOnTouchDown(flag);
    } else if (property.getKey() == Key::ENABLED) {
        ok = PropertyValues::toBool(value, flag);
        if (ok) button->setEnabled(flag);
    } else {
        return NodeLoader::applyProperty(node, property, context);
    }
    // The one place where a wrong form is reported, for per-state and single values alike;
    // per-state entries applied before the bad one stay in effect.
    if (!ok) warnWrongForm(property.getName());
    return true;
}

}  // namespace engine
