/*
 * Runs the attack patterns of enemy 028 as coroutines, with Start pairing each item kind with its
 * pattern: a ride that fades out, a scratching lunge, and a cast that fires bullets. The patterns
 * share one frame: collision on, fade in, appearance effect, a wait, the action itself, then
 * EAI_KILL or the death run. Side coroutines started without being awaited handle effects and
 * animator blending in parallel. They communicate through m_Suctioned, which CheckFreeze sets, and
 * m_Side, which the cast sets before its helpers start. Update calls TrackPlane every frame, while
 * the patterns steer through the mover.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy028.h"

#include "engine/script/api/Mathf.h"
#include "game/chase/bullet/cChaseBulletBeasts.h"
#include "game/chase/enemy/types/cChaseEnemy028.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Time;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy028;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy028::preload() {
    if (m_Loaded)
        return;
    mbChaseEnemySoundOf::preload();
    LoadCasterEffects(m_InEffect00Org, m_OutEffect00Org, m_Aria_00Org);
    m_ScratchAttack_00Org = LoadEnemyPrefab(EFFPATH + "Eff_ne011_001_ScratchAttack_00.prefab");
    m_ScratchAttack_01Org = LoadEnemyPrefab(EFFPATH + "Eff_ne011_001_ScratchAttack_01.prefab");
}

void mbChaseEnemy028::unload() {
    mbChaseEnemySoundOf::unload();
    m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = m_ScratchAttack_00Org = m_ScratchAttack_01Org = nullptr;
}

float mbChaseEnemy028::CastSide(float dx, float dz, float frontDegree) {
    // Behind the enemy atan2 is negative, so the angle tests would pick the positive side for both
    // directions: (-1, -1) gives -135. The sign of dx therefore decides here, and a dx of 0 counts
    // as negative.
    if (dz < 0)
        return dx > 0 ? 1.0f : -1.0f;
    // 90 degrees is straight ahead. With frontDegree 30, an offset of (1, 1) gives 45, below 60,
    // hence 1; (-1, 1) gives 135, above 120, hence -1; (1, 4) gives about 76 and counts as front,
    // 0.
    const float yDeg = std::atan2(dz, dx) * 57.29578f;
    if (yDeg > 90.0f + frontDegree)
        return -1.0f;
    if (yDeg < 90.0f - frontDegree)
        return 1.0f;
    return 0;
}

void mbChaseEnemy028::Start() {
    StartKindAction({{eItemKind::ENEMY_028_01, &mbChaseEnemy028::ActionAttack1},
                     {eItemKind::ENEMY_028_02, &mbChaseEnemy028::ActionAttack2},
                     {eItemKind::ENEMY_028_03, &mbChaseEnemy028::ActionAttack3}});
}

void mbChaseEnemy028::FadeOutEffect() {
    Spawn(m_OutEffect00Org);
}

IEnumerator mbChaseEnemy028::CheckFreeze() {
    while (Frozen()) {
        // The flag stays set once the freeze is over, so the lunge and the scratch can still see
        // that a suction took place.
        if (m_Enemy != nullptr && m_Enemy->get_SuctionCount() > 0)
            m_Suctioned = true;
        co_yield nullptr;
    }
    // Yields once even when nothing is frozen. The callers' loops rely on this for their frame
    // step; without it they would run their timers down within a single frame.
    co_yield nullptr;
}

// Steers towards one fixed point for t seconds. It also returns early at 0 HP without starting the
// death run, so the caller has to test HP afterwards. The logic object must not be null.
IEnumerator mbChaseEnemy028::Drift(float t, float x, float z, float spd) {
    cChaseEnemy028* e = Enemy();
    while (t > 0 && HP() != 0) {
        t -= Time::deltaTime();
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x, z, 0.1f, spd);
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy028::ActionAttack1() {
    cChaseEnemy028* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    Spawn(m_InEffect00Org);
    co_yield StartCoroutine(Wait(ATK01_WAIT1));
    // Unlike the HP tests, this exit starts neither the death run nor EAI_KILL.
    if (m_Died)
        co_return;
    float time1 = ATK01_WAIT2;
    // The depth reached after the whole ride at this speed: 3 s at speed 2 puts the target 6 units
    // ahead. x1 keeps the enemy in its present lane.
    const float z2 = m_Z + ATK01_WAIT2 * ATK01_MOVE_SPD2;
    const float x1 = m_X;
    bool faded = false;
    while (time1 > 0 && HP() != 0) {
        time1 -= Time::deltaTime();
        // The fade begins when ATK01_WAIT3 s are left, and only once. If ATK01_WAIT3 exceeds
        // ATK01_WAIT2, it begins on the first frame.
        if (time1 < ATK01_WAIT3 && !faded) {
            e->SetFadeIn(false);
            FadeOutEffect();
            faded = true;
        }
        if (e->get_Move2D() != nullptr)
            e->get_Move2D()->SetTargetEnemy(x1, z2, 0.1f, ATK01_MOVE_SPD2);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    e->SetEai(cChaseEnemy028::EAI_KILL);
}

IEnumerator mbChaseEnemy028::ActionAttack2() {
    cChaseEnemy028* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    const Obj<cChaseMove2D> mover = e->get_Move2D();
    // The lunge's own depth scale (not the plane's 0.4).
    const float sx = cMakeMap::GetLaneSize();
    const float sz = 0.3f;
    Spawn(m_InEffect00Org);
    if (mover != nullptr)
        mover->SetDirection(0, ATK02_MOVE_SPD1);
    co_yield StartCoroutine(Wait(ATK02_WAIT1));
    if (m_Died)
        co_return;
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK1, true);
    float time1 = ATK02_WAIT2;
    // Turns the trigger distance into plane units: 1.5 would become 1.5 / 0.3 = 5.
    const float attackZ = ATK02_ATTACK_Z / sz;
    // The negated absolute value makes the enemy fall back whatever the sign of the setting.
    if (mover != nullptr)
        mover->SetDirection(0, -std::fabs(ATK02_MOVE_SPD1));
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
        // Tested after the frame step, so it sees the new position. If the time runs out first,
        // the lunge starts all the same.
        if (m_Z < m_MakeMap->GetPlayerZ() + attackZ)
            break;
    }
    // The lunge: the scratch that hurts comes with it; freezes and suction no longer hold the enemy.
    e->m_WallAttackLimit = 0;
    // Runs beside the lunge on its own clock, so the scratch's timing does not depend on how long
    // the lunge lasts.
    StartCoroutine(ActionAttack2A());
    const float dx = sx * (m_MakeMap->GetPlayerX() - m_X);
    const float dz = sz * (m_MakeMap->GetPlayerZ() - m_Z);
    // The yaw is 0 for a player straight behind: dx 0 and dz -3 give 90 - 90. With dx 1 and dz -1
    // it is 45 - 90 = -45.
    const float yDeg = std::atan2(-dz, dx) * 57.29578f - 90.0f;
    const Obj<GameObject> ctrlObj = e->GetControlObject();
    const TavroEngine::Vector3 diff = TavroEngine::Vector3(dx, 0, dz).normalized();
    float lap = 0;
    time1 = ATK02_POS_LEN * ATK02_TIME_SCALE1 / ATK02_MOVE_SPD2;
    // The direction was normalised in scaled space, so each part is divided by its own scale to
    // return to plane units. A length of 3 straight back moves the target by 3 / 0.3 = 10 in
    // depth.
    const float x2 = m_X + ATK02_POS_LEN * diff.x / sx;
    const float z2 = m_Z + ATK02_POS_LEN * diff.z / sz;
    e->set_FreezeCancel(true);
    e->set_SuctionCancel(true);
    e->SetCollision2D(false);
    while (time1 > 0 && m_X >= -ATK02_WALL_LIMIT && m_X <= ATK02_WALL_LIMIT) {
        // A target no longer in use ends the lunge early. The first 0.1 s are exempt because the
        // target is set only further down, and the flag may still be off from the SetDirection
        // before.
        if (lap > 0.1f && mover != nullptr && !mover->m_UseTarget)
            break;
        lap += Time::deltaTime();
        // Turns the body in gradually: with a scale of 4 the full yaw is reached after 0.25 s.
        const float rate = TavroEngine::Mathf::Clamp01(lap * ATK02_ROT_SCALE);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        time1 -= Time::deltaTime();
        if (mover != nullptr)
            mover->SetTargetEnemy(x2, z2, ATK02_MOVE_SPD2, ATK02_MOVE_SPD2);
        if (HP() == 0) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
        if (m_Suctioned)
            break;
    }
    // The run-out's time follows from the depth left to ATK02_POS_ZE, so an early end of the lunge
    // gives a longer run-out. ATK02_MOVE_SPD2 must not be 0.
    time1 = std::fabs(m_Z - ATK02_POS_ZE) * ATK02_TIME_SCALE2 / ATK02_MOVE_SPD2;
    const float x3 = m_X;
    // Counting lap down from 1 plays the turn backwards: with a scale of 4 the yaw stays full for
    // 0.75 s and returns to 0 over the last 0.25 s. A run-out shorter than 1 s ends before the
    // body is straight.
    lap = 1.0f;
    while (time1 > 0 && HP() != 0) {
        time1 -= Time::deltaTime();
        lap -= Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01(lap * ATK02_ROT_SCALE);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        if (mover != nullptr)
            mover->SetTargetEnemy(x3, ATK02_POS_ZE, ATK02_MOVE_SPD2, ATK02_MOVE_SPD2);
        co_yield StartCoroutine(CheckFreeze());
    }
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    e->SetEai(cChaseEnemy028::EAI_KILL);
}

IEnumerator mbChaseEnemy028::ActionAttack2A() {
    cChaseEnemy028* e = Enemy();
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK1, false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK02_EF1_TIME, 0.01f));
    const Obj<GameObject> ctrl = e != nullptr ? e->GetControlObject() : nullptr;
    if (ctrl == nullptr)
        co_return;
    // At the behaviour's place, under the control object.
    SpawnEnemyEffect(m_ScratchAttack_01Org, gameObject(), ctrl);
    // Both effect times count from the start of the scratch, so only the difference is waited
    // here: 0.3 and 0.5 leave 0.2 s. The floor of 0.01 covers settings in the reverse order.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK02_EF_TIME - ATK02_EF1_TIME, 0.01f));
    if (m_ScratchAttack_00Org == nullptr || ctrl == nullptr)
        co_return;
    const Obj<GameObject> obj = SpawnEnemyEffect(m_ScratchAttack_00Org, gameObject(), ctrl);
    // Only this second effect carries attack info; the one spawned before it has none attached
    // here.
    const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::ENEMY_028_ATTACK2;
    cai->m_SpeedDeceleration = ATK02_DECELERATION;
    float time1 = ATK02_EF_LIFE;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        co_yield nullptr;
        // A suction ends the scratch on its next frame.
        if (m_Suctioned)
            break;
    }
    TavroEngine::Object::Destroy(obj);
}

IEnumerator mbChaseEnemy028::ActionAttack3() {
    cChaseEnemy028* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    e->SetFadeIn(true);
    co_yield nullptr;
    Spawn(m_InEffect00Org);
    co_yield StartCoroutine(Wait(ATK03_WAIT1));
    if (m_Died)
        co_return;
    float z2 = m_Z + ATK03_WAIT2 * ATK03_MOVE_SPD2;
    float x1 = m_X;
    co_yield StartCoroutine(Drift(ATK03_WAIT2, x1, z2, ATK03_MOVE_SPD2));
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    Spawn(m_Aria_00Org);
    PlayAudio(SE_MAGIC_CAST, nullptr);
    // Kept so that the limit can be put back after the shot; it is 0 only while the enemy casts.
    const float wallAttackLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    const float dx = cMakeMap::GetLaneSize() * (m_MakeMap->GetPlayerX() - m_X);
    const float dz = 0.3f * (m_MakeMap->GetPlayerZ() - m_Z);
    // The side is fixed as the cast begins. A player who moves during it does not change the pose,
    // and a player in front (0) starts neither blending helper.
    m_Side = CastSide(dx, dz, ATK03_FRONT_DEGREE);
    if (m_Side != 0)
        StartCoroutine(ActionAttack3A());
    // Keeps the first drift's target, so the enemy goes on towards the same point while casting.
    // After the shot a new target is taken from where it then stands.
    co_yield StartCoroutine(Drift(ATK03_WAIT2A, x1, z2, ATK03_MOVE_SPD2));
    if (HP() == 0) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    Fire();
    if (m_Side != 0)
        StartCoroutine(ActionAttack3B());
    e->m_WallAttackLimit = wallAttackLimit;
    z2 = m_Z + ATK03_WAIT3 * ATK03_MOVE_SPD2;
    x1 = m_X;
    co_yield StartCoroutine(Drift(ATK03_WAIT3, x1, z2, ATK03_MOVE_SPD2));
    if (HP() == 0)
        co_yield StartCoroutine(ActionDead());
    e->SetEai(cChaseEnemy028::EAI_KILL);
}

// Launches two bullets from the same point and hands each to the map only if its entry succeeded.
// The logic object and m_MakeMap must exist; ActionAttack3 checks both before getting here.
void mbChaseEnemy028::Fire() {
    using namespace Tovrin1::Chase;
    cChaseEnemy028* e = Enemy();
    // The fireball leaves from the head's signal point, in the enemy's own space; a prefab without a head fires
    // from the body's middle.
    float y = 0.5f;
    float z = m_Z;
    if (e->m_Signal != nullptr && e->GetObject() != nullptr) {
        const TavroEngine::Vector3 pos =
            e->GetObject()->transform()->InverseTransformPoint(e->m_Signal->transform()->position());
        y = pos.y;
        // The local depth is brought to plane units, so 0.6 in front of the body becomes 2. The
        // point's sideways offset is not used; the bullets start at m_X.
        z = m_Z + pos.z / 0.3f;
    }
    const Ref<cChaseBulletE0281> enemy1 = MakeRef<cChaseBulletE0281>(m_MakeMap->gameObject());
    enemy1->HORMING_RATE = HORMING_RATE;
    enemy1->SPEED_DECELERATION = ATK03_DECELERATION;
    enemy1->m_ParentObj = gameObject();
    if (const Obj<GameObject> objX =
            enemy1->EntryDirect(m_MakeMap->transform(), m_X, y, z, ATK03_BULLET_SPD, ATK03_BULLET_SCALE);
        objX != nullptr) {
        PlayAudio(SE_FIRE, objX);
        m_MakeMap->AddBullets(enemy1);
    }
    const Ref<cChaseBulletE0282> enemy2 = MakeRef<cChaseBulletE0282>(m_MakeMap->gameObject());
    if (enemy2->EntryDirect(m_MakeMap->transform(), m_X, y, z) != nullptr)
        m_MakeMap->AddBullets(enemy2);
}

IEnumerator mbChaseEnemy028::ActionAttack3A() {
    float time1 = ATK03_DIR_WAIT1;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        // Ramps the blend from 0 to m_Side: halfway through the time it is 0.5 * m_Side. The clamp
        // absorbs the last frame, where time1 drops below 0. With a time of 0 the loop never runs,
        // so there is no division by 0.
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_DIRECTION,
                             m_Side * TavroEngine::Mathf::Clamp01((ATK03_DIR_WAIT1 - time1) / ATK03_DIR_WAIT1));
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy028::ActionAttack3B() {
    // Writes 0 on each frame of this period instead of ramping back.
    float time1 = ATK03_DIR_WAIT2;
    while (time1 > 0) {
        time1 -= Time::deltaTime();
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_DIRECTION, 0);
        co_yield nullptr;
    }
}

void mbChaseEnemy028::Update() {
    FollowRunLoop(*this, SINFO_RUN, SE_RUN_LOOP, m_RunSe);
    TrackPlane();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy028, "", "Tovrin1.dll") {
    using C = mbChaseEnemy028;
    klass.Fields<&C::BODY_ROOT, &C::HORMING_RATE, &C::SIGNAL_POSY, &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST,
                 &C::SE_FIRE, &C::SE_FIRE_HIT, &C::SE_CRY, &C::SE_SWORD_HIT, &C::SINFO_RUN, &C::STATE_DEATH,
                 &C::STATE_DAMAGE, &C::STATE_ATTACK1, &C::STATE_DIRECTION, &C::LOCKON_POS_Z, &C::WALL_ATTACK_RADIUS,
                 &C::WALL_ATTACK_LIMIT, &C::ATK01_WAIT1, &C::ATK01_WAIT2, &C::ATK01_WAIT3, &C::ATK01_MOVE_SPD2,
                 &C::DEAD_MOVE_SPD, &C::ATK02_WAIT1, &C::ATK02_MOVE_SPD1, &C::ATK02_ATTACK_Z, &C::ATK02_MOVE_SPD2,
                 &C::ATK02_POS_LEN, &C::ATK02_ROT_SCALE, &C::ATK02_WAIT2, &C::ATK02_EF1_TIME, &C::ATK02_EF_TIME,
                 &C::ATK02_EF_LIFE, &C::ATK02_POS_ZE, &C::ATK02_DECELERATION, &C::ATK02_WALL_LIMIT,
                 &C::ATK02_TIME_SCALE1, &C::ATK02_TIME_SCALE2, &C::ATK03_WAIT1, &C::ATK03_WAIT2, &C::ATK03_WAIT2A,
                 &C::ATK03_DIR_WAIT1, &C::ATK03_DIR_WAIT2, &C::ATK03_MOVE_SPD2, &C::ATK03_BULLET_SPD,
                 &C::ATK03_BULLET_SCALE, &C::ATK03_WAIT3, &C::ATK03_DECELERATION, &C::ATK03_FRONT_DEGREE,
                 &C::POS_Z_LIMIT, &C::m_MakeMap, TAVRO_SHAPE_PLANE_FIELDS(C), &C::m_Suctioned, &C::m_Side, &C::m_SeBody,
                 &C::m_Anim>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Fields<&C::m_RunSe>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
