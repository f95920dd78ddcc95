/*
 * Runs one boss of the chase stage: its set-up, its six attacks, and the clean-up when it dies or
 * an action is cut short. An attack is a coroutine that reads its stage tuning, waits for its
 * start, brings the boss into place, and then runs the shots and effects itself or in coroutines
 * of its own. The boss's place is held in m_X, m_Y and m_Z, where m_Z is an offset from the
 * stage's boss position. Shots enter through the stage's bullet list, and m_BulletNum and
 * m_DistanceMin carry their outcome back to the attack, which grades the player's dodge from it. A
 * death seen in ActionDeadCheck makes the attack return early, so whatever it still holds is left
 * to GiveBack.
 */
#include "game/boss/types/cBoss018Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss018.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/effects/Barriers.h"
#include "game/effects/ChaseEffects.h"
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
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// The explicit instantiation emits the template's members in this translation unit, which is why
// the Impl header with their definitions has to be included above.
template class cBossFormsOf<cBoss018Behaviour>;

namespace {

// Gives null when the prefab, the place or the parent is missing, so an effect that failed to load
// is skipped instead of ending the attack. Callers hand the result on unchecked to Drop and
// StopEffects, which both accept null. The pose comes from `at` and the attachment from `parent`;
// they can differ, as in ActionTypeAtkC3.
Obj<GameObject> PlaceAt(const Obj<GameObject>& org, const Obj<GameObject>& at, const Obj<GameObject>& parent) {
    if (org == nullptr || at == nullptr || parent == nullptr)
        return nullptr;
    const Obj<GameObject> o =
        TavroEngine::Object::Instantiate(org, at->transform()->position(), at->transform()->rotation());
    o->transform()->set_parent(parent->transform());
    return o;
}

// Takes the handle by reference so that it ends up null. A second Drop of the same handle then
// does nothing, which lets TakeDownLaser and GiveBack run no matter how far an attack got.
void Drop(Obj<GameObject>& o) {
    if (o != nullptr)
        TavroEngine::Object::Destroy(o);
    o = nullptr;
}

// Flags the fades and leaves the object alive. The caller has to give them time and destroy the
// object later, as ActionTypeAtkD2 does with ATK_D_EF2_FADE. The search is asked for hidden
// children too.
void StopEffects(const Obj<GameObject>& root) {
    if (root == nullptr)
        return;
    const auto fades = root->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

Ref<TavroEngine::WaitForSeconds> Seconds(float t) {
    return MakeRef<TavroEngine::WaitForSeconds>(t);
}

} // namespace

// ---- set-up ----

void cBoss018Behaviour::preload() {
    // Without a stage nothing is loaded and m_Loaded stays false, so a later call can still do the
    // work.
    if (m_MakeMap == nullptr)
        return;
    // Sits ahead of the m_Loaded check, so the sound prefab is fetched again on each call that has
    // a stage, while the effects and bullets below are fetched once until unload.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    // The effect names carry Boss009_Type002, not this boss's own number, so a search of the
    // assets for 018 does not find them.
    const std::string path = std::string(EFFPATH) + "Eff_Boss009_Type002_";
    m_BitMuzzle_00Org = cResources::LoadGameObject(path + "BitMuzzle_00.prefab");
    m_BitMuzzle_01Org = cResources::LoadGameObject(path + "BitMuzzle_01.prefab");
    m_Attack02_01Org = cResources::LoadGameObject(path + "Attack02_01.prefab");
    m_Attack02_02Org = cResources::LoadGameObject(path + "Attack02_02.prefab");
    m_Attack03_03Org = cResources::LoadGameObject(path + "Attack03_03.prefab");
    m_Attack04_02Org = cResources::LoadGameObject(path + "Attack04_02.prefab");
    m_SaveLaserGun_00Org = cResources::LoadGameObject(path + "SaveLaserGun_00.prefab");
    m_LaserGun_00Org = cResources::LoadGameObject(path + "LaserGun_00.prefab");
    C::cChaseBullet0181::preload();
    C::cChaseBullet0182::preload();
    C::cChaseBullet0183::preload();
    C::cChaseBullet0184::preload();
    C::cChaseBullet0185::preload();
    C::cChaseBullet0186::preload();
    C::cChaseBullet0187::preload();
    C::cChaseBullet0188::preload();
    m_Loaded = true;
}

// The counterpart of preload: a prefab or bullet class added there needs its release here.
// Clearing m_Loaded at the end lets the next preload fetch the whole set again.
void cBoss018Behaviour::unload() {
    m_BitMuzzle_00Org = m_BitMuzzle_01Org = m_Attack02_01Org = m_Attack02_02Org = m_Attack03_03Org = nullptr;
    m_Attack04_02Org = m_SaveLaserGun_00Org = m_LaserGun_00Org = m_SeObjOrg = nullptr;
    C::cChaseBullet0181::unload();
    C::cChaseBullet0182::unload();
    C::cChaseBullet0183::unload();
    C::cChaseBullet0184::unload();
    C::cChaseBullet0185::unload();
    C::cChaseBullet0186::unload();
    C::cChaseBullet0187::unload();
    C::cChaseBullet0188::unload();
    m_Loaded = false;
}

void cBoss018Behaviour::Start() {
    // Has to come before WireSoundObject below, which is handed the sound prefab loaded here.
    preload();
    m_XMax = 2.0f;
    m_XSpeed = 2.0f;
    m_ActionRunning = false;
    m_Anim = gameObject()->GetComponentInChildren<TavroEngine::Animator>();
    cBossBehaviour::Start();
    // m_ControlObject stays as it was when the stage or its boss is absent. The attacks therefore
    // test it for null, directly or through PlaceAt, before they use its transform.
    if (m_MakeMap != nullptr && m_MakeMap->GetBoss() != nullptr)
        m_ControlObject = m_MakeMap->GetBoss()->GetControlObject();
    if (WireSoundObject(m_SeObjOrg)) {
        PlayAudio(SE_FLY_LOOP, nullptr);
    }
    m_LastYDeg = -180.0f;
    m_AimRate = 1.0f;
    m_AimWait = AIM_WAIT;
    set_IllSize(2);
}

void cBoss018Behaviour::ExecDamage(int64_t damageValue, int32_t flag) {
    // Kept from before StandardDamage, because the test below asks which attack was running when
    // the hit came in, not what the damage handling made of it.
    const A running = m_Action;
    StandardDamage(damageValue, flag);
    // Killed in the ring or spark attacks: the body goes at once (the death's fade still plays).
    if (m_NextAction == A::ACTION_DEAD && (running == A::ACTION_ATTACK_C || running == A::ACTION_ATTACK_E)) {
        const auto skins = gameObject()->GetComponentsInChildren<TavroEngine::SkinnedMeshRenderer>();
        for (int32_t i = 0; i < skins->Length(); ++i)
            (*skins)[i]->set_enabled(false);
    }
}

// Serves both the normal end of the laser attack and GiveBack. The sound test has to come before
// the two Drops, since they clear the handles it looks at. Either handle is enough: the charge
// object stays held while the beam is out, so the loop is also stopped when just one of the two
// was created.
void cBoss018Behaviour::TakeDownLaser() {
    if (m_Laser != nullptr || m_LaserCharge != nullptr)
        StopAudio(SE_LASER_LOOP);
    Drop(m_LaserCharge);
    Drop(m_Laser);
}

void cBoss018Behaviour::GiveBack(bool dying) {
    // A killing hit or an aborted action stops the attacks with every coroutine. The laser goes with its loop either
    // way: nothing else would take the beam down or stop the sound, which would hurt and play on through the fall.
    TakeDownLaser();
    if (dying) {
        // The death plays the boss out and leaves the rest where the attack had it: a muzzle runs on, a pass's hook
        // runs out its time with the view, and the steering stays with the view until the hook goes
        // (CameraHookEnded).
        m_InPass = false;
        return;
    }
    // An aborted action gives everything back at once: the bit muzzle, the steering (damped, its offset and lane
    // scale, the sliding switch off) with the normal view, and the pass's roll and height.
    Drop(m_RayObj);
    // m_InPass is true from the start of the side pass until its roll and height have been undone,
    // so an abort in another attack leaves m_Y and the rotation alone.
    if (m_InPass) {
        m_Y = 0;
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
    }
    m_InPass = false;
    if (m_MakeMap == nullptr)
        return;
    if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
        m_PlayerHold.Restore(*player);
    cBossCameraHook::Release(*m_MakeMap, *this);
}

void cBoss018Behaviour::CameraHookEnded() {
    // A pass the killing hit stopped left the steering damped, offset and the sliding off, as its last frame had it:
    // it comes back with the normal view, or it would stay damped for the rest of the run. (A pass that ran out has
    // given it back already.)
    if (m_Action == A::ACTION_DEAD && m_MakeMap != nullptr)
        if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
            m_PlayerHold.Restore(*player);
}

// There is no co_yield in here, so this is an ordinary function: GiveBack runs at the moment of
// the call, before the coroutine made by StandardDeath takes its first step.
IEnumerator cBoss018Behaviour::ActionTypeDead() {
    GiveBack(true);
    return cBossForms::StandardDeath(*this, m_FadeInL_00Org, m_ControlObject, m_LastZ, false);
}

// ---- shared steps ----

float cBoss018Behaviour::AheadOfPlayer(float distance) const {
    // Converts a distance ahead of the player into m_Z, which counts from GetBossZ. With the
    // player at 100, the boss position at 110 and a distance of 15, the result is 5, and 110 + 5
    // puts the boss at 115. The player moves on, so holding a distance means calling this again
    // every frame.
    return m_MakeMap->GetPlayerZ() + distance - m_MakeMap->GetBossZ();
}

// The midpoint between entries 1 and 2 of m_PosObj, in the local space of the control object. If
// one of them is missing the result is zero, and the shot then starts from the boss's own
// position. Callers still have to scale it before adding it to m_X and m_Z: x by one over the lane
// size, z by kRsz.
Vector3 cBoss018Behaviour::HandPoint() const {
    if (m_ControlObject == nullptr || m_PosObj == nullptr || m_PosObj->Length() < 3 || (*m_PosObj)[1] == nullptr ||
        (*m_PosObj)[2] == nullptr)
        return Vector3(0, 0, 0);
    const Vector3 mid = ((*m_PosObj)[1]->transform()->position() + (*m_PosObj)[2]->transform()->position()) * 0.5f;
    return m_ControlObject->transform()->InverseTransformPoint(mid);
}

// Spreads n shots over `width` degrees, with shot number (n - 1) / 2 going along `base`. For width
// 120 and n = 3 the gap is 60 and the shots go to base - 60, base and base + 60. For n = 4 the gap
// is 40 and the integer half is 1, giving -40, 0, 40 and 80. A single shot gets gap 0 and flies
// along base, which also avoids dividing by zero.
float cBoss018Behaviour::FanYaw(float base, float width, int32_t n, int32_t i) {
    const float ang = n < 2 ? 0.0f : width / float(n - 1);
    const int32_t iSub = (n - 1) / 2;
    return base + ang * float(i - iSub);
}

// ATK_D_TIME1 is passed for both ends of the blend, and ATK_D_WAIT1 counts it twice for the same
// reason. Giving the two ends different times means changing both places.
float cBoss018Behaviour::PassRate(float curTime, float deltaTime, float current) const {
    return cBossCameraHook::BlendRate(curTime, ATK_D_TIME1, ATK_D_TIME1, ATK_D_WAIT1, deltaTime, current);
}

// Judges by m_DistanceMin, so an attack has to set that to LARGE_NUM before its shots are out, or
// the distance from an earlier attack would count. `cool` is the attack's own threshold. The side
// pass does not grade.
void cBoss018Behaviour::Grade(float cool) {
    if (m_MakeMap != nullptr)
        cBossForms::GradeDodge(*this, m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

// Undoes the SetNotCollision2D(true) that each of the six attacks sets after its start wait. An
// attack that returns early on ACTION_DEAD does not come through here.
static void EndAttack(cBossBehaviour& b) {
    b.SetNotCollision2D(false);
    cBossForms::EndAction(b);
}

// Moves the boss over w seconds to a random x and to `hold` ahead of the player. The x target is
// drawn once and kept in m_ApproachX, so the caller can hold it afterwards. The z target is worked
// out anew each frame because the player keeps running. With w = 0 the loop is skipped and the
// boss stays where it was. It returns normally on death as well, so the caller has to check
// m_NextAction itself.
IEnumerator cBoss018Behaviour::Approach(float w, float hold, bool checkA) {
    float time1 = w;
    const float x1 = m_X, x2 = TavroEngine::Random::Range(-ATK_LIMIT_X, ATK_LIMIT_X), z1 = m_Z;
    m_ApproachX = x2;
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    while (time1 > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        // The clamp makes the last step land exactly on the target, even when the frame overshoots
        // the time. For w = 2, half a second in, the rate is 0.25, which the quadratic ease turns
        // into an eighth of the way.
        const float rate = Mathf::Clamp01(w > 0 ? (w - time1) / w : 1.0f);
        m_X = ease(x1, x2 - x1, rate, 1);
        m_Z = ease(z1, AheadOfPlayer(hold) - z1, rate, 1);
        // Lets attack A's clock run during the approach, so its volley can begin while the boss is
        // still moving into place.
        if (checkA)
            CheckAtkA(m_AtkATime, dt, x2, AheadOfPlayer(hold));
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
}

// ---- attack A: the light bits ----

bool cBoss018Behaviour::BitsFlying() const {
    // A bit counts as flying while it has both a live state and a game object; one that has lost
    // either no longer holds up the attack. The list has just the bits that entered the stage, so
    // a failed shot cannot keep the wait going.
    for (const Ref<C::cChaseBullet0181>& bit : m_VolleyBits)
        if (bit != nullptr && bit->m_State != cChaseEnemy::eAIState::AI_STATE_NONE && bit->GetObject() != nullptr)
            return true;
    return false;
}

void cBoss018Behaviour::CheckAtkA(float& curTime, float deltaTime, float, float) {
    // Passes gets the time before this frame together with the frame's length, so the clock has to
    // be advanced after the test. m_VolleyDone is cleared before the volley starts so that an old
    // result cannot end the hold.
    if (Passes(curTime, deltaTime, ATK_A_EF_WAIT)) {
        m_VolleyDone = false;
        StartCoroutine(ActionTypeAtkA1());
    }
    curTime += deltaTime;
}

// Sends the volley of six: puts up the muzzle, sorts its attach points into slots, and then
// launches one warning sign with its bit per interval. It runs beside ActionTypeAtkA, which learns
// through m_VolleyDone and m_VolleyBits when it may go on.
IEnumerator cBoss018Behaviour::ActionTypeAtkA1() {
    m_VolleyBits.clear();
    // Eight empty slots, refilled for each volley. The launch loop reads 0 to 2 and 4 to 6 and
    // skips a slot that stayed null. RayAttachSlot's result is used as an index unchecked except
    // for negatives, so it has to stay below 8.
    rayAttach.assign(8, nullptr);
    m_RayObj = PlaceAt(m_BitMuzzle_00Org, m_ControlObject, m_ControlObject);
    if (m_RayObj != nullptr) {
        // The muzzle's active attach points (and the muzzle itself); a hidden one sends no bit.
        const auto all = m_RayObj->GetComponentsInChildren<TavroEngine::Transform>();
        for (int32_t i = 0; i < all->Length(); ++i) {
            const std::string name = (*all)[i]->gameObject()->name().ToUTF8();
            const int32_t slot = cBossForms::RayAttachSlot(name);
            if (slot >= 0)
                rayAttach[size_t(slot)] = (*all)[i];
        }
    }
    StartCoroutine(ActionTypeAtkA2());
    co_yield Seconds(ATK_A_EF_WAIT2);
    const float rsx = 1.0f / cMakeMap::GetLaneSize();
    // The player's position is read once, after the wait, so the six bits come down around the
    // same spot even though they leave one after another. At an interval of 0.3 the last leaves
    // 1.5 seconds after the first.
    const float px = m_MakeMap->GetPlayerX(), pz = m_MakeMap->GetPlayerZ();
    const auto heightAt = [this](int32_t k) {
        // Heights of the three points of a bit's path, used one by one for entries that
        // ATK_A_EF_POS_Y lacks.
        static constexpr float kHeights[3] = {40, 20, -10};
        return ATK_A_EF_POS_Y != nullptr && ATK_A_EF_POS_Y->Length() > k ? (*ATK_A_EF_POS_Y)[k] : kHeights[k];
    };
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 2; ++j) {
            // j picks the side: the second one lies four slots higher, so i = 1, j = 1 reads slot
            // 5.
            const Obj<TavroEngine::Transform> at = rayAttach[size_t(i + (j != 0 ? 4 : 0))];
            if (at != nullptr && m_ControlObject != nullptr) {
                const Ref<C::cChaseBullet0181> bit = MakeRef<C::cChaseBullet0181>(m_MakeMap->gameObject());
                const Vector3 p = m_ControlObject->transform()->InverseTransformPoint(at->position());
                // The start is the attach point's local x with the boss's scale taken out; a scale
                // of 0 counts as 1 to avoid the division.
                const Vector3 v1(p.x / (m_ScaleX != 0 ? m_ScaleX : 1.0f), heightAt(0), pz);
                // The middle point lies a fifth of the way from the player towards the start: with
                // px = 0 and a start at 5 it is at 1.
                const Vector3 v2(Mathf::Lerp(px, v1.x, 0.2f), heightAt(1), pz);
                // A random point within ATK_A_AREA of the player. Its two parts are scaled
                // differently below, x into lane units and z by kRsz, so the area is not a circle
                // in stage coordinates.
                const TavroEngine::Vector2 c = TavroEngine::Random::insideUnitCircle() * ATK_A_AREA;
                const Vector3 v3(px + c.x * rsx, heightAt(2), pz + c.y * kRsz);
                const Ref<C::cChaseBullet0188> sign = MakeRef<C::cChaseBullet0188>(m_MakeMap->gameObject());
                // Gets the same life as the bit's LIFE_LIMIT1 below, which keeps the mark on the
                // road and the flight in step. Change the two together.
                sign->LIFE_TIME1 = ATK_A_EF_LIFE;
                sign->LIFE_TIME2 = ATK_A_LIFE_TIME2;
                sign->m_Bit = bit;
                // The sign stands before its bit in the stage's list; a shot without its sign brings no bit.
                if (const Obj<GameObject> o2 = sign->EntryDirect(m_MakeMap->transform(), v3.x, 0, v3.z, ATK_A_EF_SCALE);
                    o2 != nullptr) {
                    if (const Obj<mbChaseLight> light = o2->GetComponentInChildren<mbChaseLight>(); light != nullptr)
                        if (m_MakeMap->get_ChasePlayer() != nullptr)
                            light->m_Target = m_MakeMap->get_ChasePlayer()->GetPlayer();
                    m_MakeMap->AddBullets(sign);
                    bit->LIFE_LIMIT1 = ATK_A_EF_LIFE;
                    // A bit that fails to enter is neither added to the stage nor to m_VolleyBits,
                    // so the hold in ActionTypeAtkA does not wait for it.
                    if (bit->EntryDirect(m_MakeMap->transform(), v1, v2, v3) != nullptr) {
                        m_MakeMap->AddBullets(bit);
                        m_VolleyBits.push_back(bit);
                        ++m_Bits;
                    }
                }
            }
            // Waits even when the slot was empty or the shot failed, so the volley takes six
            // intervals whatever was launched.
            co_yield Seconds(ATK_A_EF_INTERVAL);
        }
    Drop(m_RayObj);
    // Set after the last interval and after the muzzle is gone. The hold may end from here on, and
    // ActionTypeAtkA3 then puts its own muzzle into m_RayObj.
    m_VolleyDone = true;
}

// Shows the closing muzzle during the opening after the volley. It reuses m_RayObj, so GiveBack
// takes it down on an abort without needing to know which of the two muzzles was up.
IEnumerator cBoss018Behaviour::ActionTypeAtkA3() {
    co_yield Seconds(ATK_A_EF_WAIT3);
    m_RayObj = PlaceAt(m_BitMuzzle_01Org, m_ControlObject, m_ControlObject);
    co_yield Seconds(ATK_A_EF_WAIT4);
    Drop(m_RayObj);
}

IEnumerator cBoss018Behaviour::ActionTypeAtkA() {
    // Each row names a stage parameter, a default, the lower and upper limit, and the field it
    // writes. Reading them at the start of the action means that an attack runs with one set of
    // values throughout. Rows with a null float target write an integer instead, as for the shot
    // counts of attacks B and E.
    cBossForms::ReadStageTuning({{K::BOSSVAR_001, 0.3f, 0.01f, 3.0f, &ATK_A_EF_INTERVAL},
                                 {K::BOSSVAR_002, 1.0f, 0.1f, 10.0f, &ATK_A_EF_SCALE},
                                 {K::BOSSVAR_003, 3.0f, 0.01f, 10.0f, &ATK_A_WAIT2}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_A_START_WAIT1, ATK_A_START_WAIT2));
    SetNotCollision2D(true);
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    if (cc != nullptr)
        cc->SetBossAim(0);
    StartCoroutine(ActionAimOff(ATK_A_AIMOFF_TIME));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    // The clock, the counts and the volley state have to be reset before Approach, because it
    // already runs CheckAtkA and may start the volley.
    m_AtkATime = 0;
    m_BulletNum = 0;
    m_DistanceMin = LARGE_NUM;
    m_VolleyDone = false;
    m_VolleyBits.clear();
    co_yield Run(Approach(ATK_A_WAIT1, ATK_A_POS_Z, true));
    // Nothing is tidied up on this way out; GiveBack does that when the death action begins.
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    // The hold: the bits themselves change neither the count nor the distance, so the volley is over once all
    // six have been sent (or the volley could never start), no bit flies and no burst is live; waiting on the
    // count alone would hold the boss until it dies when no burst comes.
    const auto volleyOver = [this] {
        const bool started = m_AtkATime > ATK_A_EF_WAIT || ATK_A_EF_WAIT <= 0;
        return started && (m_VolleyDone || ATK_A_EF_WAIT <= 0) && !BitsFlying() && m_BulletNum <= 0;
    };
    while (!volleyOver()) {
        // x stays at the target Approach drew, while z follows the player, so the distance remains
        // the same for as long as the bits fly.
        m_X = m_ApproachX;
        m_Z = AheadOfPlayer(ATK_A_POS_Z);
        CheckAtkA(m_AtkATime, TavroEngine::Time::deltaTime());
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The threshold grows with half the burst's scale, since a larger burst reaches further: at
    // scale 2 it is ATK_A_COOL + 1.
    Grade(ATK_A_COOL + ATK_A_EF_SCALE * 0.5f);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    StartCoroutine(ActionTypeAtkA3());
    m_ChanceTime = true;
    for (float time1 = ATK_A_WAIT2; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        m_X = m_ApproachX;
        m_Z = AheadOfPlayer(ATK_A_POS_Z);
        CheckAtkA(m_AtkATime, TavroEngine::Time::deltaTime());
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (cc != nullptr)
        cc->SetBossAim(1);
    StartCoroutine(ActionAimOn(ATK_A_AIMON_TIME));
    // These transforms belonged to the muzzle that has been destroyed, so the references are let
    // go with the attack.
    rayAttach.clear();
    m_VolleyBits.clear();
    EndAttack(*this);
}

// ---- attack B: the fan ----

IEnumerator cBoss018Behaviour::ActionTypeAtkB1() {
    // Three charges, one at each of the first three m_PosObj entries, put up one after another.
    // They are kept in this coroutine so that they can be removed together once the fan is out. A
    // missing entry leaves a null that PlaceAt and Drop pass over, and the fan is fired all the
    // same.
    std::array<Obj<GameObject>, 3> charges{};
    // Entries 0 to 2 delay the charges and entry 3 the fan itself; a missing entry counts as 0.1
    // seconds.
    const auto wait = [this](int32_t k) {
        return ATK_B_EF1_WAIT != nullptr && ATK_B_EF1_WAIT->Length() > k ? (*ATK_B_EF1_WAIT)[k] : 0.1f;
    };
    for (int32_t i = 0; i < 3; ++i) {
        co_yield Seconds(wait(i));
        const Obj<GameObject> at = m_PosObj != nullptr && m_PosObj->Length() > i ? (*m_PosObj)[i] : nullptr;
        charges[size_t(i)] = PlaceAt(m_Attack02_01Org, at, at);
    }
    co_yield Seconds(wait(3));
    // Both are reset right before the first shot, because the wait and the grade at the end read
    // them for this fan.
    m_BulletNum = 0;
    m_DistanceMin = LARGE_NUM;
    const float rsx = 1.0f / cMakeMap::GetLaneSize();
    const Vector3 p2 = HandPoint();
    // Origin and base yaw are taken once, before the loop. The shots leave one frame apart, and
    // reading the moving boss again for each would pull the fan out of shape. GetBossZ is added
    // because m_Z is an offset from it.
    const float x1 = m_X + rsx * p2.x, y1 = p2.y, z1 = m_MakeMap->GetBossZ() + m_Z + kRsz * p2.z;
    const float base = m_ControlObject != nullptr ? m_ControlObject->transform()->localEulerAngles().y : 0.0f;
    for (int32_t i = 0; i < ATK_B_EF_NUM; ++i) {
        const Ref<C::cChaseBullet0183> shot = MakeRef<C::cChaseBullet0183>(m_MakeMap->gameObject());
        // The prefab's base speed times the stage's factor; the scale below is built the same way.
        shot->BULLET_SPEED = ATK_B_EF_SPEED0 * ATK_B_EF_SPEED;
        shot->BULLET_SCALE = ATK_B_EF_SCALE0 * ATK_B_EF_SCALE;
        shot->BULLET_SCALE_Y = ATK_B_EF_MOVE_SY;
        if (shot->EntryDirect(m_MakeMap->transform(), x1, y1, z1, FanYaw(base, ATK_B_EF_FIRE_ANGLE, ATK_B_EF_NUM, i)) !=
            nullptr) {
            m_MakeMap->AddBullets(shot);
            ++m_FanShots;
        }
        co_yield nullptr;
    }
    for (Obj<GameObject>& c : charges)
        Drop(c);
    // Holds the grade back until no shot is counted as live, so that m_DistanceMin has its final
    // value. The wait goes by m_BulletNum, not by the number fired, and ends at once if that is 0.
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Grade(ATK_B_COOL);
}

// A second, larger timeline beside ActionTypeAtkB1: one effect at entry 0, up after the first
// delay and gone after the second. The delays fall back to 1.5 and 2 seconds.
IEnumerator cBoss018Behaviour::ActionTypeAtkB2() {
    co_yield Seconds(ATK_B_EF2_WAIT != nullptr && ATK_B_EF2_WAIT->Length() > 0 ? (*ATK_B_EF2_WAIT)[0] : 1.5f);
    const Obj<GameObject> at = m_PosObj != nullptr && m_PosObj->Length() > 0 ? (*m_PosObj)[0] : nullptr;
    Obj<GameObject> charge = PlaceAt(m_Attack02_02Org, at, at);
    co_yield Seconds(ATK_B_EF2_WAIT != nullptr && ATK_B_EF2_WAIT->Length() > 1 ? (*ATK_B_EF2_WAIT)[1] : 2.0f);
    Drop(charge);
}

IEnumerator cBoss018Behaviour::ActionTypeAtkB() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_004, 5.0f, 0.1f, 20.0f, &ATK_B_EF_SPEED},
                                 {K::BOSSVAR_005, 1.0f, 0.1f, 10.0f, &ATK_B_EF_SCALE},
                                 {K::BOSSVAR_006, 120.0f, 0.1f, 180.0f, &ATK_B_EF_FIRE_ANGLE},
                                 {K::BOSSVAR_007, 3.0f, 1.0f, 10.0f, nullptr, &ATK_B_EF_NUM},
                                 {K::BOSSVAR_008, 3.0f, 0.01f, 10.0f, &ATK_B_WAIT2}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_B_START_WAIT1, ATK_B_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(Approach(ATK_B_WAIT1, ATK_B_POS_Z, false));
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    // Fired after the approach, so the pose starts together with the three coroutines below.
    // Attack C sets its trigger before the approach instead.
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK002);
    StartCoroutine(ActionTypeAtkB1());
    StartCoroutine(ActionTypeAtkB2());
    StartCoroutine(ActionTypeAtkB3());
    m_ChanceTime = true;
    // The attack lasts this fixed time and does not wait for the coroutines it started.
    // ActionTypeAtkB1 grades on its own, when its shots are gone.
    co_yield Seconds(ATK_B_WAIT2);
    EndAttack(*this);
}

// ---- attack C: the light ball and its ring ----

IEnumerator cBoss018Behaviour::ActionTypeAtkC1() {
    // Launches the ball and grades by calculated time rather than by counting bullets, so the wait
    // before the grade runs its course even when the ball could not enter.
    co_yield Seconds(ATK_C_EF1_TIME);
    m_DistanceMin = LARGE_NUM;
    const Ref<C::cChaseBullet0184> ball = MakeRef<C::cChaseBullet0184>(m_MakeMap->gameObject());
    ball->BULLET_SPEED1 = ATK_C_EF1_SPEED0 * ATK_C_EF1_SPEED;
    ball->BULLET_SPEED2 = ATK_C_EF2_SPEED0 * ATK_C_EF2_SPEED;
    const Vector3 p2 = HandPoint();
    const float x1 = m_X + p2.x / cMakeMap::GetLaneSize(), y1 = p2.y, z1 = m_MakeMap->GetBossZ() + m_Z + kRsz * p2.z;
    if (ball->EntryDirect(m_MakeMap->transform(), x1, y1, z1) != nullptr) {
        m_MakeMap->AddBullets(ball);
        ++m_Balls;
    }
    // Both speeds are clamped above 0 by the stage reader; the products can only be 0 when a prefab sets 0.
    const float s1 = ATK_C_EF1_SPEED0 * ATK_C_EF1_SPEED, s2 = ATK_C_EF2_SPEED * ATK_C_EF2_SPEED0;
    // Distance over speed gives the time of the first stretch, and the judge distance over the
    // second speed gives the rest. With ATK_C_EF1_WAIT at 10 and s1 at 5, t1 is 2 seconds; a judge
    // distance of 20 at s2 = 5 adds 4, so the grade comes 6 seconds after launch. A speed of 0
    // drops its part instead of dividing by it.
    const float t1 = s1 > 0 ? ATK_C_EF1_WAIT / s1 : 0.0f;
    StartCoroutine(ActionTypeAtkC2(t1 + ATK_C_TUTORIAL));
    co_yield Seconds(t1 + (s2 > 0 ? ATK_C_JUDGE_TIME / s2 : 0.0f));
    Grade(ATK_C_COOL);
}

IEnumerator cBoss018Behaviour::ActionTypeAtkC3() {
    co_yield Seconds(ATK_C_EF3_TIME);
    const Obj<GameObject> at = m_PosObj != nullptr && m_PosObj->Length() > 0 ? (*m_PosObj)[0] : nullptr;
    // Takes its pose from entry 0 but hangs under the control object, so it follows the body and
    // not that entry's own movement.
    Obj<GameObject> e = PlaceAt(m_Attack03_03Org, at, m_ControlObject);
    co_yield Seconds(ATK_C_EF3_LIFE);
    Drop(e);
}

IEnumerator cBoss018Behaviour::ActionTypeAtkC() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_009, 5.0f, 0.1f, 20.0f, &ATK_C_EF1_SPEED}, {K::BOSSVAR_010, 5.0f, 0.1f, 20.0f, &ATK_C_EF2_SPEED}});
    m_ActionRunning = true;
    // More than a label: ExecDamage hides the boss's meshes at once when the killing hit comes
    // during this action or ACTION_ATTACK_E.
    m_Action = A::ACTION_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_C_START_WAIT1, ATK_C_START_WAIT2));
    SetNotCollision2D(true);
    // Set before the approach, so the animation already plays while the boss moves into place.
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
    co_yield Run(Approach(ATK_C_WAIT1, ATK_C_POS_Z, false));
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    StartCoroutine(ActionTypeAtkC1());
    StartCoroutine(ActionTypeAtkC3());
    co_yield Seconds(ATK_C_WAIT2);
    EndAttack(*this);
}

