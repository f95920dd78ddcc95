#pragma once

#include <cstddef>
#include <cstdint>

class Object;

// Marks one engine object, by instance ID, as used; `collector` is the value the walk was begun with.
using LivenessMarkFunction = void (*)(void* collector, int32_t instanceID);

// What unloading unused assets asks of the script host: which engine objects script objects still hold, and the
// disable notification of a script behaviour that is about to be unloaded. Every entry may stay null: without a
// walk, script behaviours are scanned through their serialized fields like any other object, and nothing is
// notified.
struct ScriptLivenessHooks {
    // Starts a walk that reports engine objects through `mark` (with `collector`); `capacityHint` is about how
    // many objects are loaded. Returns the walk's state, handed to the calls below.
    void* (*beginWalk)(size_t capacityHint, LivenessMarkFunction mark, void* collector) = nullptr;
    // Marks what script objects reachable from the script world's static fields hold.
    void (*walkStatics)(void* state) = nullptr;
    // For a script behaviour that is in use: marks its script and whatever its script instance and its running
    // coroutines reach. Its serialized fields are not visited separately.
    void (*walkFromBehaviour)(void* state, Object& behaviour) = nullptr;
    // Frees the walk's state.
    void (*endWalk)(void* state) = nullptr;
    // Runs "OnDisable" (and "OnDisableINTERNAL") of a behaviour about to be unloaded, never "OnDestroy"; returns
    // whether its script instance still belongs to it.
    bool (*notifyDisableForUnload)(Object& behaviour) = nullptr;
};

// Installs the hooks (copied); null restores the empty table.
void SetScriptLivenessHooks(const ScriptLivenessHooks* hooks);
const ScriptLivenessHooks& GetScriptLivenessHooks();
