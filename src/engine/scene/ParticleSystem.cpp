/*
 * Simulates a pool of particles and turns the living ones into quads. Settings come from a
 * property list or from setters. While active, update first emits through addParticle, which fixes
 * a particle's random values and per-second changes at birth, and then ages and moves the living
 * ones. Living particles fill the first m_particleCount slots of m_particles, and emitting, dying
 * and drawing all rely on that packing. draw places particles by the same position type that
 * emitterOrigin used at birth, so the two must agree.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Plist.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem() = default;

namespace {
constexpr float kPi = 3.14159265358979f;
float toRadians(float degrees) { return degrees * kPi / 180.0f; }
// A file may hold any number: one an int cannot hold gives the fallback, not an undefined cast.
int toInt(float value, int fallback) {
    // NaN fails both comparisons and gets the fallback too. The upper bound is 2^31 because a
    // float cannot hold 2147483647 exactly; 3e9 gives the fallback, 2.9 gives 2.
    return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : fallback;
}
// Particle counts beyond this are a broken file, not a design.
constexpr int kMaxParticles = 100000;
} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // The engine:: qualifier is needed: inside the class, the member create hides the namespace
    // function of the same name.
    return engine::create<ParticleSystem>(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    return engine::create<ParticleSystem>(&ParticleSystem::initWithTotalParticles, count);
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    setTotalParticles(count);
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    m_totalParticles = std::clamp(count, 0, kMaxParticles);
    // Shrinking cuts slots off the end, so the living count must follow: with 80 alive, a new
    // total of 50 keeps the first 50. A count above the pool size would make update and draw index
    // past the vector.
    m_particles.resize(static_cast<size_t>(m_totalParticles));
    m_particleCount = std::min(m_particleCount, m_totalParticles);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // An unresolved path becomes empty text, so a file not found and an empty file share the one
    // failure branch below.
    const std::string xml = fullPath.empty() ? std::string() : FileUtils::getInstance()->getStringFromFile(fullPath);
    if (xml.empty()) {
        log("ParticleSystem: cannot read \"%s\"", plistFile.c_str());
        return false;
    }
    PlistDict dict;
    std::string error;
    if (!parsePlistDict(xml, dict, &error)) {
        log("ParticleSystem: \"%s\" is not a property list (%s)", plistFile.c_str(), error.c_str());
        return false;
    }
    const size_t slash = fullPath.find_last_of('/');
    // The slash is kept so that a texture name can simply be appended: "fx/fire.plist" gives
    // "fx/". A path without a slash gives an empty dirname, which skips the lookup beside the
    // plist.
    return initWithDictionary(dict, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const PlistDict& d, const std::string& dirname) {
    auto num = [&d](const char* key, double fallback = 0.0) {
        const double v = d.getNumber(key, fallback);
        // Infinity or NaN in the file counts as a missing key, so it cannot spread through the
        // simulation.
        return std::isfinite(v) ? static_cast<float>(v) : static_cast<float>(fallback);
    };
    const float maxParticles = num("maxParticles");
    if (!(maxParticles >= 1.0f)) {
        log("ParticleSystem: no particles in the file (maxParticles %g)", static_cast<double>(maxParticles));
        return false;
    }
    // The cap is applied while the value is still a float, so the cast to int stays in range:
    // 250000 becomes 100000.
    if (!initWithTotalParticles(static_cast<int>(std::min(maxParticles, static_cast<float>(kMaxParticles)))))
        return false;

    m_duration = num("duration", kDurationInfinity);
    m_angle = num("angle");
    m_angleVar = num("angleVariance");
    m_life = std::max(0.0f, num("particleLifespan"));
    m_lifeVar = num("particleLifespanVariance");
    m_startSize = num("startParticleSize");
    m_startSizeVar = num("startParticleSizeVariance");
    m_endSize = num("finishParticleSize");
    m_endSizeVar = num("finishParticleSizeVariance");
    m_startSpin = num("rotationStart");
    m_startSpinVar = num("rotationStartVariance");
    m_endSpin = num("rotationEnd");
    m_endSpinVar = num("rotationEndVariance");
    m_posVar = Vec2(num("sourcePositionVariancex"), num("sourcePositionVariancey"));
    m_startColor = Color4F(num("startColorRed"), num("startColorGreen"), num("startColorBlue"), num("startColorAlpha"));
    m_startColorVar = Color4F(num("startColorVarianceRed"), num("startColorVarianceGreen"),
                              num("startColorVarianceBlue"), num("startColorVarianceAlpha"));
    m_endColor =
        Color4F(num("finishColorRed"), num("finishColorGreen"), num("finishColorBlue"), num("finishColorAlpha"));
    m_endColorVar = Color4F(num("finishColorVarianceRed"), num("finishColorVarianceGreen"),
                            num("finishColorVarianceBlue"), num("finishColorVarianceAlpha"));

    const int emitterType = toInt(num("emitterType"), 0);
    m_mode = emitterType == 1 ? Mode::RADIUS : Mode::GRAVITY;
    m_gravity = Vec2(num("gravityx"), num("gravityy"));
    m_speed = num("speed");
    m_speedVar = num("speedVariance");
    m_radialAccel = num("radialAcceleration");
    m_radialAccelVar = num("radialAccelVariance");
    m_tangentialAccel = num("tangentialAcceleration");
    m_tangentialAccelVar = num("tangentialAccelVariance");
    // The file's outer radius is where a particle starts and the inner one is where it ends, so a
    // larger maxRadius makes particles spiral inwards.
    m_startRadius = num("maxRadius");
    m_startRadiusVar = num("maxRadiusVariance");
    m_endRadius = num("minRadius");
    m_endRadiusVar = num("minRadiusVariance");
    m_rotatePerSecond = num("rotatePerSecond");
    m_rotatePerSecondVar = num("rotatePerSecondVariance");

    const int positionType = toInt(num("positionType"), 0);
    m_positionType = positionType == 1   ? PositionType::RELATIVE
                     : positionType == 2 ? PositionType::GROUPED
                                         : PositionType::FREE;
    // Designers give an emission rate implicitly: the pool refills once per life.
    const float rate = num("emissionRate", -1.0);
    // Needs m_life and m_totalParticles set above. Without a rate in the file, 200 particles with
    // a 2 second life give 100 per second. A zero life gives rate 0, which update treats as no
    // emission.
    m_emissionRate = rate >= 0 ? rate : (m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : 0.0f);

    const uint32_t src = static_cast<uint32_t>(toInt(num("blendFuncSource", blend::kOne), -1));
    const uint32_t dst = static_cast<uint32_t>(toInt(num("blendFuncDestination", blend::kOneMinusSrcAlpha), -1));
    // The factors are accepted or replaced as a pair: one invalid value puts both back to the
    // BlendFunc default.
    m_blend = blend::isValidFactor(src) && blend::isValidFactor(dst) ? BlendFunc(src, dst) : BlendFunc();
    // Textures are premultiplied: the designer's (src-alpha, one-minus-src-alpha) means "normal".
    if (m_blend.src == blend::kSrcAlpha) m_blend.src = blend::kOne;

    const std::string textureName = d.getString("textureFileName");
    if (!textureName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        const std::string beside = dirname + textureName;
        Texture2D* texture = nullptr;
        // The picture beside the plist wins over one found by the plain name. The plain name is
        // also tried when the file beside it exists but yields no texture.
        if (!dirname.empty() && !FileUtils::isAbsolutePath(textureName) && files->isFileExist(beside))
            texture = TextureCache::getInstance().addImage(beside);
        if (!texture) texture = TextureCache::getInstance().addImage(textureName);
        setTexture(texture); // a missing picture was logged: the particles draw as plain squares
    } else if (d.has("textureImageData")) {
        log("ParticleSystem: embedded texture data is not supported; particles draw as plain squares");
    }
    return true;
}

// Out of line for the same reason as the constructor: the header only declares Texture2D.
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setTexture(Texture2D* texture) {
    // Each particle shows the whole picture.
    TextureCache::getInstance().makeWhole(texture);
    m_texture = texture;
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    // Drops the unspent time, so no part of an emission is left over.
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    // The slots keep their old data; addParticle overwrites each one before it counts as living.
    // The random state is not reset, so a second run differs from the first.
    m_particleCount = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Reverses onEnter: updates stop before the base class leaves the stage.
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::random11() {
    // xorshift32: cheap, and a seed makes tests repeatable.
    uint32_t x = m_random;
    // Zero would map to itself for good, which is why setRandomSeed turns a seed of 0 into 1.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_random = x;
    // Scales the 32-bit state to -1..1: 2147483648 gives about 0. Callers multiply by a variance,
    // so 10 with variance 3 spreads over 7..13.
    return static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f;
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (m_positionType) {
    // Taken once per particle at birth, so moving the emitter later leaves a FREE particle's
    // origin alone.
    case PositionType::FREE: return getNodeToWorldTransform().apply(Vec2());
    case PositionType::RELATIVE: return getPosition();
    case PositionType::GROUPED: break;
    }
    // GROUPED needs no origin, as draw sends the particle's position through the node's current
    // transform.
    return Vec2();
}

void ParticleSystem::addParticle() {
    if (m_particleCount >= m_totalParticles) return;
    Particle& p = m_particles[static_cast<size_t>(m_particleCount)];
    // Clears what a dead particle left in the slot, so the fields of the mode not in use are zero.
    p = Particle();
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * random11());
    p.pos = m_sourcePosition + Vec2(m_posVar.x * random11(), m_posVar.y * random11());
    auto channel = [this](float start, float var) { return std::clamp(start + var * random11(), 0.0f, 1.0f); };
    const Color4F start(channel(m_startColor.r, m_startColorVar.r), channel(m_startColor.g, m_startColorVar.g),
                        channel(m_startColor.b, m_startColorVar.b), channel(m_startColor.a, m_startColorVar.a));
    const Color4F end(channel(m_endColor.r, m_endColorVar.r), channel(m_endColor.g, m_endColorVar.g),
                      channel(m_endColor.b, m_endColorVar.b), channel(m_endColor.a, m_endColorVar.a));
    p.color = start;
    // Stands in for a zero lifetime to avoid dividing by zero below. Such a particle is removed by
    // the next ageing pass, so its rates do not matter.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    // Changes are stored per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);
    const float startSize = std::max(0.0f, m_startSize + m_startSizeVar * random11());
    p.size = startSize;
    // The marker is compared with the configured value, before any variance. With it set, the size
    // stays constant and m_endSizeVar is ignored.
    if (m_endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, m_endSize + m_endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }
    const float startSpin = m_startSpin + m_startSpinVar * random11();
    const float endSpin = m_endSpin + m_endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPos = emitterOrigin();

    const float angle = toRadians(m_angle + m_angleVar * random11());
    if (m_mode == Mode::GRAVITY) {
        const float speed = m_speed + m_speedVar * random11();
        // dir is a full velocity, not a unit vector: 90 degrees at speed 60 gives about (0, 60).
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = m_radialAccel + m_radialAccelVar * random11();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * random11();
    } else {
        const float startRadius = m_startRadius + m_startRadiusVar * random11();
        const float endRadius = m_endRadius + m_endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = m_endRadius == kStartRadiusEqualToEndRadius ? 0.0f : (endRadius - startRadius) / life;
        p.angle = angle;
        // Held in radians per second despite the field's name, since update adds it straight to
        // the angle in radians.
        p.degreesPerSecond = toRadians(m_rotatePerSecond + m_rotatePerSecondVar * random11());
    }
    ++m_particleCount;
}

void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    if (m_active && m_emissionRate > 0) {
        // Seconds between two particles. At 100 per second, a step of 0.016 emits one and carries
        // about 0.006 over to the next step, so the average rate holds whatever the frame time.
        const float rate = 1.0f / m_emissionRate;
        if (m_particleCount < m_totalParticles) m_emitCounter += dt;
        while (m_particleCount < m_totalParticles && m_emitCounter > rate) {
            addParticle();
            m_emitCounter -= rate;
        }
        // A full pool must not bank emissions for later.
        if (m_particleCount >= m_totalParticles) m_emitCounter = 0;
        m_elapsed += dt;
        if (m_duration != kDurationInfinity && m_duration < m_elapsed) stopSystem();
    }
    for (int i = 0; i < m_particleCount;) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Keep the living ones packed at the front.
            p = m_particles[static_cast<size_t>(m_particleCount - 1)];
            --m_particleCount;
            continue;
        }
        if (m_mode == Mode::GRAVITY) {
            // Points away from the emitter's local origin; the tangent below is this turned a
            // quarter counter-clockwise, so (1, 0) gives (0, 1).
            const Vec2 radial = p.pos.getNormalized();
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_gravity;
            p.dir += accel * dt;
            // Uses the velocity just updated, so swapping these two lines would change the paths.
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position is rebuilt from angle and radius, replacing the source position set at
            // birth. Angle 0 with radius 50 gives (-50, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Kept last because removal may release the final reference to this object; touch no member
    // after it. It also fires after a manual stopSystem once the last particle dies.
    if (!m_active && m_particleCount == 0 && m_autoRemoveOnFinish && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_particleCount == 0) return;
    std::vector<Quad> quads(static_cast<size_t>(m_particleCount));
    // nodeToWorld contains the node's own transform; undoing that first leaves the parent's, which
    // is the space RELATIVE origins are stored in.
    const AffineTransform parentToWorld = getNodeToParentTransform().inverted().then(nodeToWorld);
    const unsigned opacity = getDisplayedOpacity();
    for (int i = 0; i < m_particleCount; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        Vec2 center;
        switch (m_positionType) {
        case PositionType::FREE: center = p.startPos + p.pos; break;
        case PositionType::RELATIVE: center = parentToWorld.apply(p.startPos + p.pos); break;
        case PositionType::GROUPED: center = nodeToWorld.apply(p.pos); break;
        }
        const float half = p.size * 0.5f;
        // Spin is clockwise, like node rotation.
        const float r = -toRadians(p.rotation);
        const float c = std::cos(r), s = std::sin(r);
        // Rotates a corner offset about the particle's centre. Only the centre goes through a node
        // transform, so scaling the node does not change the size of the squares.
        auto corner = [&](float x, float y) { return center + Vec2(x * c - y * s, x * s + y * c); };
        quads[static_cast<size_t>(i)] =
            detail::wholeTextureQuad(corner(-half, half), corner(-half, -half), corner(half, half), corner(half, -half),
                                     detail::premultipliedColor(p.color, opacity));
    }
    // All particles share one texture and blend function, so they go out in a single call.
    renderer.addQuads(m_texture, nullptr, m_blend, quads.data(), quads.size());
}

} // namespace engine
