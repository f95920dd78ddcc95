#pragma once

// The three bundles of the start-up sequence, each a static service with a done flag the game manager waits for:
// cLocalization hands the "Localization" bundle's table to the UI kit and lets the bundle go; cParam runs the
// parameter set-up (access tables, the two white lists) from "Param" and lets it go; cResident keeps "Resident"
// registered for the run. Downloads go through cWWW with the cache and no error handler, so a failure joins the
// download-failure alert and is retried there; the flag stays false until a retry succeeds. With the asset source
// INCLUSION the content is built in and the flag is set at once. Main thread only.

#include "engine/script/Obj.h"

namespace TavroEngine {
class AssetBundle;
}

namespace Tovrin1::Sys {

class cWWW;

class cLocalization {
public:
    static constexpr const char* ASSETBUNDLE_NAME = "Localization";
    static constexpr const char* RES_PATH = "Assets/ABResources/Text/Localization.txt";
    static void Setup();
    static bool IsDone() { return s_isDone; }
    static void Reset() { s_isDone = false; }
    // The boot's first texts: the built-in early table and the player's language, before any table is fetched.
    static void SetupEarly();

private:
    // False when the table is missing or unreadable: the early table then stays.
    static bool _setup();
    static void onSuccess(cWWW* www);
    static inline bool s_isDone = false;
};

class cParam {
public:
    static constexpr const char* PARAM = "Param";
    static void Setup();
    static bool IsDone() { return s_isDone; }
    static void Reset() { s_isDone = false; }
    // The boot's first texts: the built-in early table and the player's language, before any table is fetched.
    static void SetupEarly();

private:
    static void _setup();
    static void onSuccess(cWWW* www);
    static inline bool s_isDone = false;
};

class cResident {
public:
    static constexpr const char* RESIDENT = "Resident";
    static void Setup();
    static void Remove();
    static bool IsDone() { return s_isDone; }
    static Obj<TavroEngine::AssetBundle> resident() { return s_resident; }

private:
    static void onSuccess(cWWW* www);
    static inline Obj<TavroEngine::AssetBundle> s_resident;
    static inline bool s_isDone = false;
};

} // namespace Tovrin1::Sys
