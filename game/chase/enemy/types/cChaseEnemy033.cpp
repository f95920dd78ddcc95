/*
 * Builds one enemy type and turns a course entry's integers into its place and its behaviour's
 * tuning. The constructor calls preload, so the first enemy made pulls in the shared assets and
 * later ones return at the static m_Loaded flag. unload lowers that flag again, which lets the
 * next construction reload.
 */
#include "game/chase/enemy/types/cChaseEnemy033.h"

#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/enemy/types/cChaseEnemyDestructImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy033, mbChaseEnemy033>;
template class cChaseEnemyDestructOf<cChaseEnemy033, mbChaseEnemy033>;

cChaseEnemy033::cChaseEnemy033(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyDestructOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 33;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy033::preload() {
    if (m_Loaded)
        return;
    // The four prefabs only: these types show no appear effect of their own.
    LoadCommon();
    mbChaseEnemy033::preload();
    cChaseBulletE0331::preload();
    cChaseBulletE0332::preload();
    cChaseBulletE0333::preload();
    m_Loaded = true;
}

void cChaseEnemy033::unload() {
    ClearCommon();
    mbChaseEnemy033::unload();
    cChaseBulletE0331::unload();
    cChaseBulletE0332::unload();
    cChaseBulletE0333::unload();
    m_Loaded = false;
}

// Reads target[0] to target[5], the six values kKinds asks for; m_Beh must already be set.
void cChaseEnemy033::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    mbChaseEnemy033& b = *m_Beh;
    // Column 20 is the middle: posX 25 gives 0.5, posX 15 gives -0.5.
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    m_Type = row.kind == eItemKind::ENEMY_033_02 ? eAIType::AI_PATTERN2 : eAIType::AI_PATTERN1;
    // Hundredths with a floor: 50 gives 0.5, while 0 or a negative value gives 0.01, so no wait is
    // ever zero.
    const auto wait = [](int32_t t) { return t >= 1 ? float(t) * 0.01f : 0.01f; };
    b.ATK01_MOVE_SPD = float(target[1]) * 0.02f;
    b.ATK01_WAIT1 = wait(target[2]);
    b.ATK01_WAIT2 = wait(target[3]);
    b.ATK01_TORNADO_SCALE = float(target[4]) * 0.35f;
    b.ATK01_TORNADO_TIME = wait(target[5]);
    m_lapTime = 0;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy033, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy033::preload);
    klass.Method("unload", &cChaseEnemy033::unload);
    klass.Method("SetFadeIn", &cChaseEnemy033::SetFadeIn);
}

} // namespace Tovrin1::Chase
