#pragma once

#include <cstdint>
#include <vector>

// The engine's hidden built-in shaders ship in the content's shader list (content/shaders), not in the engine: a test
// world that stands for the game's adds them by name as the game's scene start-up does, from the very files the
// content builder ships. Each is made from its file's text and added to the script mapper; the caller destroys them
// with RemoveShippedShaders (by instance ID, so one a test destroyed already is skipped) before the shader classes
// are cleaned up. A file that cannot be read fails the test.
std::vector<int32_t> AddShippedHiddenShaders();
void RemoveShippedShaders(std::vector<int32_t>& shaders);

// The default resource file's light-volume meshes ("icosahedron.fbx", "icosphere.fbx", "pyramid.fbx"), made from the
// geometry the content pipeline writes there and served by a built-in lookup installed over the current one (other
// names go on to it). Remove puts the previous lookup back and destroys the meshes.
void InstallShippedLightVolumes();
void RemoveShippedLightVolumes();
