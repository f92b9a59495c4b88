/*
 * Keeps a frame size and a design size and derives from them, at the moment of the call, one
 * uniform scale and the centred rectangle that the design area covers. init and both setters
 * accept positive sizes only, which the scale relies on when it divides by the design size. The
 * context attributes belong to no view: they are a single value shared by the process.
 */
#include "engine/core/GLView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/core/Director.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the attributes can be set before a view
// exists.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

bool isUsableSize(float width, float height) { return width > 0 && height > 0; }

}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return engine::create<GLView>(viewName, Director::getInstance()->getDefaultFrameSize());
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    // A zero or negative zoom counts as 1 instead of making the frame unusable.
    const float zoom = frameZoomFactor > 0 ? frameZoomFactor : 1.0f;
    return engine::create<GLView>(viewName, Size(rect.size.width * zoom, rect.size.height * zoom));
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
    if (!isUsableSize(frameSize.width, frameSize.height)) {
        engine::log::warn("GLView: frame size %gx%g is not usable", frameSize.width, frameSize.height);
        return false;
    }
    viewName_ = viewName;
    frameSize_ = frameSize;
    designSize_ = frameSize;
    return true;
}

void GLView::setFrameSize(float width, float height) {
    if (!isUsableSize(width, height)) {
        engine::log::warn("GLView: frame size %gx%g ignored", width, height);
        return;
    }
    frameSize_ = Size(width, height);
    // The design size follows the frame only until a design size has been set; from then on a
    // resize changes the scale instead.
    if (!designSizeSet_) designSize_ = frameSize_;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isUsableSize(width, height)) {
        engine::log::warn("GLView: design size %gx%g ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    designSizeSet_ = true;
    policy_ = policy;
}

float GLView::showAllScale() const {
    // A 960x640 design in a 1920x1080 frame gives min(2, 1.6875) = 1.6875.
    return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

float GLView::getScaleX() const { return showAllScale(); }

float GLView::getScaleY() const { return showAllScale(); }

Rect GLView::getViewPortRect() const {
    const float scale = showAllScale();
    const Size shown(designSize_.width * scale, designSize_.height * scale);
    // In that example 1620x1080 is shown, so the area starts at (150, 0).
    return Rect(Vec2((frameSize_.width - shown.width) / 2, (frameSize_.height - shown.height) / 2), shown);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

}  // namespace engine
