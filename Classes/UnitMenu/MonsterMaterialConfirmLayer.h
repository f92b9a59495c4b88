#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "engine/base/Size.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/Control.h"

namespace engine {
class ControlButton;
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

class MonsterMaterialConfirmDelegate;

// The yes/no confirmation that lists up to ten units by their faces: one row of up to five, or
// two rows, the frame shrinking by a row for five or fewer. It is a member of its host's layout,
// hidden until the host fills and shows it; while shown it takes every touch, and a touch that
// ends outside its body cancels. Main thread only.
class MonsterMaterialConfirmLayer : public engine::Layer,
                                    public engine::SelectorResolver,
                                    public engine::MemberAssigner,
                                    public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterMaterialConfirmLayer";
    static constexpr int kMaxFaces = 10;
    static constexpr float kRowHeight = 100;
    static constexpr float kFaceSpacing = 100;

    static MonsterMaterialConfirmLayer* create();

    MonsterMaterialConfirmLayer();
    ~MonsterMaterialConfirmLayer() override;

    // Not retained: the host owns the confirmation through its tree.
    void setDelegate(MonsterMaterialConfirmDelegate* delegate) { delegate_ = delegate; }
    MonsterMaterialConfirmDelegate* getDelegate() const { return delegate_; }

    // At most ten units are shown; later ones are left out.
    void setMaterials(const std::vector<kiv::Kiv*>& units);
    void setTitleLabel(const std::string& text);
    void setBodyLabel(const std::string& text);
    // Faces first to last in one row at y, centred on x = 0.
    void alignMaterialIcons(int first, int last, float y);

    void onOKButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    engine::Sprite* getFaceIcon(int index) const { return faces_.at(static_cast<std::size_t>(index)); }
    engine::Node* getHeader() const { return header_; }
    engine::Node* getFrameSprite() const { return frameSprite_; }
    const engine::Size& getLaidOutFrameSize() const { return laidOutFrameSize_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void resizeFrame(const engine::Size& size);

    kiv::LayoutMemberBinder members_;
    engine::Node* header_ = nullptr;  // members from the layout
    engine::Node* frameSprite_ = nullptr;
    std::array<engine::Sprite*, kMaxFaces> faces_{};
    engine::Label* titleLabel_ = nullptr;
    engine::Label* bodyLabel_ = nullptr;
    engine::Label* coinLabel_ = nullptr;  // optional
    engine::Node* popUp_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::ControlButton* cancelButton_ = nullptr;
    MonsterMaterialConfirmDelegate* delegate_ = nullptr;
    engine::Size laidOutFrameSize_;
};
