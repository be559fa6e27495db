/*
 * Reads particle effects from property lists, then emits, moves and draws their particles.
 * ParticleFileCache turns a file into a definition within bounds and keeps it; a system copies
 * that definition, so later changes to either do not reach the other. While the node is in the
 * running scene, update emits what is due, then ages and moves the particles and drops the dead
 * ones, and draw turns the rest into textured quads. Positions are in the node's own space, with
 * the emitter at its origin.
 */
#include "ParticleSystem.h"

#include "Director.h"
#include "FileUtils.h"
#include "Log.h"
#include "Plist.h"
#include "Renderer.h"
#include "TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kMostParticles = 5000;

// NaN and the infinities take the fallback, while a finite value goes to the nearest bound. The
// test comes first because std::clamp would hand a NaN back.
float bounded(float value, float low, float high, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

} // namespace

// Brings the fields into bounds in place and returns the names of those it reports as changed, so
// a second call in a row reports nothing.
std::vector<std::string> ParticleDefinition::clamp()
{
    const ParticleDefinition fallback;
    std::vector<std::string> changed;
    auto keep = [&](const char* name, float& value, float low, float high, float otherwise) {
        // The parts of a colour or vector are handled one after another under one name, so
        // comparing with the last name is enough to report "startColor" once when both red and
        // green were out.
        const float kept = bounded(value, low, high, otherwise);
        // NaN differs from everything, so it is reported too.
        if (!(kept == value) && (changed.empty() || changed.back() != name)) {
            changed.emplace_back(name);
        }
        value = kept;
    };
    auto keepColour = [&](const char* name, Color4F& colour, const Color4F& otherwise) {
        keep(name, colour.r, 0, 1, otherwise.r);
        keep(name, colour.g, 0, 1, otherwise.g);
        keep(name, colour.b, 0, 1, otherwise.b);
        keep(name, colour.a, 0, 1, otherwise.a);
    };
    if (maxParticles < 0 || maxParticles > kMostParticles) {
        maxParticles = std::clamp(maxParticles, 0, kMostParticles);
        changed.emplace_back("maxParticles");
    }
    keep("emissionRate", emissionRate, 0, 100000, fallback.emissionRate);
    // Written as a negated test so that NaN, for which any comparison is false, goes through keep
    // and gets the fallback. A negative duration such as -0.5 becomes -1 without being reported.
    if (!(duration < 0)) {
        keep("duration", duration, 0, 3600, fallback.duration);
    } else {
        duration = -1; // for ever
    }
    keep("life", life, 0, 60, fallback.life);
    keep("lifeVariance", lifeVariance, 0, 60, fallback.lifeVariance);
    keepColour("startColor", startColor, fallback.startColor);
    keepColour("startColorVariance", startColorVariance, fallback.startColorVariance);
    keepColour("endColor", endColor, fallback.endColor);
    keepColour("endColorVariance", endColorVariance, fallback.endColorVariance);
    keep("startSize", startSize, 0, 1024, fallback.startSize);
    keep("startSizeVariance", startSizeVariance, 0, 1024, fallback.startSizeVariance);
    // Exactly -1 stands for the particle's start size and must survive. Any other negative size,
    // such as -5, becomes 0.
    if (endSize != -1) {
        keep("endSize", endSize, 0, 1024, fallback.endSize);
    }
    keep("endSizeVariance", endSizeVariance, 0, 1024, fallback.endSizeVariance);
    keep("angle", angle, -3600, 3600, fallback.angle);
    keep("angleVariance", angleVariance, 0, 360, fallback.angleVariance);
    keep("speed", speed, -10000, 10000, fallback.speed);
    keep("speedVariance", speedVariance, 0, 10000, fallback.speedVariance);
    keep("gravity", gravity.x, -10000, 10000, 0);
    keep("gravity", gravity.y, -10000, 10000, 0);
    keep("radialAcceleration", radialAcceleration, -10000, 10000, 0);
    keep("radialAccelVariance", radialAccelVariance, 0, 10000, 0);
    keep("tangentialAcceleration", tangentialAcceleration, -10000, 10000, 0);
    keep("tangentialAccelVariance", tangentialAccelVariance, 0, 10000, 0);
    keep("positionVariance", positionVariance.x, 0, 4096, 0);
    keep("positionVariance", positionVariance.y, 0, 4096, 0);
    keep("startSpin", startSpin, -36000, 36000, 0);
    keep("startSpinVariance", startSpinVariance, 0, 36000, 0);
    keep("endSpin", endSpin, -36000, 36000, 0);
    keep("endSpinVariance", endSpinVariance, 0, 36000, 0);
    return changed;
}

