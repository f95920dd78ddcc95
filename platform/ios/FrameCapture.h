#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ios {

// Reads a rectangle of the current context's read framebuffer as tightly packed RGBA rows, bottom
// row first. False (logged) without a current context, with an incomplete framebuffer or bad size.
bool ReadFramebufferRGBA(int x, int y, int width, int height, std::vector<uint8_t>& out);

// Reads the rectangle and writes it to a PNG, top row first.
bool CaptureFramebufferToPng(const std::string& path, int x, int y, int width, int height);

} // namespace ios
