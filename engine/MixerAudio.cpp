/*
 * Plays effects and music through SDL_mixer. Effects are decoded once, cached by file name and
 * played on a fixed set of channels, with the id and gain of each channel's latest effect kept
 * beside it; music is a single stream with its own bytes. The wanted volumes, the mute and the
 * pauses are stored here as well as sent to the mixer, so that sounds started later follow them.
 */
#include "MixerAudio.h"

#include "AssetReader.h"
#include "Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enough that all the overlapping effects of a busy level play at once.
constexpr int kChannels = 32;
} // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& problem)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem = Mix_GetError();
        // The audio subsystem stays until SDL_Quit: quitting it here waits
        // on SDL's device-watching thread, a tenth of a second of start-up.
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    Mix_AllocateChannels(kChannels);
    // Owner 0 means that no effect holds the channel, so 0 must not be used as an effect's id.
    audio->channelOwner_.assign(kChannels, 0);
    audio->channelGain_.assign(kChannels, 1);
    return audio;
}

MixerAudio::~MixerAudio()
{
    // Playing stops first, then the sounds are freed, and the device closes last: nothing is freed
    // while the mixer still reads it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& file)
{
    // A null entry is a file that failed before: it is neither read nor logged again.
    if (auto found = chunks_.find(file); found != chunks_.end()) {
        return found->second;
    }
    // Decoded whole: the bytes can go once the chunk is made.
    const AssetBytes bytes = assets::read(file, AssetKind::Sound);
    Mix_Chunk* decoded = nullptr;
    if (bytes.data) {
        decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data->data(), static_cast<int>(bytes.data->size())), 1);
    }
    if (!decoded) {
        log("cannot decode sound \"%s\": %s", file.c_str(), bytes.data ? Mix_GetError() : bytes.problem.c_str());
    }
    chunks_[file] = decoded;
    return decoded;
}

void MixerAudio::playEffect(unsigned id, const std::string& file, bool loop, float, float pan, float gain)
{
    // SDL_mixer cannot change pitch; the game plays everything at pitch 1.
    Mix_Chunk* sound = chunk(file);
    if (!sound) {
        return;
    }
    // -1 takes the first free channel. With all of them busy the call returns -1 and the effect is
    // dropped.
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) {
        return;
    }
    // Replaces the id of an effect that ended here earlier, so that stopping the old id cannot cut
    // off the new sound.
    channelOwner_[channel] = id;
    channelGain_[channel] = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, muted_ ? 0 : static_cast<int>(std::lround(channelGain_[channel] * MIX_MAX_VOLUME)));
    // Pan -1 to 1 becomes the right side's share, 0 to 1: pan 0 gives 127 to each side, pan 1
    // gives 0 left and 254 right.
    const float right = std::clamp((pan + 1) / 2, 0.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1 - right) * 254)), static_cast<Uint8>(std::lround(right * 254)));
    // The mixer starts every play unpaused; while paused, this one waits with the others.
    if (effectsPaused_) {
        Mix_Pause(channel);
    }
}

void MixerAudio::stopEffect(unsigned id)
{
    for (std::size_t channel = 0; channel < channelOwner_.size(); ++channel) {
        if (channelOwner_[channel] == id) {
            channelOwner_[channel] = 0;
            // An effect that has ended keeps its id until its channel is reused, so a match may be
            // silent already.
            if (Mix_Playing(static_cast<int>(channel))) {
                Mix_HaltChannel(static_cast<int>(channel));
            }
        }
    }
}

void MixerAudio::stopAllEffects()
{
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

void MixerAudio::playMusic(const std::string& file, bool loop)
{
    // The old music must be halted and freed before `musicBytes_` is replaced below, as it streams
    // from those bytes.
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    // Music is decoded as it plays, from bytes that stay while it does.
    AssetBytes bytes = assets::read(file, AssetKind::Sound);
    musicBytes_ = bytes.data ? std::move(*bytes.data) : std::vector<unsigned char>();
    if (bytes.data) {
        music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
    }
    if (!music_) {
        log("cannot decode music \"%s\": %s", file.c_str(), bytes.data ? Mix_GetError() : bytes.problem.c_str());
        return;
    }
    // Here 1 plays the music once; for a channel, above, the count is of repeats and 0 plays once.
    Mix_PlayMusic(music_, loop ? -1 : 1);
    // A new piece starts unpaused, so a pause made earlier is applied again.
    if (musicPaused_) {
        Mix_PauseMusic();
    }
    applyVolumes();
}

// The music stays loaded until the next `playMusic` or the destructor frees it.
void MixerAudio::stopMusic() { Mix_HaltMusic(); }

void MixerAudio::setMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void MixerAudio::setMuted(bool muted)
{
    muted_ = muted;
    applyVolumes();
}

void MixerAudio::pauseEffects()
{
    // The mixer pauses only channels in use now; the flag makes `playEffect` hold back later ones.
    effectsPaused_ = true;
    Mix_Pause(-1);
}

void MixerAudio::resumeEffects()
{
    effectsPaused_ = false;
    Mix_Resume(-1);
}

void MixerAudio::pauseMusic()
{
    musicPaused_ = true;
    Mix_PauseMusic();
}

void MixerAudio::resumeMusic()
{
    musicPaused_ = false;
    Mix_ResumeMusic();
}

void MixerAudio::applyVolumes()
{
    // Muting sends 0 but leaves the stored volumes alone, so unmuting brings them back: 0.25 of
    // the mixer's 128 is 32.
    Mix_VolumeMusic(muted_ ? 0 : static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    for (std::size_t channel = 0; channel < channelGain_.size(); ++channel) {
        Mix_Volume(static_cast<int>(channel),
                   muted_ ? 0 : static_cast<int>(std::lround(channelGain_[channel] * MIX_MAX_VOLUME)));
    }
}

} // namespace engine
