/*
 * Runs one boss of the chase: loading its prefabs, its hurt and death handling, and six attacks
 * written as coroutines. Each attack moves the boss frame by frame through m_X and m_Z, while a
 * matching CheckAtk method keeps a clock and spawns effects, bullets and the player's guide when
 * that clock passes a set time. Attacks C and E also hand the camera to a hook that reads
 * m_curRate, which the coroutine writes each frame. After each frame's step the coroutine looks
 * for death and leaves at once if it has come. preload must have run before Start wires the sound
 * object.
 */
#include "game/boss/types/cBoss017Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss017.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseReflect.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <array>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// Explicit instantiation: the shared forms' member bodies come from cBossFormsOfImpl.h and are
// emitted for this boss in this translation unit.
template class cBossFormsOf<cBoss017Behaviour>;

// ---- set-up ----

void cBoss017Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded stays false, so a later call made with a map
    // still does the whole load.
    if (m_MakeMap == nullptr)
        return;
    // The sound prefab is fetched on each call, ahead of the m_Loaded test; the effect prefabs and
    // the bullets' own preloads run once, until unload clears the flag.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/bo_009001.prefab");
    if (m_Loaded)
        return;
    const std::string path = EFFPATH;
    // The landing and the big ray are loaded with the set although no attack of this boss spawns them.
    m_Landing_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_Landing_00.prefab");
    m_Ray_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_Ray_00.prefab");
    m_LaserGunR_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_LaserGun_R_00.prefab");
    m_LaserGunL_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_LaserGun_L_00.prefab");
    m_MagicAria_00Org = cResources::LoadGameObject(std::string(EFFCOMM) + "Eff_EnemyMagicAria_Demo_00.prefab");
    m_BigRayAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_BigRayAttack_00.prefab");
    m_NearRushAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_NearRushAttack_00.prefab");
    m_NearTailAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss009_Type001_NearTailAttack_wait_00.prefab");
    C::cChaseBullet0172::preload();
    C::cChaseBullet0173::preload();
    C::cChaseBullet0174::preload();
    C::cChaseBullet0175::preload();
    C::cChaseBullet0178::preload();
    m_Loaded = true;
}

// The prefab references are static and so shared by all instances of this boss. Clearing m_Loaded
// along with them is what lets the next preload fetch them again; with the flag left set, the
// attacks would find null prefabs. A bullet type added to preload needs its unload here too.
void cBoss017Behaviour::unload() {
    m_Landing_00Org = m_Ray_00Org = m_MagicAria_00Org = m_BigRayAttack_00Org = nullptr;
    m_LaserGunL_00Org = m_LaserGunR_00Org = m_NearRushAttack_00Org = m_NearTailAttack_00Org = m_SeObjOrg = nullptr;
    C::cChaseBullet0172::unload();
    C::cChaseBullet0173::unload();
    C::cChaseBullet0174::unload();
    C::cChaseBullet0175::unload();
    C::cChaseBullet0178::unload();
    m_Loaded = false;
}

// preload comes first because WireSoundObject takes the prefab it loads. The boss starts fully
// aimed: m_AimRate is 1, m_LastYDeg is -180 and m_AimWait holds the full wait. m_ControlObject
// stays null when the map has no boss yet, which is why the attacks test it before hanging effects
// on it.
void cBoss017Behaviour::Start() {
    preload();
    m_XMax = 2.0f;
    m_XSpeed = 2.0f;
    m_ActionRunning = false;
    m_Anim = gameObject()->GetComponentInChildren<TavroEngine::Animator>();
    cBossBehaviour::Start();
    if (m_MakeMap != nullptr && m_MakeMap->GetBoss() != nullptr)
        m_ControlObject = m_MakeMap->GetBoss()->GetControlObject();
    WireSoundObject(m_SeObjOrg);
    m_LastYDeg = -180.0f;
    m_AimRate = 1.0f;
    m_AimWait = AIM_WAIT;
    set_IllSize(2);
}

// The side is chosen by comparing the player's x with the boss's: a player at 1.0 against a boss
// at 0 gives the L state, and so does an equal x. With no map the answer is the R state.
const System::String& cBoss017Behaviour::HurtBool() const {
    return m_MakeMap != nullptr && m_MakeMap->GetPlayerX() >= m_X ? STATE_DAMAGE_L : STATE_DAMAGE_R;
}

void cBoss017Behaviour::ExecDamage(int64_t damageValue, int32_t flag) {
    // Read before the hit: the death it may start takes the action's place at once.
    m_ActionAtHit = m_Action;
    StandardDamage(damageValue, flag);
}

// Works on m_ActionAtHit, not m_Action, since by now the death has replaced the running action.
// The body's skinned meshes are switched off only when the kill came during attack C or E, the two
// attacks that take over the camera.
void cBoss017Behaviour::AfterDeath() {
    if (m_ActionAtHit != A::ACTION_ATTACK_C && m_ActionAtHit != A::ACTION_ATTACK_E)
        return;
    const auto skins = gameObject()->GetComponentsInChildren<TavroEngine::SkinnedMeshRenderer>();
    for (int32_t i = 0; i < skins->Length(); ++i)
        (*skins)[i]->set_enabled(false);
}

// Undoes what attacks C and E borrowed: first the player's steering settings saved in
// m_PlayerHold, then the camera hook. A missing player skips only the first half, so the camera is
// still released.
void cBoss017Behaviour::GiveBackCamera() {
    if (m_MakeMap == nullptr)
        return;
    if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
        m_PlayerHold.Restore(*player);
    cBossCameraHook::Release(*m_MakeMap, *this);
}

IEnumerator cBoss017Behaviour::ActionTypeDead() {
    // The killing hit stopped the camera attacks with every coroutine; their hook stays and runs out its time with
    // the view where the attack left it, and the player's steering settings keep the last frame's values: the kill
    // closes the mission to the win scene, and the next mission's player starts with its own. The boss aim too
    // stays as the attack left it: a death plays the boss out and turns no view back.
    return cBossForms::StandardDeath(*this, m_FadeInL_00Org, m_ControlObject, m_LastZ, false);
}

