/*
 * Loads the shielded rider with its bullets and fills its behaviour from the entry according to
 * kind. Only the shield blow is tuned here; the side attack and both swarms use the shared rider
 * setup. Preload and unload must name the same bullet classes, since the static m_Loaded flag
 * covers them as one set.
 */
#include "game/chase/enemy/types/cChaseEnemy025.h"

#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/types/cChaseEnemyRiderImpl.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy025::cChaseEnemy025(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyRiderOf(obj) {
    BODY_ROOT = "bi_002_009_body";
    m_LifeTime = 1000.0f;
    preload();
    m_Z = 0;
    m_EnemyId = 25;
    m_IllSize = 1;
}

void cChaseEnemy025::preload() {
    if (m_Loaded)
        return;
    // Placed after the test, so the line is logged once per real load and not for each enemy made.
    Logger::info("cChaseEnemy025 preload");
    LoadRider();
    cChaseBulletE0251::preload();
    cChaseBulletE0252::preload();
    cChaseBulletE0253::preload();
    cChaseBulletE0255::preload();
    mbChaseEnemy025::preload();
    m_Loaded = true;
}

void cChaseEnemy025::unload() {
    ClearRider();
    cChaseBulletE0251::unload();
    cChaseBulletE0252::unload();
    cChaseBulletE0253::unload();
    cChaseBulletE0255::unload();
    mbChaseEnemy025::unload();
    m_Loaded = false;
}

void cChaseEnemy025::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> t) {
    mbChaseEnemy025& b = *m_Beh;
    // All kinds start at the lane and depth of the entry, so the position is set once before the
    // switch.
    m_X = LaneX(posX);
    m_Z = CourseZ(t);
    switch (row.kind) {
    case eItemKind::ENEMY_025_01: {
        // The shield blow: the side run's values, then the blow's wait and speed.
        static constexpr std::array<cChaseEnemyTuningRow<mbChaseEnemy025>, 1> blowWait = {
            {{&mbChaseEnemy025::ATK1_BLOW_WAIT, 5, 0.01f, 0.01f}}};
        // The blow reuses the ATK5 fields of the side run. Speeds are in tenths and times in
        // hundredths: 30 gives a speed of 3, and 50 a time of 0.5.
        b.ATK5_MOVE_SPEED1 = float(t[1]) * 0.1f;
        b.ATK5_MOVE_SPEED_X = float(t[2]) * 0.1f;
        b.ATK5_MOVE_SPEED_Z = float(t[3]) * 0.1f;
        b.ATK5_FIRE_TIME = float(t[4]) * 0.01f;
        ApplyTuning(blowWait, t);
        b.ATK1_BLOW_SPEED2 = float(t[6]) * 0.1f;
        // Takes t[1] a second time, so both run speeds start out equal.
        b.ATK5_MOVE_SPEED2 = float(t[1]) * 0.1f;
        break;
    }
    case eItemKind::ENEMY_025_02:
        SetupOutward(t);
        break;
    case eItemKind::ENEMY_025_03:
        SetupSwarm3(t);
        break;
    // Kind 04 lands here, being the last row of kKinds.
    default:
        SetupSwarm4(t);
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy025, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy025::preload);
    klass.Method("unload", &cChaseEnemy025::unload);
}

} // namespace Tovrin1::Chase
