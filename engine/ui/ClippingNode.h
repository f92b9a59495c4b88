#pragma once

#include "engine/core/Node.h"

namespace engine {

// Clips its children to a stencil node (retained, not a child). Nothing is drawn: the stencil,
// alpha threshold and inversion are stored only.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil);

    ~ClippingNode() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
