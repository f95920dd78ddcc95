#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AwakeFromLoadQueue;
class Object;

// The level the player runs, as the script API reads it, and the objects kept across replacing loads.
struct LoadedLevel {
    // Index in the build settings' scene list; -1 before the first level and for a level from an asset bundle.
    int32_t levelIndex = -1;
    // Instance IDs of objects that survive replacing loads (DontDestroyOnLoad).
    std::vector<int32_t> keepList;
    bool streamed = false;
    std::string levelName;           // the current streamed level's name
    std::string pendingStreamedName; // remembered when a streamed level is requested
};

LoadedLevel& GetLoadedLevel();
// Empties the keep list, sets the index, clears streamed and both names.
void ResetLoadedLevel(int32_t levelIndex);
// Keeps the object (null appends 0) through replacing loads, with everything it links to.
void DontDestroyOnLoad(Object* object);
int32_t GetLoadedLevelIndex();
// The build settings' name of the level, else the streamed level's name, else "".
std::string GetLoadedLevelName();
int32_t GetLevelCount();
bool IsLoadingLevel();

// Main-thread halves of the three integrating load modes.
void PlayerLoadLevelFromThread(int32_t levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
void IntegrateAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& queue);
void IntegrateMainData(AwakeFromLoadQueue& queue);

// Destroys the scene (game objects that are neither persistent nor don't-save, roots first) and the level
// managers, and prints the time it took.
void DestroyLevelObjects();
// Closes the level's file (unless an asset bundle holds it) and awakens the queue's objects (mode 3).
void FinishLevelFile(const std::string& levelPath, AwakeFromLoadQueue& queue);
// Appends the lightmaps of the first lightmap settings an additive level brought and destroys that object.
void MergeLoadedLightmaps(AwakeFromLoadQueue& queue);