// ---- attack D: the side pass under the side camera ----

bool cBoss018Behaviour::CameraFuncD() {
    // The blend comes from m_curRate, which the loop in ActionTypeAtkD updates every frame. After
    // a killing hit that loop no longer runs, and the view goes on from the last value until the
    // hook's time is over. Returning false tells the hook to end.
    const bool keep = cBossCameraHook::SideFrame(*m_MakeMap, m_curRate, m_Side, ATK_D_CAMPOS_R, ATK_D_CAMPOS_U,
                                                 ATK_D_CAMPOS_F, ATK_D_CAMROT_P);
    UpdateStandCameraParentPosition();
    if (!keep)
        CameraHookEnded();
    return keep;
}

void cBoss018Behaviour::CheckAtkD(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_D_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    // This is where the pass's clock moves on. ActionTypeAtkD compares the time before and after
    // this call, so the call must stay between its two readings.
    curTime += deltaTime;
}

IEnumerator cBoss018Behaviour::ActionTypeAtkD2() {
    co_yield Seconds(ATK_D_EF2_TIME);
    Obj<GameObject> e = PlaceAt(m_Attack04_02Org, m_ControlObject, m_ControlObject);
    // Includes ATK_D_TIME2, which the stage can change, so a longer pass keeps the effect up for
    // longer too. The fade is then given ATK_D_EF2_FADE seconds before the object is destroyed.
    co_yield Seconds(ATK_D_TIME2 + ATK_D_EF2_TIME2);
    StopEffects(e);
    co_yield Seconds(ATK_D_EF2_FADE);
    Drop(e);
}

