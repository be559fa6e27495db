#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Plays what the game asks for. Backends take the asset paths the game
// names; the audio engine in front of them checks the files and reports
// bad ones.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setMuted(bool muted) = 0;
    // While paused, effects and music hold where they are, and whatever is
    // started meanwhile waits with them.
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

// The game's sound: effects by id, and one background music. A sound file
// that is missing or broken plays nothing and is reported once; its effect
// still gets an id, so the game can stop it like any other. An effect
// started again in the same frame with the same settings is heard once, not
// twice as loud: each start still has its own id, and either id stops it.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Takes the backend in use; without one, sounds are only traced.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* backend();

    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Holds every effect where it is, until resumed (the game unseen).
    void pauseAllEffects();
    void resumeAllEffects();
    // Whether a looping effect (of that file) still plays: loops end only
    // when stopped.
    bool isLoopPlaying(unsigned id) const { return loopsPlaying_.contains(id); }
    bool isLoopPlaying(unsigned id, const std::string& path) const
    {
        auto loop = loopsPlaying_.find(id);
        return loop != loopsPlaying_.end() && loop->second == path;
    }
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Silences everything without the game knowing (a grown-up's switch).
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

private:
    struct Start {
        std::string path;
        bool loop;
        float pitch;
        float pan;
        float gain;
        bool operator==(const Start&) const = default;
    };

    bool checkFile(const std::string& path);
    // The id whose sound is heard for `id`: itself, unless it was a second
    // start of an effect in its frame.
    unsigned soundOf(unsigned id) const;

    unsigned nextId_ = 1;
    std::map<unsigned, std::string> loopsPlaying_;
    // The effects started in the frame `startsFrame_`, by the id that sounds.
    std::int64_t startsFrame_ = -1;
    std::map<unsigned, Start> startsThisFrame_;
    // Second starts, to the id of the sound they share. Kept until stopped:
    // nothing here knows when a sound has ended, and an entry is small.
    std::map<unsigned, unsigned> sharedSound_;
    bool muted_ = false;
};

} // namespace engine
