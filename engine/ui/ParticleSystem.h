#pragma once

#include <string>

#include "engine/core/BlendFunc.h"
#include "engine/core/Node.h"

namespace engine {

// A particle emitter without particles: only its lifetime is modelled. While active it emits;
// a finite system stops emitting after its duration, and it has finished once the last
// particle would have died, lifespan + lifespan variance later (stopSystem ends the emission
// early in the same way). Time is frame time counted by the node's own update, so it is paused
// while the node is not running. With auto-remove on, a finished system removes itself from its
// parent with cleanup. Blending and position type are stored only.
class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float kDurationInfinity = -1;

    // Reads `maxParticles`, `duration` (negative: endless), `particleLifespan`,
    // `particleLifespanVariance` and `textureFileName`. Null when the file is unreadable.
    static ParticleSystem* create(const std::string& plist);
    // An endless system with nothing else set.
    static ParticleSystem* createWithTotalParticles(int totalParticles);

    bool init() override;
    bool init(const std::string& plist);
    bool init(int totalParticles);

    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int totalParticles) { totalParticles_ = totalParticles; }
    float getDuration() const { return duration_; }
    float getLife() const { return life_; }
    float getLifeVar() const { return lifeVar_; }
    const std::string& getTextureFileName() const { return textureFileName_; }

    bool isActive() const { return active_; }
    // Ends the emission now; the system finishes a lifespan (plus variance) later.
    void stopSystem();
    // Starts emitting again from time 0.
    void resetSystem();
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    void update(float dt) override;

private:
    bool isEndless() const { return duration_ < 0; }
    void finish();

    int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float life_ = 0;
    float lifeVar_ = 0;
    std::string textureFileName_;

    bool active_ = true;
    bool finished_ = false;
    double elapsed_ = 0;
    double emissionEndedAt_ = 0;
    bool autoRemoveOnFinish_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    PositionType positionType_ = PositionType::FREE;
};

}  // namespace engine
