/*
 * Sets up enemy 057 and passes its course values to the behaviour. The constructor runs preload,
 * so the first instance loads the common, behaviour and bullet resources and later ones find
 * m_Loaded set. SetupKind then writes the scaled values straight into m_Beh, which has to exist by
 * then.
 */
#include "game/chase/enemy/types/cChaseEnemy057.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy057::cChaseEnemy057(const Obj<GameObject>& obj) : cChaseEnemyFlyerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 57;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy057::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy057::preload();
    cChaseBulletE0571::preload();
    cChaseBulletE0572::preload();
    cChaseBulletE0573::preload();
    cChaseBulletE0574::preload();
    m_Loaded = true;
}

// Mirrors preload and has no guard of its own; clearing m_Loaded lets the next constructor load
// everything again.
void cChaseEnemy057::unload() {
    ClearCommon();
    mbChaseEnemy057::unload();
    cChaseBulletE0571::unload();
    cChaseBulletE0572::unload();
    cChaseBulletE0573::unload();
    cChaseBulletE0574::unload();
    m_Loaded = false;
}

// Nothing here tests the length: kind 01 reads up to target[3] and kind 02 up to target[5],
// matching the 4 and 6 in kKinds. Times come in hundredths, speed and range in tenths, so 150
// becomes 1.5 as a wait and 15 as a speed.
void cChaseEnemy057::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    PlaceFromEntry(posX, target);
    m_Type = eAIType::AI_PATTERN1;
    mbChaseEnemy057& b = *m_Beh;
    if (row.kind == eItemKind::ENEMY_057_01) {
        b.ATK01_WAIT1 = float(target[1]) * 0.01f;
        b.ATK01_ATK_SPEED = float(target[2]) * 0.1f;
        b.ATK01_WAIT2 = float(target[3]) * 0.01f;
        return;
    }
    b.ATK02_WAIT1 = float(target[1]) * 0.01f;
    b.ATK02_WAIT2 = float(target[2]) * 0.01f;
    b.ATK02_ATK_RANGE = float(target[3]) * 0.1f;
    b.ATK02_WAIT4 = float(target[4]) * 0.01f;
    b.ATK02_WAIT5 = float(target[5]) * 0.01f;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy057, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy057::preload);
    klass.Method("unload", &cChaseEnemy057::unload);
}

} // namespace Tovrin1::Chase
