/*
 * The calls here append an entry to a log and also update the current state: the looping ids, the
 * music's name, the volume or a pause flag. A test can so ask both what was called and what holds
 * now.
 */
#include "RecordingAudio.h"

namespace engine {

void RecordingAudio::remember(Call call)
{
    if (calls_.size() == kRecentCalls) {
        calls_.pop_front();
    }
    calls_.push_back(std::move(call));
}

void RecordingAudio::playEffect(unsigned id, const std::string& file, bool loop, float, float, float)
{
    remember({"play", id, file, loop, 0});
    // Only loops enter the set, since nothing here tells when a one-shot effect has ended by
    // itself.
    if (loop) {
        looping_.insert(id);
    }
}

void RecordingAudio::stopEffect(unsigned id)
{
    remember({"stop", id, {}, false, 0});
    // Erasing an id that is not in the set does nothing, so a one-shot may be stopped too.
    looping_.erase(id);
}

void RecordingAudio::stopAllEffects()
{
    remember({"stopAll", 0, {}, false, 0});
    looping_.clear();
}

void RecordingAudio::playMusic(const std::string& file, bool loop)
{
    remember({"music", 0, file, loop, 0});
    music_ = file;
}

void RecordingAudio::stopMusic()
{
    remember({"stopMusic", 0, {}, false, 0});
    // An empty name stands for no music.
    music_.clear();
}

void RecordingAudio::setMusicVolume(float volume)
{
    remember({"volume", 0, {}, false, volume});
    volume_ = volume;
}

void RecordingAudio::pauseEffects()
{
    calls_.push_back({"pauseEffects", 0, {}, false, 0});
    effectsPaused_ = true;
}

void RecordingAudio::resumeEffects()
{
    calls_.push_back({"resumeEffects", 0, {}, false, 0});
    effectsPaused_ = false;
}

void RecordingAudio::pauseMusic()
{
    calls_.push_back({"pauseMusic", 0, {}, false, 0});
    musicPaused_ = true;
}

void RecordingAudio::resumeMusic()
{
    calls_.push_back({"resumeMusic", 0, {}, false, 0});
    musicPaused_ = false;
}

} // namespace engine
