/*
 * Builds a bomber on the bomb shape and manages its shared resources. Each construction calls
 * preload, but the static flag lets just the first one load until unload has run.
 */
#include "game/chase/enemy/types/cChaseEnemy030.h"

#include "game/chase/bullet/cChaseBulletBombs.h"
#include "game/chase/enemy/types/cChaseEnemyDestructImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy030, mbChaseEnemy030>;
// The frame and the bomb shape are instantiated separately because explicitly instantiating a
// class template does not instantiate the members it inherits from its base.
template class cChaseEnemyDestructOf<cChaseEnemy030, mbChaseEnemy030>;

cChaseEnemy030::cChaseEnemy030(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyDestructOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 30;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy030::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy030::preload();
    cChaseBulletE0301::preload();
    cChaseBulletE0302::preload();
    cChaseBulletE0303::preload();
    m_Loaded = true;
}

void cChaseEnemy030::unload() {
    ClearCommon();
    // This static reference outlives the instances, so it is dropped here in addition to what
    // ClearCommon does.
    m_InEffect00Org = nullptr;
    mbChaseEnemy030::unload();
    cChaseBulletE0301::unload();
    cChaseBulletE0302::unload();
    cChaseBulletE0303::unload();
    m_Loaded = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy030, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy030::preload);
    klass.Method("unload", &cChaseEnemy030::unload);
    klass.Method("SetFadeIn", &cChaseEnemy030::SetFadeIn);
}

} // namespace Tovrin1::Chase