// Turns a distance ahead of the player into a value for m_Z, which counts from the map's boss
// position and not from the world's origin. With the player at 100, the map's boss z at 130 and a
// distance of 50 the result is 20, and 130 + 20 is 150, which is 50 ahead of the player. It needs
// a map; there is no null test here.
float cBoss017Behaviour::AheadOfPlayer(float distance) const {
    return m_MakeMap->GetPlayerZ() + distance - m_MakeMap->GetBossZ();
}

float cBoss017Behaviour::BlendRate(float curTime, float t1, float t2, float length, float frame, float current) {
    return cBossCameraHook::BlendRate(curTime, t1, t2, length, frame, current);
}

// Ends in an open if, so whatever follows the macro at its place of use is the death branch:
// either a bare co_return or a block that cleans up first. It expands to two statements, so it
// must stand inside braces. It holds the only suspension in the loops that use it; a loop without
// it would run to its end within one frame.
#define TAVRO_017_YIELD                                                                                                \
    co_yield Run(ActionDeadCheck());                                                                                   \
    if (m_NextAction == A::ACTION_DEAD)
// Adds the collision reset, which has to follow the frame's writes to m_X and m_Z so that it sees
// the new position. Near attack A makes that reset itself, ahead of its effect check, and
// therefore uses the shorter macro.
#define TAVRO_017_TAIL                                                                                                 \
    ResetCollision2D();                                                                                                \
    TAVRO_017_YIELD

// ---- attack B: the ray-ball volley ----

int32_t cBoss017Behaviour::RayAttachSlot(const std::string& name) {
    // The caller treats a negative result as a transform that is no attach point and uses any
    // other as an index into an array of eight, so a valid slot must lie between 0 and 7.
    return cBossForms::RayAttachSlot(name);
}

// A ball counts as flying while it has a state other than NONE and still owns its object. m_Balls
// keeps its own references, so a ball can be asked here however the map treats its bullet list.
// Attack B uses this to know when a volley without a burst is over.
bool cBoss017Behaviour::BallsFlying() const {
    for (const Ref<C::cChaseBullet0172>& ball : m_Balls)
        if (ball != nullptr && ball->m_State != cChaseEnemy::eAIState::AI_STATE_NONE && ball->GetObject() != nullptr)
            return true;
    return false;
}

