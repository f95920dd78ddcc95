#pragma once

#include <cstdint>
#include <vector>

// The instance IDs of the objects that survive the loading of a new level (DontDestroyOnLoad), in the order they
// were asked for; an ID asked for twice is listed twice. The level loader reads it when it unloads a level.
// Main thread only.
void AddToKeepOnLoadList(int32_t instanceID);
const std::vector<int32_t>& GetKeepOnLoadList();
void ClearKeepOnLoadList();
