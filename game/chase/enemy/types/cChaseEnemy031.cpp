/*
 * Builds a bomber on the bomb shape with four bullet types of its own. Construction triggers
 * preload, and a static flag keeps the later instances from loading again until unload clears it.
 * Tuning happens in the header's SetupKind, which reads target[5] and so depends on the six values
 * declared in kKinds.
 */
#include "game/chase/enemy/types/cChaseEnemy031.h"

#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/enemy/types/cChaseEnemyDestructImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy031, mbChaseEnemy031>;
template class cChaseEnemyDestructOf<cChaseEnemy031, mbChaseEnemy031>;

cChaseEnemy031::cChaseEnemy031(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyDestructOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 31;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy031::preload() {
    // The flag covers the whole set below, so a bullet type added to this list also needs its line
    // in unload.
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy031::preload();
    cChaseBulletE0311::preload();
    cChaseBulletE0312::preload();
    cChaseBulletE0313::preload();
    cChaseBulletE0314::preload();
    m_Loaded = true;
}

void cChaseEnemy031::unload() {
    ClearCommon();
    m_InEffect00Org = nullptr;
    mbChaseEnemy031::unload();
    cChaseBulletE0311::unload();
    cChaseBulletE0312::unload();
    cChaseBulletE0313::unload();
    cChaseBulletE0314::unload();
    m_Loaded = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy031, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy031::preload);
    klass.Method("unload", &cChaseEnemy031::unload);
    klass.Method("SetFadeIn", &cChaseEnemy031::SetFadeIn);
}

} // namespace Tovrin1::Chase