IEnumerator cBoss018Behaviour::ActionTypeAtkD3() {
    co_yield Seconds(ATK_D_EF3_TIME);
    const Ref<C::cChaseBullet0186> wave = MakeRef<C::cChaseBullet0186>(m_MakeMap->gameObject());
    // Toward the far side of the road from the pass.
    wave->BULLET_SPEED = m_Side == 0 ? -ATK_D_EF3_SPEED : ATK_D_EF3_SPEED;
    const Obj<GameObject> o = wave->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z);
    if (o == nullptr)
        co_return;
    // The attack data is attached before the wave goes into the stage's list, so the wave is not
    // in play without it.
    const Obj<cChaseAttackInfo> info = o->AddComponent<cChaseAttackInfo>();
    info->m_Kind = K::BOSS_ATTACK_D;
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_E)));
    m_MakeMap->AddBullets(wave);
    ++m_Waves;
}

IEnumerator cBoss018Behaviour::ActionTypeAtkD() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_011, 2.0f, 0.1f, 10.0f, &ATK_D_TIME2}});
    // Derived again after the stage has set ATK_D_TIME2, overwriting whatever the field held. With
    // times of 1, 2 and 0.5 it is 1 * 2 + 2 + 0.5 = 4.5 seconds. The camera hook and the loop
    // below both run for this length and so end together.
    ATK_D_WAIT1 = ATK_D_TIME1 * 2 + ATK_D_TIME2 + ATK_D_TIME3;
    StartCoroutine(ActionAimOff(ATK_D_AIMOFF_TIME));
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_D;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_D_START_WAIT1, ATK_D_START_WAIT2));
    const Ref<cChaseEnemy> entity = m_MakeMap->GetBoss();
    const Obj<cChaseCamera> cc = m_MakeMap->get_ChaseCamera();
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    SetNotCollision2D(true);
    // Off for the whole pass and on again after it, separately from the SetNotCollision2D switch
    // that EndAttack resets.
    if (entity != nullptr)
        entity->SetCollision2D(false);
    if (cc != nullptr)
        cc->SetBossAim(0);
    co_yield Run(ActionMoveZ0(ATK_D_POS_Z1, ATK_D_POS_SPD1));
    // Zeroed before the hook goes in, so the side view starts from the normal one and not from the
    // end of an earlier pass.
    m_curRate = 0;
    cBossCameraHook::Install(*m_MakeMap, *this, ATK_D_WAIT1, [this] { return CameraFuncD(); });
    if (player != nullptr) {
        // The save has to come before the sliding switch and the scales are changed, or Restore
        // would bring back the damped steering.
        m_PlayerHold.Save(*player);
        player->ExecGoodSlidingOk = false;
    }
    m_InPass = true;
    // The upper bound is exclusive for integers, so this is 0 or 1. Side 0 passes at positive x,
    // rolls by +90 degrees and sends its wave towards negative x; side 1 mirrors all three.
    m_Side = TavroEngine::Random::Range(0, 2);
    const float x1 = m_X, x2 = m_Side == 0 ? ATK_D_POS_X2 : -ATK_D_POS_X2, z1 = m_Z;
    // The boss position is subtracted because m_Z is relative to it: at full blend the boss then
    // stands at the player offset itself.
    const float z2 = cMakeMap::GetPlayerOffset() - m_MakeMap->GetBossZ();
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    m_curTime = 0;
    const float playerOfsZ = player != nullptr ? player->PlayerOffsetZ : 0;
    // t2 is when the boss drops onto its side, ATK_D_FALL_WAIT before the blend-in time is up; t3
    // is when it releases the wave. With TIME1 = 1, FALL_WAIT = 0.2, TIME2A = 0.3 and TIME2 = 2
    // they fall at 0.8 and 3.1 seconds.
    const float t2 = ATK_D_TIME1 - ATK_D_FALL_WAIT, t3 = t2 + ATK_D_TIME2A + ATK_D_TIME2;
    for (float time1 = ATK_D_WAIT1; time1 > 0;) {
        // Read before CheckAtkD advances the clock. A moment counts as reached when it lies after
        // lastTime and not after the new time, which holds in a single frame, so the roll and the
        // wave are each started once.
        const float lastTime = m_curTime, dt = TavroEngine::Time::deltaTime();
        time1 -= dt;
        CheckAtkD(m_curTime, dt);
        if (lastTime < t2 && t2 <= m_curTime) {
            // Rolled onto its side, low over the road.
            if (m_ControlObject != nullptr)
                m_ControlObject->transform()->set_localRotation(
                    TavroEngine::Quaternion::Euler(0, 0, m_Side == 0 ? 90.0f : -90.0f));
            m_Y = ATK_D_POS_Y2;
            if (m_Anim != nullptr)
                m_Anim->SetTrigger(STATE_ATTACK004);
            StartCoroutine(ActionTypeAtkD2());
        } else if (lastTime < t3 && t3 <= m_curTime) {
            if (m_Anim != nullptr)
                m_Anim->SetTrigger(STATE_ATTACK004);
            StartCoroutine(ActionTypeAtkD3());
        }
        m_curRate = PassRate(m_curTime, dt, m_curRate);
        // The player's share of control, the inverse of the view's blend. At rate 0.25 the
        // sideways and forward input, the lane scale and the z offset stand at 0.75 of normal; at
        // full blend they are 0. The y input keeps its factor of 1.
        const float r = 1 - m_curRate;
        if (player != nullptr) {
            player->SteerInputScale = Vector3(r, 1, r);
            player->PlayerOffsetZ = Mathf::Lerp(0, playerOfsZ, r);
            player->SteerLaneScale = r;
        }
        // Position uses the same rate as the camera, so as the blend falls the boss returns to
        // where it started, without a separate way back.
        m_X = Mathf::Lerp(x1, x2, m_curRate);
        m_Z = Mathf::Lerp(z1, z2, m_curRate);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The same undoing of height and roll as in GiveBack. m_InPass is cleared after it, so an
    // abort before that point still puts both right.
    m_Y = 0;
    if (m_ControlObject != nullptr)
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
    m_InPass = false;
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    // The steering as it was (the sliding switch on again); the hook goes by itself once its time has run out.
    if (player != nullptr)
        m_PlayerHold.Restore(*player);
    if (cc != nullptr)
        cc->SetBossAim(1);
    if (entity != nullptr)
        entity->SetCollision2D(true);
    // Waited for here, unlike in attack A, so the attack does not end before the aim is back.
    co_yield Run(ActionAimOn(ATK_D_AIMON_TIME));
    EndAttack(*this);
}

