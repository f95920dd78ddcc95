/*
 * Hands one target and one enemy to the reflector marks found under an object, and registers the
 * script class with its fields.
 */
#include "game/chase/runtime/cChaseReflect.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "platform/runtime/ScriptClassBuilder.h"

void cChaseReflect::SetReflect(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& target,
                               const Ref<Tovrin1::Chase::cChaseEnemy>& enemy) {
    // The search runs once per call, so a mark added later needs another SetReflect; calling again
    // overwrites both fields.
    const auto marks = obj->GetComponentsInChildren<cChaseReflect>();
    for (const Obj<cChaseReflect>& mark : *marks) {
        mark->m_TargetObj = target;
        mark->m_Enemy = enemy;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseReflect, "", "Tovrin1.dll") {
    // The enemy is the run-time object the reflector was made for; it is not stored.
    klass.Fields<&cChaseReflect::m_ID, &cChaseReflect::m_TargetObj>().Field<&cChaseReflect::m_Enemy>(kFieldPublic | kFieldNotSerialized);
}