// Our particle file: an XML property list. Every key may be left out and
// then has the value shown.
//
//   <plist version="1.0"><dict>
//     <key>texture</key><string>star.png</string>       picture, relative to the plist's folder
//     <key>maxParticles</key><integer>100</integer>      alive at once
//     <key>emissionRate</key><real>0</real>              per second; 0: maxParticles / life
//     <key>duration</key><real>-1</real>                 seconds of emission; -1 endless
//     <key>life</key><real>1</real>            <key>lifeVariance</key><real>0</real>
//     <key>startColor</key><array><real>1</real><real>1</real><real>1</real><real>1</real></array>
//     <key>startColorVariance</key><array>(r g b a, 0 each)</array>
//     <key>endColor</key><array>(1 1 1 0)</array>
//     <key>endColorVariance</key><array>(0 0 0 0)</array>
//     <key>startSize</key><real>32</real>       <key>startSizeVariance</key><real>0</real>
//     <key>endSize</key><real>-1</real>         <key>endSizeVariance</key><real>0</real>     -1: the start size
//     <key>angle</key><real>90</real>           <key>angleVariance</key><real>0</real>       degrees, 0 right, counter-clockwise
//     <key>speed</key><real>100</real>          <key>speedVariance</key><real>0</real>       points per second
//     <key>gravity</key><array><real>0</real><real>0</real></array>                           points per second squared
//     <key>radialAcceleration</key><real>0</real>      <key>radialAccelVariance</key><real>0</real>
//     <key>tangentialAcceleration</key><real>0</real>  <key>tangentialAccelVariance</key><real>0</real>
//     <key>positionVariance</key><array><real>0</real><real>0</real></array>
//     <key>startSpin</key><real>0</real>  <key>startSpinVariance</key><real>0</real>           degrees
//     <key>endSpin</key><real>0</real>    <key>endSpinVariance</key><real>0</real>
//     <key>additive</key><false/>                                                              additive blending
//   </dict></plist>
//
// Colours are red, green, blue and alpha from 0 to 1. Values out of bounds
// are brought back into them.
namespace {

// A key that is left out keeps the value d came with. Reading goes on after a bad value, so
// `problem` ends up naming the last one found. Success is judged by `problem` being empty, so it
// must be empty on entry, and d may be partly filled on failure.
bool readDefinition(const PlistValue& plist, ParticleDefinition& d, std::string& problem)
{
    if (plist.kind != PlistValue::Kind::Dict) {
        problem = "the top level is not a dictionary";
        return false;
    }
    auto number = [&](const char* key, float& out) {
        if (const PlistValue* v = plist.get(key)) {
            if (!v->asNumber()) {
                problem = std::string("\"") + key + "\" is not a number";
                return;
            }
            out = static_cast<float>(*v->asNumber());
        }
    };
    // Writes through a pointer to the first member, so the r, g, b, a of a colour and the x, y of
    // a vector must lie side by side in that order. The count has to match exactly: a colour of
    // three numbers is refused.
    auto list = [&](const char* key, float* out, std::size_t count) {
        if (const PlistValue* v = plist.get(key)) {
            if (v->kind != PlistValue::Kind::Array || v->items.size() != count) {
                problem = std::string("\"") + key + "\" is not a list of " + std::to_string(count) + " numbers";
                return;
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (!v->items[i].asNumber()) {
                    problem = std::string("\"") + key + "\" holds something other than numbers";
                    return;
                }
                out[i] = static_cast<float>(*v->items[i].asNumber());
            }
        }
    };
    if (const PlistValue* v = plist.get("texture")) {
        d.texturePath = v->text;
    }
    // Goes through a float and is limited before the cast, as casting a float outside the range of
    // int is undefined. A value of 1e9 becomes 1000000 here and 5000 in clamp; NaN becomes -1 and
    // then 0.
    float maxParticles = static_cast<float>(d.maxParticles);
    number("maxParticles", maxParticles);
    // Anything past the most a system may have is reported when it is brought into bounds.
    d.maxParticles = std::isfinite(maxParticles) ? static_cast<int>(std::clamp(maxParticles, -1.0f, 1e6f)) : -1;
    number("emissionRate", d.emissionRate);
    number("duration", d.duration);
    number("life", d.life);
    number("lifeVariance", d.lifeVariance);
    list("startColor", &d.startColor.r, 4);
    list("startColorVariance", &d.startColorVariance.r, 4);
    list("endColor", &d.endColor.r, 4);
    list("endColorVariance", &d.endColorVariance.r, 4);
    number("startSize", d.startSize);
    number("startSizeVariance", d.startSizeVariance);
    number("endSize", d.endSize);
    number("endSizeVariance", d.endSizeVariance);
    number("angle", d.angle);
    number("angleVariance", d.angleVariance);
    number("speed", d.speed);
    number("speedVariance", d.speedVariance);
    list("gravity", &d.gravity.x, 2);
    number("radialAcceleration", d.radialAcceleration);
    number("radialAccelVariance", d.radialAccelVariance);
    number("tangentialAcceleration", d.tangentialAcceleration);
    number("tangentialAccelVariance", d.tangentialAccelVariance);
    list("positionVariance", &d.positionVariance.x, 2);
    number("startSpin", d.startSpin);
    number("startSpinVariance", d.startSpinVariance);
    number("endSpin", d.endSpin);
    number("endSpinVariance", d.endSpinVariance);
    // A value of another kind counts as false here and is not reported as a problem.
    if (const PlistValue* v = plist.get("additive")) {
        d.additive = v->kind == PlistValue::Kind::Boolean && v->flag;
    }
    return problem.empty();
}

} // namespace