// ---- attack E: the homing sparks ----

IEnumerator cBoss018Behaviour::ActionTypeAtkE1() {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    co_yield Seconds(ATK_E_EF_TIME1);
    // Reset before the first spark, since the wait and the grade at the end rely on both.
    m_BulletNum = 0;
    m_DistanceMin = LARGE_NUM;
    const float rsx = 1.0f / cMakeMap::GetLaneSize();
    StartCoroutine(ActionTypeAtkE2());
    for (int32_t i = 0; i < ATK_E_EF_NUM; ++i) {
        const Ref<C::cChaseBullet0187> spark = MakeRef<C::cChaseBullet0187>(m_MakeMap->gameObject());
        spark->BULLET_SPEED = ATK_E_EF_SPEED0 * ATK_E_EF_SPEED;
        spark->BULLET_DIR_Y = ATK_E_EF_DIR_Y;
        spark->HORMING_LIMIT = ATK_E_EF_LIMIT0 * ATK_E_EF_LIMIT;
        spark->LIFE_SPAN = ATK_E_EF_LIFE;
        spark->STRAIGHT_TIME = ATK_E_STRAIGHT_TIME;
        // Yaw and hand point are read again for each spark, unlike in the fan, because the boss
        // can turn and move during the interval between them.
        const float base = m_ControlObject != nullptr ? m_ControlObject->transform()->localEulerAngles().y : 0.0f;
        // With ATK_E_EF_ANGLE at 100 the random part lies between -50 and 50 degrees, added to the
        // boss's own yaw.
        const float yaw = SparkYaw(TavroEngine::Random::Range(-ATK_E_EF_ANGLE * 0.5f, ATK_E_EF_ANGLE * 0.5f) + base);
        const Vector3 p2 = HandPoint();
        // The offset is in the same local units as the hand point, so it is added before the
        // scaling.
        const float x1 = m_X + (p2.x + ATK_E_EF_OFS.x) * rsx, y1 = p2.y + ATK_E_EF_OFS.y;
        const float z1 = m_MakeMap->GetBossZ() + m_Z + (p2.z + ATK_E_EF_OFS.z) * kRsz;
        if (const Obj<GameObject> o = spark->EntryDirect(m_MakeMap->transform(), x1, y1, z1, yaw); o != nullptr) {
            const Obj<cChaseAttackInfo> info = o->AddComponent<cChaseAttackInfo>();
            info->m_Kind = K::BOSS_ATTACK_E;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_E)));
            m_MakeMap->AddBullets(spark);
            ++m_Sparks;
        }
        co_yield Seconds(ATK_E_EF_INTERVAL);
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    // ActionTypeAtkE waits for this coroutine, so the attack lasts until no spark is counted as
    // live. LIFE_SPAN, set above, is therefore part of what determines its length.
    while (m_BulletNum > 0)
        co_yield nullptr;
    Grade(ATK_E_COOL);
}

