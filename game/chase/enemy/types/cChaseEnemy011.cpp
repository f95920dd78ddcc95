#include "game/chase/enemy/types/cChaseEnemy011.h"

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy011::cChaseEnemy011(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf(obj) {
    BODY_ROOT = "en_004_001_body";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 11;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy011::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    cChaseBulletE0111::preload();
    mbChaseEnemy011::preload();
    m_Loaded = true;
}

void cChaseEnemy011::unload() {
    ClearCommon();
    cChaseBulletE0111::unload();
    mbChaseEnemy011::unload();
    m_Loaded = false;
}

void cChaseEnemy011::SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target) {
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    ApplyTuning(kTuning, target);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy011::preload);
    klass.Method("unload", &cChaseEnemy011::unload);
    klass.Method("SetFadeIn", &cChaseEnemy011::SetFadeIn);
}

} // namespace Tovrin1::Chase
