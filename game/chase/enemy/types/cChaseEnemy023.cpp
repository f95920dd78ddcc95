/*
 * Loads the caster's behaviour and projectile classes as one set, and tunes each enemy by its
 * kind. The entry's kind decides which group of the behaviour's fields is filled, ATK01 or ATK02.
 */
#include "game/chase/enemy/types/cChaseEnemy023.h"

#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy023::cChaseEnemy023(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFollowerOf(obj) {
    BODY_ROOT = "en_008_002_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 23;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy023::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy023::preload();
    // The bullets load along with the enemy, before any cast needs them. Each class in this list
    // also has its line in unload, so a new projectile must be added to both.
    cChaseBulletE0231::preload();
    cChaseBulletE0232::preload();
    cChaseBulletE0233::preload();
    cChaseBulletE0234::preload();
    cChaseBulletE0235::preload();
    cChaseBulletE0236::preload();
    cChaseBulletE0237::preload();
    cChaseBulletE0238::preload();
    m_Loaded = true;
}

void cChaseEnemy023::unload() {
    ClearCommon();
    mbChaseEnemy023::unload();
    cChaseBulletE0231::unload();
    cChaseBulletE0232::unload();
    cChaseBulletE0233::unload();
    cChaseBulletE0234::unload();
    cChaseBulletE0235::unload();
    cChaseBulletE0236::unload();
    cChaseBulletE0237::unload();
    cChaseBulletE0238::unload();
    m_Loaded = false;
}

Obj<TavroEngine::Transform> cChaseEnemy023::GetControlTransform() const {
    // Gives null while there is no control object, so a caller has to test the result before using
    // it.
    return m_ObjControl != nullptr ? m_ObjControl->transform() : nullptr;
}

void cChaseEnemy023::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    PlaceFromEntry(posX, target);
    // Kind 02 fills the ATK02 fields and kind 01, the only other row of kKinds, the ATK01 fields.
    // The tables also differ in their bullet scale rows, 0.025 against 0.1, so the same entry
    // value does not mean the same size.
    if (row.kind == eItemKind::ENEMY_023_02)
        ApplyTuning(kTuning02, target);
    else
        ApplyTuning(kTuning01, target);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy023, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy023::preload);
    klass.Method("unload", &cChaseEnemy023::unload);
    klass.Method("SetFadeIn", &cChaseEnemy023::SetFadeIn);
    klass.Method("SetWarpIn", &cChaseEnemy023::SetWarpIn);
}

} // namespace Tovrin1::Chase
