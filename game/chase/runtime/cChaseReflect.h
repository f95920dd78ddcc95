#pragma once

// Marks a reflecting part of an enemy (its reflector shield). Attack code arms every mark under an object with the
// owning enemy and the object the reflection aims at (SetReflect); the collision dispatch turns a hit on an armed
// mark into the enemy's reflection. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Chase {
class cChaseEnemy;
}

class cChaseReflect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseReflect, TavroEngine::ScriptBehaviour)

public:
    int32_t m_ID = 0;
    Obj<TavroEngine::GameObject> m_TargetObj;
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;

    // Arms every mark in `obj` and its children; `obj` must exist (NullReferenceException otherwise).
    static void SetReflect(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& target,
                           const Ref<Tovrin1::Chase::cChaseEnemy>& enemy);

private:
    void Start() {}
    void Update() {}
};
