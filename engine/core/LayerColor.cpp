/*
 * Both shorter init overloads end in the one taking a width and height, which splits the RGBA
 * value into the node's own colour and opacity. Resizing later only changes the content size.
 */
#include "engine/core/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return engine::create<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return engine::create<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return engine::create<LayerColor>(color, width, height);
}

// The default is fully transparent: alpha 0 becomes an opacity of 0.
bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    const Size window = Director::getInstance()->getWinSize();
    return init(color, window.width, window.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size and would otherwise overwrite the
    // requested one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

}  // namespace engine
