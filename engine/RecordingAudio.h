#pragma once

#include "Audio.h"

#include <deque>
#include <set>
#include <string>

namespace engine {

// Plays nothing and remembers what tests ask about: the latest calls, the
// loops that still play and the music. A long run keeps no more than that.
class RecordingAudio : public AudioBackend {
public:
    struct Call {
        // "play", "stop", "stopAll", "music", "stopMusic", "volume",
        // "pauseEffects", "resumeEffects", "pauseMusic", "resumeMusic"
        std::string op;
        unsigned id = 0;
        std::string file;
        bool loop = false;
        float value = 0;
    };

    void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void setMuted(bool muted) override { muted_ = muted; }
    void pauseEffects() override;
    void resumeEffects() override;
    void pauseMusic() override;
    void resumeMusic() override;

    // The latest calls, oldest first: at most kRecentCalls of them.
    const std::deque<Call>& calls() const { return calls_; }
    static constexpr std::size_t kRecentCalls = 1000;
    // Looping effects that have not been stopped.
    bool isLooping(unsigned id) const { return looping_.contains(id); }
    std::size_t loopingCount() const { return looping_.size(); }
    const std::string& music() const { return music_; }
    float musicVolume() const { return volume_; }
    bool isMuted() const { return muted_; }
    bool effectsPaused() const { return effectsPaused_; }
    bool musicPaused() const { return musicPaused_; }

private:
    void remember(Call call);

    std::deque<Call> calls_;
    std::set<unsigned> looping_;
    std::string music_;
    float volume_ = 1;
    bool muted_ = false;
    bool effectsPaused_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
