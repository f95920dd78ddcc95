/*
 * Supplies what type 046 adds to the shared rush caster: its death, its spell and its script
 * registration. Start and Update hand over to the base classes, which drive the rush. Fire takes
 * its start point from the signal object and the tuning from the fields, and gives the map only
 * those bullets whose entry produced an object. ActionDead holds the mover still for a second and
 * then asks the logic object to remove the enemy.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy046.h"

#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemy046.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRushCasterImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Time;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy046;

// The arguments must stay the same as those of mbChaseEnemy046Base, or the members would be
// generated for another base.
template class mbChaseEnemyRushCasterOf<mbChaseEnemy046, cChaseEnemy046,
                                        mbChaseEnemyShapeOf<mbChaseEnemy046, cChaseEnemy046>>;

IEnumerator mbChaseEnemy046::ActionDead() {
    if (m_enemyDeaded)
        co_return;
    // Set before the first yield, so a second start of this coroutine returns at once while the
    // first is still waiting.
    m_enemyDeaded = true;
    cChaseEnemy046* e = Enemy();
    const Obj<cChaseMove2D> mover = e != nullptr ? e->get_Move2D() : nullptr;
    if (mover != nullptr)
        mover->m_UseTarget = false;
    float time1 = 1.0f;
    // The direction is zeroed on every frame of the second, so a direction given by other code in
    // the meantime does not last. The body runs at least once.
    do {
        time1 -= Time::deltaTime();
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        co_yield nullptr;
    } while (time1 > 0);
    if (mover != nullptr)
        mover->SetDirection(0, 0);
    if (cChaseEnemy046* still = Enemy(); still != nullptr)
        still->SetEai(cChaseEnemy046::EAI_KILL);
    co_yield nullptr;
}

void mbChaseEnemy046::Fire() {
    using namespace Tovrin1::Chase;
    cChaseEnemy046* e = Enemy();
    // Without a signal object the bullets start at height 0.5 and at the enemy's own depth.
    float y = 0.5f;
    float z = m_Z;
    if (e->m_Signal != nullptr && e->GetObject() != nullptr) {
        const TavroEngine::Vector3 pos =
            e->GetObject()->transform()->InverseTransformPoint(e->m_Signal->transform()->position());
        y = pos.y;
        // The signal's local depth is divided by 0.3 before it is added: a local z of 0.6 puts the
        // start 2 ahead of m_Z. Its sideways offset is not used, as the bullets start at m_X.
        z = m_Z + pos.z / 0.3f;
    }
    for (int32_t i = -1; i <= 1; ++i) {
        const Ref<cChaseBulletE0461> enemy1 = MakeRef<cChaseBulletE0461>(m_MakeMap->gameObject());
        enemy1->HORMING_RATE = HORMING_RATE;
        enemy1->SPEED_DECELERATION = ATK02_DECELERATION;
        // With a range of 15 the three angles are -15, 0 and 15. At the field's initial 0 all
        // three would fly the same way, so the range has to be set before the cast.
        enemy1->BULLET_ANGLE = float(i) * m_ATK02_RANGE_DEGREE;
        enemy1->m_ParentObj = gameObject();
        // The values above are set before this call, which yields the bullet's object. A null
        // result skips the sound and the map for this fireball only; the others still go out.
        if (const Obj<GameObject> objX =
                enemy1->EntryDirect(m_MakeMap->transform(), m_X, y, z, get_ATK02_BULLET_SPD(), get_ATK02_BULLET_SCALE());
            objX != nullptr) {
            PlayAudio(SE_FIRE, objX);
            m_MakeMap->AddBullets(enemy1);
        }
    }
    // One flash per cast, from the same point as the fan.
    const Ref<cChaseBulletE0462> enemy2 = MakeRef<cChaseBulletE0462>(m_MakeMap->gameObject());
    if (enemy2->EntryDirect(m_MakeMap->transform(), m_X, y, z) != nullptr)
        m_MakeMap->AddBullets(enemy2);
}

void mbChaseEnemy046::Start() {
    StartAttack();
    ShapeStart();
}
void mbChaseEnemy046::Update() {
    RushCasterUpdate();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy046, "", "Tovrin1.dll") {
    using C = mbChaseEnemy046;
    klass.Fields<&C::BODY_ROOT, &C::HORMING_RATE, &C::SIGNAL_POSY, &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST,
                 &C::SE_FIRE, &C::SE_FIRE_HIT, &C::SE_CRY, &C::SE_SWORD_HIT, &C::SINFO_RUN, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_DIRECTION, &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS,
                 &C::WALL_ATTACK_LIMIT, &C::ATK01_ROT_SCALE, &C::ATK01_WAIT2, &C::ATK01_EF1_TIME, &C::ATK01_EF_TIME,
                 &C::ATK01_EF_LIFE, &C::ATK01_MOTION_SPD, &C::ATK01_POS_ZE, &C::ATK01_DECELERATION,
                 &C::ATK01_WALL_LIMIT, &C::ATK01_TIME_SCALE1, &C::ATK01_TIME_SCALE2, &C::ATK02_WAIT1, &C::ATK02_WAIT2A,
                 &C::ATK02_DIR_WAIT1, &C::ATK02_DIR_WAIT2, &C::ATK02_DECELERATION, &C::ATK02_FRONT_DEGREE,
                 &C::SE_VOLUME_WALL_HIT, &C::POS_Z_LIMIT, &C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_Suctioned,
                 &C::m_Side, &C::m_SeBody, &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    // The fan's angle is a private field, so it is registered through its getter and setter and
    // not in the field lists.
    RegisterRushCasterTuning(klass).Method("get_ATK02_RANGE_DEGREE", &C::get_ATK02_RANGE_DEGREE).Method("set_ATK02_RANGE_DEGREE", &C::set_ATK02_RANGE_DEGREE);
    klass.Fields<&C::m_RunSe, &C::m_enemyDeaded>();
    // This class declares neither preload nor unload; both names resolve to the base classes.
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