IEnumerator cBoss018Behaviour::ActionTypeAtkE() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_012, 2.0f, 0.1f, 20.0f, &ATK_E_EF_SPEED},
                                 {K::BOSSVAR_013, 1.0f, 0.1f, 10.0f, &ATK_E_EF_SCALE},
                                 {K::BOSSVAR_014, 100.0f, 0.1f, 180.0f, &ATK_E_EF_ANGLE},
                                 {K::BOSSVAR_015, 3.0f, 1.0f, 10.0f, nullptr, &ATK_E_EF_NUM},
                                 {K::BOSSVAR_016, 0.5f, 0.01f, 3.0f, &ATK_E_EF_INTERVAL},
                                 {K::BOSSVAR_017, 1.0f, 0.01f, 10.0f, &ATK_E_EF_LIMIT},
                                 {K::BOSSVAR_018, 10.0f, 0.01f, 15.0f, &ATK_E_EF_LIFE}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_E;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_E_START_WAIT1, ATK_E_START_WAIT2));
    const Ref<cChaseEnemy> entity = m_MakeMap->GetBoss();
    SetNotCollision2D(true);
    // The boss's own collision is off while it moves in and fires, and comes back on just before
    // EndAttack.
    if (entity != nullptr)
        entity->SetCollision2D(false);
    co_yield Run(ActionMoveZ0(ATK_E_POS_Z, ATK_E_POS_SPD));
    co_yield Run(ActionTypeAtkE1());
    if (entity != nullptr)
        entity->SetCollision2D(true);
    EndAttack(*this);
}