const ParticleDefinition& ParticleFileCache::definitionOf(const std::string& plistPath)
{
    if (auto found = files_.find(plistPath); found != files_.end()) {
        found->second.askedSincePurge = true;
        return found->second.definition;
    }
    ParticleDefinition definition;
    std::string problem;
    bool readable = false;
    if (auto data = files::read(plistPath)) {
        if (auto plist = parsePlist(*data, problem)) {
            readable = readDefinition(*plist, definition, problem);
        }
    } else {
        problem = files::readProblem(files::fullPath(plistPath));
    }
    if (!readable) {
        // The failure is cached like a good file, so it is reported once and not for each new
        // system. Half-read values are thrown away, and with no particles allowed a system made
        // from this never becomes active.
        reportAssetProblem(plistPath, problem);
        definition = ParticleDefinition();
        definition.maxParticles = 0;
    } else {
        if (const std::vector<std::string> changed = definition.clamp(); !changed.empty()) {
            std::string names;
            for (const std::string& name : changed) {
                names += (names.empty() ? "" : ", ") + name;
            }
            log("particle file \"%s\": out of bounds and brought into them: %s", plistPath.c_str(), names.c_str());
        }
        // Joined here because createWithDefinition gets no plist path and loads the texture from
        // the path as it stands.
        if (!definition.texturePath.empty()) {
            definition.texturePath = files::directoryOf(plistPath) + definition.texturePath;
        }
    }
    Entry& entry = files_[plistPath];
    entry.definition = std::move(definition);
    return entry.definition;
}

// An entry is dropped when nobody has asked for it since the purge before. A lookup that finds it
// sets the mark and a purge clears it, so a file asked for once more outlasts the next purge but
// not the one after. Living systems have their own copy and are not affected.
void ParticleFileCache::purgeUnused()
{
    for (auto it = files_.begin(); it != files_.end();) {
        if (it->second.askedSincePurge) {
            it->second.askedSincePurge = false;
            ++it;
        } else {
            it = files_.erase(it);
        }
    }
}

