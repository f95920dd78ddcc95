/*
 * Sets up enemy 060 and passes its course values to the behaviour. The constructor runs preload,
 * which loads the common resources, the behaviour's and those of two bullet types once, until
 * unload clears m_Loaded. SetupKind places the enemy, then chooses the AI pattern by kind and
 * fills that attack's fields on m_Beh.
 */
#include "game/chase/enemy/types/cChaseEnemy060.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseEnemy060::cChaseEnemy060(const Obj<GameObject>& obj) : cChaseEnemyFlyerOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 60;
    m_QuakeCancel = true;
    m_IllSize = 0;
}

void cChaseEnemy060::preload() {
    if (m_Loaded)
        return;
    LoadCommon();
    mbChaseEnemy060::preload();
    cChaseBulletE0601::preload();
    cChaseBulletE0602::preload();
    m_Loaded = true;
}

void cChaseEnemy060::unload() {
    ClearCommon();
    mbChaseEnemy060::unload();
    cChaseBulletE0601::unload();
    cChaseBulletE0602::unload();
    m_Loaded = false;
}

// The two kinds run different patterns, so m_Type is set in each branch and the other attack's
// fields keep their values. The row's counts in kKinds, 5 and 11, cover the highest index read in
// each branch, target[4] and target[10]; a shorter span would be read past its end.
void cChaseEnemy060::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    PlaceFromEntry(posX, target);
    mbChaseEnemy060& b = *m_Beh;
    if (row.kind == eItemKind::ENEMY_060_01) {
        m_Type = eAIType::AI_PATTERN1;
        b.ATK01_WAIT1 = float(target[1]) * 0.01f;
        b.ATK01_WARP_NUM = target[2];
        b.ATK01_ATK_SPEED = float(target[3]) * 0.1f;
        b.ATK01_WAIT2 = float(target[4]) * 0.01f;
        return;
    }
    m_Type = eAIType::AI_PATTERN2;
    b.ATK02_MOVE_SPD1 = float(target[1]) * 0.1f;
    b.ATK02_PLAYER_DIST = float(target[2]) * 0.1f;
    b.ATK02_SPIN_STOP_TIME = float(target[3]) * 0.01f;
    b.ATK02_CHARGE_TIME = float(target[4]) * 0.01f;
    b.ATK02_ACID_MOVE_SPD = float(target[5]) * 0.1f;
    b.ATK02_WAIT_TIME = float(target[6]) * 0.01f;
    b.ATK02_POISON_RATE = float(target[7]) * 0.1f;
    b.ATK02_POISON_SLIP_TIME = float(target[8]) * 0.01f;
    b.ATK02_POISON_SLIP_INTERVAL = float(target[9]) * 0.01f;
    // Slip damage is taken unscaled with a floor of 1: 7 stays 7, while 0 or -3 becomes 1, so a
    // poison tick is never configured to do nothing.
    b.ATK02_POISON_SLIP_DAMAGE = target[10] >= 1 ? float(target[10]) : 1.0f;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy060, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy060::preload);
    klass.Method("unload", &cChaseEnemy060::unload);
}

} // namespace Tovrin1::Chase