// ---- attack F: the laser cannon ----

IEnumerator cBoss018Behaviour::ActionTypeAtkF1() {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    co_yield Seconds(ATK_F_EF_TIME1);
    // Clears a charge that might still be held, since the assignment below would otherwise lose
    // the handle and leave the object in the scene.
    Drop(m_LaserCharge);
    m_LaserCharge = PlaceAt(m_SaveLaserGun_00Org, m_ControlObject, m_ControlObject);
    StartCoroutine(ActionTypeAtkF2(ATK_F_EF_TIME2 + ATK_F_TUTORIAL));
    // The charge time is split so that m_AimRate can drop to 0 halfway through it. At 3 seconds
    // that is after 1.5, well before the beam appears.
    const float halfTime = ATK_F_EF_TIME2 * 0.5f;
    co_yield Seconds(halfTime);
    m_AimRate = 0;
    co_yield Seconds(halfTime);
    // Just the fade starts here. The charge object stays held until TakeDownLaser removes it along
    // with the beam.
    StopEffects(m_LaserCharge);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    co_yield Seconds(ATK_F_EF_TIME3);
    PlayAudio(SE_LASER_LOOP, nullptr);
    m_DistanceMin = LARGE_NUM;
    Drop(m_Laser);
    Obj<GameObject> fence;
    if (m_ControlObject != nullptr && m_LaserGun_00Org != nullptr) {
        m_Laser = TavroEngine::Object::Instantiate(m_LaserGun_00Org, m_ControlObject->transform()->position(),
                                                   m_ControlObject->transform()->rotation());
        const Obj<cChaseAttackInfo> info = m_Laser->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_F;
        // The cast through an integer drops any fraction, so a parameter of 2.7 would act as 2.
        info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_F)));
        m_Laser->transform()->set_parent(m_ControlObject->transform());
        // The first collision child named "fence" is the one the distance is measured against; the
        // loop stops once it is found. Without one, the distance stays at LARGE_NUM unless the
        // player is hit.
        const auto collisions = m_Laser->GetComponentsInChildren<cChaseCollision>();
        for (int32_t i = 0; i < collisions->Length() && fence == nullptr; ++i)
            if ((*collisions)[i]->gameObject()->name() == u"fence")
                fence = (*collisions)[i]->gameObject();
        if (const auto scale = m_Laser->GetComponentInChildren<Eff_Boss009_Type002_LaserGun_scale>(); scale != nullptr)
            scale->m_laserScale = ATK_F_EF_SCALE;
        ++m_Lasers;
    }
    for (float time1 = ATK_F_EF_WAIT; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        // Looked up again every frame, and the distance counts only while the collider is enabled,
        // so time in which the beam cannot touch the player does not affect the grade.
        const Obj<TavroEngine::Collider> c = fence != nullptr ? fence->GetComponent<TavroEngine::Collider>() : nullptr;
        const Obj<GameObject> playerObj = m_MakeMap->GetPlayer();
        if (c != nullptr && c->enabled() && playerObj != nullptr && fence->transform()->parent() != nullptr) {
            // Measured in the space of the fence's parent, so it turns and moves with the beam.
            // Height is left out: a local position of (3, 1.5, 4) counts as a distance of 5.
            Vector3 p = fence->transform()->parent()->InverseTransformPoint(playerObj->transform()->position());
            p.y = 0;
            m_DistanceMin = std::min(m_DistanceMin, p.magnitude());
        }
        // A running damage camera or barrier wait sets the closest distance to 0. The minimum
        // cannot rise again after that, so this decides the grade for the rest of the beam.
        if (m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0)
            m_DistanceMin = 0;
        co_yield nullptr;
    }
    Grade(ATK_F_COOL);
    StartCoroutine(ActionAimOn(ATK_F_WAIT2));
    // Stops the loop and removes both the beam and the faded charge, after the grade has been
    // taken.
    TakeDownLaser();
}

