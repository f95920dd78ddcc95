#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a short MPEG-4 movie (mp4 container) whose frames are solid colours, one 0xRRGGBB value per frame at
// `framesPerSecond`, encoded here with libavcodec, with `audioTracks` silent audio tracks (declared, no samples).
// False when encoding fails.
bool WriteSolidColourMovie(const std::string& path, int width, int height, int framesPerSecond,
                           const std::vector<uint32_t>& frameColours, int audioTracks = 0);
