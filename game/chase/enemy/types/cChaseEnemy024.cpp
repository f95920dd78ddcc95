/*
 * Loads the rider with its bullets and turns an entry's integers into the start position and path
 * of the chosen attack. The jump-in and the grenade drift are worked out here, while the swarms
 * and the side attack go to the shared rider setup. SetupKind writes through m_Beh, so the
 * behaviour must exist by then.
 */
#include "game/chase/enemy/types/cChaseEnemy024.h"

#include "game/chase/bullet/cChaseBulletCaster.h"
#include "game/chase/enemy/types/cChaseEnemyRiderImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy024::cChaseEnemy024(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyRiderOf(obj) {
    BODY_ROOT = "bi_002_008_body";
    // This long default stands for every kind except 01, which SetupKind cuts to 5.
    m_LifeTime = 1000.0f;
    preload();
    m_Z = 0;
    m_EnemyId = 24;
    m_IllSize = 1;
}

void cChaseEnemy024::preload() {
    if (m_Loaded)
        return;
    LoadRider();
    cChaseBulletE0241::preload();
    cChaseBulletE0242::preload();
    cChaseBulletE0243::preload();
    cChaseBulletE0244::preload();
    cChaseBulletE0245::preload();
    mbChaseEnemy024::preload();
    m_Loaded = true;
}

void cChaseEnemy024::unload() {
    ClearRider();
    cChaseBulletE0241::unload();
    cChaseBulletE0242::unload();
    cChaseBulletE0243::unload();
    cChaseBulletE0244::unload();
    cChaseBulletE0245::unload();
    mbChaseEnemy024::unload();
    m_Loaded = false;
}

void cChaseEnemy024::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> t) {
    mbChaseEnemy024& b = *m_Beh;
    const float x = LaneX(posX);
    const float z = CourseZ(t);
    switch (row.kind) {
    case eItemKind::ENEMY_024_01: {
        // The jump-in lands at (x, z) and drives off ahead, leaning away from the side it came from.
        m_X = 0;
        m_Z = -5;
        b.ATK1_POS_X1 = x;
        b.ATK1_POS_Z1 = z;
        b.JUMP_IN_X2 = x;
        // The entry side follows the sign of the landing x; an x of exactly 0 counts as left and
        // comes in from -5.
        b.JUMP_IN_X1 = x > 0 ? 5.0f : -5.0f;
        const float a = x > 0 ? -0.7853982f : 0.7853982f;
        // At 45 degrees sin/cos is 1 or -1, so the shift is 0.3 * (0.7z + 3) towards the other
        // side. With x = 1 and z = 10 it is 3, giving -2; with z = 20 it is 5.1, and -4.1 is
        // clamped to -2.5.
        b.ATK1_POS_X2 = std::clamp(x + std::sin(a) * (((z + 3.0f) - z * 0.3f) * 0.3f / std::cos(a)), -2.5f, 2.5f);
        b.ATK1_POS_Z2 = z + 3.0f;
        b.ATK1_BULLET_SPEED = float(t[1]) * 0.1f;
        m_LifeTime = 5.0f;
        break;
    }
    case eItemKind::ENEMY_024_02: {
        m_X = x;
        m_Z = -5;
        b.ATK2_POS_X1 = x;
        b.ATK2_POS_Z1 = z;
        b.JUMP_IN_X2 = x;
        b.JUMP_IN_X1 = x > 0 ? 5.0f : -5.0f;
        b.JUMP_IN_WAIT2 = float(t[1]) * 0.01f;
        // The entry gives the angle in whole degrees; the factor turns it into radians.
        const float a = float(t[3]) * 0.0174533f;
        // With z = 10 and 45 degrees the shift is (-5 - 3) * 0.3 = -2.4. Unlike kind 01 the result
        // is not clamped, so the angle alone decides how far out the path ends.
        b.ATK2_POS_X2 = x + std::sin(a) * ((-5.0f - z * 0.3f) * 0.3f / std::cos(a));
        b.ATK2_POS_Z2 = -5;
        b.ATK2_SPEED_Z = float(t[4]) * 0.5f;
        b.ATK2_FIRE_INTERVAL = float(t[5]) * 0.01f;
        b.ATK2_FIRE_NUM = t[6];
        b.ATK2_JUMP = t[7] != 0;
        break;
    }
    case eItemKind::ENEMY_024_03:
        m_X = x;
        m_Z = z;
        SetupSwarm3(t);
        break;
    case eItemKind::ENEMY_024_04:
        m_X = x;
        m_Z = z;
        SetupSwarm4(t);
        break;
    // Kind 05 is the one row of kKinds left for this branch.
    default:
        m_X = x;
        m_Z = z;
        SetupOutward(t);
        break;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy024, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy024::preload);
    klass.Method("unload", &cChaseEnemy024::unload);
}

} // namespace Tovrin1::Chase