IEnumerator cBoss018Behaviour::ActionTypeAtkF() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_019, 1.0f, 0.1f, 10.0f, &ATK_F_EF_SCALE}, {K::BOSSVAR_020, 3.0f, 0.01f, 5.0f, &ATK_F_EF_TIME2}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_F;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_F_START_WAIT1, ATK_F_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(Approach(ATK_F_WAIT1, ATK_F_POS_Z, false));
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    // Both prefabs are needed. If one did not load, the attack ends right after the approach, with
    // no sound, beam or grade.
    if (m_SaveLaserGun_00Org != nullptr && m_LaserGun_00Org != nullptr)
        co_yield Run(ActionTypeAtkF1());
    EndAttack(*this);
}

// Makes the class and its fields known to the script runtime. Inside this body C stands for the
// class and hides the alias for the Chase namespace used above.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss018Behaviour, "", "Tovrin1.dll") {
    using C = cBoss018Behaviour;
    // The tuning values are registered in bulk, and fields marked kFieldPrivate are the running
    // state. Several of these values, such as ATK_A_EF_INTERVAL, are overwritten by
    // ReadStageTuning when their attack starts, and ATK_D_WAIT1 is calculated there, so what is
    // set from outside does not last for them.
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK001, &C::STATE_ATTACK002, &C::STATE_ATTACK003, &C::STATE_ATTACK004,
                &C::STATE_ATTACK005, &C::STATE_ATTACK006, &C::STATE_DAMAGE, &C::STATE_DEATH, &C::SE_FLY_LOOP,
                &C::SE_BIT_FLY, &C::SE_BIT_HIT, &C::SE_LIGHTBALL_HIT, &C::SE_SPARK_LOOP, &C::SE_LASER_LOOP,
                &C::SE_SWORD_HIT, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_LIMIT_X,
                &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_EF_WAIT, &C::ATK_A_SE_WAIT, &C::ATK_A_EF_WAIT2,
                &C::ATK_A_EF_WAIT3, &C::ATK_A_EF_WAIT4, &C::ATK_A_WALL, &C::ATK_A_EF_INTERVAL, &C::ATK_A_EF_SCALE,
                &C::ATK_A_EF_POS_Y, &C::ATK_A_POS_Z, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_COOL,
                &C::ATK_A_AIMOFF_TIME, &C::ATK_A_AIMON_TIME, &C::ATK_A_START_WAIT1, &C::ATK_A_START_WAIT2,
                &C::ATK_A_EF_LIFE, &C::ATK_A_AREA, &C::ATK_A_LIFE_TIME1, &C::ATK_A_LIFE_TIME2, &C::ATK_B_WAIT1,
                &C::ATK_B_POS_SPD, &C::ATK_B_POS_Z, &C::ATK_B_EF1_WAIT, &C::ATK_B_EF2_WAIT, &C::ATK_B_EF_SPEED0,
                &C::ATK_B_EF_SPEED, &C::ATK_B_EF_SCALE0, &C::ATK_B_EF_SCALE, &C::ATK_B_EF_FIRE_ANGLE, &C::ATK_B_EF_NUM,
                &C::ATK_B_WAIT2, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_COOL, &C::ATK_B_EF_MOVE_SY,
                &C::ATK_B_START_WAIT1, &C::ATK_B_START_WAIT2, &C::ATK_C_WAIT1, &C::ATK_C_POS_SPD, &C::ATK_C_POS_Z,
                &C::ATK_C_EF1_TIME, &C::ATK_C_EF1_WAIT, &C::ATK_C_EF1_SPEED0, &C::ATK_C_EF1_SPEED, &C::ATK_C_EF2_SPEED0,
                &C::ATK_C_EF2_SPEED, &C::ATK_C_EF3_TIME, &C::ATK_C_EF3_LIFE, &C::ATK_C_TUTORIAL,
                &C::ATK_C_TUTORIAL_MARK, &C::ATK_C_JUDGE_TIME, &C::ATK_C_COOL, &C::ATK_C_WAIT2,
                &C::ATK_C_COLLISION_SCALE, &C::ATK_C_COLLISION_RADIUS, &C::ATK_C_DOSIN_WAIT, &C::ATK_C_START_WAIT1,
                &C::ATK_C_START_WAIT2, &C::ATK_D_WAIT1, &C::ATK_D_FALL_WAIT, &C::ATK_D_TIME1, &C::ATK_D_TIME2A,
                &C::ATK_D_TIME2, &C::ATK_D_TIME3, &C::ATK_D_EF2_TIME, &C::ATK_D_EF2_TIME2, &C::ATK_D_EF2_FADE,
                &C::ATK_D_EF3_TIME, &C::ATK_D_EF3_SPEED, &C::ATK_D_CAMPOS_R, &C::ATK_D_CAMPOS_U, &C::ATK_D_CAMPOS_F,
                &C::ATK_D_CAMROT_P, &C::ATK_D_POS_SPD1, &C::ATK_D_POS_Z1, &C::ATK_D_POS_X2, &C::ATK_D_POS_Y2,
                &C::ATK_D_TUTORIAL, &C::ATK_D_TUTORIAL_MARK, &C::ATK_D_AIMOFF_TIME, &C::ATK_D_AIMON_TIME,
                &C::ATK_D_COOL, &C::ATK_D_START_WAIT1, &C::ATK_D_START_WAIT2, &C::ATK_E_POS_SPD, &C::ATK_E_POS_Z,
                &C::ATK_E_EF_TIME1, &C::ATK_E_EF_DIR_Y, &C::ATK_E_EF_SPEED0, &C::ATK_E_EF_SPEED, &C::ATK_E_EF_SCALE,
                &C::ATK_E_EF_ANGLE, &C::ATK_E_EF_NUM, &C::ATK_E_EF_INTERVAL, &C::ATK_E_EF_LIMIT0, &C::ATK_E_EF_LIMIT,
                &C::ATK_E_EF_LIFE, &C::ATK_E_EF_OFS, &C::ATK_E_COOL, &C::ATK_E_TUTORIAL, &C::ATK_E_TUTORIAL_MARK,
                &C::ATK_E_START_WAIT1, &C::ATK_E_START_WAIT2, &C::ATK_E_STRAIGHT_TIME, &C::ATK_F_POS_SPD,
                &C::ATK_F_POS_Z, &C::ATK_F_WAIT1, &C::ATK_F_WAIT2, &C::ATK_F_EF_TIME1, &C::ATK_F_EF_SCALE,
                &C::ATK_F_EF_TIME2, &C::ATK_F_EF_TIME3, &C::ATK_F_EF_WAIT, &C::ATK_F_COOL, &C::ATK_F_TUTORIAL,
                &C::ATK_F_TUTORIAL_MARK, &C::ATK_F_START_WAIT1, &C::ATK_F_START_WAIT2, &C::AIM_WAIT>()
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
        .Field<&C::m_PosObj>()
        .Field<&C::ATK_RS_AIMON_TIME>(kFieldPrivate);
    // Registered by name so that the runtime can call it; preload needs no entry because Start
    // calls it directly.
    klass.Method<&C::unload>();
}
