#pragma once
// One fuzz input through the property-list reader and, when it reads, a particle system set up
// from it and run for a few seconds. Returns "" when every property held, otherwise what broke.
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Plist.h"

#include <string>

namespace salonfuzz {

namespace detail {
// The engine's constructor is for its factories; a fuzz run sets one up from a dictionary.
class FuzzParticles : public engine::ParticleSystem {
public:
    FuzzParticles() = default;
};
} // namespace detail

inline std::string runPlistInput(const std::string& xml) {
    engine::PlistDict dict;
    std::string error;
    if (!engine::parsePlistDict(xml, dict, &error)) {
        if (!dict.values.empty()) return "a failed read left values behind";
        if (error.empty()) return "a failed read gave no reason";
        return "";
    }
    for (const auto& entry : dict.values) {
        // Every accessor answers for every kind of value.
        dict.getNumber(entry.first, 1.0);
        dict.getString(entry.first, "x");
        entry.second.asString();
    }

    // Pictures need a GL context; the particle numbers are what a file controls.
    dict.values.erase("textureFileName");
    // Keep a run cheap: the pool size changes nothing but the time it takes.
    if (dict.getNumber("maxParticles") > 512) {
        dict.values["maxParticles"].type = engine::PlistValue::Type::Integer;
        dict.values["maxParticles"].number = 512;
    }
    auto* particles = new detail::FuzzParticles();
    if (particles->initWithDictionary(dict, "")) {
        particles->setRandomSeed(7);
        for (int frame = 0; frame < 90; ++frame) particles->update(1.0f / 30.0f);
        particles->update(10.0f);
        particles->resetSystem();
        particles->update(0.25f);
        if (particles->getParticleCount() < 0 || particles->getParticleCount() > particles->getTotalParticles()) {
            particles->release();
            return "more particles alive than the pool holds";
        }
    }
    particles->release();
    return "";
}

} // namespace salonfuzz
