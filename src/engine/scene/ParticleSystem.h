#pragma once
// ParticleSystem: particles from a particle-designer ".plist" file (or set up in code).
//
//   --- creation ---   create(plistFile), createWithTotalParticles
//   --- control ---    stopSystem, resetSystem, isActive, particle count
//   --- emitter ---    mode (gravity / radius) and every rate, life, size, colour, angle,
//                      speed and acceleration value with its variance
//   --- drawing ---    one quad per particle, one texture, the blend function
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;
class PlistDict;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    /// FREE: particles stay where they were emitted in the world when the emitter moves.
    /// RELATIVE: they follow the emitter's parent. GROUPED: they follow the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float kDurationInfinity = -1.0f;
    /// startSize/endSize value meaning "same as the start size".
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.0f;

    // --- creation ---
    /// Autoreleased; null (one log line) when the file is missing or not a particle plist.
    /// A missing texture picture is logged and the particles draw as plain coloured squares.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);
    bool initWithFile(const std::string& plistFile);
    /// `dirname` is where the plist lives: a texture file name is looked up there first.
    bool initWithDictionary(const PlistDict& dict, const std::string& dirname);
    bool initWithTotalParticles(int count);
    ~ParticleSystem() override;

    // --- control ---
    /// Stops emitting; living particles finish their lives.
    void stopSystem();
    /// Removes living particles and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particleCount >= m_totalParticles; }
    int getParticleCount() const { return m_particleCount; }
    int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(int count);
    /// Removes itself from its parent when the duration ran out and no particle is left.
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    /// Advances the simulation (the node schedules itself on stage; tests may call it).
    void update(float dt) override;

    // --- emitter ---
    Mode getEmitterMode() const { return m_mode; }
    void setEmitterMode(Mode mode) { m_mode = mode; }
    PositionType getPositionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    /// Particles per second.
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(const Vec2& p) { m_sourcePosition = p; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setPosVar(const Vec2& v) { m_posVar = v; }
    float getLife() const { return m_life; }
    void setLife(float v) { m_life = v; }
    float getLifeVar() const { return m_lifeVar; }
    void setLifeVar(float v) { m_lifeVar = v; }
    float getAngle() const { return m_angle; }
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngleVar() const { return m_angleVar; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    float getStartSize() const { return m_startSize; }
    void setStartSize(float v) { m_startSize = v; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setStartSizeVar(float v) { m_startSizeVar = v; }
    float getEndSize() const { return m_endSize; }
    void setEndSize(float v) { m_endSize = v; }
    float getEndSizeVar() const { return m_endSizeVar; }
    void setEndSizeVar(float v) { m_endSizeVar = v; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpin(float v) { m_startSpin = v; }
    float getStartSpinVar() const { return m_startSpinVar; }
    void setStartSpinVar(float v) { m_startSpinVar = v; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpin(float v) { m_endSpin = v; }
    float getEndSpinVar() const { return m_endSpinVar; }
    void setEndSpinVar(float v) { m_endSpinVar = v; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColor(const Color4F& c) { m_startColor = c; }
    const Color4F& getStartColorVar() const { return m_startColorVar; }
    void setStartColorVar(const Color4F& c) { m_startColorVar = c; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColor(const Color4F& c) { m_endColor = c; }
    const Color4F& getEndColorVar() const { return m_endColorVar; }
    void setEndColorVar(const Color4F& c) { m_endColorVar = c; }
    // gravity mode
    const Vec2& getGravity() const { return m_gravity; }
    void setGravity(const Vec2& g) { m_gravity = g; }
    float getSpeed() const { return m_speed; }
    void setSpeed(float v) { m_speed = v; }
    float getSpeedVar() const { return m_speedVar; }
    void setSpeedVar(float v) { m_speedVar = v; }
    float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccel(float v) { m_radialAccel = v; }
    float getRadialAccelVar() const { return m_radialAccelVar; }
    void setRadialAccelVar(float v) { m_radialAccelVar = v; }
    float getTangentialAccel() const { return m_tangentialAccel; }
    void setTangentialAccel(float v) { m_tangentialAccel = v; }
    float getTangentialAccelVar() const { return m_tangentialAccelVar; }
    void setTangentialAccelVar(float v) { m_tangentialAccelVar = v; }
    // radius mode
    float getStartRadius() const { return m_startRadius; }
    void setStartRadius(float v) { m_startRadius = v; }
    float getStartRadiusVar() const { return m_startRadiusVar; }
    void setStartRadiusVar(float v) { m_startRadiusVar = v; }
    float getEndRadius() const { return m_endRadius; }
    void setEndRadius(float v) { m_endRadius = v; }
    float getEndRadiusVar() const { return m_endRadiusVar; }
    void setEndRadiusVar(float v) { m_endRadiusVar = v; }
    /// Degrees per second.
    float getRotatePerSecond() const { return m_rotatePerSecond; }
    void setRotatePerSecond(float v) { m_rotatePerSecond = v; }
    float getRotatePerSecondVar() const { return m_rotatePerSecondVar; }
    void setRotatePerSecondVar(float v) { m_rotatePerSecondVar = v; }

    // --- drawing ---
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    /// Seeds the particle randomness (each system has its own generator).
    void setRandomSeed(uint32_t seed) { m_random = seed ? seed : 1u; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem(); // out of line: the RefPtr members' types are only declared here
    friend struct Creation;

private:
    struct Particle {
        Vec2 pos, startPos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    void addParticle();
    float random11();
    Vec2 emitterOrigin() const;

    std::vector<Particle> m_particles;
    int m_particleCount = 0;
    int m_totalParticles = 0;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    uint32_t m_random = 0x12345678u;

    Mode m_mode = Mode::GRAVITY;
    PositionType m_positionType = PositionType::FREE;
    float m_duration = kDurationInfinity;
    float m_emissionRate = 0;
    Vec2 m_sourcePosition, m_posVar;
    float m_life = 0, m_lifeVar = 0;
    float m_angle = 0, m_angleVar = 0;
    float m_startSize = 0, m_startSizeVar = 0, m_endSize = 0, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0}, m_endColor, m_endColorVar{0, 0, 0, 0};
    Vec2 m_gravity;
    float m_speed = 0, m_speedVar = 0;
    float m_radialAccel = 0, m_radialAccelVar = 0, m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    float m_startRadius = 0, m_startRadiusVar = 0, m_endRadius = 0, m_endRadiusVar = 0;
    float m_rotatePerSecond = 0, m_rotatePerSecondVar = 0;

    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend;
    Vec2 m_worldOriginAtEmission; // the emitter origin used for FREE particles
};

} // namespace engine
