/*
 * Drives the gun-firing rider as one chain of coroutines: ActionAttack1 runs the appearance and
 * three moves in turn, and the second move ends by awaiting the shot. The steps share the plane
 * position m_X and m_Z, the mover and the effect references, and their loops test
 * checkStopEnemyUpdate so that a stop ends the chain early. Update runs beside the chain and
 * clears the effects once when the race closes. Hits are computed from plane positions alone; the
 * wedge and the muzzle flash are display only. preload has to run before an effect can be spawned.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy027.h"

#include "game/chase/enemy/types/cChaseEnemy027.h"
#include "game/chase/enemybehaviours/mbChaseEnemyBikerImpl.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy027;

void mbChaseEnemy027::preload() {
    // The effect prefabs are statics shared by the riders of this type, so a repeated call returns
    // at once. unload lowers the flag again, which lets a later preload fetch them anew.
    if (m_Loaded)
        return;
    m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_InEffect00Org = LoadEnemyPrefabUntyped("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_002/Eff_ne010_002_";
    m_Bomb_Org = LoadEnemyPrefabUntyped(ne + "Bomb.prefab");
    m_MuzzleOrg = LoadEnemyPrefabUntyped(ne + "MuzzleFlare_00.prefab");
    m_Range_Org = LoadEnemyPrefabUntyped(ne + "AttackRange_00.prefab");
    m_Loaded = true;
}

void mbChaseEnemy027::unload() {
    m_SeObjOrg = m_InEffect00Org = m_Bomb_Org = m_MuzzleOrg = m_Range_Org = nullptr;
    m_Loaded = false;
}

void mbChaseEnemy027::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // Needs both a stop and a closing race, and m_closedRace keeps it from running again on later
    // frames. The muzzle flash is removed here as well, because the volley's own stop exit takes
    // away only the wedge.
    if (checkStopEnemyUpdate() && !m_closedRace && m_MakeMap->IsRaceStatClosing()) {
        m_closedRace = true;
        if (cChaseEnemy027* e = LogicObject(); e != nullptr)
            e->SetFadeIn(false);
        destroyAttackRangeEffect();
        destroyMuzzleEffect();
        destroyShadow();
    }
}

Obj<TavroEngine::Transform> mbChaseEnemy027::GetTransform(const System::String& transName) {
    // Active nodes only: an inactive body or weapon part takes no effect.
    const auto all = GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == transName)
            return (*all)[i];
    return nullptr;
}

int32_t mbChaseEnemy027::checkPlayerPosInAttackRange(float rangeDist, float rangeAngle) const {
    if (m_MakeMap == nullptr)
        return kNoQuarter;
    // v holds the scaled offset from rider to player, with the sideways part in x and the depth in
    // y. Both the distance and the angle are measured after scaling, so rangeDist is not in raw
    // plane units.
    TavroEngine::Vector3 v((m_MakeMap->GetPlayerX() - m_X) * m_ScaleX,
                           (m_MakeMap->GetPlayerZ() - m_Z) * m_ScaleZ + 0.1f, 0);
    if (v.magnitude() > rangeDist)
        return kNoQuarter;
    v = v.normalized();
    // The test compares cosines: a quarter matches when the dot product of the player's direction
    // with its diagonal exceeds cos(rangeAngle). For an offset of (1, 3) the direction is about
    // (0.32, 0.95), and its product with the diagonal of quarter 1 is 0.89. That passes at 45
    // degrees (0.707) but fails at 15 degrees (0.966), which gives kNoQuarter.
    const float c = std::cos(rangeAngle * 0.017453292f);
    static constexpr float kDiag = 0.7071f;
    // Each row is the quarter's number followed by the x and depth of its diagonal: -1 is behind
    // on the negative x side, 0 ahead on that side, 1 ahead on the positive side, 2 behind on it.
    static constexpr std::array<std::array<float, 3>, 4> quarters = {
        {{-1, -kDiag, -kDiag}, {0, -kDiag, kDiag}, {1, kDiag, kDiag}, {2, kDiag, -kDiag}}};
    for (const auto& q : quarters)
        if (v.x * q[1] + v.y * q[2] > c)
            return int32_t(q[0]);
    return kNoQuarter;
}

float mbChaseEnemy027::RangeYaw(int32_t attackDirection) {
    // Quarter 1 gives 135 + 270 = 405, which the loop brings to 45. kNoQuarter (-2) would give
    // 135, the same as quarter 2, so a caller has to sort it out beforehand, as ActionFireGun
    // does.
    float yaw = 135.0f + 90.0f * float(attackDirection + 2);
    while (yaw > 180.0f)
        yaw -= 360.0f;
    return yaw;
}

void mbChaseEnemy027::createAttackRangeEffect(int32_t attackDirection) {
    if (m_Range_Org == nullptr) {
        Logger::error("m_Range_Org == null");
        return;
    }
    const float yaw = RangeYaw(attackDirection);
    // Without this node no wedge appears, but the shot still goes ahead, since the hit test does
    // not look at the wedge.
    const Obj<TavroEngine::Transform> body = GetTransform(System::String(u"S_body1"));
    if (body == nullptr)
        return;
    m_rangeEffect = TavroEngine::Object::Instantiate(m_Range_Org, body->position(), body->rotation());
    m_rangeEffect->transform()->set_parent(body);
    m_rangeEffect->transform()->set_position(body->position());
    m_rangeAnim = m_rangeEffect->GetComponentInChildren<TavroEngine::Animator>();
    const auto all = m_rangeEffect->GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<TavroEngine::Transform> t = (*all)[i];
        const System::String name = t->gameObject()->name();
        if (name == System::String(u"Eff_Boss003_Type001_GroundFire_00")) {
            t->set_localPosition(TavroEngine::Vector3(0, 0, -0.5f));
        } else if (name == System::String(u"pos_scale_control")) {
            // A wedge as long and as wide as the shot's cone, turned to the quarter.
            t->set_localPosition(TavroEngine::Vector3(0, 0, 0));
            // The width at the far end is twice tan(angle) times the length. With the default 15
            // degrees and 5 units that is 2 * 0.268 * 5, about 2.7 wide and 5 long. It uses the
            // same two fields as the volley's hit test, so the drawn area follows them when they
            // are tuned.
            t->set_localScale(TavroEngine::Vector3(2.0f * std::tan(ATK01_FIRE_ANGLE * 0.017453292f) * ATK01_FIRE_DIST,
                                                   1, ATK01_FIRE_DIST));
            t->set_localEulerAngles(TavroEngine::Vector3(0, yaw, 0));
        }
    }
    // Stretches the animation over the aim, the range wait and the one-second volley: with the
    // defaults 3 + 5 + 1 the speed is 1/9. The sum must not be 0.
    if (m_rangeAnim != nullptr)
        m_rangeAnim->set_speed(1.0f / (ATK01_FIRE_WAIT + ATK_FIRE_RANGE_WAIT + 1.0f));
}

void mbChaseEnemy027::destroyAttackRangeEffect() {
    if (m_rangeEffect != nullptr)
        TavroEngine::Object::Destroy(m_rangeEffect);
    // Clearing the reference makes a second call do nothing, which matters because the coroutine
    // and Update can both get here.
    m_rangeEffect = nullptr;
}

void mbChaseEnemy027::createMuzzleEffect() {
    if (m_MuzzleOrg == nullptr) {
        Logger::error("m_MuzzleOrg == null");
        return;
    }
    const Obj<TavroEngine::Transform> t = GetTransform(System::String(u"wpn_part_a"));
    if (t == nullptr)
        return;
    m_muzzleEffect = TavroEngine::Object::Instantiate(m_MuzzleOrg, t->position(), t->rotation());
    // Hung on the weapon node so that the flash follows the gun while the volley lasts.
    m_muzzleEffect->transform()->set_parent(t);
}

void mbChaseEnemy027::destroyMuzzleEffect() {
    if (m_muzzleEffect != nullptr)
        TavroEngine::Object::Destroy(m_muzzleEffect);
    m_muzzleEffect = nullptr;
}

IEnumerator mbChaseEnemy027::ActionAttack1() {
    co_yield StartCoroutine(ActionAppear());
    if (!checkStopEnemyUpdate())
        co_yield StartCoroutine(ActionMove1());
    if (!checkStopEnemyUpdate())
        co_yield StartCoroutine(ActionMove2());
    if (!checkStopEnemyUpdate())
        co_yield StartCoroutine(ActionMove3());
    checkStopEnemyUpdate();
}

IEnumerator mbChaseEnemy027::ActionMove1() {
    float timer = ATK01_WAIT1;
    // A point ahead at the distance this speed setting is meant to cover; with the defaults that
    // is 4 * 1 * 10 = 40 times m_ScaleZ. The timer ends the phase, not the arrival.
    const float targetZ = m_Z + m_ScaleZ * ATK01_WAIT1 * ATK01_MOVE_SPD1 * 10.0f;
    while (timer > 0) {
        setDirection(targetZ, ATK01_MOVE_SPD1);
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    // Drops the target and zeroes the direction, so the mover does not carry this phase's steering
    // into the next one.
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
        m->m_UseTarget = false;
        m->SetDirection(0, 0);
    }
}

IEnumerator mbChaseEnemy027::ActionMove2Wait() {
    float timer = ATK1_MOVE2_WAIT;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy027::ActionMove2() {
    // A negative time skips the shot along with the weaving, because the shot is started at the
    // end of this coroutine. A time of 0 skips only the weaving loop.
    if (ATK01_WAIT2 < 0)
        co_return;
    const float w = ATK_INTERVAL_MAP_WIDTH;
    float timer = ATK01_WAIT2;
    // The integer range yields 0 or 1, so either side is equally likely to come first. The target
    // lies 0.1 past the edge because the test below is strict: a rider stopping exactly at w would
    // not count as having crossed.
    float targetX = TavroEngine::Random::Range(0, 2) == 1 ? -(w + 0.1f) : w + 0.1f;
    StartCoroutine(changeBikeDirectionCoroutine(targetX > 0 ? 1.0f : -1.0f, false));
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        setSpeed(targetX, m_Z, ATK01_MOVE_SPD2, ATK01_MOVE_SPD2);
        // In the last moments the direction is brought back to 0, ahead of the stop and the aim.
        if (timer < BIKE_DIRECTION_CHANGE_TIME_SEC)
            StartCoroutine(changeBikeDirectionCoroutine(0, true));
        if (m_X > w || m_X < -w) {
            // Past an edge: a pause, then the other edge.
            StartCoroutine(changeBikeDirectionCoroutine(0, false));
            co_yield StartCoroutine(ActionMove2Wait());
            // The pause ran on its own timer inside ActionMove2Wait, so its length is charged to
            // the weaving time here. With 4 s left, a 2 s pause leaves 2 s.
            timer -= ATK1_MOVE2_WAIT;
            if (m_X > w)
                targetX = -(w + 0.1f);
            else if (m_X < -w)
                targetX = w + 0.1f;
            if (checkStopEnemyUpdate())
                co_return;
            StartCoroutine(changeBikeDirectionCoroutine(targetX > 0 ? 1.0f : -1.0f, false));
            continue;
        }
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
        m->m_UseTarget = false;
        m->SetDirection(0, 0);
    }
    // The aim is chosen once, with a wide test: 100 units and 45 degrees to each side of a
    // diagonal. The volley tests again with the much tighter ATK01_FIRE_DIST and ATK01_FIRE_ANGLE,
    // so the player can step out of the cone during the aim.
    co_yield StartCoroutine(ActionFireGun(checkPlayerPosInAttackRange(100.0f, 45.0f)));
}

IEnumerator mbChaseEnemy027::ActionFireGun(int32_t lockOnDir) {
    // Held while aiming or waiting: the shot is off, the damage side shows, the hold is waited out.
    const auto interrupt = [this, &lockOnDir] {
        destroyAttackRangeEffect();
        m_DamageMotionEnable = true;
        lockOnDir = kNoQuarter;
        SetAnimationParameter(m_MakeMap->GetPlayerX() <= m_X ? STATE_DAMAGE_R : STATE_DAMAGE_L, true);
        return StartCoroutine(CheckFreeze());
    };
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
        m->m_UseTarget = false;
        m->SetDirection(0, 0);
    }
    if (lockOnDir != kNoQuarter) {
        // Moves the quarters to values symmetric about 0: -1, 0, 1 and 2 become -1.5, -0.5, 0.5
        // and 1.5.
        SetAnimationParameter(STATE_FIRE_DIR, float(lockOnDir) - 0.5f);
        SetAnimationParameter(STATE_FIRE, true);
        createAttackRangeEffect(lockOnDir);
        PlayAudio(SE_STAND_BY, nullptr);
        m_DamageMotionEnable = false;
    }
    // The wait runs even with no quarter to aim at, and a cancelled aim still sits out the rest of
    // it before leaving below.
    float timer = ATK01_FIRE_WAIT;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate()) {
            destroyAttackRangeEffect();
            co_return;
        }
        if (Held())
            co_yield interrupt();
        else
            co_yield StartCoroutine(CheckFreeze());
    }
    if (lockOnDir == kNoQuarter)
        co_return;
    // STATE_LOOP_OFF has to be set before the loop below, which uses it as a handshake; unset, the
    // loop would end at once. With no animator the loop is skipped and the volley starts directly.
    SetAnimationParameter(STATE_FIRE_TARGET_INSITE, true);
    SetAnimationParameter(STATE_FIRE, false);
    SetAnimationParameter(STATE_LOOP_OFF, true);
    // The animator clears the bool as its fire state begins.
    while (m_Anims != nullptr && m_Anims->Length() > 0 && (*m_Anims)[0] != nullptr &&
           (*m_Anims)[0]->GetBool(STATE_LOOP_OFF)) {
        if (checkStopEnemyUpdate()) {
            destroyAttackRangeEffect();
            co_return;
        }
        if (Held()) {
            co_yield interrupt();
            break;
        }
        co_yield StartCoroutine(CheckFreeze());
    }
    if (lockOnDir == kNoQuarter)
        co_return;
    createMuzzleEffect();
    bool bombed = false;
    const auto hitTest = [this, &bombed, &lockOnDir] {
        // The player must still be in the quarter aimed at, not merely in some quarter's cone.
        // After a hold lockOnDir is kNoQuarter, so the rest of the volley cannot hit.
        if (lockOnDir != kNoQuarter && lockOnDir == checkPlayerPosInAttackRange(ATK01_FIRE_DIST, ATK01_FIRE_ANGLE)) {
            bombed = true;
            // Started without being awaited, so the volley carries on while the explosion lives.
            // The bombed flag limits a volley to one explosion.
            StartCoroutine(ActionBombPlayer());
        }
    };
    hitTest();
    PlayAudio(SE_SHOT, nullptr);
    timer = 1.0f;
    static constexpr float kShotTime = 0.15f;
    float shotTimer = kShotTime;
    if (m_rangeAnim != nullptr)
        m_rangeAnim->set_speed(0);
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        shotTimer -= TavroEngine::Time::deltaTime();
        if (!bombed)
            hitTest();
        // The timer is reset instead of carrying the overshoot over, so shots sound slightly more
        // than 0.15 s apart, rounded up to a frame.
        if (shotTimer < 0) {
            PlayAudio(SE_SHOT, nullptr);
            shotTimer = kShotTime;
        }
        if (checkStopEnemyUpdate()) {
            destroyAttackRangeEffect();
            co_return;
        }
        if (Held())
            co_yield interrupt();
        else
            co_yield StartCoroutine(CheckFreeze());
    }
    // Raised a second time, now to leave the firing loop; the wait below lasts until the first run
    // motion is current.
    SetAnimationParameter(STATE_LOOP_OFF, true);
    destroyMuzzleEffect();
    m_DamageMotionEnable = true;
    if (m_rangeAnim != nullptr)
        m_rangeAnim->set_speed(1.0f / (ATK01_FIRE_WAIT + ATK_FIRE_RANGE_WAIT));
    timer = 0.4f;
    bool reloaded = false;
    while (!checkCurrentAnimation(ATK_RUN_MOTION_KINETRA_NAME)) {
        timer -= TavroEngine::Time::deltaTime();
        // The reload sound comes once, 0.4 s after the volley, and is left out if the run motion
        // is back sooner.
        if (timer < 0 && !reloaded) {
            reloaded = true;
            PlayAudio(SE_STAND_BY, nullptr);
        }
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy027::ActionBombPlayer() {
    if (m_Bomb_Org == nullptr) {
        Logger::error("m_Bomb_Org == null");
        co_return;
    }
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (player == nullptr)
        co_return;
    const Obj<TavroEngine::Transform> pt = player->transform();
    const Obj<GameObject> bomb = TavroEngine::Object::Instantiate(m_Bomb_Org, pt->position(), pt->rotation());
    // Parented to the player so the explosion moves along for its 0.1 s. The attack info added
    // next carries the kind of damage.
    bomb->transform()->set_parent(pt);
    bomb->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::ENEMY_027_ATTACK1;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.1f);
    TavroEngine::Object::Destroy(bomb);
}

IEnumerator mbChaseEnemy027::ActionMove3() {
    // Aims 10 units past the limit, so the rider crosses POS_Z_LIMIT instead of coming to rest in
    // front of it, which would leave the loop waiting.
    const float targetZ = POS_Z_LIMIT - 10.0f;
    bool steer = true;
    while (true) {
        if (steer)
            if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
                m->SetTargetEnemy(m_X, targetZ, ATK01_MOVE_SPD3, ATK01_MOVE_SPD3);
        if (m_Z <= POS_Z_LIMIT) {
            if (cChaseEnemy027* e = LogicObject(); e != nullptr)
                e->SetEai(cChaseEnemy027::EAI_KILL);
            co_return;
        }
        if (checkStopEnemyUpdate())
            co_return;
        // After a hold the steering is set again.
        steer = Held();
        co_yield StartCoroutine(CheckFreeze());
    }
}

// The logic class plays sounds and sets the animators through the shared shape.
template class mbChaseEnemyBikerOf<mbChaseEnemy027>;

// The logic object is a run-time script object, registered as not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy027, "", "Tovrin1.dll") {
    using C = mbChaseEnemy027;
    klass.Fields<&C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_STAND_BY, &C::SE_SHOT, &C::SE_DEAD, &C::STATE_DAMAGE_R,
                 &C::STATE_DAMAGE_L, &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::STATE_FIRE, &C::STATE_LOOP_OFF,
                 &C::STATE_FIRE_DIR, &C::STATE_FIRE_TARGET_INSITE, &C::STATE_DIRECTION, &C::ATK01_MOVE_SPD1,
                 &C::ATK01_WAIT1, &C::ATK01_MOVE_SPD2, &C::ATK01_WAIT2, &C::ATK01_FIRE_DIST, &C::ATK01_FIRE_ANGLE,
                 &C::ATK01_MOVE_SPD3, &C::ATK01_FIRE_WAIT, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::ATK1_MOVE2_WAIT, &C::ATK_RUN_MOTION_KINETRA_NAME, &C::DEAD_SPEED, &C::POS_Z_LIMIT,
                 &C::ATK_INTERVAL_MAP_WIDTH, &C::ATK_FIRE_RANGE_WAIT, &C::m_MakeMap, &C::m_SeBody, &C::m_Anims>();
    klass.Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_rangeEffect, &C::m_rangeAnim, &C::m_muzzleEffect, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned,
                 &C::m_ScaleX, &C::m_ScaleZ, &C::m_DamageMotionEnable, &C::m_restrictChangeBikeDirection,
                 &C::m_currentTargetBikeDirection, &C::BIKE_DIRECTION_CHANGE_TIME_SEC, &C::m_deadedEnemy,
                 &C::m_closedRace>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
