/*
 * Starts the looping background tune, then sets its volume to 0.6.
 */
#include "HouseMusic.h"

#include "engine/Audio.h"

void playHouseMusic()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("sounds/bg01.mp3", true);
    audio->setBackgroundMusicVolume(0.6f);
}
