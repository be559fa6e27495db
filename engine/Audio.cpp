/*
 * Play, stop and volume requests go first to the trace, then into the engine's own records, and
 * last to the backend, if there is one. Ids and loop records therefore come out the same in a run
 * without sound. A file is checked when it is first played, and the verdict holds until the
 * backend is replaced.
 */
#include "Audio.h"

#include "FileUtils.h"
#include "SoundFile.h"
#include "Trace.h"

#include <map>

namespace engine {

namespace {

// Held inside a function so that it is built on first use, whatever the order in which other
// files' statics are built.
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
    // Forgetting the verdicts means a bad file is read and reported again in the new session.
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
    // Bytes that were read can still fail as a sound. If there are none, the reason is looked up
    // on disk, which takes the full path.
    const std::optional<std::string> problem = data ? soundProblem(*data) : files::readProblem(files::fullPath(path));
    checked()[path] = !problem;
    if (problem) {
        reportAssetProblem(path, *problem);
    }
    return !problem;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // Taken before the file is checked, so a failed play uses up a number too: if the first play
    // fails with id 1, the next one gets 2.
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
    // The check stands first so that a bad file is reported even when there is no backend.
    if (checkFile(path) && backend()) {
        backend()->playEffect(id, files::fullPath(path), loop, pitch, pan, gain);
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    trace::emit("sound", {{"op", std::string("stop")}, {"id", static_cast<std::int64_t>(id)}});
    // Does nothing for an effect that was not looping, since only loops are recorded.
    loopsPlaying_.erase(id);
    if (backend()) {
        backend()->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects()
{
    trace::emit("sound", {{"op", std::string("stopAll")}});
    // The id counter runs on, so an id from before does not come to mean a later sound.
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