ParticleSystem* ParticleSystem::create(const std::string& plistPath)
{
    ParticleSystem* system =
        createWithDefinition(Director::getInstance()->getParticleFileCache()->definitionOf(plistPath));
    system->path_ = plistPath;
    return system;
}

// Clamps again because a definition built by a caller has not been through the cache. This also
// bounds the memory reserved below to 5000 particles.
ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition)
{
    auto* system = new ParticleSystem();
    system->definition_ = definition;
    system->definition_.clamp();
    if (!system->definition_.texturePath.empty()) {
        system->texture_ = Director::getInstance()->getTextureCache()->addImage(system->definition_.texturePath);
    }
    system->particles_.reserve(system->definition_.maxParticles);
    system->active_ = system->definition_.maxParticles > 0;
    return autoreleased(system);
}

// Applies to particles emitted from now on; living ones keep the life they were given. With an
// emission rate of 0 it also changes the rate, which update works out from the life.
void ParticleSystem::setLife(float seconds)
{
    definition_.life = seconds;
    definition_.clamp();
}

void ParticleSystem::setDuration(float seconds)
{
    definition_.duration = seconds;
    definition_.clamp();
}

void ParticleSystem::setEmissionRate(float perSecond)
{
    definition_.emissionRate = perSecond;
    definition_.clamp();
}

// Lowering the count cuts from the end of the list, so the youngest particles vanish at once.
// Raising it leaves active_ alone: a system made with a count of 0 starts only after resetSystem.
void ParticleSystem::setTotalParticles(int count)
{
    definition_.maxParticles = count;
    definition_.clamp();
    if (static_cast<int>(particles_.size()) > definition_.maxParticles) {
        particles_.resize(definition_.maxParticles);
    }
}