// Puts the ray on the body, finds its attach points, and launches four pairs of balls from them.
// The ray and the first pair share the same moment, so the ray block must stand above the launch
// block: the slots it fills are used further down in the same call. The clock moves on only at the
// end, so every test sees the same step.
void cBoss017Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_B_EF_WAIT) && m_ControlObject != nullptr && m_Ray_00Org != nullptr) {
        m_RayObj = TavroEngine::Object::Instantiate(m_Ray_00Org, m_ControlObject->transform()->position(),
                                                    m_ControlObject->transform()->rotation());
        m_RayObj->transform()->set_parent(m_ControlObject->transform());
        // Wipes the slots of an earlier ray and makes the array non-empty, which is the launch
        // block's sign that a ray exists. A point not found on the ray stays null and simply
        // launches no ball.
        rayAttach.assign(8, nullptr);
        const auto all = m_RayObj->GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length(); ++i) {
            const std::string name = (*all)[i]->gameObject()->name().ToUTF8();
            const int32_t slot = RayAttachSlot(name);
            if (slot >= 0)
                rayAttach[size_t(slot)] = (*all)[i];
        }
    }
    if (!rayAttach.empty() && m_ControlObject != nullptr) {
        for (int32_t t = 0; t < 4; ++t) {
            // Pairs leave 0.2 s apart: with a wait of 1.0 s they go at 1.0, 1.2, 1.4 and 1.6 s.
            // Pair t uses slots t and t + 4, one for each side, so the third pair takes slots 2
            // and 6. A long frame can launch more than one pair.
            if (!Passes(c, dt, ATK_B_EF_WAIT + 0.2f * float(t)))
                continue;
            for (int32_t side = 0; side < 2; ++side) {
                const Obj<TavroEngine::Transform> at = rayAttach[size_t(t + 4 * side)];
                if (at == nullptr)
                    continue;
                // The attach point is taken into the control object's space and its x and z are
                // divided by the boss's scale. The start z then gets the map's boss z and m_Z
                // added, which places it along the course.
                const Vector3 local = m_ControlObject->transform()->InverseTransformPoint(at->position());
                const Vector3 start(local.x / m_ScaleX, local.y, local.z / m_ScaleZ + m_MakeMap->GetBossZ() + m_Z);
                // The control point bends the flight outward and up: twice the start's x, halfway
                // to the player in z, and in height the middle between the start and the target's
                // 0.5, plus 2, plus 2 more for each later pair. From a start height of 3.5 the
                // first pair's point is at 4 and the fourth's at 10.
                const Vector3 control(2 * start.x, (start.y + 0.5f) * 0.5f + 2 + 2 * float(t),
                                      (m_MakeMap->GetPlayerZ() + start.z) * 0.5f);
                // Aimed at where the player is at launch, with the two balls of a pair 0.1 to
                // either side of that x.
                const Vector3 target(m_MakeMap->GetPlayerX() + (side == 0 ? 0.1f : -0.1f), 0.5f,
                                     m_MakeMap->GetPlayerZ());
                const Ref<C::cChaseBullet0172> ball = MakeRef<C::cChaseBullet0172>(m_MakeMap->gameObject());
                // Only a ball that got its object is given to the map, kept for BallsFlying and
                // counted; a failed entry leaves no trace in the volley.
                if (ball->EntryDirect(m_MakeMap->transform(), start, control, target) != nullptr) {
                    m_MakeMap->AddBullets(ball);
                    m_Balls.push_back(ball);
                    ++m_RayBalls;
                }
            }
        }
    }
    if (Passes(c, dt, ATK_B_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    curTime = c + dt;
}

// Moves the boss to the middle of the road ahead of the player, then holds it there until the
// volley has played out. m_BulletNum and m_DistanceMin are reset before the first ball can leave,
// because the later phases wait on the count and the dodge is graded by the distance.
// SetNotCollision2D is switched on after the opening wait and off again at the normal end; an exit
// on death skips that closing part and leaves the rest to the death action.
IEnumerator cBoss017Behaviour::ActionTypeAtkB() {
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, true);
    const float x1 = m_X, z1 = m_Z;
    float curTime = 0;
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    m_BulletNum = 0;
    m_DistanceMin = LARGE_NUM;
    m_Balls.clear();
    for (float time1 = ATK_B_WAIT1; time1 > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        // The last frame usually carries time1 below zero, so the rate is clamped: a wait of 1.0 s
        // with time1 at -0.01 would give 1.01 and overshoot the target.
        const float rate = Mathf::Clamp01((ATK_B_WAIT1 - time1) / ATK_B_WAIT1);
        // The ease takes a start and a change, not a start and an end. From x1 = 1.2 the change is
        // -1.2, which ends at 0. The z change is worked out anew each frame because the player
        // keeps moving.
        m_X = ease(x1, -x1, rate, 1);
        m_Z = ease(z1, AheadOfPlayer(ATK_B_POS_Z) - z1, rate, 1);
        CheckAtkB(curTime, dt);
        TAVRO_017_TAIL co_return;
    }
    // The moment of the fourth and last pair, three gaps of 0.2 s after the first; it must be kept
    // in step with the launch times in CheckAtkB.
    const float lastPair = ATK_B_EF_WAIT + 0.6f;
    // Until the first burst: a volley that brought none (no ray, no ball entered, every ball gone without its
    // burst) is over once all pairs have had their moment and no ball still flies, or the attack would wait for
    // ever.
    bool burst = false;
    // Phase 0 lasts until a burst is counted or the volley has run out, phase 1 until the count is
    // back at zero, and phase 2 for ATK_B_WAIT2. Only phase 2 counts time1 down. CheckAtkB runs
    // through all three, so pairs and the guide can still come during any of them.
    for (int32_t phase = 0; phase < 3; ++phase) {
        for (float time1 = ATK_B_WAIT2;;) {
            if (phase == 0 && !(m_BulletNum == 0 && (curTime <= lastPair || BallsFlying())))
                break;
            if (phase == 1 && !(m_BulletNum >= 1))
                break;
            if (phase == 2 && !(time1 > 0))
                break;
            const float dt = TavroEngine::Time::deltaTime();
            if (phase == 2)
                time1 -= dt;
            m_X = 0;
            m_Z = AheadOfPlayer(ATK_B_POS_Z);
            CheckAtkB(curTime, dt);
            TAVRO_017_TAIL co_return;
        }
        // A volley that never burst came nowhere near the rider: there is no dodge to grade.
        if (phase == 0)
            burst = m_BulletNum != 0;
        // Graded after the count has returned to zero, so m_DistanceMin covers the bursts of the
        // whole volley and not just the first one.
        if (phase == 1 && burst)
            cBossForms::GradeDodge(*this, m_DistanceMin, ATK_B_COOL, {&m_Dodges, &m_CoolDodges});
    }
    // An empty array stops CheckAtkB from launching out of old slots in the next attack before
    // that attack has made its own ray.
    rayAttach.clear();
    m_Balls.clear();
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// ---- attack D: the thunder wall ----

void cBoss017Behaviour::CheckAtkD(float& curTime, float deltaTime) {
    // Runs attack D's timed events. The bolts are started as a separate coroutine because their
    // spacing spans several frames, while this method returns within the frame and the attack goes
    // on moving the boss.
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_D_ARIA_TIME) && m_MagicAria_00Org != nullptr) {
        magicAriaD =
            TavroEngine::Object::Instantiate(m_MagicAria_00Org, transform()->position(), transform()->rotation());
        magicAriaD->transform()->set_parent(transform());
        magicAriaDscaled = false;
    }
    // c is the clock before this frame's step, so the scale is set in a frame after the one that
    // made the effect. With a time of 0.5 s, the step from 0.49 to 0.51 creates it and the next
    // frame, starting at 0.51, scales it. The flag keeps this to one time per effect.
    if (c > ATK_D_ARIA_TIME && !magicAriaDscaled && magicAriaD != nullptr) {
        magicAriaDscaled = true;
        magicAriaD->transform()->set_localScale(Vector3(1, 1, 1) * ATK_D_ARIA_SCALE);
    }
    if (Passes(c, dt, ATK_D_EF_TIME))
        StartCoroutine(ActionTypeAtkDSub());
    if (Passes(c, dt, ATK_D_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime = c + dt;
}

// Builds a wall of five bolts one after another in the order given by posIdx. Each is held by
// m_Wait as it enters, and all are let go together in one frame once the last is placed, so they
// advance as one row. bolts is indexed by lane, and a bolt that failed to enter leaves a null that
// the release loop skips.
IEnumerator cBoss017Behaviour::ActionTypeAtkDSub() {
    SetRandomIndex(5);
    std::array<Ref<C::cChaseBullet0175>, 5> bolts{};
    for (int32_t i = 0; i < 5; ++i) {
        // x0 is the lane, from 0 to 4 with 2 in the middle, and lanes are 1.1 apart: lane 0 lies
        // at x -2.2, lane 2 at 0 and lane 4 at 2.2. If posIdx is too short, the loop index serves
        // as the lane.
        const int32_t x0 = i < int32_t(posIdx.size()) ? posIdx[size_t(i)] : i;
        const Ref<C::cChaseBullet0175> bolt = MakeRef<C::cChaseBullet0175>(m_MakeMap->gameObject());
        const Obj<GameObject> o =
            bolt->EntryDirect(m_MakeMap->transform(), Vector3(float(x0 - 2) * 1.1f, m_Y + ATK_D_EF_YOFS,
                                                              m_MakeMap->GetBossZ() + m_Z + ATK_D_EF_ZOFS));
        if (o != nullptr) {
            bolt->m_Wait = true;
            m_MakeMap->AddBullets(bolt);
            bolts[size_t(x0)] = bolt;
            ++m_Bolts;
            // One looping sound is enough for the whole wall, so only the middle bolt carries it.
            if (x0 == 2)
                PlayAudio(SE_LIGHTNING_LOOP, o);
            // Only the bolt in lane 0 keeps its colliders, whatever its turn in the random order;
            // those of the other four are destroyed, so the wall does not meet the player with
            // five separate sets.
            if (x0 >= 1) {
                const auto colliders = o->GetComponentsInChildren<TavroEngine::Collider>(true);
                for (int32_t k = 0; k < colliders->Length(); ++k)
                    TavroEngine::Object::Destroy((*colliders)[k]);
            }
        }
        // There is no gap after the last bolt, so the release follows its entry directly. If
        // m_NextAction turns to death while this still runs, the remaining gaps are cut short, and
        // the bolts already held are still released.
        if (i < 4)
            for (float t = ATK_D_EF_INTERVAL; t > 0 && m_NextAction != A::ACTION_DEAD;) {
                co_yield nullptr;
                t -= TavroEngine::Time::deltaTime();
            }
    }
    for (const Ref<C::cChaseBullet0175>& bolt : bolts)
        if (bolt != nullptr)
            bolt->m_Wait = false;
    co_yield nullptr;
    co_yield nullptr;
}

// Moves the boss to its distance with x unchanged, then holds it there while the aria and the wall
// play. The bolt speed is a static of the bullet class, so it is written before any bolt enters.
IEnumerator cBoss017Behaviour::ActionTypeAtkD() {
    C::cChaseBullet0175::BULLET_SPEED = ATK_D_BULLET_SPEED;
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_D;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    atkPhase = 0;
    float curTime = 0;
    const float x1 = m_X, z1 = m_Z;
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    for (float time1 = ATK_D_WAIT1; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((ATK_D_WAIT1 - time1) / ATK_D_WAIT1);
        m_X = x1;
        // Counted from the map's player offset, not from GetPlayerZ() as AheadOfPlayer does. The
        // hold loop below uses the same formula, so the boss does not jump when the approach ends.
        const float z2 = cMakeMap::GetPlayerOffset() + ATK_D_POS_Z - m_MakeMap->GetBossZ();
        m_Z = ease(z1, z2 - z1, rate, 1);
        TAVRO_017_TAIL co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK004, true);
    // CheckAtkD is called only in this loop, so attack D's event times count from the end of the
    // approach and must lie within ATK_D_WAIT2 to happen at all.
    for (float time1 = ATK_D_WAIT2; time1 > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        CheckAtkD(curTime, dt);
        m_X = x1;
        m_Z = cMakeMap::GetPlayerOffset() + ATK_D_POS_Z - m_MakeMap->GetBossZ();
        TAVRO_017_TAIL co_return;
    }
    // Drops the reference only; the effect object itself is not destroyed here.
    magicAriaD = nullptr;
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// ---- attack C: the tornadoes under the orbit camera ----

float cBoss017Behaviour::TornadoX(int32_t h) const {
    // Six places in two mirrored halves with a gap in the middle. With WID1 = 1 and WID2 = 0.5,
    // places 3, 4 and 5 lie at 1.5, 2 and 2.5, and places 2, 1 and 0 at -1.5, -2 and -2.5.
    return h > 2 ? ATK_C_EF_WID1 + float(h - 2) * ATK_C_EF_WID2 : float(h - 3) * ATK_C_EF_WID2 - ATK_C_EF_WID1;
}

// Tornadoes enter one interval apart, and each one's wait is shorter by the time it came later, so
// the waits within one half run out together. With a wait of 3 s and an interval of 0.2 s, the
// third (n = 2) waits 2.6 s and enters 0.4 s late, so both end at 3 s. The half holding the first
// tornado uses ATK_C_EF_WAIT and the other ATK_C_EF_WAIT2, which leaves one side open longer. A
// negative wait becomes 0.01.
float cBoss017Behaviour::TornadoWait(int32_t n, int32_t h, int32_t first) const {
    const bool sameHalf = (first < 3) == (h < 3);
    const float wait = (sameHalf ? ATK_C_EF_WAIT : ATK_C_EF_WAIT2) - float(n) * ATK_C_EF_INTERVAL;
    return wait < 0 ? 0.01f : wait;
}

// atkPhase is the launch state: 0 before the start, 1 armed, 2 launching, 3 finished. At most one
// tornado is launched per call, and atkTime counts down to the next one.
void cBoss017Behaviour::CheckAtkC(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_C_EF_TIME)) {
        atkPhase = 1;
        SetRandomIndex(6);
        // Half a frame, so that the subtraction just below already takes it under zero and the
        // first tornado enters in this same call: at a frame of 0.02 s, 0.01 becomes -0.01.
        atkTime = 0.5f * deltaTime;
        atkCount = 0;
    }
    if ((atkPhase == 1 || atkPhase == 2) && atkTime > 0) {
        atkTime -= deltaTime;
        if (atkTime < 0 && atkCount < int32_t(posIdx.size())) {
            const int32_t h = posIdx[size_t(atkCount)];
            const Ref<C::cChaseBullet0174> tornado = MakeRef<C::cChaseBullet0174>(m_MakeMap->gameObject());
            const Vector3 at(TornadoX(h), m_Y, m_MakeMap->GetBossZ() + m_Z + ATK_C_EF_POSZ);
            if (tornado->EntryDirect(m_MakeMap->transform(), at, TornadoWait(atkCount, h, posIdx[0])) != nullptr) {
                m_MakeMap->AddBullets(tornado);
                ++m_Tornadoes;
            }
            atkTime = ATK_C_EF_INTERVAL;
            // Counts attempts, not successes: a tornado that fails to enter still uses up its
            // turn, so the launch always finishes after six.
            ++atkCount;
            atkPhase = atkCount < 6 ? 2 : 3;
        }
    }
    if (Passes(curTime, deltaTime, ATK_C_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    curTime += deltaTime;
}

// Called by the camera hook, not by the attack. It sees the attack's progress only through
// m_curRate and m_Orbit, and passes OrbitFrame's answer back to the hook as the sign to go on or
// stop.
bool cBoss017Behaviour::CameraFuncC() {
    // Once the hook's time is out the normal view it hands back carries the hit and quake shake.
    const bool keep = cBossCameraHook::OrbitFrame(*m_MakeMap, m_Orbit, m_curRate, true, true);
    UpdateStandCameraParentPosition();
    return keep;
}

// Swings the camera round the scene while tornadoes come from the boss, then blends everything
// back. The order matters: the tornadoes' static life limits are set before any enters, the orbit
// is built before the hook that reads it is installed, and the player's settings are saved before
// the loop first changes them.
IEnumerator cBoss017Behaviour::ActionTypeAtkC() {
    C::cChaseBullet0174::LIFE_LIMIT1 = ATK_C_LIFE_LIMIT1;
    C::cChaseBullet0174::LIFE_LIMIT2 = ATK_C_LIFE_LIMIT2;
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_C_POS_Z, ATK_C_POS_SPD));
    const Ref<cChaseEnemy> entity = m_MakeMap->GetBoss();
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    if (entity != nullptr)
        entity->SetCollision2D(false);
    if (cc != nullptr)
        cc->SetBossAim(0);
    StartCoroutine(ActionAimOff(ATK_C_AIMOFF_TIME));
    atkPhase = 0;
    m_Side = TavroEngine::Random::Range(0, 2);
    const float side = m_Side == 0 ? 1.0f : -1.0f;
    if (m_Anim != nullptr) {
        m_Anim->SetBool(STATE_ATTACK003, true);
        m_Anim->SetFloat(STATE_ATTACK003_GO, -side);
    }
    cBossCameraHook::BuildOrbit(*m_MakeMap, m_Orbit, side, Vector3(ATK_C_CAMPOS_R1, ATK_C_CAMPOS_U1, ATK_C_CAMPOS_F1),
                                ATK_C_CAMROT_P1, Vector3(ATK_C_CAMPOS_R2, ATK_C_CAMPOS_U2, ATK_C_CAMPOS_F2),
                                ATK_C_CAMROT_P2, ATK_C_DIVISIONS);
    m_time1 = 0;
    if (player != nullptr)
        m_PlayerHold.Save(*player);
    cBossCameraHook::Install(*m_MakeMap, *this, ATK_C_WAIT1, [this] { return CameraFuncC(); });
    m_curTime = 0;
    const float x1 = m_X, x2 = 0, z1 = m_Z;
    // Read once before the loop, because the loop overwrites PlayerOffsetZ each frame; reading it
    // there would scale a value that had already been scaled.
    const float playerOfsZ = player != nullptr ? player->PlayerOffsetZ : 0;
    if (m_Anim != nullptr)
        m_Anim->SetFloat(STATE_ATTACK003_BACK, side);
    for (float time1 = ATK_C_WAIT1; time1 > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        CheckAtkC(m_curTime, dt);
        // CheckAtkC has already moved m_curTime on, so the blend is worked out for the end of this
        // frame. Last frame's rate goes in as the current value.
        m_curRate = BlendRate(m_curTime, ATK_C_TIME1, ATK_C_TIME2, ATK_C_WAIT1, dt, m_curRate);
        // The player's offset fades out during the first quarter of the blend: at a rate of 0.1 it
        // keeps 0.6 of its value, and from 0.25 on it is 0. The steering turns in proportion to
        // the blend, 90 degrees at 0.5 and a full half turn at 1, to suit the swung view.
        const float ss = m_curRate < 0.25f ? 1 - 4 * m_curRate : 0.0f;
        if (player != nullptr) {
            player->SetSteerInputRotate(m_curRate * 180.0f);
            player->PlayerOffsetZ = Mathf::Lerp(0, playerOfsZ, ss);
        }
        const float z2 = AheadOfPlayer(ATK_C_Z);
        // Position follows the same blend as the camera, so when the rate falls back towards 0 the
        // boss also returns to x1 and z1.
        m_X = Mathf::Lerp(x1, x2, m_curRate);
        m_Z = Mathf::Lerp(z1, z2, m_curRate);
        TAVRO_017_TAIL co_return;
    }
    if (m_Anim != nullptr) {
        m_Anim->SetFloat(STATE_ATTACK003_GO, 0);
        m_Anim->SetFloat(STATE_ATTACK003_BACK, 0);
    }
    if (cc != nullptr)
        cc->SetBossAim(1);
    if (entity != nullptr)
        entity->SetCollision2D(true);
    // The last frame's blend is about 0, so the steering is straight again as the attack leaves it; the hold is only
    // for an attack stopped by an error. The hook goes by itself once its time (the attack's length) has run out.
    m_PlayerHold.Release();
    co_yield Run(ActionAimOn(ATK_C_AIMON_TIME));
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// ---- attack E: the laser gun under the side camera ----

bool cBoss017Behaviour::CameraFuncE() {
    // Attack E's counterpart to CameraFuncC: it places the side view from m_curRate and m_Side,
    // which the running attack provides, and returns whether the hook should stay.
    const bool keep = cBossCameraHook::SideFrame(*m_MakeMap, m_curRate, m_Side, ATK_E_CAMPOS_R, ATK_E_CAMPOS_U,
                                                 ATK_E_CAMPOS_F, ATK_E_CAMROT_P);
    UpdateStandCameraParentPosition();
    return keep;
}

// Hangs the laser gun on the control object so that it follows the body, and gives it the attack
// info that tells a hit's kind and slowdown. The stage value is cut to a whole number before it is
// stored, so 12.7 becomes 12.
void cBoss017Behaviour::CheckAtkE(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_E_EF_TIME) && m_ControlObject != nullptr) {
        const Obj<GameObject> prefab = m_Side != 0 ? m_LaserGunL_00Org : m_LaserGunR_00Org;
        if (prefab != nullptr) {
            const Obj<GameObject> gun = TavroEngine::Object::Instantiate(
                prefab, m_ControlObject->transform()->position(), m_ControlObject->transform()->rotation());
            gun->transform()->set_parent(m_ControlObject->transform());
            const Obj<cChaseAttackInfo> info = gun->AddComponent<cChaseAttackInfo>();
            info->m_Kind = K::BOSS_ATTACK_E;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_E)));
            ++m_LaserGuns;
        }
    }
    if (Passes(curTime, deltaTime, ATK_E_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    curTime += deltaTime;
}

// Fires the laser under the side camera, with the player's good slide closed meanwhile. The
// settings are saved before ExecGoodSlidingOk is changed, so GiveBackCamera can restore them if
// the attack is broken off. The aim-off runs beside the attack, while the closing aim-on is waited
// for.
IEnumerator cBoss017Behaviour::ActionTypeAtkE() {
    StartCoroutine(ActionAimOff(ATK_E_AIMOFF_TIME));
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_E;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    const Ref<cChaseEnemy> entity = m_MakeMap->GetBoss();
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    SetNotCollision2D(true);
    if (entity != nullptr)
        entity->SetCollision2D(false);
    if (cc != nullptr)
        cc->SetBossAim(0);
    co_yield Run(ActionMoveZ0(ATK_E_POS_Z1, ATK_E_POS_SPD1));
    if (player != nullptr) {
        m_PlayerHold.Save(*player);
        player->ExecGoodSlidingOk = false;
    }
    cBossCameraHook::Install(*m_MakeMap, *this, ATK_E_WAIT1, [this] { return CameraFuncE(); });
    const float x1 = m_X, x2 = 0, z1 = m_Z;
    // Taken once before the loop, unlike attack C's target, which is worked out again each frame.
    const float z2 = cMakeMap::GetPlayerOffset() - m_MakeMap->GetBossZ();
    m_Side = TavroEngine::Random::Range(0, 2);
    if (m_Anim != nullptr)
        m_Anim->SetBool(m_Side == 0 ? STATE_ATTACK005L : STATE_ATTACK005R, true);
    m_curTime = 0;
    const float playerOfsZ = player != nullptr ? player->PlayerOffsetZ : 0;
    for (float time1 = ATK_E_WAIT1; time1 > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        CheckAtkE(m_curTime, dt);
        m_curRate = BlendRate(m_curTime, ATK_E_TIME1, ATK_E_TIME1, ATK_E_WAIT1, dt, m_curRate);
        // The share of normal control that is left: at a blend of 0.75 steering input, lane
        // steering and the player's offset are down to a quarter, and at a full blend they are 0.
        // As the blend runs out they come back to their full values.
        const float r = 1 - m_curRate;
        if (player != nullptr) {
            player->SteerInputScale = Vector3(r, 1, r);
            player->PlayerOffsetZ = Mathf::Lerp(0, playerOfsZ, r);
            player->SteerLaneScale = r;
        }
        m_X = Mathf::Lerp(x1, x2, m_curRate);
        m_Z = Mathf::Lerp(z1, z2, m_curRate);
        TAVRO_017_TAIL co_return;
    }
    // The settings stay as the last frame (a blend of about 0) left them; the hold is only for an error's stop.
    m_PlayerHold.Release();
    if (player != nullptr) {
        // The slide is open again after the laser whatever it was before the attack.
        player->ExecGoodSlidingOk = true;
    }
    if (cc != nullptr)
        cc->SetBossAim(1);
    if (entity != nullptr)
        entity->SetCollision2D(true);
    co_yield Run(ActionAimOn(ATK_E_AIMON_TIME));
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// ---- near attack A: the rush ----

void cBoss017Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    // Puts the rush effect on the boss's shadow, so it moves along with it, and removes it at its
    // end time. The local scale is set after the parent, so it counts relative to the shadow.
    // rushEffect is cleared on removal, which keeps ActionTypeNAtkAEnd from destroying it a second
    // time.
    if (Passes(curTime, deltaTime, ATK_NA_EF_TIME) && m_MakeMap->GetBoss() != nullptr) {
        const Obj<GameObject> shadow = m_MakeMap->GetBoss()->GetShadow();
        if (shadow != nullptr && m_NearRushAttack_00Org != nullptr) {
            rushEffect = TavroEngine::Object::Instantiate(m_NearRushAttack_00Org, shadow->transform()->position(),
                                                          shadow->transform()->rotation());
            const Obj<cChaseAttackInfo> info = rushEffect->AddComponent<cChaseAttackInfo>();
            info->m_Kind = K::BOSS_ATTACK_NA;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_NA)));
            rushEffect->transform()->set_parent(shadow->transform());
            rushEffect->transform()->set_localScale(Vector3(1, 1, 1) * ATK_NA_EF_SCALE);
        }
    }
    if (Passes(curTime, deltaTime, ATK_NA_EF_END) && rushEffect != nullptr) {
        TavroEngine::Object::Destroy(rushEffect);
        rushEffect = nullptr;
    }
    if (Passes(curTime, deltaTime, ATK_NA_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    curTime += deltaTime;
}

// Clean-up for a rush cut short by death: the attack returns at once, so ATK_NA_EF_END may never
// be reached and the effect would stay. It waits one frame and does nothing if the effect is
// already gone.
IEnumerator cBoss017Behaviour::ActionTypeNAtkAEnd() {
    co_yield nullptr;
    if (rushEffect != nullptr) {
        TavroEngine::Object::Destroy(rushEffect);
        rushEffect = nullptr;
    }
}

// Four stretches: ease to the middle of the road at Z2, ease in to Z3, hold there, then stand at
// Z4 while the aim comes back. One curTime runs through all four, so the effect and guide times
// count from the start of the first stretch, not from the stretch they fall in.
IEnumerator cBoss017Behaviour::ActionTypeNAtkA() {
    StartCoroutine(ActionAimOff(ATK_NA_AIMOFF_TIME));
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    if (cc != nullptr)
        cc->SetBossAim(0);
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z1, ATK_NA_POS_SPD1));
    const Ref<cChaseEnemy> entity = m_MakeMap->GetBoss();
    if (entity != nullptr)
        entity->SetCollision2D(false);
    const auto eoq = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseOutQuad);
    const auto eiq = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInQuad);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006, true);
    float x1 = m_X, z1 = m_Z, curTime = 0;
    for (float t = ATK_NA_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_NA_WAIT1 - t) / ATK_NA_WAIT1);
        m_X = eoq(x1, -x1, rate, 1);
        const float z2 = AheadOfPlayer(ATK_NA_POS_Z2);
        m_Z = eoq(z1, z2 - z1, rate, 1);
        ResetCollision2D();
        CheckAtkNA(curTime, dt);
        TAVRO_017_YIELD {
            StartCoroutine(ActionTypeNAtkAEnd());
            co_return;
        }
    }
    // The start of the second ease is taken from where the first one ended; easing from the old z1
    // would throw the boss back to its starting place.
    x1 = m_X;
    z1 = m_Z;
    for (float t = ATK_NA_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_NA_WAIT2 - t) / ATK_NA_WAIT2);
        m_X = x1;
        m_Z = eiq(z1, AheadOfPlayer(ATK_NA_POS_Z3) - z1, rate, 1);
        ResetCollision2D();
        CheckAtkNA(curTime, dt);
        TAVRO_017_YIELD {
            StartCoroutine(ActionTypeNAtkAEnd());
            co_return;
        }
    }
    for (float t = ATK_NA_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = AheadOfPlayer(ATK_NA_POS_Z3);
        ResetCollision2D();
        CheckAtkNA(curTime, dt);
        TAVRO_017_YIELD {
            StartCoroutine(ActionTypeNAtkAEnd());
            co_return;
        }
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006, false);
    StartCoroutine(ActionAimOn(ATK_NA_AIMON_TIME));
    x1 = m_X;
    for (float t = ATK_NA_WAIT4; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = AheadOfPlayer(ATK_NA_POS_Z4);
        ResetCollision2D();
        CheckAtkNA(curTime, dt);
        TAVRO_017_YIELD co_return;
    }
    if (cc != nullptr)
        cc->SetBossAim(1);
    if (entity != nullptr)
        entity->SetCollision2D(true);
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// ---- near attack B: the tail sweep ----

