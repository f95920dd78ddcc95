/*
 * Loads and releases this type's shared assets and decides its death by fence. The constructor
 * preloads behind the static m_Loaded flag, and unload resets it. CheckDead searches the map's
 * list of fence hits for one that belongs to this enemy, kills it and takes that hit off the list.
 */
#include "game/chase/enemy/types/cChaseEnemy034.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy034, mbChaseEnemy034>;

cChaseEnemy034::cChaseEnemy034(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFollowerOf(obj) {
    BODY_ROOT = "en_008_001_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 34;
    m_IllSize = 1;
}

void cChaseEnemy034::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy034::preload();
    m_Loaded = true;
}

void cChaseEnemy034::unload() {
    ClearCommon();
    mbChaseEnemy034::unload();
    m_Loaded = false;
}

void cChaseEnemy034::CheckDead() {
    if (m_MakeMap == nullptr || m_State == eAIState::AI_STATE_DEAD || m_State == eAIState::AI_STATE_KILL)
        return;
    // Held by reference, so the erase below changes the list itself and not a copy.
    auto& fences = m_MakeMap->GetEnemyFenceHit();
    for (size_t i = 0; i < fences.size(); ++i) {
        const Obj<TavroEngine::GameObject>& hit = fences[i];
        // Hits skipped here stay in the list, so another enemy can still claim its own.
        if (hit == nullptr || hit->GetComponentInChildren<cChaseCollision>() == nullptr || !IsChild(hit))
            continue;
        setDeadByGimmick();
        // The erase ends the life of the reference hit and shifts the later entries, hence the
        // return straight after it.
        fences.erase(fences.begin() + std::ptrdiff_t(i));
        return;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy034, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy034::preload);
    klass.Method("unload", &cChaseEnemy034::unload);
    klass.Method("SetFadeIn", &cChaseEnemy034::SetFadeIn);
}

} // namespace Tovrin1::Chase