// Only emission ends. Particles already in the air live out their time in update.
void ParticleSystem::stopSystem()
{
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem()
{
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = definition_.maxParticles > 0;
}

// Updates are tied to being in the scene. Leaving it keeps the particles, so they carry on from
// where they were on return.
void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// Spreads evenly from base - variance to base + variance: 90 with 10 gives 80 to 100. A variance
// of 0 returns the base exactly and uses up no random number.
float ParticleSystem::vary(float base, float variance)
{
    if (variance == 0) {
        return base;
    }
    return base + variance * std::uniform_real_distribution<float>(-1, 1)(random_);
}

void ParticleSystem::emit()
{
    const ParticleDefinition& d = definition_;
    Particle p;
    p.life = std::max(0.0f, vary(d.life, d.lifeVariance));
    p.start = {vary(0, d.positionVariance.x), vary(0, d.positionVariance.y)};
    p.position = p.start;
    const float degrees = vary(d.angle, d.angleVariance);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float speed = vary(d.speed, d.speedVariance);
    // Holds the velocity, not a unit vector: an angle of 90 with speed 100 gives about (0, 100),
    // straight up.
    p.direction = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.radial = vary(d.radialAcceleration, d.radialAccelVariance);
    p.tangential = vary(d.tangentialAcceleration, d.tangentialAccelVariance);
    auto colour = [&](const Color4F& base, const Color4F& variance) {
        return Color4F(std::clamp(vary(base.r, variance.r), 0.0f, 1.0f), std::clamp(vary(base.g, variance.g), 0.0f, 1.0f),
                       std::clamp(vary(base.b, variance.b), 0.0f, 1.0f), std::clamp(vary(base.a, variance.a), 0.0f, 1.0f));
    };
    p.colour = colour(d.startColor, d.startColorVariance);
    const Color4F end = colour(d.endColor, d.endColorVariance);
    p.size = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    // Takes the size just drawn with its variance, not the base, so that the step below is 0 and
    // the particle keeps its size.
    const float endSize = d.endSize == -1 ? p.size : std::max(0.0f, vary(d.endSize, d.endSizeVariance));
    p.rotation = vary(d.startSpin, d.startSpinVariance);
    const float endSpin = vary(d.endSpin, d.endSpinVariance);
    // Steps are per second: a size going from 32 to 8 over 2 seconds steps by -12 and is 20
    // halfway. A life of 0 would divide by zero; such a particle is removed in the update that
    // emits it.
    if (p.life > 0) {
        p.colourStep = {(end.r - p.colour.r) / p.life, (end.g - p.colour.g) / p.life, (end.b - p.colour.b) / p.life,
                        (end.a - p.colour.a) / p.life};
        p.sizeStep = (endSize - p.size) / p.life;
        p.rotationStep = (endSpin - p.rotation) / p.life;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float delta)
{
    const ParticleDefinition& d = definition_;
    if (active_) {
        // Without a rate of its own, a system emits just enough to stay full: 100 particles living
        // 2 seconds need 50 a second. At 0.03 seconds a frame that is 1.5, so one is emitted and
        // the half waits in emitCounter_ for the next frame.
        const float rate = d.emissionRate > 0 ? d.emissionRate : (d.life > 0 ? d.maxParticles / d.life : 0);
        emitCounter_ += rate * delta;
        while (static_cast<int>(particles_.size()) < d.maxParticles && emitCounter_ >= 1) {
            emit();
            emitCounter_ -= 1;
        }
        // A full system does not save up particles for later.
        emitCounter_ = std::min(emitCounter_, 1.0f);
        elapsed_ += delta;
        // The small margin keeps rounding in the summed deltas from costing an extra frame.
        // Emission comes before this test, so a duration of 0 still gives one update's worth of
        // particles. An endless system has -1 and never gets here.
        if (d.duration >= 0 && elapsed_ + 1e-6 >= d.duration) {
            stopSystem();
        }
    }
    for (Particle& p : particles_) {
        p.life -= delta;
        // Dead particles are only skipped here and erased after the loop, since erasing inside it
        // would upset the iteration.
        if (p.life <= 0) {
            continue;
        }
        Vec2 radial;
        const float distance = p.position.length();
        // A particle exactly at the emitter has no outward direction, and dividing by its distance
        // would be a division by zero.
        if (distance > 0) {
            radial = p.position * (1 / distance);
        }
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1). A
        // positive tangential acceleration therefore swirls particles that way.
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = d.gravity + radial * p.radial + tangential * p.tangential;
        // The velocity changes first and the position then uses the new one; swapping the two
        // lines would alter the paths.
        p.direction += acceleration * delta;
        p.position += p.direction * delta;
        p.colour = {p.colour.r + p.colourStep.r * delta, p.colour.g + p.colourStep.g * delta,
                    p.colour.b + p.colourStep.b * delta, p.colour.a + p.colourStep.a * delta};
        p.size = std::max(0.0f, p.size + p.sizeStep * delta);
        p.rotation += p.rotationStep * delta;
    }
    // The survivors keep their order, so older particles are drawn beneath younger ones.
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToCanvas)
{
    // Without a usable texture nothing is drawn, though update still runs the particles.
    if (!texture_ || texture_->isEmpty() || particles_.empty()) {
        return;
    }
    const BlendMode blend = definition_.additive ? BlendMode::Additive : BlendMode::Alpha;
    const Rect source(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    // Rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because a value past 1
    // would wrap around in eight bits.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Negated because rotation is clockwise, as for nodes, while the sine and cosine below
        // turn counter-clockwise.
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        // The corners of a square around the particle, turned by the angle: bottom left, bottom
        // right, top left, top right. For size 32 without rotation they are (-16, -16), (16, -16),
        // (-16, 16) and (16, 16).
        const Vec2 offsets[4] = {{-c + s, -s - c}, {c + s, s - c}, {-c - s, -s + c}, {c - s, s + c}};
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = nodeToCanvas.apply(p.position + offsets[i]);
        }
        quad.source = source;
        quad.colour = {channel(p.colour.r), channel(p.colour.g), channel(p.colour.b), channel(p.colour.a)};
        renderer.drawQuad(*texture_, quad, blend);
    }
}

} // namespace engine
