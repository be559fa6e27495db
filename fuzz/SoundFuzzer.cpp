// Any bytes as a sound: the check the audio engine makes before any
// backend sees a file, then, for what it passes, the mixer's own decoding
// (on SDL's dummy audio driver), which must not fall over either.
#include "engine/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool openMixer()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool mixer = openMixer();
    const std::vector<unsigned char> bytes(data, data + size);
    if (engine::soundProblem(bytes) || !mixer) {
        return 0;
    }
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1)) {
        Mix_FreeChunk(chunk);
    }
    return 0;
}
