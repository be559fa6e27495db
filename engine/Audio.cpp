#include "Audio.h"

#include "AssetReader.h"
#include "Director.h"
#include "FileUtils.h"
#include "SoundFile.h"
#include "Trace.h"

#include <map>

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& currentBackend()
{
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// Whether each file asked for so far is a sound: each is read and each bad
// one named only once.
std::map<std::string, bool>& checked()
{
    static std::map<std::string, bool> files;
    return files;
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine engine;
    return &engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // A new backend starts a new session: ids count from 1 again.
    currentBackend() = std::move(backend);
    checked().clear();
    AudioEngine* engine = getInstance();
    engine->nextId_ = 1;
    engine->loopsPlaying_.clear();
    engine->startsFrame_ = -1;
    engine->startsThisFrame_.clear();
    engine->sharedSound_.clear();
    engine->muted_ = false;
}

AudioBackend* AudioEngine::backend() { return currentBackend().get(); }

bool AudioEngine::checkFile(const std::string& path)
{
    if (auto known = checked().find(path); known != checked().end()) {
        return known->second;
    }
    const AssetBytes bytes = assets::read(path, AssetKind::Sound);
    const std::optional<std::string> problem = bytes.data ? soundProblem(*bytes.data) : bytes.problem;
    checked()[path] = !problem;
    if (problem) {
        reportAssetProblem(path, *problem);
    }
    return !problem;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    const unsigned id = nextId_++;
    trace::emit("sound", {{"op", std::string("play")},
                          {"path", path},
                          {"loop", loop},
                          {"pitch", static_cast<double>(pitch)},
                          {"pan", static_cast<double>(pan)},
                          {"gain", static_cast<double>(gain)},
                          {"id", static_cast<std::int64_t>(id)}});
    if (loop) {
        loopsPlaying_[id] = path;
    }
    const Director* director = Director::getInstanceIfAny();
    if (const std::int64_t frame = director ? director->getFrame() : 0; frame != startsFrame_) {
        startsFrame_ = frame;
        startsThisFrame_.clear();
    }
    const Start start{path, loop, pitch, pan, gain};
    for (const auto& [sounding, earlier] : startsThisFrame_) {
        if (earlier == start) {
            sharedSound_[id] = sounding;
            return id;
        }
    }
    startsThisFrame_[id] = start;
    if (checkFile(path) && backend()) {
        backend()->playEffect(id, path, loop, pitch, pan, gain);
    }
    return id;
}

unsigned AudioEngine::soundOf(unsigned id) const
{
    auto shared = sharedSound_.find(id);
    return shared == sharedSound_.end() ? id : shared->second;
}

void AudioEngine::stopEffect(unsigned id)
{
    trace::emit("sound", {{"op", std::string("stop")}, {"id", static_cast<std::int64_t>(id)}});
    const unsigned sound = soundOf(id);
    loopsPlaying_.erase(sound);
    std::erase_if(sharedSound_, [&](const auto& shared) {
        if (shared.second != sound) {
            return false;
        }
        loopsPlaying_.erase(shared.first);
        return true;
    });
    // Started again in this frame after the stop, it is heard again.
    startsThisFrame_.erase(sound);
    if (backend()) {
        backend()->stopEffect(sound);
    }
}

void AudioEngine::stopAllEffects()
{
    trace::emit("sound", {{"op", std::string("stopAll")}});
    loopsPlaying_.clear();
    startsThisFrame_.clear();
    sharedSound_.clear();
    if (backend()) {
        backend()->stopAllEffects();
    }
}

void AudioEngine::pauseAllEffects()
{
    trace::emit("sound", {{"op", std::string("pauseAll")}});
    if (backend()) {
        backend()->pauseEffects();
    }
}

void AudioEngine::resumeAllEffects()
{
    trace::emit("sound", {{"op", std::string("resumeAll")}});
    if (backend()) {
        backend()->resumeEffects();
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    trace::emit("music", {{"op", std::string("play")}, {"path", path}, {"loop", loop}});
    if (checkFile(path) && backend()) {
        backend()->playMusic(path, loop);
    }
}

void AudioEngine::stopBackgroundMusic()
{
    trace::emit("music", {{"op", std::string("stop")}});
    if (backend()) {
        backend()->stopMusic();
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    trace::emit("music", {{"op", std::string("volume")}, {"value", static_cast<double>(volume)}});
    if (backend()) {
        backend()->setMusicVolume(volume);
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    trace::emit("music", {{"op", std::string("pause")}});
    if (backend()) {
        backend()->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic()
{
    trace::emit("music", {{"op", std::string("resume")}});
    if (backend()) {
        backend()->resumeMusic();
    }
}

void AudioEngine::setMuted(bool muted)
{
    muted_ = muted;
    if (backend()) {
        backend()->setMuted(muted);
    }
}

} // namespace engine
