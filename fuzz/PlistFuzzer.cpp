// Any bytes as a sprite sheet and as a particle file, loaded from the asset
// tree as the game loads them.
#include "FuzzAssets.h"

#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::useFuzzAssets();
    const std::string path = fuzzing::writeAsset("input.plist", data, size);
    {
        static engine::TextureCache textures;
        engine::SpriteFrameCache frames(textures);
        frames.addSpriteFramesWithFile(path);
    }
    engine::ParticleSystem::create(path);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
