/*
 * Prepares a two-kind caster and the four bullet types loaded with it. The constructor goes
 * through preload, which does its work once until unload resets the static flag, so a later
 * construction can load everything again.
 */
#include "game/chase/enemy/types/cChaseEnemy029.h"

#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy029, mbChaseEnemy029>;

cChaseEnemy029::cChaseEnemy029(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyCasterBeastOf(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = 29;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy029::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy029::preload();
    cChaseBulletE0291::preload();
    cChaseBulletE0292::preload();
    cChaseBulletE0293::preload();
    cChaseBulletE0294::preload();
    m_Loaded = true;
}

void cChaseEnemy029::unload() {
    ClearCommon();
    mbChaseEnemy029::unload();
    cChaseBulletE0291::unload();
    cChaseBulletE0292::unload();
    cChaseBulletE0293::unload();
    cChaseBulletE0294::unload();
    m_Loaded = false;
}

// With two rows in kKinds, the else branch means kind 02. Both tables use indices 1 to 5 of the
// six declared values, so a new tuning row with a higher index also needs a larger count in
// kKinds.
void cChaseEnemy029::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    if (row.kind == eItemKind::ENEMY_029_01)
        Tune(posX, target, kTuning01);
    else
        Tune(posX, target, kTuning02);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy029, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy029::preload);
    klass.Method("unload", &cChaseEnemy029::unload);
    klass.Method("SetFadeIn", &cChaseEnemy029::SetFadeIn);
}

} // namespace Tovrin1::Chase
