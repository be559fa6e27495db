#pragma once

#include "Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Real sound through SDL2_mixer, its files read through the asset reader.
// Each effect file is decoded once and kept.
class MixerAudio : public AudioBackend {
public:
    // Nothing when no audio device can be opened; `problem` then says why.
    static std::unique_ptr<MixerAudio> open(std::string& problem);
    ~MixerAudio() override;

    void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void setMuted(bool muted) override;
    void pauseEffects() override;
    void resumeEffects() override;
    void pauseMusic() override;
    void resumeMusic() override;

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& file);
    void applyVolumes();

    std::map<std::string, Mix_Chunk*> chunks_;
    // Which effect id each channel is playing, so a stopped id never cuts
    // off a later effect that reuses its channel.
    std::vector<unsigned> channelOwner_;
    std::vector<float> channelGain_;
    Mix_Music* music_ = nullptr;
    std::vector<unsigned char> musicBytes_;
    float musicVolume_ = 1;
    bool muted_ = false;
    bool effectsPaused_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
