/*
 * Runs the two attack patterns of a beast: one rushes at the player with a scratch and retreats,
 * the other advances, casts, and sends a projectile to where the player is. Start chooses the
 * pattern by the enemy's kind; each is one long coroutine that steers through the mover and starts
 * side coroutines for the scratch and the head. Update keeps the running sound in step with the
 * animator and polls the stop test, which the patterns also ask after their waits. m_Side links
 * the choice of the head's turn with the coroutines that play it, and m_frostveilBullet lets a
 * stop or a death reach the projectile.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy084.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/enemy/types/cChaseEnemy084.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0841;
using Tovrin1::Chase::cChaseEnemy084;
using Tovrin1::Chase::eItemKind;

namespace {
// Without the resource manager this gives null, and a null template later makes SpawnAt show
// nothing, so the patterns still run without their effects.
Obj<GameObject> Load(const std::string& path) {
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    return Tovrin1::Sys::cResources::Load(path).As<GameObject>();
}
} // namespace

// Loads the templates shared by all beasts of this type, once while s_Loaded is up. The scratch
// effects come from this type's own EFFPATH, the others from a common folder.
void mbChaseEnemy084::preload() {
    if (s_Loaded)
        return;
    mbChaseEnemyLinkedOf::preload();
    const std::string common = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    s_InEffect00Org = Load(common + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
    s_OutEffect00Org = Load(common + "Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab");
    s_Aria_00Org = Load(common + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    s_ScratchAttack_00Org = Load(EFFPATH + "Eff_ne021_001_ScratchAttack_00.prefab");
    s_ScratchAttack_01Org = Load(EFFPATH + "Eff_ne021_001_ScratchAttack_01.prefab");
}

void mbChaseEnemy084::unload() {
    s_InEffect00Org = s_OutEffect00Org = s_Aria_00Org = s_ScratchAttack_00Org = s_ScratchAttack_01Org = nullptr;
    mbChaseEnemyLinkedOf::unload();
}

// Null without an enemy or without its mover, so callers test the result each time instead of
// keeping it over a wait.
Obj<cChaseMove2D> mbChaseEnemy084::Mover() const {
    return m_Enemy != nullptr ? m_Enemy->get_Move2D() : nullptr;
}

// Starts the effect at this object's place and rotation even when the parent is another transform,
// such as the control object. A null template gives null, which callers that keep the result must
// expect.
Obj<GameObject> mbChaseEnemy084::SpawnAt(const Obj<GameObject>& org, const Obj<Transform>& parent) {
    if (org == nullptr)
        return nullptr;
    const Obj<GameObject> o = TavroEngine::Object::Instantiate(org, transform()->position(), transform()->rotation());
    if (o != nullptr && parent != nullptr)
        o->transform()->set_parent(parent);
    return o;
}

// Both patterns use the enemy and the map without testing them at their start; this check is what
// they rely on. Another kind starts no attack, but still gets its sounds and its lock-on mark.
void mbChaseEnemy084::Start() {
    if (m_MakeMap != nullptr && m_Enemy != nullptr) {
        if (m_Enemy->m_Kind == eItemKind::ENEMY_084_02)
            StartCoroutine(ActionAttack2());
        else if (m_Enemy->m_Kind == eItemKind::ENEMY_084_01)
            StartCoroutine(ActionAttack1());
    }
    start(s_SeObjOrg);
    StartCoroutine(StartAction());
}

void mbChaseEnemy084::Update() {
    // The footsteps follow the run state.
    if (checkCurrentAnimation(SINFO_RUN)) {
        // m_RunSe remembers that the loop was started from here, so it is started once per run and
        // stopped once after it, not in each frame.
        if (!m_RunSe) {
            PlayAudio(SE_RUN_LOOP, nullptr);
            m_RunSe = true;
        }
    } else if (m_RunSe) {
        StopAudio(SE_RUN_LOOP);
        m_RunSe = false;
    }
    if (m_MakeMap == nullptr)
        return;
    // The answer of the stop test is dropped on purpose: the call is made for its effects, the
    // start of the death or of the fade, which must come even while a pattern sits in a long wait.
    update(m_Enemy.Get());
    checkStopEnemyUpdate();
}

// More than a question: a true answer has already started the death or the fade-out. It is asked
// from Update and from the patterns, so it can come several times for one death;
// ActionDeadCoroutine returns at once when m_deadedEnemy is set.
bool mbChaseEnemy084::checkStopEnemyUpdate() {
    if (!mbChaseEnemy::checkStopEnemyUpdate(m_Enemy.Get()))
        return false;
    if (m_needActionDead) {
        // The rush pattern changes the animator's speed to ATK01_MOTION_SPD; it goes back to 1 so
        // that the death plays at its normal pace.
        if (m_Anim != nullptr)
            m_Anim->set_speed(1.0f);
        StartCoroutine(ActionDeadCoroutine());
        return true;
    }
    if (cChaseEnemy084* e = Enemy(); e != nullptr)
        e->SetFadeIn(false);
    return true;
}

// The projectile is ended through its own StopEffect, while the cast effect is destroyed outright.
// Both references are cleared, so a second call does nothing.
void mbChaseEnemy084::stopAllEffect() {
    if (m_frostveilBullet != nullptr) {
        m_frostveilBullet->StopEffect();
        m_frostveilBullet = nullptr;
    }
    destroyMagicCastEffect();
}

// The damage motion is shown only from the run state. In other states the beast just cries, so a
// hit does not cut an attack motion short.
void mbChaseEnemy084::Damage() {
    if (!checkCurrentAnimation(SINFO_RUN))
        PlayAudio(SE_CRY, nullptr);
    else
        SetAnimationParameter(STATE_DAMAGE, true);
}

void mbChaseEnemy084::FadeOutEffect() {
    SpawnAt(s_OutEffect00Org, transform());
}

// Called by waitCoroutine during the first wait of the rush pattern. The speed is handed over as
// the z direction, so its sign decides which way the beast runs.
bool mbChaseEnemy084::setAtk1MoveSpd1() {
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
        m->SetDirection(0, ATK01_MOVE_SPD1);
    return true;
}

// Aims at the beast's own m_X, so it moves in depth only. The pattern must set m_atk2MoveTargetZ
// before it starts a wait with this function.
bool mbChaseEnemy084::setAtk2MoveSpd2() {
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
        m->SetTargetEnemy(m_X, m_atk2MoveTargetZ, 0.1f, ATK02_MOVE_SPD2);
    return true;
}

// Chooses the head's side from the angle to the player: 0 degrees is to the right, 180 to the
// left. With a front cone of 10, offsets of w = 1 and d = 1 give 45, below 80, so m_Side becomes
// 1; w = 0.1 and d = 1 give about 84, inside the cone, so it stays 0 and no turn starts.
void mbChaseEnemy084::setNeckDirection() {
    const float w = cMakeMap::GetLaneSize() * (m_MakeMap->GetPlayerX() - m_X);
    const float d = (m_MakeMap->GetPlayerZ() - m_Z) * 0.3f;
    m_Side = 0;
    if (d >= 0) {
        // 90 degrees is straight ahead; inside the front cone the head stays.
        const float a = std::atan2(d, w) * 57.29578f;
        if (a > 90.0f + ATK02_FRONT_DEGREE)
            m_Side = -1;
        else if (a < 90.0f - ATK02_FRONT_DEGREE)
            m_Side = 1;
        else
            return;
    } else {
        // With the player behind, the angle no longer matters and the head turns fully to one
        // side; a player exactly in line counts as left.
        m_Side = w > 0 ? 1.0f : -1.0f;
    }
    StartCoroutine(ActionAttack2A());
}

// The cast sound is tied to the effect: without a template neither comes. The reference is kept so
// that stopAllEffect can remove the effect early.
void mbChaseEnemy084::createMagicCastEffect() {
    m_magicCastEffect = SpawnAt(s_Aria_00Org, transform());
    if (m_magicCastEffect == nullptr)
        return;
    PlayAudio(SE_MAGIC_CAST, nullptr);
}

void mbChaseEnemy084::destroyMagicCastEffect() {
    if (m_magicCastEffect != nullptr)
        TavroEngine::Object::Destroy(m_magicCastEffect);
    m_magicCastEffect = nullptr;
}

void mbChaseEnemy084::createFrostveilEffect() {
    if (m_MakeMap == nullptr)
        return;
    // The projectile enters at the player's place of this moment, not at the beast. Its angle,
    // scale, speed and fall time are filled in before EntryDirect puts it on the map.
    m_frostveilBullet = MakeRef<cChaseBulletE0841>(m_MakeMap->gameObject());
    m_frostveilBullet->m_Angle = m_firstDeg;
    m_frostveilBullet->m_ParentObj = gameObject();
    m_frostveilBullet->BULLET_SPEED = ATK02_BULLET_SPD;
    m_frostveilBullet->BULLET_SCALE = ATK02_BULLET_SCALE;
    m_frostveilBullet->FALL_TIME = ATK02_BULLET_WAIT;
    const Obj<GameObject> obj = m_frostveilBullet->EntryDirect(m_MakeMap->transform(), m_MakeMap->GetPlayerX(),
                                                              ATK02_BULLET_Y, m_MakeMap->GetPlayerZ());
    // A failed entry clears the reference again, so stopAllEffect and the death do not deal with a
    // projectile that was never on the map.
    if (obj == nullptr) {
        m_frostveilBullet = nullptr;
        return;
    }
    PlayAudio(SE_MAKE_ICE, obj);
    m_MakeMap->AddBullets(m_frostveilBullet);
}

float mbChaseEnemy084::get_Collision2DX() const {
    const auto* e = m_Enemy.Get();
    return e != nullptr && e->get_Collision2D() != nullptr && m_ScaleX != 0
               ? e->get_Collision2D()->transform()->position().x / m_ScaleX
               : 0;
}

// The collision lies in a flat plane where the road's depth is the y axis. Dividing by the scale
// gives map units: y = 3 with a scale of 0.3 is a depth of 10. A missing collision or a scale of 0
// gives 0.
float mbChaseEnemy084::get_Collision2DZ() const {
    const auto* e = m_Enemy.Get();
    return e != nullptr && e->get_Collision2D() != nullptr && m_ScaleZ != 0
               ? e->get_Collision2D()->transform()->position().y / m_ScaleZ
               : 0;
}

// The reverse of the two getters: puts the collision back on the beast's own place, depth again
// going into y.
void mbChaseEnemy084::ResetCollision2D() {
    if (m_Enemy != nullptr && m_Enemy->get_Collision2D() != nullptr)
        m_Enemy->get_Collision2D()->transform()->set_position(Vector3(m_X * m_ScaleX, m_Z * m_ScaleZ, 0));
}

// A macro because co_return must stand in the coroutine it ends; a helper function could only end
// itself. It expands to a bare if, so use it as a statement of its own and put no else after it.
#define TAVRO_STOP_TEST()                                                                                              \
    if (checkStopEnemyUpdate())                                                                                        \
    co_return

IEnumerator mbChaseEnemy084::StartAction() {
    co_yield nullptr;
    PlayAudio(SE_APPEAR, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_RUN_LOOP, nullptr);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

IEnumerator mbChaseEnemy084::ActionAttack1() {
    cChaseEnemy084* e = Enemy();
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    TAVRO_STOP_TEST();
    e->SetFadeIn(true);
    co_yield nullptr;
    const float sx = cMakeMap::GetLaneSize();
    constexpr float sz = 0.3f;
    SpawnAt(s_InEffect00Org, transform());
    co_yield StartCoroutine(
        waitCoroutine(ATK01_WAIT1, m_Enemy, false, dCoroutineUpdateFunction(this, &mbChaseEnemy084::setAtk1MoveSpd1)));
    TAVRO_STOP_TEST();
    SetAnimationParameter(STATE_ATTACK1, true);
    if (m_Anim != nullptr)
        m_Anim->set_speed(ATK01_MOTION_SPD);
    float time1 = ATK01_WAIT2;
    // ATK01_ATTACK_Z is given in scaled units and divided by 0.3 to compare with m_Z: a reach of 3
    // starts the rush once the beast is less than 10 map units beyond the player.
    const float attackZ = ATK01_ATTACK_Z / sz;
    // The sign is dropped so that the loop below moves towards lower z whichever way
    // ATK01_MOVE_SPD1 pointed in the first wait.
    const float speed1 = std::abs(ATK01_MOVE_SPD1);
    // Falls back towards the player until within reach, or for ATK01_WAIT2 at most.
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetDirection(0, -speed1);
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
        if (m_Z < m_MakeMap->GetPlayerZ() + attackZ)
            break;
    }
    // The rush along the line to the player, the head turning to it.
    e->m_WallAttackLimit = 0;
    // Runs beside the rush, so the scratch times count from this moment. It is not awaited, and
    // the movement does not depend on it.
    StartCoroutine(ActionAttack1A());
    const float dx = sx * (m_MakeMap->GetPlayerX() - m_X);
    const float dz = sz * (m_MakeMap->GetPlayerZ() - m_Z);
    // A player straight down the road gives 0, no turn: dx = 0 and dz = -1 make 90 - 90. With dx =
    // 1 and dz = -1 it is 45 - 90, a turn of -45 degrees. The angle is fixed here, so the beast
    // does not follow a player who dodges.
    const float yDeg = std::atan2(-dz, dx) * 57.29578f - 90.0f;
    const Obj<GameObject> ctrlObj = e->GetControlObject();
    const Vector3 diff = Vector3(dx, 0, dz).normalized();
    float lap = 0;
    // The time for the distance at this speed, stretched by ATK01_TIME_SCALE1: a length of 6, a
    // scale of 1.5 and a speed of 3 allow 3 seconds. A speed of 0 skips the rush instead of
    // dividing by it.
    time1 = ATK01_MOVE_SPD2 != 0 ? ATK01_POS_LEN * ATK01_TIME_SCALE1 / ATK01_MOVE_SPD2 : 0;
    float x2 = m_X + diff.x * ATK01_POS_LEN / sx;
    // The goal lies a fixed ATK01_POS_LEN along the line, however near the player is, so the rush
    // can carry on past them. The division by the scale turns the length into map units.
    const float z2 = m_Z + diff.z * ATK01_POS_LEN / sz;
    e->set_FreezeCancel(true);
    e->set_SuctionCancel(true);
    e->SetCollision2D(false);
    while (time1 > 0 && m_X >= -ATK01_WALL_LIMIT && m_X <= ATK01_WALL_LIMIT) {
        const Obj<cChaseMove2D> m = Mover();
        // A mover without a target ends the rush early. On the first pass no target has been given
        // yet, so the flag counts only after 0.1 seconds; without that delay the rush could end
        // before it began.
        if (lap > 0.1f && m != nullptr && !m->m_UseTarget)
            break;
        lap += TavroEngine::Time::deltaTime();
        // The turn grows with time up to the full angle: with an ATK01_ROT_SCALE of 2 it is half
        // done after 0.25 seconds and complete after 0.5.
        const float rate = std::clamp(lap * ATK01_ROT_SCALE, 0.0f, 1.0f);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        time1 -= TavroEngine::Time::deltaTime();
        if (m != nullptr)
            m->SetTargetEnemy(x2, z2, ATK01_MOVE_SPD2, ATK01_MOVE_SPD2);
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
        if (m_Suctioned)
            break;
    }
    // The retreat to ATK01_POS_ZE, the head turning back.
    time1 = ATK01_MOVE_SPD2 != 0 ? ATK01_TIME_SCALE2 * std::abs(m_Z - ATK01_POS_ZE) / ATK01_MOVE_SPD2 : 0;
    // The retreat keeps the x where the rush ended, so the beast goes straight along the road.
    x2 = m_X;
    // Here lap counts down from 1 and unwinds the turn. With an ATK01_ROT_SCALE of 2 the head
    // holds its full turn for the first 0.5 seconds and is straight after 1.
    lap = 1.0f;
    while (time1 > 0 && e->CurrentHP() > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        lap -= TavroEngine::Time::deltaTime();
        const float rate = std::clamp(lap * ATK01_ROT_SCALE, 0.0f, 1.0f);
        if (ctrlObj != nullptr)
            ctrlObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, yDeg * rate, 0));
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(x2, ATK01_POS_ZE, ATK01_MOVE_SPD2, ATK01_MOVE_SPD2);
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
    }
    e->SetEai(cChaseEnemy084::EAI_KILL);
}

IEnumerator mbChaseEnemy084::ActionAttack1A() {
    SetAnimationParameter(STATE_ATTACK1, false);
    // Waits at least 0.01 seconds, even for a time of 0 or less. The second wait covers only the
    // difference, so ATK01_EF_TIME counts from the start of the rush: 0.2 and 0.5 give waits of
    // 0.2 and 0.3.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK01_EF1_TIME, 0.01f));
    const cChaseEnemy084* e = Enemy();
    // The scratches ride on the head: without a control object there is nothing to scratch with.
    if (e == nullptr || e->GetControlObject() == nullptr)
        co_return;
    const Obj<Transform> control = e->GetControlObject()->transform();
    SpawnAt(s_ScratchAttack_01Org, control);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK01_EF_TIME - ATK01_EF1_TIME, 0.01f));
    // Only this second scratch carries attack information; the first is for show. It is kept in
    // m_scratchHit so that it can be removed when its time is over.
    m_scratchHit = SpawnAt(s_ScratchAttack_00Org, control);
    if (m_scratchHit != nullptr) {
        const Obj<cChaseAttackInfo> cai = m_scratchHit->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = eStageParamKind::ENEMY_084_ATTACK1;
        cai->m_SpeedDeceleration = ATK01_DECELERATION;
    }
    // The hitting scratch lives its time, or a single frame once the beast has been sucked in.
    for (float time1 = ATK01_EF_LIFE; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
        if (m_Suctioned)
            break;
    }
    if (m_scratchHit != nullptr)
        TavroEngine::Object::Destroy(m_scratchHit);
    m_scratchHit = nullptr;
}

IEnumerator mbChaseEnemy084::ActionAttack2() {
    cChaseEnemy084* e = Enemy();
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN2;
    e->SetCollision2D(true);
    TAVRO_STOP_TEST();
    e->SetFadeIn(true);
    co_yield nullptr;
    SpawnAt(s_InEffect00Org, transform());
    co_yield StartCoroutine(waitCoroutine(ATK02_WAIT1, m_Enemy, false, {}));
    TAVRO_STOP_TEST();
    const dCoroutineUpdateFunction advance(this, &mbChaseEnemy084::setAtk2MoveSpd2);
    // The goal is as far as the beast gets at this speed during the wait: from a depth of 4, 2
    // seconds at a speed of 3 lead to 10. It stays in force through the cast that follows, until
    // the next leg sets a new one.
    m_atk2MoveTargetZ = m_Z + ATK02_WAIT2 * ATK02_MOVE_SPD2;
    co_yield StartCoroutine(waitCoroutine(ATK02_WAIT2, m_Enemy, false, advance));
    TAVRO_STOP_TEST();
    createMagicCastEffect();
    // Kept so that the limit can be put back once the projectile is out; it is 0 only for the
    // length of the cast.
    const float wallAttackLimit = e->m_WallAttackLimit;
    e->m_WallAttackLimit = 0;
    setNeckDirection();
    co_yield StartCoroutine(waitCoroutine(ATK02_WAIT2A, m_Enemy, false, advance));
    TAVRO_STOP_TEST();
    createFrostveilEffect();
    // Side 0 means that the head never turned, so there is nothing to bring back.
    if (m_Side != 0)
        StartCoroutine(ActionAttack2B());
    e->m_WallAttackLimit = wallAttackLimit;
    m_atk2MoveTargetZ = m_Z + ATK02_MOVE_SPD2 * ATK02_WAIT3;
    // The last second of ATK02_WAIT3 belongs to the fade: 4 seconds make 3 of running and 1 of
    // fading. The goal was set for the full time, so the beast is still on its way when the fade
    // begins.
    co_yield StartCoroutine(waitCoroutine(ATK02_WAIT3 - 1.0f, m_Enemy, false, advance));
    TAVRO_STOP_TEST();
    e->SetFadeIn(false);
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
        m->m_UseTarget = false;
        m->SetDirection(0, 0);
    }
    e->m_WallAttackLimit = 0;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    TAVRO_STOP_TEST();
    e->SetEai(cChaseEnemy084::EAI_KILL);
}

// Turns the head gradually to m_Side: with an ATK02_DIR_WAIT1 of 0.5, 0.1 seconds give a fifth of
// the turn. The clamp makes the last frame end exactly on the side, and a time of 0 skips the loop
// and so its division.
IEnumerator mbChaseEnemy084::ActionAttack2A() {
    for (float time1 = ATK02_DIR_WAIT1; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        SetAnimationParameter(STATE_DIRECTION,
                              m_Side * std::clamp((ATK02_DIR_WAIT1 - time1) / ATK02_DIR_WAIT1, 0.0f, 1.0f));
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy084::ActionAttack2B() {
    // (time1 - ATK02_DIR_WAIT2) is never above 0: the head is straight from the first frame, held so.
    for (float time1 = ATK02_DIR_WAIT2; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        SetAnimationParameter(STATE_DIRECTION,
                              m_Side * std::clamp((time1 - ATK02_DIR_WAIT2) / ATK02_DIR_WAIT2, 0.0f, 1.0f));
        co_yield nullptr;
    }
}

IEnumerator mbChaseEnemy084::ActionDeadCoroutine() {
    if (m_deadedEnemy)
        co_return;
    // The projectile can outlast the beast, so its link to this object is cut before the death is
    // played and the beast is removed.
    if (m_frostveilBullet != nullptr)
        m_frostveilBullet->m_ParentObj = nullptr;
    co_yield StartCoroutine(actionDeadCoroutine(m_Enemy));
    if (cChaseEnemy084* e = Enemy(); e != nullptr)
        e->SetEai(cChaseEnemy084::EAI_KILL);
}

IEnumerator mbChaseEnemy084::CheckFreeze() {
    return checkFreezeCoroutine(m_Enemy);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy084, "", "Tovrin1.dll") {
    using C = mbChaseEnemy084;
    klass
        .Fields<&C::BODY_ROOT, &C::HORMING_RATE, &C::SIGNAL_POSY, &C::SE_APPEAR, &C::SE_RUN_LOOP, &C::SE_MAGIC_CAST,
                &C::SE_MAKE_ICE, &C::SE_FALL_ICE, &C::SE_CRASH_ICE, &C::SE_DAMAGE, &C::SE_CRY, &C::SE_SWORD_HIT,
                &C::SINFO_RUN, &C::STATE_DEATH, &C::STATE_ATTACK1, &C::STATE_DIRECTION, &C::LOCKON_POS_Z,
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK01_ROT_SCALE, &C::ATK01_WAIT2, &C::ATK01_EF1_TIME,
                &C::ATK01_EF_TIME, &C::ATK01_EF_LIFE, &C::ATK01_MOTION_SPD, &C::ATK01_POS_ZE, &C::ATK01_DECELERATION,
                &C::ATK01_WALL_LIMIT, &C::ATK01_TIME_SCALE1, &C::ATK01_TIME_SCALE2, &C::ATK02_POS_Z0, &C::ATK02_WAIT1,
                &C::ATK02_WAIT2A, &C::ATK02_DIR_WAIT1, &C::ATK02_DIR_WAIT2, &C::ATK02_DECELERATION,
                &C::ATK02_FRONT_DEGREE, &C::ATK02_BULLET_Y, &C::SE_VOLUME_WALL_HIT, &C::POS_Z_LIMIT, &C::m_Side,
                &C::m_ControlTrans, &C::m_HipTrans, &C::m_RunSe, &C::m_magicCastEffect, &C::m_atk2MoveTargetZ>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
