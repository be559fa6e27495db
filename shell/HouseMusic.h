#pragma once

// The tune that plays through the whole trip, from the title on: started
// looping from its beginning at the volume it always has.
void playHouseMusic();
