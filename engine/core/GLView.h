#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design area is shown, scaled by the smaller of frame / design over the two axes,
    // with the spare space split evenly on both sides.
    SHOW_ALL,
};

// Stored only: no context is made.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The window the game would draw into: a frame size in pixels and a design resolution that
// maps onto it. Nothing is drawn.
class GLView : public Ref {
public:
    // The frame is the Director's default frame size.
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f);

    bool init(const std::string& viewName, const Size& frameSize);

    const std::string& getViewName() const { return viewName_; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // Until set, the design size is the frame size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Show-all scale (the same on both axes).
    float getScaleX() const;
    float getScaleY() const;
    // Where the design area lands in the frame, in frame pixels (y up from the frame bottom).
    Rect getViewPortRect() const;
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    float showAllScale() const;

    std::string viewName_;
    Size frameSize_;
    Size designSize_;
    bool designSizeSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
};

}  // namespace engine
