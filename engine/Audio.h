#pragma once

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
};

// The game's sound: effects by id, and one background music. A sound file
// that is missing or broken plays nothing and is reported once; its effect
// still gets an id, so the game can stop it like any other.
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
    // Silences everything without the game knowing (a grown-up's switch).
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

private:
    bool checkFile(const std::string& path);

    unsigned nextId_ = 1;
    std::map<unsigned, std::string> loopsPlaying_;
    bool muted_ = false;
};

} // namespace engine
