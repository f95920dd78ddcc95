#pragma once

// Writes the engine's built-in resource file ("tavro default resources") into a player data folder, where the
// start-up's path remap finds it (Player.cpp: <bundle>/Data/tavro default resources). It holds what the engine can
// make itself: the built-in font "Arial.ttf" (local ID 10102), which is the project's own stroke typeface (a dynamic
// font without font bytes; it gets its rasteriser back when it loads), its Alpha8 texture (10103), its default
// material (10100) and that material's "Font.shader" (10101, as source), the four GUI shaders (9000 to 9003, as
// source, the texts of engine/gui/GUIShaders.h), the error and clear shaders (17, 68, the texts of
// engine/shaders/BuiltinShaderTexts.h), the default spot cookie "Soft.psd" (10001), the pre-pass light volumes
// "icosphere.fbx", "icosahedron.fbx" and "pyramid.fbx" (10211 to 10213) and the default sprite material with its
// shader (10754, 10753). Rows of the built-in resource table with nothing behind them are reported when asked for.
//
// Needs the class registry with the font and texture classes, the serialization start-up and a persistent manager.
// The objects it makes are destroyed before it returns. Main thread.

#include <string>
#include <vector>

class Font;
struct SerializedObjectToWrite;

inline constexpr const char* kDefaultResourcesFileName = "tavro default resources";
inline constexpr int kDefaultFontSize = 16;

// Further objects for the same file (the GUI's default skin, which needs the script host and the GUI module): appended
// to `objects` under their own local IDs, given the font written at 10102. False, with the reason, stops the write.
using DefaultResourceExtras = bool (*)(Font* font, std::vector<SerializedObjectToWrite>& objects, std::string& error);

// False, with the reason logged, when the file cannot be written.
bool WriteDefaultResources(const std::string& dataFolder, DefaultResourceExtras extras = nullptr);
