#include "Audio.h"

#include "FileUtils.h"
#include "Trace.h"

#include <cstring>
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

bool looksLikeSound(const std::vector<unsigned char>& data)
{
    auto startsWith = [&](const char* magic) {
        const std::size_t n = std::strlen(magic);
        return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
    };
    if (startsWith("RIFF")) {
        return data.size() > 12 && std::memcmp(data.data() + 8, "WAVE", 4) == 0;
    }
    // MP3: a tag, or a frame sync.
    return startsWith("ID3") || startsWith("OggS") || (data.size() > 2 && data[0] == 0xff && (data[1] & 0xe0) == 0xe0);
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
    engine->muted_ = false;
}

AudioBackend* AudioEngine::backend() { return currentBackend().get(); }

bool AudioEngine::checkFile(const std::string& path)
{
    if (auto known = checked().find(path); known != checked().end()) {
        return known->second;
    }
    auto data = files::read(path);
    const char* problem = !data ? "file not found" : !looksLikeSound(*data) ? "not a WAV or MP3 sound" : nullptr;
    checked()[path] = problem == nullptr;
    if (problem) {
        reportAssetProblem(path, problem);
    }
    return problem == nullptr;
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
    if (checkFile(path) && backend()) {
        backend()->playEffect(id, files::fullPath(path), loop, pitch, pan, gain);
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    trace::emit("sound", {{"op", std::string("stop")}, {"id", static_cast<std::int64_t>(id)}});
    loopsPlaying_.erase(id);
    if (backend()) {
        backend()->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects()
{
    trace::emit("sound", {{"op", std::string("stopAll")}});
    loopsPlaying_.clear();
    if (backend()) {
        backend()->stopAllEffects();
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    trace::emit("music", {{"op", std::string("play")}, {"path", path}, {"loop", loop}});
    if (checkFile(path) && backend()) {
        backend()->playMusic(files::fullPath(path), loop);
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

void AudioEngine::setMuted(bool muted)
{
    muted_ = muted;
    if (backend()) {
        backend()->setMuted(muted);
    }
}

} // namespace engine
