#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialize/SerializedFileWriter.h"

// Builds a player data folder with the engine's own serialized-file writer, from the engine classes that exist:
//   "sharedassets0.assets"  assets of the first scene (text assets "Credits" and "Dialogue")
//   "mainData"              the global managers (in manager-context slot order), then the first scene; the
//                           resource manager lists "credits" and twice "texts/lines" (dialogue, then credits),
//                           and the dialogue depends on the credits. With the script host started, the scene's
//                           "Title Root" also carries the demo game's DemoMover (speed 0.25) and its script asset,
//                           which the script manager lists, with assemblies "TavroEngine.dll", "Tovrin1.dll";
//                           then the inactive root "Risers" (DemoEarlyRiser at execution order -100, then
//                           DemoLateRiser at 0) and the root "Housekeeper" (DemoHousekeeper, pointing at "Risers")
//   "sharedassets1.assets"  assets of the second scene: its PreloadData (local ID 1) lists "Level Notes"
//   "level0"                the second scene
// Global managers that are not registered in this build are left out; every registered one is written with its
// defaults, or with sample values where the table in PlayerDataGenerator.cpp has a filler for it. New managers,
// asset classes and components join by adding a line there.
//
// Needs the engine core started (class registry), the serialization start-up and a persistent manager. The
// objects it makes are destroyed again before it returns; their files stay tied to the path names.

// One file of the folder: its path name (as other files and the player name it) and its objects.
struct PlayerDataFile {
    std::string pathName;
    std::vector<SerializedObjectToWrite> objects;
};

struct PlayerDataSummary {
    std::vector<std::string> files;   // path names written, in writing order
    std::vector<std::string> managers; // class names of the global managers written to "mainData"
    int objectCount = 0;
};

// A built-in resource: loadable by `path` through the resource manager, stored in "resources.assets".
struct PlayerDataResource {
    std::string path;
    class Object* object = nullptr;
};

struct PlayerDataOptions {
    // Added to the resource manager's container; `resourceObjects` are stored beside them (what they refer to).
    // The caller makes the objects; the generator writes them and leaves them to the caller.
    std::vector<PlayerDataResource> resources;
    std::vector<class Object*> resourceObjects;
    // The player settings' rendering API on the phone (-1: the newest the device has; 2: GL ES 2 only, ...).
    int32_t targetIOSGraphics = -1;
    // The player settings' starting orientation (0 portrait, 1 upside down, 2 landscape right, 3 landscape left,
    // 4 turning with the device); -1 keeps the settings' default.
    int32_t defaultScreenOrientation = -1;
    // Listed by the graphics settings as the shaders every build includes and by the script mapper under their
    // names (found by name from the start); the caller stores them, as built-in resources for instance.
    std::vector<class Object*> alwaysIncludedShaders;
    // When not empty: the build's scene names. The first is the scene of "mainData"; every name after the second
    // gets a placeholder level "level1", "level2", ... holding one root named after the scene.
    std::vector<std::string> levelNames;

    // Levels whose content the caller makes (by a name of `levelNames`): their objects (game objects, components,
    // what only they refer to) replace the sample scene or the placeholder root of that level's file. The script
    // assets of their behaviours, `levelScripts`, are stored in "mainData" and listed by the script manager, so
    // every level finds them loaded. The generator writes them and leaves them to the caller.
    struct Level {
        std::string name;
        std::vector<class Object*> objects;
    };
    std::vector<Level> levels;
    std::vector<class ScriptAsset*> levelScripts;

    // "level0" then holds hierarchy links that close cycles, as a damaged or hostile file could: "Arena Hand" lists
    // its grandparent "Arena Root" as a child, and "Arena Light" is its own parent and only child. Besides, "Arena
    // Root" does not list "Arena Right", which names it as its parent.
    bool cyclicLevel = false;
};

// Writes the folder (created when missing). False, with the reason logged, when any file fails.
bool GeneratePlayerData(const std::string& folder, PlayerDataSummary* summary = nullptr,
                        const PlayerDataOptions& options = {});

// DestroyObjectsWithHierarchies (engine/core/object/base/ObjectDestruction.h) over a vector of IDs.
void DestroyObjectsWithHierarchies(const std::vector<int32_t>& instanceIDs);

// The names of the global-manager slots 0 to 16, in the order the player's manager context keeps them.
const std::vector<const char*>& GlobalManagerSlotClassNames();
