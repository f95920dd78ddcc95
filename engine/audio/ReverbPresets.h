#pragma once

#include "platform/sound/SoundKit.h"

// The 27 reverb presets: 0 is "off", 1 to 26 the standard room environments (generic, padded cell, room, bathroom,
// living room, stone room, auditorium, concert hall, cave, arena, hangar, carpeted hallway, hallway, stone corridor,
// alley, forest, city, mountains, quarry, plain, car park, sewer pipe, underwater, drugged, dizzy, psychotic).
// An index outside 0 to 26 answers preset 1.
const sound::ReverbProperties& GetReverbPreset(int index);
inline constexpr int kReverbPresetCount = 27;