void cBoss017Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    // Handles the tail attack's two spawns: a wait effect that hangs on the body, and later the
    // sweep itself as a bullet set off from the boss's position. Only a bullet that got its object
    // is given attack info, tied to the boss through cChaseReflect and put on the map's list.
    const float c = curTime, dt = deltaTime;
    if (Passes(c, dt, ATK_NB_EF_TIME) && m_NearTailAttack_00Org != nullptr && m_ControlObject != nullptr) {
        // The wait effect of an earlier tail attack stays on the body (its removal time lies past the attack's clock).
        m_NearTailAttack = TavroEngine::Object::Instantiate(
            m_NearTailAttack_00Org, m_ControlObject->transform()->position(), m_ControlObject->transform()->rotation());
        m_NearTailAttack->transform()->set_parent(m_ControlObject->transform());
    }
    if (Passes(c, dt, ATK_NB_EF_END) && m_NearTailAttack != nullptr) {
        TavroEngine::Object::Destroy(m_NearTailAttack);
        m_NearTailAttack = nullptr;
    }
    if (Passes(c, dt, ATK_NB_EF2_TIME)) {
        const Ref<C::cChaseBullet0178> tail = MakeRef<C::cChaseBullet0178>(m_MakeMap->gameObject());
        const Obj<GameObject> o = tail->EntryDirect(
            m_MakeMap->transform(), Vector3(m_X, m_Y + ATK_NB_EF_YOFS, m_MakeMap->GetBossZ() + m_Z + ATK_NB_EF_ZOFS));
        if (o != nullptr) {
            const Obj<cChaseAttackInfo> info = o->AddComponent<cChaseAttackInfo>();
            info->m_Kind = K::BOSS_ATTACK_NB;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_NB)));
            cChaseReflect::SetReflect(o, gameObject(), tail);
            m_MakeMap->AddBullets(tail);
            ++m_Tails;
        }
    }
    if (Passes(c, dt, ATK_NB_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime = c + dt;
}

// Runs five phases through a single loop, each with its own wait and movement. The boss's own
// collision and the camera's boss aim are off from the approach until after the last phase.
IEnumerator cBoss017Behaviour::ActionTypeNAtkB() {
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    if (cc != nullptr)
        cc->SetBossAim(0);
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z1, ATK_NB_POS_SPD1));
    const Ref<cChaseEnemy> entity = m_MakeMap->GetBoss();
    if (entity != nullptr)
        entity->SetCollision2D(false);
    const auto eoq = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseOutQuad);
    const auto eiq = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInQuad);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK007, true);
    float x1 = m_X, z1 = m_Z, curTime = 0;
    // The five phases: approach to the road's middle, hold ahead, close in, hold at the player (no check), ease to
    // the end distance (no check).
    const float waits[5] = {ATK_NB_WAIT1, ATK_NB_WAIT2, ATK_NB_WAIT3, ATK_NB_WAIT4, ATK_NB_WAIT5};
    for (int32_t phase = 0; phase < 5; ++phase) {
        // Start values are renewed only where a phase needs them: x1 when the middle of the road
        // has been reached, z1 just before the two phases that ease. The hold phases take z
        // straight from the player and do not use z1.
        if (phase == 1 || phase == 2)
            x1 = m_X;
        if (phase == 2 || phase == 4)
            z1 = m_Z;
        if (phase == 4 && m_Anim != nullptr)
            m_Anim->SetBool(STATE_ATTACK007, false);
        const float w = waits[phase];
        // A phase with a wait of 0 or less is skipped whole, because its loop never starts.
        for (float t = w; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            const float rate = Mathf::Clamp01(w > 0 ? (w - t) / w : 1.0f);
            switch (phase) {
            case 0:
                m_X = eoq(x1, -x1, rate, 1);
                m_Z = eoq(z1, AheadOfPlayer(ATK_NB_POS_Z2) - z1, rate, 1);
                break;
            case 1:
                m_X = x1;
                m_Z = AheadOfPlayer(ATK_NB_POS_Z2);
                break;
            case 2:
                m_X = x1;
                m_Z = eiq(z1, AheadOfPlayer(ATK_NB_POS_Z3) - z1, rate, 1);
                break;
            case 3:
                m_X = x1;
                m_Z = AheadOfPlayer(ATK_NB_POS_Z3);
                break;
            default:
                m_X = x1;
                m_Z = eiq(z1, AheadOfPlayer(ATK_NB_POS_Z4) - z1, rate, 1);
                break;
            }
            ResetCollision2D();
            // The attack's clock stops after the third phase, so an event time has to lie within
            // the first three waits to happen: with waits of 1 s each, anything set past 3 s does
            // not come.
            if (phase < 3)
                CheckAtkNB(curTime, dt);
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
    }
    if (cc != nullptr)
        cc->SetBossAim(1);
    if (entity != nullptr)
        entity->SetCollision2D(true);
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

#undef TAVRO_017_TAIL
#undef TAVRO_017_YIELD

// Lists the members the script system knows by name: the tunable values as plain fields, the
// running state as private ones. Within this block C stands for the behaviour class and hides the
// file's namespace alias of the same name. A member added to the class is not known here until it
// is listed.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss017Behaviour, "", "Tovrin1.dll") {
    using C = cBoss017Behaviour;
    klass
        .Fields<&C::STATE_ATTACK002, &C::STATE_ATTACK003, &C::STATE_ATTACK003_GO, &C::STATE_ATTACK003_BACK,
                &C::STATE_ATTACK004, &C::STATE_ATTACK005L, &C::STATE_ATTACK005R, &C::STATE_ATTACK006,
                &C::STATE_ATTACK007, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::SE_RAY_HIT,
                &C::SE_TORNADO_LOOP, &C::SE_LIGHTNING_LOOP, &C::SE_SWORD_HIT, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_B_KEY_WAIT, &C::ATK_B_CAMERA_COUNT,
                &C::ATK_B_CAMERA_RATE1, &C::ATK_B_CAMERA_RATE2, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_EF_WAIT,
                &C::ATK_B_SE_WAIT, &C::ATK_B_WALL, &C::ATK_B_POS_Z, &C::ATK_B_TUTORIAL, &C::ATK_B_COOL,
                &C::ATK_C_KEY_WAIT, &C::ATK_C_POS_SPD, &C::ATK_C_POS_Z, &C::ATK_C_CAMPOS_R1, &C::ATK_C_CAMPOS_U1,
                &C::ATK_C_CAMPOS_F1, &C::ATK_C_CAMROT_P1, &C::ATK_C_CAMPOS_R2, &C::ATK_C_CAMPOS_U2, &C::ATK_C_CAMPOS_F2,
                &C::ATK_C_CAMROT_P2, &C::ATK_C_EF_TIME, &C::ATK_C_EF_INTERVAL, &C::ATK_C_EF_WAIT, &C::ATK_C_EF_WAIT2,
                &C::ATK_C_EF_POSZ, &C::ATK_C_WAIT1, &C::ATK_C_TIME1, &C::ATK_C_TIME2, &C::ATK_C_LIFE_LIMIT1,
                &C::ATK_C_LIFE_LIMIT2, &C::ATK_C_Z, &C::ATK_C_EF_WID1, &C::ATK_C_EF_WID2, &C::ATK_C_DIVISIONS,
                &C::ATK_C_TUTORIAL, &C::ATK_C_AIMOFF_TIME, &C::ATK_C_AIMON_TIME, &C::ATK_D_KEY_WAIT, &C::ATK_D_WAIT1,
                &C::ATK_D_WAIT2, &C::ATK_D_ARIA_TIME, &C::ATK_D_ARIA_SCALE, &C::ATK_D_EF_TIME, &C::ATK_D_EF_INTERVAL,
                &C::ATK_D_EF_YOFS, &C::ATK_D_EF_ZOFS, &C::ATK_D_EF_NUM, &C::ATK_D_POS_Z, &C::ATK_D_BULLET_SPEED,
                &C::ATK_D_TUTORIAL, &C::ATK_E_KEY_WAIT, &C::ATK_E_WAIT1, &C::ATK_E_TIME1, &C::ATK_E_EF_TIME,
                &C::ATK_E_CAMPOS_R, &C::ATK_E_CAMPOS_U, &C::ATK_E_CAMPOS_F, &C::ATK_E_CAMROT_P, &C::ATK_E_POS_SPD1,
                &C::ATK_E_POS_Z1, &C::ATK_E_TUTORIAL, &C::ATK_E_AIMOFF_TIME, &C::ATK_E_AIMON_TIME, &C::ATK_NA_KEY_WAIT,
                &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3, &C::ATK_NA_WAIT4, &C::ATK_NA_POS_SPD1,
                &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Z2, &C::ATK_NA_POS_Z3, &C::ATK_NA_POS_Z4, &C::ATK_NA_EF_TIME,
                &C::ATK_NA_EF_END, &C::ATK_NA_EF_SCALE, &C::ATK_NA_SE_TIME, &C::ATK_NA_TUTORIAL, &C::ATK_NA_AIMOFF_TIME,
                &C::ATK_NA_AIMON_TIME, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_WAIT3,
                &C::ATK_NB_WAIT4, &C::ATK_NB_WAIT5, &C::ATK_NB_EF_YOFS, &C::ATK_NB_EF_ZOFS, &C::ATK_NB_POS_SPD1,
                &C::ATK_NB_POS_Z1, &C::ATK_NB_POS_Z2, &C::ATK_NB_POS_Z3, &C::ATK_NB_POS_Z4, &C::ATK_NB_EF_TIME,
                &C::ATK_NB_EF_END, &C::ATK_NB_EF_SCALE, &C::ATK_NB_EF2_TIME, &C::ATK_NB_TUTORIAL, &C::AIM_WAIT>()
        .Field<&C::m_time1>(kFieldPrivate)
        .Field<&C::m_Side>(kFieldPrivate)
        .Field<&C::m_curTime>(kFieldPrivate)
        .Field<&C::m_curRate>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_RayObj>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::m_BulletNum>(kFieldPrivate)
        .Field<&C::m_DistanceMin>(kFieldPrivate)
        .Field<&C::atkTime>(kFieldPrivate)
        .Field<&C::atkPhase>(kFieldPrivate)
        .Field<&C::atkCount>(kFieldPrivate)
        .Field<&C::magicAriaDscaled>(kFieldPrivate)
        .Field<&C::magicAriaD>(kFieldPrivate)
        .Field<&C::rushEffect>(kFieldPrivate)
        .Field<&C::m_NearTailAttack>(kFieldPrivate)
        .Field<&C::ATK_RS_AIMON_TIME>();
    klass.Method<&C::unload>();
}
