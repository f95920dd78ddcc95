#pragma once

// Hierarchy search and the 2D layer's small effect behaviours. FindDeep: the first object of a name in an object's
// hierarchy, the object itself first, then its descendants depth first (inactive subtrees skipped unless asked).
// Eff_GUIBOXAreaRandomInstance scatters copies of a prefab over a rectangle centred on itself in timed waves;
// Eff_GUIRandomRotation starts at a random angle and turns about z. Both destroy their own object after KillTime.
// Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class Component;
class GameObject;
} // namespace TavroEngine

class cGameObjectExtensions {
public:
    static Obj<TavroEngine::GameObject> FindDeep(const Obj<TavroEngine::GameObject>& self, const System::String& name,
                                                 bool includeInactive);
};

class cComponentExtensions {
public:
    static Obj<TavroEngine::GameObject> FindDeep(const Obj<TavroEngine::Component>& self, const System::String& name,
                                                 bool includeInactive);
};

// The shorthand the effect behaviours use.
inline Obj<TavroEngine::GameObject> FindDeep(const Obj<TavroEngine::GameObject>& self, const System::String& name,
                                             bool includeInactive = false) {
    return cGameObjectExtensions::FindDeep(self, name, includeInactive);
}

class Eff_GUIBOXAreaRandomInstance : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_GUIBOXAreaRandomInstance, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> prefab;
    float AreaX = 1.0f, AreaY = 1.0f;
    float IntervalTime = 1.0f;
    int32_t Repeat = 1;
    float KillTime = 1.0f;
    int32_t OneTimeGenerate = 1;

    IEnumerator generatePrefab();

private:
    void Start();
};

class Eff_GUIRandomRotation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_GUIRandomRotation, TavroEngine::ScriptBehaviour)
public:
    float rotationMAX = 360, rotationMINI = 0;
    float rotation = 360;
    float KillTime = 1.0f;
    float rotationM_RealValue = 0;

private:
    void Start();
    void Update();
};
