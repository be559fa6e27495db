#pragma once

#include "Color.h"
#include "Node.h"
#include "RefPtr.h"
#include "Texture.h"

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// What a particle file describes (see ParticleSystem.cpp for the file).
struct ParticleDefinition {
    std::string texturePath;
    int maxParticles = 100;
    float emissionRate = 0; // per second; 0 means maxParticles / life
    float duration = -1;    // seconds of emission; -1 endless
    float life = 1, lifeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float startSize = 32, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0; // -1: the start size
    float angle = 90, angleVariance = 0;     // degrees, counter-clockwise from the right
    float speed = 100, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    Vec2 positionVariance;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    bool additive = false;

    // Brings every value into sane bounds (a broken file must not bring the
    // game down); the names of the values it had to change.
    std::vector<std::string> clamp();
};

// The particle files the scenes have read: each is read, and a broken one
// named, the first time it is asked for. Like pictures, a file no scene has
// asked for since the last scene change is let go, so a scene built again
// later reads (and reports) it afresh.
class ParticleFileCache {
public:
    // The file's definition, its texture's path inside the asset tree; one
    // of no particles when it cannot be read.
    const ParticleDefinition& definitionOf(const std::string& plistPath);
    void purgeUnused();

private:
    struct Entry {
        ParticleDefinition definition;
        bool askedSincePurge = true;
    };
    std::unordered_map<std::string, Entry> files_;
};

// Particles emitted around the node's origin and drawn in its own space.
// A system whose file cannot be read is an empty system that never emits.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistPath);
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition);

    const char* typeName() const override { return "Particles"; }
    std::string imageName() const override { return path_; }

    void setStartColor(const Color4F& colour) { definition_.startColor = colour; }
    void setEndColor(const Color4F& colour) { definition_.endColor = colour; }
    void setLife(float seconds);
    void setDuration(float seconds);
    void setEmissionRate(float perSecond);
    void setTotalParticles(int count);
    void setPosVar(Vec2 variance) { definition_.positionVariance = variance; }
    void setRadialAccel(float acceleration) { definition_.radialAcceleration = acceleration; }
    void setBlendAdditive(bool additive) { definition_.additive = additive; }
    const ParticleDefinition& definition() const { return definition_; }

    // Stops emitting; living particles fade out their lives.
    void stopSystem();
    // Starts again from the beginning, clearing what was there, also mid-emission.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToCanvas) override;

private:
    struct Particle {
        Vec2 position, start, direction;
        float radial = 0, tangential = 0;
        Color4F colour, colourStep;
        float size = 0, sizeStep = 0, rotation = 0, rotationStep = 0, life = 0;
    };
    ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }
    void emit();
    float vary(float base, float variance);

    ParticleDefinition definition_;
    std::string path_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::mt19937 random_{20261223};
    float emitCounter_ = 0;
    double elapsed_ = 0;
    bool active_ = false;
};

} // namespace engine
