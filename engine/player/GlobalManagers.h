#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AwakeFromLoadQueue;

// Loading the game managers into the manager context (engine/core/object/managers/ManagerContext.h). Slots 0 to 16 hold the
// project-wide managers read from the main data file, 17 to 21 the managers of the loaded level. Main thread only.

// Sets every slot's class ID from its class name (-1 when the class is not registered in this build). Called once
// by the engine start-up after the classes are registered.
void InitializeManagerContext();
// The class ID of a slot; -1 for an unregistered class or an index outside 0 to 21.
int32_t GetManagerContextClassID(int slot);
// The class name a slot is meant for ("PlayerSettings" for 0); empty outside 0 to 21.
const char* GetManagerContextClassName(int slot);
bool ManagerContextSlotFilled(int slot);

// Loads the five managers needed before graphics (player settings, input, build, graphics and quality settings, in
// this order) from the file. Every one must be there with the right class; otherwise `error` names the first that is
// not and the result is false.
bool PlayerPreloadGlobalManagers(const std::string& path, std::string& error);
// Loads all project-wide managers from the file, creating from code (with a console note) each one the file lacks,
// then checks that every slot holds exactly one manager. False with `error` naming the missing or duplicated ones.
bool PlayerLoadGlobalManagers(const std::string& path, std::string& error);
// After a level load: awakens the queue's game managers, then refills every slot from the loaded managers. A
// duplicate is reported and the one with the lowest instance ID kept; a missing manager is created from code, silently.
void ValidateManagersAfterLoad(AwakeFromLoadQueue& queue);
// The instance IDs of the context's level managers (their class derives from LevelGameManager).
void CollectLevelManagers(std::vector<int32_t>& instanceIDs);
// Destroys the context's level managers.
void DestroyLevelManagers();
