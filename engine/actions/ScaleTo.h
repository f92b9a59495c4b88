#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales its target linearly from its scale at the start to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The end scale once the start is known; ScaleBy multiplies instead.
    virtual void chooseEndScale(float startX, float startY);
    void setEndScale(float scaleX, float scaleY);
    float getGivenScaleX() const { return givenX_; }
    float getGivenScaleY() const { return givenY_; }

private:
    float givenX_ = 1;
    float givenY_ = 1;
    float startX_ = 1;
    float startY_ = 1;
    float endX_ = 1;
    float endY_ = 1;
};

}  // namespace engine
