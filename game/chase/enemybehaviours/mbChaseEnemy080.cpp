/*
 * Runs the creature's two attack patterns as chains of awaited coroutines. Start picks a chain by
 * the enemy's kind and starts the sounds and the lock-on mark beside it, while Update watches for
 * a stop and turns a death request into the death. The chains steer by giving the mover a
 * direction and a speed, and read m_X, m_Y and m_Z back as the current place. Between steps they
 * ask checkStopEnemyUpdate to see whether to go on at all, and Held to see whether a hold breaks
 * the attack off. The thrust effect is shared state: the dash makes and fades it, and Update
 * removes it on a stop.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy080.h"

#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletTornadoCreature.h"
#include "game/chase/enemy/types/cChaseEnemy080.h"
#include "game/chase/enemybehaviours/mbChaseEnemySecondFamilyImpl.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::cChaseEnemy080;
using Kind = Tovrin1::Chase::eItemKind;

// Loads the templates once for all creatures of this type. Nothing in this body sets s_Loaded; the
// family base can reach it through LoadedFlag().
void mbChaseEnemy080::preload() {
    if (s_Loaded)
        return;
    mbChaseEnemyLinkedOf::preload();
    s_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    s_ThrustEfect00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne020_001/Eff_ne020_001_scorpionTail_00.prefab");
}

// Lets the shared templates go by dropping the references; no object is destroyed here.
void mbChaseEnemy080::unload() {
    mbChaseEnemyLinkedOf::unload();
    s_InEffect00Org = s_ThrustEfect00Org = nullptr;
}

// Needs m_Enemy and m_MakeMap to be set already: without either, no attack chain starts, though
// the sounds still do. A kind other than the two tested gets no attack either.
void mbChaseEnemy080::Start() {
    if (m_MakeMap != nullptr && m_Enemy != nullptr) {
        if (m_Enemy->m_Kind == Kind::ENEMY_080_02)
            StartCoroutine(actionAttack2Coroutine());
        else if (m_Enemy->m_Kind == Kind::ENEMY_080_01)
            StartCoroutine(actionAttack1Coroutine());
    }
    start(s_SeObjOrg);
    StartCoroutine(startActionCoroutine());
    // appearCoroutine reads m_Y only after its first yield, so setting the height this late in
    // Start is still in time for the appear effect.
    m_Y = ATK_APPEAR_Y;
    // The control node is turned half round from the aim's angle.
    m_YDegOffset = 180.0f;
}

void mbChaseEnemy080::Update() {
    if (m_MakeMap == nullptr)
        return;
    // The stop test runs each frame whatever the attack chain is waiting for, so a thrust effect
    // does not outlive a stop that falls in the middle of a wait.
    TrackPlane();
    if (checkStopEnemyUpdate())
        destroyThrustEffect();
    // Runs once: the death ends at once when it has begun.
    if (m_needActionDead)
        StartCoroutine(actionDeadCoroutine());
}

IEnumerator mbChaseEnemy080::startActionCoroutine() {
    PlayAudio(SE_APPEAR, nullptr);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.2f);
    PlayAudio(SE_MOVE, nullptr);
    if (m_Enemy != nullptr)
        m_Enemy->SetVisibleLockOn(true);
}

bool mbChaseEnemy080::setMoveSpeedForPlayer(float minimumDistance, float speedValue) {
    cChaseEnemy080* e = Enemy();
    // A missing enemy, mover or map counts as arrived; with false the approach loop, which has no
    // time limit, would go on without ever moving.
    if (e == nullptr || e->get_Move2D() == nullptr || m_MakeMap == nullptr)
        return true;
    // The offsets are scaled first, because the two axes have different scales and the distance
    // would be distorted otherwise. With scaled offsets of 0.6 and 0.8 the distance is 1.0 and the
    // creature flies on; with 0.3 and 0.4 it is 0.5, under the default ATK01_STOP_DIST of 0.6, and
    // it stops.
    const float dx = (m_MakeMap->GetPlayerX() - m_X) * m_ScaleX;
    const float dz = (m_MakeMap->GetPlayerZ() - m_Z) * m_ScaleZ;
    if (std::sqrt(dx * dx + dz * dz) >= minimumDistance) {
        e->get_Move2D()->SetDirection(dx, dz);
        e->get_Move2D()->SetSpeed(speedValue);
        return false;
    }
    e->get_Move2D()->SetDirection(0, 0);
    e->get_Move2D()->m_UseTarget = false;
    return true;
}

// Places the effect at the control node but hangs it on this object's transform, so it travels
// with the creature without following the node's own turning.
void mbChaseEnemy080::createThrustEffect() {
    cChaseEnemy080* e = Enemy();
    if (s_ThrustEfect00Org == nullptr || e == nullptr || e->GetControlTransform() == nullptr)
        return;
    const Obj<TavroEngine::Transform> c = e->GetControlTransform();
    m_thrustEffect = TavroEngine::Object::Instantiate(s_ThrustEfect00Org, c->position(), c->rotation());
    m_thrustEffect->transform()->set_parent(transform());
    // Replaces the rotation given at the instantiation. The half turn matches m_YDegOffset, which
    // Start sets to 180 for the control node.
    m_thrustEffect->transform()->set_localEulerAngles(Vector3(0, m_LastYDeg + 180.0f, 0));
    // The attack information is added to the instance and not to the template, so the kind and the
    // slowdown belong to this one thrust.
    const Obj<cChaseAttackInfo> cai = m_thrustEffect->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::ENEMY_080_ATTACK1;
    cai->m_SpeedDeceleration = 10.0f;
}

// Ends the thrust softly: the hit area goes at once, so the fading picture can no longer hit, and
// the rest has 3 seconds to fade before it is removed. m_thrustEffect stays set, so
// destroyThrustEffect can still cut the fade short.
void mbChaseEnemy080::stopThrustEffect() {
    if (m_thrustEffect == nullptr)
        return;
    if (const Obj<cChaseCollision> hit = m_thrustEffect->GetComponentInChildren<cChaseCollision>(); hit != nullptr)
        TavroEngine::Object::Destroy(hit->gameObject());
    if (const Obj<Eff_EnemyEffFade> fade = m_thrustEffect->GetComponentInChildren<Eff_EnemyEffFade>(); fade != nullptr)
        fade->m_EffStop = true;
    m_thrustEffect->AddComponent<cChaseAutoKill>()->m_KillTime = 3.0f;
}

// The hard end, without a fade. The reference is cleared so that the repeated calls from Update
// during a stop do nothing more.
void mbChaseEnemy080::destroyThrustEffect() {
    if (m_thrustEffect != nullptr)
        TavroEngine::Object::Destroy(m_thrustEffect);
    m_thrustEffect = nullptr;
}

// Divides by both scales and reads the map without a test; effectAcidPlayer checks them before
// calling. The division turns the 3 units into map units, and the outer factor turns them back.
// With a unit direction and the player 3.5 units straight ahead the result is 0.5, inside the
// default ATK01_HIT_DISTANCE of 0.6; at 2 units ahead it is 1.0, outside.
float mbChaseEnemy080::TailTipDistance() const {
    const Vector3 dir = calculateAttackDirection();
    const float dx = m_ScaleX * (m_X + 3.0f * dir.x / m_ScaleX - m_MakeMap->GetPlayerX());
    const float dz = m_ScaleZ * (m_Z + 3.0f * dir.z / m_ScaleZ - m_MakeMap->GetPlayerZ());
    return std::sqrt(dx * dx + dz * dz);
}

void mbChaseEnemy080::effectAcidPlayer() {
    if (m_MakeMap == nullptr || m_ScaleX == 0 || m_ScaleZ == 0)
        return;
    // The damage camera count serves as the sign that the player is being hit. When it falls to 0
    // the latch opens again, so the next hit gets a judgement of its own.
    if (m_MakeMap->get_DamageCameraCount() <= 0) {
        m_hittedPoisonEffect = false;
        return;
    }
    if (m_hittedPoisonEffect)
        return;
    // Latched before the distance and the chance are tested. Otherwise a hit that failed either
    // test would be judged again in each following frame, and the real chance would grow with the
    // frame rate.
    m_hittedPoisonEffect = true;
    if (TailTipDistance() > ATK01_HIT_DISTANCE)
        return;
    constexpr auto poison = GameEnum::Element::Poison;
    // The roll is made against the rate that GetPlayerIllRate returns, not the raw property. At a
    // rate of 30 a roll of 29 poisons and a roll of 30 does not; at 0 no roll can, since the rolls
    // start at 0.
    const float rate = cChaseAttackInfo::GetPlayerIllRate(ATK01_POISON_RATE, poison);
    if (rate <= float(TavroEngine::Random::Range(0, 100)))
        return;
    cChasePlayer::SetIllTime(int32_t(poison), ATK01_POISON_TIME);
    cChasePlayer::SetIllInterval(int32_t(poison), ATK01_POISON_INTERVAL);
    cChasePlayer::SetIllDamage(int32_t(poison),
                               float(cChaseAttackInfo::GetPlayerIllDamage(int64_t(ATK01_POISON_DAMAGE), poison)));
}

// The direction is taken once, from the player's place at this moment, and in scaled units so that
// it is true on the road and not only on the map's grid.
void mbChaseEnemy080::createTornadeEffect() {
    using Tovrin1::Chase::cChaseBulletE0801;
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0801> bullet = MakeRef<cChaseBulletE0801>(m_MakeMap->gameObject());
    bullet->BULLET_SPEED = ATK02_ATK_MOVE_SPD;
    bullet->LIFE_TIME = ATK02_ATK_MOVE_TIME;
    bullet->BULLET_DIRECTION =
        Vector3((m_MakeMap->GetPlayerX() - m_X) * m_ScaleX, 0, (m_MakeMap->GetPlayerZ() - m_Z) * m_ScaleZ).normalized();
    bullet->m_ScaleX = m_ScaleX;
    bullet->m_ScaleZ = m_ScaleZ;
    bullet->TORNADE_APPEAR_DIST = ATK02_TORNADE_APPEAR_DIST;
    // The sound is tied to the tornado's object, not to the creature. The projectile joins the
    // map's list only when its entry gave an object; otherwise it is dropped here.
    if (const Obj<GameObject> o = bullet->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z); o != nullptr) {
        PlayAudio(SE_TORNADO, o);
        m_MakeMap->AddBullets(bullet);
    }
}

// ---- the coroutines ----

IEnumerator mbChaseEnemy080::appearCoroutine() {
    cChaseEnemy080* e = Enemy();
    if (e != nullptr)
        e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    if (e != nullptr)
        e->SetFadeIn(true);
    co_yield nullptr;
    if (s_InEffect00Org != nullptr) {
        const Obj<GameObject> fx =
            TavroEngine::Object::Instantiate(s_InEffect00Org, transform()->position(), transform()->rotation());
        // Lifted by m_Y, which is 3 with the default ATK_APPEAR_Y, so the effect shows at the
        // creature's height and not on the road. The parent is set after that, so the effect moves
        // along from there.
        fx->transform()->set_position(fx->transform()->position() + Vector3(0, m_Y, 0));
        fx->transform()->set_parent(transform());
    }
}

IEnumerator mbChaseEnemy080::actionAppearCoroutine(float waitTime) {
    co_yield StartCoroutine(appearCoroutine());
    // The sinking is started but not awaited, so it runs inside the wait: with a waitTime of 3 and
    // a fall of 1 second the creature hovers at its height for the last 2. A waitTime shorter than
    // the fall lets the attack begin while it still sinks. The first pattern awaits the same step
    // instead.
    StartCoroutine(actionMoveHeightCoroutine(ATK_DEFAULT_Y, ATK_APPEAR_FALL_TIME));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(waitCoroutine(waitTime, m_Enemy, true, {}));
}

IEnumerator mbChaseEnemy080::actionAttack1Coroutine() {
    cChaseEnemy080* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    co_yield StartCoroutine(appearCoroutine());
    // A step that stops early ends only its own coroutine and this one resumes as usual, so the
    // test must be repeated after each step or the next would start on a stopped creature.
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(actionMoveHeightCoroutine(ATK_DEFAULT_Y, ATK_APPEAR_FALL_TIME));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(actionMoveForPlayerCoroutine());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(actionTailOfScorpionCoroutine());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(actionRiseFadeOutCoroutine(ATK01_WAIT_TIME));
}

// Flies until close enough, with no limit in time: besides arriving, only the stop test leaves the
// loop. The direction is renewed on each pass, so the flight follows a player who moves.
IEnumerator mbChaseEnemy080::actionMoveForPlayerCoroutine() {
    for (;;) {
        if (setMoveSpeedForPlayer(ATK01_STOP_DIST, ATK01_MOVE_SPD)) {
            co_yield nullptr;
            co_return;
        }
        aimForPlayerDirection();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy080::actionTailOfScorpionCoroutine() {
    // Damage motions are off while the attack starts, and aiming goes on until the animator has
    // really entered the attack state. The thrust is timed from that state, not from the request.
    m_enableDamageMotion = false;
    SetAnimationParameter(STATE_ATTACK1, true);
    while (!checkCurrentAnimation(ATK01_ATK_MOTION_KINETRA_NAME)) {
        aimForPlayerDirection();
        if (checkStopEnemyUpdate())
            co_return;
        // A hold before the thrust gives the attack up: the damage motion is allowed again and
        // shown, and the chain goes on to the escape without a dash.
        if (Held()) {
            m_enableDamageMotion = true;
            SetAnimationParameter(STATE_ATTACK1, false);
            SetAnimationParameter(STATE_DAMAGE, true);
            co_yield StartCoroutine(CheckFreeze());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    createThrustEffect();
    float timer = ATK01_ATK_TIME;
    // Three coroutines now run side by side over the same ATK01_ATK_TIME: the sound, the movement,
    // and this one, which judges the poison and watches for a hold. Each tests for holds and stops
    // itself, as none of them ends the others.
    StartCoroutine(playThrustAudioCoroutine(0.15f, 0, ATK01_ATK_TIME));
    StartCoroutine(actionTailOfScorpionSpdCoroutine(ATK01_ATK_TIME));
    cChaseEnemy080* e = Enemy();
    while (timer > 0) {
        effectAcidPlayer();
        timer -= Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        if (Held()) {
            SetAnimationParameter(STATE_ATTACK1, false);
            if (e != nullptr && e->get_Move2D() != nullptr)
                e->get_Move2D()->SetDirection(0, 0);
            stopThrustEffect();
            co_yield StartCoroutine(freezeAttackCoroutine(m_Enemy));
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    stopThrustEffect();
    StopAudio(SE_THRUST);
    m_enableDamageMotion = true;
    SetAnimationParameter(STATE_ATTACK1, false);
    // The movement coroutine leaves the mover running when its time simply runs out, so the
    // creature is brought to a halt here.
    if (e != nullptr && e->get_Move2D() != nullptr) {
        e->get_Move2D()->SetDirection(0, 0);
        e->get_Move2D()->m_UseTarget = false;
    }
}

IEnumerator mbChaseEnemy080::actionTailOfScorpionSpdCoroutine(float moveTime) {
    // The dash goes straight the way it faced at its start.
    const Vector3 dir = calculateAttackDirection();
    cChaseEnemy080* e = Enemy();
    for (float timer = moveTime; timer > 0;) {
        timer -= Time::deltaTime();
        if (e == nullptr || e->get_Move2D() == nullptr)
            co_return;
        e->get_Move2D()->SetDirection(dir.x, dir.z);
        e->get_Move2D()->SetSpeed(ATK01_ATK_MOVE_SPD);
        // Tested after the mover is set, so the halt is the last word in this frame. Without this
        // test the loop would go on setting the dash speed over the halt made by the attack
        // coroutine.
        if (checkStopEnemyUpdate() || Held()) {
            e->get_Move2D()->m_UseTarget = false;
            e->get_Move2D()->SetDirection(0, 0);
            co_return;
        }
        co_yield nullptr;
    }
}

// Plays the thrust sound once per cycle of motionTime_sec until the dash ends. The overshoot of a
// cycle is dropped: with cycles of 0.15 and frames of 0.06 seconds the rest goes 0.09, 0.03,
// -0.03, so the sound comes every third frame, 0.18 seconds apart. The second parameter is not
// used.
IEnumerator mbChaseEnemy080::playThrustAudioCoroutine(float motionTime_sec, float, float atkEndTime_sec) {
    float total = atkEndTime_sec;
    float cycle = motionTime_sec;
    bool played = false;
    for (;;) {
        const float dt = Time::deltaTime();
        cycle -= dt;
        total -= dt;
        // The frame in which the dash's time runs out starts no thrust: the dash is over.
        if (total < 0)
            break;
        if (Held() || checkStopEnemyUpdate())
            co_return;
        if (!played && motionTime_sec - cycle < atkEndTime_sec) {
            PlayAudio(SE_THRUST, nullptr);
            played = true;
        }
        co_yield nullptr;
        // The next cycle begins the frame after this one ran out.
        if (cycle <= 0) {
            cycle = motionTime_sec;
            played = false;
        }
    }
    co_yield nullptr;
}

IEnumerator mbChaseEnemy080::actionAttack2Coroutine() {
    // The twin set its pattern at the entry.
    co_yield StartCoroutine(actionAppearCoroutine(ATK02_WAIT1_TIME));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(actionTornadeCoroutine());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(actionRiseFadeOutCoroutine(ATK02_WAIT2_TIME));
}

IEnumerator mbChaseEnemy080::actionTornadeCoroutine() {
    m_enableDamageMotion = false;
    SetAnimationParameter(STATE_ATTACK2, true);
    while (!checkCurrentAnimation(ATK02_ATK_MOTION_KINETRA_NAME)) {
        aimForPlayerDirection();
        if (checkStopEnemyUpdate())
            co_return;
        if (Held()) {
            SetAnimationParameter(STATE_ATTACK2, false);
            co_yield StartCoroutine(freezeAttackCoroutine(m_Enemy));
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    // The tornado leaves ATK02_ATK_EFFECT_TIMING seconds after the animator entered the attack
    // state. Until then the creature keeps aiming, and a hold ends the attack with no tornado
    // made.
    for (float timer = ATK02_ATK_EFFECT_TIMING; timer > 0;) {
        timer -= Time::deltaTime();
        aimForPlayerDirection();
        if (checkStopEnemyUpdate())
            co_return;
        if (Held()) {
            SetAnimationParameter(STATE_ATTACK2, false);
            co_yield StartCoroutine(freezeAttackCoroutine(m_Enemy));
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    createTornadeEffect();
    m_enableDamageMotion = true;
    co_yield StartCoroutine(waitCoroutine(ATK02_ATK_MOTION_END_TIME_SEC, m_Enemy, false, {}));
    if (checkStopEnemyUpdate())
        co_return;
    SetAnimationParameter(STATE_ATTACK2, false);
    // The two waits add up to ATK02_ATK_MOVE_TIME, which is also the tornado's LIFE_TIME: with 5
    // seconds and the default 2 for the motion, 3 are left to wait here. The escape thus does not
    // begin while the tornado should still be on its way.
    co_yield StartCoroutine(waitCoroutine(ATK02_ATK_MOVE_TIME - ATK02_ATK_MOTION_END_TIME_SEC, m_Enemy, true, {}));
}

IEnumerator mbChaseEnemy080::actionRiseFadeOutCoroutine(float waitTime) {
    for (float timer = waitTime; timer > 0;) {
        timer -= Time::deltaTime();
        aimForPlayerDirection();
        if (checkStopEnemyUpdate()) {
            co_yield StartCoroutine(actionDeadCoroutine());
            co_return;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    cChaseEnemy080* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_WallAttackLimit = 0;
    m_enableDamageMotion = false;
    SetAnimationParameter(STATE_ESCAPE, true);
    while (!checkCurrentAnimation(ATK_RISE_FADEOUT_KINETRA_NAME)) {
        if (checkStopEnemyUpdate())
            co_return;
        co_yield nullptr;
    }
    // The fade takes the last part of the rise. With both defaults at 2.5 the difference is 0 and
    // the fade begins at once; a rise of 3.5 would leave 1 second before it.
    for (float timer = ATK_DISAPPEAR_RISE_TIME - ATK_DISAPPEAR_FADE_TIME; timer > 0; timer -= Time::deltaTime()) {
        if (checkStopEnemyUpdate())
            co_return;
        co_yield nullptr;
    }
    // The lock-on mark and the collision go first, so a creature already fading can no longer be
    // aimed at or touched. The fade time is set before the fade is started.
    e->SetVisibleLockOn(false);
    e->SetCollision2D(false);
    e->SetFadeTime(ATK_DISAPPEAR_FADE_TIME);
    e->SetFadeIn(false);
    for (float timer = ATK_DISAPPEAR_FADE_TIME; timer > 0; timer -= Time::deltaTime()) {
        if (checkStopEnemyUpdate())
            co_return;
        co_yield nullptr;
    }
    // Reached only after the whole fade, so the creature is not taken away while still visible.
    e->SetEai(cChaseEnemy080::EAI_KILL);
}

bool mbChaseEnemy080::checkStopEnemyUpdate() {
    return mbChaseEnemy::checkStopEnemyUpdate(m_Enemy.Get());
}
IEnumerator mbChaseEnemy080::CheckFreeze() {
    return mbChaseEnemy::checkFreezeCoroutine(m_Enemy);
}
// Answers for this moment without waiting, which lets an attack be broken off; CheckFreeze is the
// counterpart that is awaited.
bool mbChaseEnemy080::Held() const {
    return checkFreeze(m_Enemy.Get());
}

// The tuning that the logic object sets at the entry, such as ATK01_MOVE_SPD, is not among the
// registered fields.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy080, "", "Tovrin1.dll") {
    using C = mbChaseEnemy080;
    klass.Fields<
        &C::SE_APPEAR, &C::SE_MOVE, &C::SE_DEATH, &C::SE_SCREAM, &C::SE_DAMAGE, &C::SE_SWORD_HIT, &C::SE_THRUST,
        &C::SE_TORNADO, &C::STATE_DEATH, &C::STATE_ATTACK1, &C::STATE_ATTACK2, &C::STATE_ESCAPE, &C::WALL_ATTACK_RADIUS,
        &C::WALL_ATTACK_LIMIT, &C::POS_Z_LIMIT, &C::ATK_APPEAR_Y, &C::ATK_APPEAR_FALL_TIME, &C::ATK_DISAPPEAR_Y,
        &C::ATK_DISAPPEAR_RISE_TIME, &C::ATK_DISAPPEAR_FADE_TIME, &C::ATK_DEFAULT_Y, &C::ATK01_STOP_DIST,
        &C::ATK01_HIT_DISTANCE, &C::ATK01_ATK_MOTION_KINETRA_NAME, &C::ATK02_ATK_MOTION_KINETRA_NAME,
        &C::ATK_RISE_FADEOUT_KINETRA_NAME, &C::ATK02_ATK_EFFECT_TIMING, &C::WALL_ATTACKED_HEIGHT,
        &C::WALL_ATTACKED_CHANGE_HEIGHT_TIME, &C::WALL_ATTACKED_REVERSE_HEIGHT_TIME, &C::ATK02_ATK_MOTION_END_TIME_SEC,
        &C::ATK02_TORNADE_APPEAR_DIST, &C::m_thrustEffect, &C::m_workingMoveHeight, &C::m_hittedPoisonEffect>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
