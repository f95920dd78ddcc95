/*
 * Runs the rushing enemy's attack as a chain of stages and supplies the effects that go with it.
 * Start launches ActionAttack1 for kind ENEMY_056_01, which appears, waits, rushes and, if
 * allowed, rises and fades out before the kill state is set. The stages are coroutines defined
 * outside this file and run one after another, with a stop test after each. The effect methods
 * hang the flap and dash effects on the enemy and give the launch flash to the map.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy056.h"

#include "game/chase/bullet/cChaseBulletFirstFamily.h"
#include "game/chase/enemy/types/cChaseEnemy056.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRusherImpl.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0561;
using Tovrin1::Chase::cChaseEnemy056;
using Tovrin1::Chase::eItemKind;

// The three effect prefabs are static and shared, so they are loaded once and the guard covers
// them together with the sound prefab.
void mbChaseEnemy056::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_Flap_00Org =
        LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_001/Eff_ne014_001_dust_00.prefab");
    m_Dash_00Org =
        LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_001/Eff_ne014_001_Rush_00.prefab");
}

void mbChaseEnemy056::unload() {
    m_InEffect00Org = m_Flap_00Org = m_Dash_00Org = nullptr;
    mbChaseEnemySoundOf::unload();
}

// Other kinds, or an enemy without a map, pass through both common halves of the start but never
// begin the attack.
void mbChaseEnemy056::Start() {
    CommonStartScales();
    if (m_MakeMap != nullptr && m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_056_01)
        StartCoroutine(ActionAttack1());
    CommonStartTail();
}

// Kind ENEMY_056_01 turns at 15; other kinds, and a behaviour whose enemy is not set, get 1.
float mbChaseEnemy056::TurnRate() const {
    return m_Enemy != nullptr && m_Enemy->m_Kind == eItemKind::ENEMY_056_01 ? 15.0f : 1.0f;
}

IEnumerator mbChaseEnemy056::ActionAttack1() {
    cChaseEnemy056* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    // Each stage is awaited to its end. The test after it matters because a stage can also end
    // early when the enemy dies or the race closes, and the next stage must not begin then.
    co_yield Run(ActionAppear());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield Run(ActionWait(ATK01_WAIT1, true));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield Run(ActionRush());
    if (checkStopEnemyUpdate())
        co_return;
    // With m_enableFadeOut off the enemy goes from the rush straight to the kill state, and
    // ATK01_WAIT2 is not used.
    if (m_enableFadeOut) {
        co_yield Run(ActionRiseFadeOut(ATK01_WAIT2));
        if (checkStopEnemyUpdate())
            co_return;
    }
    e->SetEai(cChaseEnemy056::EAI_KILL);
}

void mbChaseEnemy056::startFlapEffect() {
    if (m_Flap_00Org == nullptr) {
        Logger::error("FlapEffect is null.");
        return;
    }
    m_flapEffect = TavroEngine::Object::Instantiate(m_Flap_00Org, transform()->position(), transform()->rotation());
    m_flapEffect->transform()->set_parent(transform());
    // The scale follows the parenting, so the effect is half size relative to the enemy.
    m_flapEffect->transform()->set_localScale(Vector3(0.5f, 0.5f, 0.5f));
}

void mbChaseEnemy056::startDashEffect() {
    // Comes before the prefab test, so the launch flash appears even when the dash prefab is
    // missing.
    createDashShootOutEffect();
    if (m_Dash_00Org == nullptr) {
        Logger::error("DashEffect is null.");
        return;
    }
    const cChaseEnemy056* e = Enemy();
    const Obj<Transform> at = e != nullptr ? e->GetControlTransform() : nullptr;
    // The dash starts from the enemy's control transform where there is one, otherwise from this
    // object's own place.
    const Obj<Transform> from = at != nullptr ? at : transform();
    m_dashEffect = TavroEngine::Object::Instantiate(m_Dash_00Org, from->position(), from->rotation());
    const Vector3 euler = m_dashEffect->transform()->localEulerAngles();
    // Turns the effect to face the other way and drops its pitch and roll: a heading of 30 becomes
    // 210. It is done before the parent is set, while the local angles are still world angles;
    // afterwards the same numbers would be relative to the enemy.
    m_dashEffect->transform()->set_localEulerAngles(Vector3(0, euler.y + 180.0f, 0));
    m_dashEffect->transform()->set_parent(transform());
    // The effect object itself carries the attack data, so the rush's attack kind lasts as long as
    // the dash effect does.
    const Obj<cChaseAttackInfo> info = m_dashEffect->AddComponent<cChaseAttackInfo>();
    info->m_Kind = eStageParamKind::ENEMY_056_ATTACK1;
    info->m_SpeedDeceleration = 10.0f;
}

void mbChaseEnemy056::createDashShootOutEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0561> flash = MakeRef<cChaseBulletE0561>(m_MakeMap->gameObject());
    // Entered under the map's transform and not the enemy's, so the flash stays where the rush
    // began instead of travelling along. A flash without an object is not added to the map's
    // bullets.
    if (const Obj<GameObject> o = flash->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z); o != nullptr) {
        o->SetActive(true);
        m_MakeMap->AddBullets(flash);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy056, "", "Tovrin1.dll") {
    using C = mbChaseEnemy056;
    klass.Fields<&C::SE_APPEAR, &C::SE_MOVE, &C::SE_DASH, &C::SE_MAGIC_CAST, &C::SE_THUNDER, &C::SE_SWORD_HIT,
                 &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::STATE_DASH, &C::STATE_DEATH, &C::STATE_DAMAGE,
                 &C::STATE_ESCAPE, &C::ATK01_ATK_MOTION_KINETRA_NAME, &C::ATK01_WAIT1, &C::ATK01_ATK_SPEED,
                 &C::ATK01_WAIT2, &C::ATK01_ATK_MOTION_TIME, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::LOCKON_POS_Z, &C::ATK01_POS_Z0, &C::ATK02_POS_Y, &C::ATK_APPEAR_Y, &C::ATK_APPEAR_FALL_TIME,
                 &C::ATK_DEFAULT_Y, &C::ATK_DISAPPEAR_Y, &C::ATK_DISAPPEAR_RISE_TIME, &C::ATK_DISAPPEAR_FADE_TIME,
                 &C::ATK02_WAIT3, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_Anim, &C::m_SeBody>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    // Running state and the effect references are registered here along with the plane fields,
    // apart from the tuning values above.
    klass.Fields<TAVRO_COMMON_PLANE_FIELDS(C), &C::m_Suctioned, &C::m_DamageMotionEnable, &C::m_deadedEnemy,
                 &C::workingMoveHeight, &C::m_enableFadeOut, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg,
                 &C::m_flapEffect, &C::m_dashEffect, &C::m_magicCastEffect, &C::m_thunderNoticeEffect,
                 &C::m_thunderEffect>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
