#pragma once

#include "Audio.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and remembers everything: for headless runs and tests.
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

    const std::vector<Call>& calls() const { return calls_; }
    // Looping effects that have not been stopped.
    bool isLooping(unsigned id) const { return looping_.contains(id); }
    std::size_t loopingCount() const { return looping_.size(); }
    const std::string& music() const { return music_; }
    float musicVolume() const { return volume_; }
    bool isMuted() const { return muted_; }
    bool effectsPaused() const { return effectsPaused_; }
    bool musicPaused() const { return musicPaused_; }

private:
    std::vector<Call> calls_;
    std::set<unsigned> looping_;
    std::string music_;
    float volume_ = 1;
    bool muted_ = false;
    bool effectsPaused_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
