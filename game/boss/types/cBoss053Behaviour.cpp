/*
 * Runs the attacks, counter, damage reactions and death of two bosses on one templated frame,
 * cBossRamBeastOf, which reads tuning, prefabs and coroutine steps from the derived class T. An
 * attack coroutine raises m_ActionRunning, waits through ActionWaitZ, sets the not-collision flag,
 * moves and strikes, and ends in CloseAttack. Hits are timed in side coroutines that share
 * m_DistanceMin: it is set to LARGE_NUM when a strike begins, lowered while the strike lasts, and
 * read by Judge at the end. A weapon hit may also raise m_CounterAttack, which makes Update ask
 * for the press until PressVolume lowers it. The prefabs are statics, so preload has to run before
 * the coroutines that place them.
 */
#include "game/boss/types/cBoss053Behaviour.h"

#include "game/boss/cBossCameraHook.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss053.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// Named, not anonymous: the unity build puts this file beside other bosses' helpers of the same names.
namespace ram_beast_parts {

float BeastDt() {
    return TavroEngine::Time::deltaTime();
}

// The copy takes the world position and rotation of the place first and is parented to it after
// that, so it moves along with the place. Null comes back when the prefab or the place is missing,
// so callers that use the result test it.
Obj<GameObject> MakeAt(const Obj<GameObject>& org, const Obj<GameObject>& at) {
    if (org == nullptr || at == nullptr)
        return nullptr;
    const Obj<GameObject> o =
        TavroEngine::Object::Instantiate(org, at->transform()->position(), at->transform()->rotation());
    o->transform()->set_parent(at->transform());
    return o;
}

// The two variants' statics and preload, by class.
template <class T> void LoadStatics(T& b, const char* const (&files)[6]) {
    // Without a stage even the sound object is left alone, and m_Loaded stays as it was, so a
    // later call with a stage still loads.
    if (b.m_MakeMap == nullptr)
        return;
    // The sound prefab's name comes from the instance, so it is loaded before the m_Loaded test
    // and again on each call; the six effects below load once until ClearStatics.
    T::m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + b.SE_NAME.ToUTF8() + ".prefab");
    if (T::m_Loaded)
        return;
    // The order here is a contract with the file lists in the two preload methods: files[i] goes
    // into slots[i]. Swapping two names in a list would, for example, show the right-hand press
    // effect on a left-hand press, with no error from the compiler.
    Obj<GameObject>* slots[6] = {&T::m_GrandShock_00Org,  &T::m_HeadAttack_00Org,  &T::m_HeadAttack_01Org,
                                 &T::m_SidePress_L_00Org, &T::m_SidePress_R_00Org, &T::m_Counter_00Org};
    for (int i = 0; i < 6; ++i)
        *slots[i] = cResources::LoadGameObject(std::string(T::EFFPATH) + files[i]);
    T::m_Loaded = true;
}

// Lowering m_Loaded together with the pointers matters: were it left true, the next LoadStatics
// would return early and the effects would stay null. The restart and demo prefabs are cleared
// too, though LoadStatics does not fill them.
template <class T> void ClearStatics() {
    T::m_GrandShock_00Org = T::m_HeadAttack_00Org = T::m_HeadAttack_01Org = nullptr;
    T::m_SidePress_L_00Org = T::m_SidePress_R_00Org = T::m_Restart_00Org = nullptr;
    T::m_Aria_Demo_00Org = T::m_SeObjOrg = T::m_Counter_00Org = nullptr;
    T::m_Loaded = false;
}

} // namespace ram_beast_parts

using namespace ram_beast_parts;

// ---- the shared frame ----

template <class T> void cBossRamBeastOf<T>::StartBeast() {
    // Both counter flags start low, so a counter granted before this start cannot force a press.
    // The sound prefab wired further down is the one LoadStatics fetched, so preload comes first.
    T& s = Me();
    m_CounterAttack = false;
    m_RejectCounterAttack = false;
    this->StartOnControl(s.STATE_RESTART, m_ControlObject);
    if (this->m_MakeMap != nullptr)
        cMakeMap::PreventEnable(true);
    this->WireSoundObject(T::m_SeObjOrg);
    this->set_IllSize(2);
}

// The base update runs first so that the assignment to m_NextAction below overrides whatever it
// chose in the same frame. With the order reversed, the base could replace the counter press.
template <class T> void cBossRamBeastOf<T>::Update() {
    cBossBehaviour::Update();
    // A granted counter makes the press the next action until its hit window ends the counter.
    if (!m_CounterAttack)
        return;
    this->m_NextAction = A::ACTION_ATTACK_A;
    // The null test makes one marker object per counter instead of one per frame. PressVolume
    // destroys it and sets the pointer back to null, which lets the next counter make a new one.
    if (m_CounterObj == nullptr && T::m_Counter_00Org != nullptr)
        m_CounterObj = MakeAt(T::m_Counter_00Org, this->gameObject());
}

// A player X equal to or above the boss's gives the L state, a lower one the R state; with no
// stage the R state is used. DeathAnim makes the same comparison but answers with the opposite
// letter, so the two cannot share one helper as they stand.
template <class T> System::String cBossRamBeastOf<T>::HurtBool() const {
    const T& s = static_cast<const T&>(*this);
    return this->m_MakeMap != nullptr && this->m_MakeMap->GetPlayerX() >= this->m_X ? s.STATE_DAMAGE_L
                                                                                    : s.STATE_DAMAGE_R;
}

// Here a player at or above the boss's X gives the R trigger, and no stage gives L, the reverse of
// HurtBool.
template <class T> void cBossRamBeastOf<T>::DeathAnim() {
    T& s = Me();
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(this->m_MakeMap != nullptr && this->m_MakeMap->GetPlayerX() >= this->m_X
                                     ? s.STATE_DEATH_R
                                     : s.STATE_DEATH_L);
}

template <class T> void cBossRamBeastOf<T>::AfterDamage() {
    // The counter roll: a weapon hit outside the press may grant the press as a counter.
    if (this->m_ChaseEnemy == nullptr || this->m_ChaseEnemy->m_LastDamageKind != K::PLAYER_WEAPON)
        return;
    // No roll is made during a press, while a counter is pending, or after one was granted. The
    // press does not lower m_RejectCounterAttack; the near attacks do when they begin, so at most
    // one counter is granted between two near attacks.
    if ((this->m_ActionRunning && this->m_Action == A::ACTION_ATTACK_A) || m_CounterAttack || m_RejectCounterAttack)
        return;
    // The stage parameter is a percentage: 30 becomes 0.3, so a roll of 0.25 grants the counter
    // and 0.3 does not. The clamp holds values outside 0 to 100 at the ends, and at 0 no roll can
    // pass because none lies below 0.
    const float chance = Mathf::Clamp01(cMakeMap::GetStageParam(T::COUNTER_VAR) * 0.01f);
    if (TavroEngine::Random::Range(0.0f, 1.0f) < chance) {
        m_CounterAttack = true;
        m_RejectCounterAttack = true;
        ++m_Counters;
        // A flash coroutine that is still finishing its cycle sees m_CounterAttack raised again
        // and goes on by itself. Starting a second one would have two loops writing the same
        // colours.
        if (!m_InCounter2Model)
            this->StartCoroutine(Counter2Model());
    }
}

// Grades the smallest distance seen since m_DistanceMin was last set to LARGE_NUM, so the strike
// must reset it when it begins, or the grade would carry over from the strike before. WatchWindow
// leaves 0 here for a hit.
template <class T> void cBossRamBeastOf<T>::Judge(float cool) {
    if (this->m_MakeMap == nullptr)
        return;
    ++m_Judged;
    cBossForms::GradeDodge(*this, this->m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

// Last step of the attack coroutines in this code. It undoes the SetNotCollision2D(true) they make
// after ActionWaitZ, and so must follow the last movement of the attack.
template <class T> void cBossRamBeastOf<T>::CloseAttack() {
    this->SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Turns a distance ahead of the player's offset into the boss's own m_Z, which is counted from
// GetBossZ. With an offset of 5, a distance of 20 and a boss Z of 10 the result is 15. The stage
// must be present.
template <class T> float cBossRamBeastOf<T>::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - this->m_MakeMap->GetBossZ();
}

// Used instead of WaitForSeconds where the 2D collision has to be refreshed in each frame of the
// wait. Zero or negative seconds end it without giving up a frame.
template <class T> IEnumerator cBossRamBeastOf<T>::Hold(float seconds) {
    for (float t = seconds; t > 0; t -= BeastDt()) {
        this->ResetCollision2D();
        co_yield nullptr;
    }
}

// The angle is kept in m_SteerTurn even when there is no player to turn, because ActionTypeDead
// reads it to learn whether a turn still has to be undone.
template <class T> void cBossRamBeastOf<T>::SetSteer(float degree) {
    m_SteerTurn = degree;
    if (this->m_MakeMap != nullptr && this->m_MakeMap->get_ChasePlayer() != nullptr)
        this->m_MakeMap->get_ChasePlayer()->SetSteerInputRotate(degree);
}

// A plain function that returns LongDeath's coroutine: the clean-up runs at the moment of the
// call, before the death sequence takes its first step.
template <class T> IEnumerator cBossRamBeastOf<T>::ActionTypeDead() {
    // A killing hit during the close combat stops its coroutines with the steering and the camera turned: both
    // come back here, whatever the attack was doing.
    if (m_SteerTurn != 0)
        SetSteer(0);
    if (this->m_MakeMap != nullptr)
        cBossCameraHook::Release(*this->m_MakeMap, *this);
    // Were this left raised, Update would go on asking for the press and making the counter marker
    // for a boss that is dying.
    m_CounterAttack = false;
    return cBossForms::LongDeath(*this, m_ControlObject, m_LastZ);
}

// CheckRestart and ActionTypeRestart pass the address of the same restartObj, so both work on one
// effect object and must keep handing over matching arguments.
template <class T> void cBossRamBeastOf<T>::CheckRestart(float& curTime, float deltaTime) {
    cBossForms::CheckRestart(*this, curTime, deltaTime,
                             {&T::m_Restart_00Org, &restartObj, Me().RESTART_EF_TIME, Me().RESTART_EF_SCALE});
}

template <class T> IEnumerator cBossRamBeastOf<T>::ActionTypeRestart() {
    // The timed-effect restart (the effect is not loaded for these bosses).
    return cBossForms::TimedRestart(*this,
                                    {&T::m_Restart_00Org, &restartObj, Me().RESTART_EF_TIME, Me().RESTART_EF_SCALE});
}

// Flashes the model's rim colour red for as long as a counter is pending. m_InCounter2Model tells
// AfterDamage that a flash is running, so each exit after it is raised has to lower it again.
template <class T> IEnumerator cBossRamBeastOf<T>::Counter2Model() {
    if (m_ControlObject == nullptr)
        co_return;
    m_InCounter2Model = true;
    m_NextHit = false;
    const System::String rim = u"_RimColor";
    // Visits the materials that have a rim colour, numbers them in the order found and returns how
    // many there were. The number k is what ties a material to its entry in m_RimCol, so storing
    // and restoring must both go through this walk.
    auto eachRim = [this, &rim](auto&& fn) {
        const auto renderers = m_ControlObject->template GetComponentsInChildren<TavroEngine::Renderer>();
        int32_t k = 0;
        for (int32_t i = 0; i < renderers->Length(); ++i) {
            const auto materials = (*renderers)[i]->materials();
            for (int32_t m = 0; materials != nullptr && m < materials->Length(); ++m)
                if (const Obj<TavroEngine::Material> mat = (*materials)[m]; mat != nullptr && mat->HasProperty(rim))
                    fn(mat, k++);
        }
        return k;
    };
    // The resting colours are read once, while the list is empty. Reading them at each flash could
    // store a colour that is already partly red and make it the new resting colour.
    if (m_RimCol.empty()) {
        m_MaterialNum = eachRim([](const Obj<TavroEngine::Material>&, int32_t) {});
        eachRim(
            [this, &rim](const Obj<TavroEngine::Material>& mat, int32_t) { m_RimCol.push_back(mat->GetColor(rim)); });
    }
    // With nothing to tint, the coroutine gives up one frame and leaves. The colour list is still
    // empty then, so the next counter searches the model again.
    if (m_MaterialNum < 1) {
        co_yield nullptr;
        m_InCounter2Model = false;
        co_return;
    }
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    const TavroEngine::Color flash(2, 0, 0, 1);
    // The flag is tested between cycles, not inside one. A counter that ends halfway lets the fade
    // run out, and as its last frame has a rate of 0, the resting colours are back before the
    // coroutine ends.
    while (m_CounterAttack) {
        for (float remaining = Me().COUNTER_FADE_CYCLE; remaining > 0;) {
            remaining -= BeastDt();
            // A triangle over the last second of the cycle: with 1 second left the value is 0,
            // with 0.75 it is 0.5, with 0.5 it peaks at 1, with 0.25 it is 0.5 again and at 0 or
            // below it is 0. A cycle longer than 1 second rests at 0 first, since the clamp cuts
            // the negative values.
            const float r0 = Mathf::Clamp01(2.0f * (0.5f - std::fabs(0.5f - remaining)));
            const float rate = ease(0, 1, r0, 1);
            eachRim([&](const Obj<TavroEngine::Material>& mat, int32_t k) {
                // Materials that joined the model after the colours were stored have no entry to
                // fade from and are skipped.
                if (size_t(k) < m_RimCol.size())
                    mat->SetColor(rim, TavroEngine::Color::Lerp(m_RimCol[size_t(k)], flash, rate));
            });
            co_yield nullptr;
        }
    }
    m_InCounter2Model = false;
}

// ---- attack A: the sideways press ----

template <class T> IEnumerator cBossRamBeastOf<T>::ActionTypeAtkA() {
    T& s = Me();
    // Read before the coroutine's first wait, because the move time is used below both for the
    // approach and for the delays of the effect and the guide.
    s.ReadPressTuning();
    if (this->m_MakeMap->get_ChaseCamera() != nullptr)
        this->m_MakeMap->get_ChaseCamera()->SetBossAim(0);
    this->m_ActionRunning = true;
    this->m_Action = A::ACTION_ATTACK_A;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    ++m_Presses;
    cMakeMap& mm = *this->m_MakeMap;
    // The side is fixed here for the whole press: true means the player stands at a lower X than
    // the boss. Both animation triggers, the effect and the direction of the push follow it, even
    // if the player crosses over during the approach.
    m_AttackASide = mm.GetPlayerX() < this->m_X;
    auto pressTrigger = [this, &s] {
        if (this->m_Anim != nullptr)
            this->m_Anim->SetTrigger(m_AttackASide ? s.STATE_ATTACK003L : s.STATE_ATTACK003R);
    };
    pressTrigger();
    // Both delays count from the start of the approach, hence the added move time: the effect
    // appears ATK_A_EF_TIME after the approach is due to end. They run beside this coroutine, so a
    // change in the length of the approach has to reach them as well.
    this->StartCoroutine(PressEffect(s.ATK_A_MOVE_TIME + s.ATK_A_EF_TIME));
    this->StartCoroutine(this->FollowUpGuide(s.ATK_A_MOVE_TIME + s.ATK_A_TUTORIAL, s.ATK_A_TUTORIAL_MARK));
    const float px0 = mm.GetPlayerX();
    // The place beside the player, on the side the boss is already on unless that lies outside the
    // range. With a range of 3 and an offset of 2, a boss to the right of a player at 0 aims for
    // 2; with the player at 2 the right side would be 4, so the offset turns to -2 and the boss
    // aims for 0.
    float pxAdd;
    if (px0 < this->m_X)
        pxAdd = px0 + s.ATK_A_POS_X1 > s.ATK_A_RANGE_X ? -s.ATK_A_POS_X1 : s.ATK_A_POS_X1;
    else
        pxAdd = px0 - s.ATK_A_POS_X1 < -s.ATK_A_RANGE_X ? s.ATK_A_POS_X1 : -s.ATK_A_POS_X1;
    // Weights that bring X and Z to a common measure before the length is taken; the step is a
    // length in that measure, so both displacements are divided by their weight again below.
    const float sx = cMakeMap::GetLaneSize(), sz = 0.3f;
    for (float t = s.ATK_A_MOVE_TIME; t > 0;) {
        const float dt = BeastDt();
        t -= dt;
        // The target is worked out anew each frame, so the boss keeps following the player until
        // the move time is used up, even after it has caught up.
        const float tx = std::clamp(mm.GetPlayerX() + pxAdd, -s.ATK_A_RANGE_X, s.ATK_A_RANGE_X);
        const float tz = mm.GetPlayerZ() + s.ATK_A_POS_Z1;
        const float dx = sx * (tx - this->m_X), dz = sz * (tz - this->m_Z - mm.GetBossZ());
        const float len = std::sqrt(dx * dx + dz * dz);
        const float step = s.ATK_A_SPEED * s.ATK_A_MOVE_SPEED * dt;
        // Both axes cover the same share, step / len, of their gap and so arrive together. When
        // the rest is no longer than one step the boss is put on the target, which prevents
        // overshooting and also avoids dividing by a length of 0.
        if (len > step) {
            this->m_X += dx * step / (len * sx);
            this->m_Z += dz * step / (len * sz);
        } else {
            this->m_X = tx;
            this->m_Z = tz - mm.GetBossZ();
        }
        this->ResetCollision2D();
        co_yield nullptr;
    }
    // Remembered so that the run after the press can make up exactly the ground lost while
    // drifting back.
    const float oldZ = this->m_Z;
    pressTrigger();
    this->StartCoroutine(PressVolume());
    co_yield MakeRef<TavroEngine::WaitForSeconds>(s.ATK_A_TOUCH_DOWN);
    // The touch-down wait is part of ATK_A_WAIT1: with 1.5 and 0.5 the boss stands still for 0.5
    // seconds and drifts back for 1. If the touch-down takes the whole wait there is no drift, and
    // the run below has no distance to cover.
    for (float t = s.ATK_A_WAIT1 - s.ATK_A_TOUCH_DOWN; t > 0;) {
        const float dt = BeastDt();
        t -= dt;
        this->m_Z -= s.ATK_A_BACK_SPEED * dt;
        this->ResetCollision2D();
        co_yield nullptr;
    }
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(s.STATE_ATTACK003RUN);
    // The boss is set straight to the other side of the course from the player, without a slide: a
    // player at X 1 puts it at -2, a player at 0 or below puts it at 2.
    this->m_X = mm.GetPlayerX() > 0 ? -2.0f : 2.0f;
    // The player's tap is dropped when this boss is the tapped enemy; a tap on another enemy stays
    // as it is.
    if (const Obj<cChasePlayer> player = mm.get_ChasePlayer();
        player != nullptr && player->TappedEnemy != nullptr && player->TappedEnemy == mm.GetBoss()) {
        player->TappedEnemy = nullptr;
        mm.GetBoss()->set_Targeted(false);
    }
    // The speed divides, so 0 skips the run and the boss stays where the drift left it. Otherwise
    // 6 units lost at a speed of 12 take 0.5 seconds; the last frame moves by its full length and
    // may pass the old place by less than one frame's travel.
    if (s.ATK_A_RUN_SPEED > 0)
        for (float t = (oldZ - this->m_Z) / s.ATK_A_RUN_SPEED; t > 0;) {
            const float dt = BeastDt();
            t -= dt;
            this->m_Z += s.ATK_A_RUN_SPEED * dt;
            this->ResetCollision2D();
            co_yield nullptr;
        }
    if (this->m_Anim != nullptr)
        this->m_Anim->SetTrigger(s.STATE_ATTACK003E);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(s.ATK_A_WAIT2);
    // Gives back the boss aim set to 0 at the start of the attack; an exit added in between would
    // have to do the same.
    if (mm.get_ChaseCamera() != nullptr)
        mm.get_ChaseCamera()->SetBossAim(1);
    CloseAttack();
}

// Follows how near the player comes during a strike. The caller must set m_DistanceMin above 0
// first, since 0 means hit and ends the loop before its first frame; a null collision ends it at
// once too and leaves the distance untouched. The object is passed by value so that the handle
// lives on in the coroutine across its waits.
template <class T> IEnumerator cBossRamBeastOf<T>::WatchWindow(Obj<GameObject> collision, float seconds, float push) {
    // A hit closes the window at once (after the frame that saw it): the caller then judges and takes the volume,
    // the attack info and the counter down, so the player is not hit a second time by the same press or ram.
    for (float t = seconds; t > 0 && this->m_DistanceMin > 0 && collision != nullptr;) {
        t -= BeastDt();
        cMakeMap& mm = *this->m_MakeMap;
        const Obj<GameObject> player = mm.GetPlayer();
        const Obj<TavroEngine::Transform> parent = collision->transform()->parent();
        if (player != nullptr && parent != nullptr) {
            // The distance is measured in the local space of the collision's parent, so the
            // parent's scale and rotation enter into it. The cool limits handed to Judge are
            // compared on that footing, and rescaling the model would shift them.
            const float d = parent->InverseTransformPoint(player->transform()->position()).magnitude();
            if (d < this->m_DistanceMin)
                this->m_DistanceMin = d;
        }
        // A running damage camera or barrier wait counts as the hit. The push is added once only,
        // because the distance of 0 set here fails the loop's test after the next frame.
        if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0) {
            this->m_DistanceMin = 0;
            if (mm.get_ChasePlayer() != nullptr)
                mm.get_ChasePlayer()->LaneAdd += push;
        }
        co_yield nullptr;
    }
}

// Switches the press's collider on for its hit window, running beside ActionTypeAtkA. The waits
// count from the second press trigger, not from the start of the approach.
template <class T> IEnumerator cBossRamBeastOf<T>::PressVolume() {
    T& s = Me();
    Obj<GameObject> bombObj;
    if (m_ControlObject != nullptr)
        bombObj = C::FindBombCollision(m_ControlObject);
    const Obj<TavroEngine::Collider> col =
        bombObj != nullptr ? bombObj->template GetComponent<TavroEngine::Collider>() : nullptr;
    if (col == nullptr)
        co_return;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(s.ATK_A_DAMAGEON_TIME);
    col->set_enabled(true);
    const Obj<cChaseAttackInfo> info = bombObj->template AddComponent<cChaseAttackInfo>();
    info->m_Kind = K::BOSS_ATTACK_A;
    // The fraction is cut off towards zero: a stage value of 12.7 slows by 12.
    info->m_SpeedDeceleration = std::trunc(cMakeMap::GetStageParam(K::BOSS_DECELERATION_A));
    this->m_DistanceMin = LARGE_NUM;
    // The push leads away from the boss: when the player is on its lower-X side the amount is
    // negative.
    co_yield this->Run(WatchWindow(bombObj, s.ATK_A_DAMAGEOFF_TIME, m_AttackASide ? -s.ATK_A_PUSH_X : s.ATK_A_PUSH_X));
    Judge(s.ATK_A_COOL);
    if (info != nullptr)
        TavroEngine::Object::Destroy(info);
    if (col != nullptr)
        col->set_enabled(false);
    // This is where a counter ends: Update stops asking for the press, and the rim flash finishes
    // its cycle and leaves. m_RejectCounterAttack stays raised until the next near attack begins.
    m_CounterAttack = false;
    if (m_CounterObj != nullptr) {
        TavroEngine::Object::Destroy(m_CounterObj);
        m_CounterObj = nullptr;
    }
}

// Runs on its own timer so that the effect can outlast or overlap the steps of the press. The side
// is read after the wait, which works because ActionTypeAtkA does not change it once the press has
// begun.
template <class T> IEnumerator cBossRamBeastOf<T>::PressEffect(float waitTime) {
    T& s = Me();
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    this->m_MakeMap->set_BossCamera(s.ATK_A_DOSIN_WAIT);
    const Obj<GameObject> e = MakeAt(m_AttackASide ? T::m_SidePress_L_00Org : T::m_SidePress_R_00Org, m_ControlObject);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(s.ATK_A_EF_LIFE);
    if (e != nullptr)
        TavroEngine::Object::Destroy(e);
}

// ---- the close combat ----

template <class T> void cBossRamBeastOf<T>::BuildSplines(const cBossRamsTuning& c, int32_t side) {
    // The half circle about the player: out on the side away from it, over the bike, looking back.
    cBossCameraHook::BuildOrbit(*this->m_MakeMap, m_Orbit, float(side), Vector3(c.camR1, c.camU1, c.camF1), c.camP1,
                                Vector3(c.camR2, c.camU2, c.camF2), c.camP2, c.divisions);
    m_time1 = 0;
}

template <class T> void cBossRamBeastOf<T>::UpdateStandCameraParentPosition() {
    if (this->m_MakeMap != nullptr)
        cBossCameraHook::FollowStandParent(*this->m_MakeMap);
}

template <class T> bool cBossRamBeastOf<T>::CameraFuncRams() {
    // The close combat runs the quake down itself; the orbit frame runs the boss-camera time down and places the
    // stand camera on the shared path (the view's angles turned into this rig's as every camera attack's are), its
    // normal view leaning with the rider's steering; the stand camera's parent follows after it on every call.
    cMakeMap& mm = *this->m_MakeMap;
    mm.set_QuakeCamera(cMakeMap::DecreaseTime(mm.get_QuakeCamera(), 1));
    const bool keep = cBossCameraHook::OrbitFrame(mm, m_Orbit, m_curRate, true, true);
    UpdateStandCameraParentPosition();
    return keep;
}

// Going out, the rate runs from 0 to 1 and the steering from 0 to 180 degrees; going back, both
// return to 0. m_curRate is also what CameraFuncRams hands to the orbit, so camera and steering
// turn together. The clamp makes the last frame land on the end value even if it runs past the
// wait.
template <class T>
IEnumerator cBossRamBeastOf<T>::SteerSwing(float wait, cChaseInterpolate::EaseType easeType, bool back) {
    const auto ease = cChaseInterpolate::EaseFunction(easeType);
    // A swing of no time has no frame to turn in: rate and steering stay as they are (the loop's test keeps the
    // division to a wait above 0).
    for (float elapsed = 0; elapsed < wait;) {
        elapsed += BeastDt();
        const float e = ease(0, 1, Mathf::Clamp01(elapsed / wait), 1);
        m_curRate = back ? 1 - e : e;
        SetSteer(m_curRate * 180.0f);
        co_yield nullptr;
    }
}

// The strike of one ram, started as the rush ends, so efTime counts from the moment of arrival.
// The tuning is taken by value because the coroutine is still using it after its caller has moved
// on.
template <class T> IEnumerator cBossRamBeastOf<T>::RamVolume(cBossRamsTuning c) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(c.efTime);
    const Obj<GameObject> obj1 = MakeAt(T::m_HeadAttack_00Org, m_ControlObject);
    Obj<GameObject> bombObj;
    if (m_ControlObject != nullptr)
        if (const Obj<cChaseCollision> cc = m_ControlObject->template GetComponentInChildren<cChaseCollision>();
            cc != nullptr)
            bombObj = cc->gameObject();
    // The attack info sits on the effect object, not on the collision used for measuring, so
    // destroying the effect below removes the info with it and ends the strike.
    if (obj1 != nullptr) {
        const Obj<cChaseAttackInfo> info = obj1->template AddComponent<cChaseAttackInfo>();
        info->m_Kind = c.kind;
        info->m_SpeedDeceleration = std::trunc(cMakeMap::GetStageParam(c.decel));
    }
    this->m_DistanceMin = LARGE_NUM;
    // The push leads away from the boss here as well; a player level with it is pushed towards
    // higher X.
    const float push = this->m_MakeMap->GetPlayerX() >= this->m_X ? c.pushX : -c.pushX;
    co_yield this->Run(WatchWindow(bombObj, c.judgeTime, push));
    Judge(c.cool);
    if (obj1 != nullptr)
        TavroEngine::Object::Destroy(obj1);
}

// Started at the beginning of a rush, so the wait counts from there, whereas RamVolume's counts
// from its end.
template <class T> IEnumerator cBossRamBeastOf<T>::RamSecondEffect(float wait) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    MakeAt(T::m_HeadAttack_01Org, m_ControlObject);
}

// The ram attack of both bosses. The tuning must stay a by-value parameter: the callers pass a
// temporary that is gone after the call, while the coroutine reads its copy through many frames.
template <class T> IEnumerator cBossRamBeastOf<T>::CloseCombat(cBossRamsTuning c) {
    T& s = Me();
    const cBossRamsSteps<T> steps = T::RamsSteps();
    cMakeMap& mm = *this->m_MakeMap;
    if (mm.get_ChaseCamera() != nullptr)
        mm.get_ChaseCamera()->SetBossAim(0);
    // The start of a near attack allows the counter roll again.
    m_RejectCounterAttack = false;
    this->m_ActionRunning = true;
    this->m_Action = c.action;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    co_yield this->Run(this->ActionMovePX(0, c.posZ0, c.posSpeed0));
    // Taken once, after the boss has moved in: a player at X 0 or above gives side -1, otherwise
    // 1. The camera path and the half turn both use it, so they have to be built from the same
    // value.
    m_Side = mm.GetPlayerX() >= 0 ? 1 : 0;
    const int32_t side = m_Side == 1 ? -1 : 1;
    BuildSplines(c, side);
    // A higher rush speed shortens the time: a wait2 of 1 at speed 5 gives 0.2 seconds. At speed 0
    // the time is 0, so the rush loops do not run and their division by it is not reached.
    const float rushTime = c.rushSpeed > 0 ? c.wait2 / c.rushSpeed : 0.0f;
    // The camera's time covers the swing out and back plus, for each ram, a rush, a pause and a
    // return. With wait1 1, three rams, a rush of 0.2 and wait3 2 it is 2 + 3 * 2.4 = 9.2 seconds.
    // A new timed step in the rams needs its share here, or the camera would run out early.
    cBossCameraHook::Install(mm, *this, 2 * c.wait1 + float(c.rushNum) * (2 * rushTime + c.wait3),
                             [this, camera = steps.camera] { return (Me().*camera)(); });
    this->StartCoroutine((s.*steps.swingOut)());
    // The half circle about the player (the relative place turned by up to 180 degrees in the course's units).
    {
        const auto ease = cChaseInterpolate::EaseFunction(c.moveEase);
        const float sx = 2.6f, sz = 0.3f;
        // The offset from the player is taken once, while the loop adds it to the player's present
        // position, so the circle travels along with the player.
        const float x0 = this->m_X - mm.GetPlayerX(), z0 = this->m_Z - mm.GetPlayerZ() + mm.GetBossZ();
        for (float elapsed = 0; elapsed < c.wait1;) {
            elapsed += BeastDt();
            // The rate is not clamped: past the time the curve itself stands at its end (the half turn).
            const float r1 = elapsed / c.wait1;
            const float r2 = -3.14159265f * float(side) * ease(0, 1, r1, 1);
            const float cs = std::cos(r2), sn = std::sin(r2);
            // A plain rotation in the weighted measure, with the ratios of sx and sz converting
            // between the axes. For a boss 20 ahead at the player's X and side 1, halfway through
            // gives an X offset of 0.3 / 2.6 * 20, about 2.3 before moveSX, and a Z offset of 0;
            // the end gives a Z offset of -20, behind the player.
            this->m_X = std::clamp(mm.GetPlayerX() + c.moveSX * (cs * x0 - (sz / sx) * sn * z0), -c.rangeX, c.rangeX);
            this->m_Z = mm.GetPlayerZ() + cs * z0 + (sx / sz) * sn * x0 - mm.GetBossZ();
            this->ResetCollision2D();
            co_yield nullptr;
        }
    }
    this->StartCoroutine((s.*steps.guide)());
    const auto ease = cChaseInterpolate::EaseFunction(c.rushEase);
    for (int32_t i = 0; i < c.rushNum; ++i) {
        ++m_Rams;
        if (this->m_Anim != nullptr)
            this->m_Anim->SetBool(s.STATE_ATTACK002, true);
        this->StartCoroutine((s.*steps.secondEffect)());
        float x1 = this->m_X, z1 = this->m_Z, x2 = mm.GetPlayerX();
        for (float elapsed = 0; elapsed < rushTime;) {
            elapsed += BeastDt();
            // Not clamped either: the curve stands at its end once the time is past it.
            const float rate = elapsed / rushTime;
            // The aim follows the player until rushZan seconds remain and is then held, which
            // gives the player time to steer away. In a rush of 0.5 with rushZan 0.2 it locks
            // after 0.3 seconds; a rushZan as long as the rush keeps the X read before the loop.
            if (rushTime - elapsed > c.rushZan)
                x2 = mm.GetPlayerX();
            this->m_X = ease(x1, x2 - x1, rate, 1);
            // Recomputed each frame because m_Z is counted from GetBossZ, and both that and the
            // player's Z can change during the rush.
            const float z2 = mm.GetPlayerZ() + c.posZ2 - mm.GetBossZ();
            this->m_Z = ease(z1, z2 - z1, rate, 1);
            this->ResetCollision2D();
            co_yield nullptr;
        }
        this->StartCoroutine((s.*steps.volume)());
        if (this->m_Anim != nullptr)
            this->m_Anim->SetBool(s.STATE_ATTACK002, false);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(c.wait3);
        // The last ram has no return to posZ1: the boss leaves from where it struck, by way of the
        // ActionMoveZ below.
        if (i == c.rushNum - 1)
            break;
        x1 = this->m_X;
        z1 = this->m_Z;
        for (float elapsed = 0; elapsed < rushTime;) {
            elapsed += BeastDt();
            // As the strike's.
            const float rate = elapsed / rushTime;
            // Unlike the strike, the return follows the player's X to its very end, so the next
            // rush starts from behind the player's current position.
            this->m_X = ease(x1, mm.GetPlayerX() - x1, rate, 1);
            const float z2 = mm.GetPlayerZ() + c.posZ1 - mm.GetBossZ();
            this->m_Z = ease(z1, z2 - z1, rate, 1);
            this->ResetCollision2D();
            co_yield nullptr;
        }
    }
    // The camera and the steering swing back while the boss moves off ahead.
    this->StartCoroutine((s.*steps.swingBack)());
    co_yield this->Run(this->ActionMoveZ(c.posZ3, 1));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    if (mm.get_ChaseCamera() != nullptr)
        mm.get_ChaseCamera()->SetBossAim(1);
    CloseAttack();
}

template <class T> int32_t cBossRamBeastOf<T>::NextFreeCell(int32_t r, const std::vector<int32_t>& taken) {
    return cBossForms::FreeCell(r, taken);
}

// ---- boss 053 ----

void cBoss053Behaviour::preload() {
    // Without a stage nothing is loaded, the projectiles' templates included.
    if (m_MakeMap == nullptr)
        return;
    static const char* const files[6] = {
        "Eff_Boss014_Type001_GrandShock_00.prefab",  "Eff_Boss014_Type001_HeadAttack_00.prefab",
        "Eff_Boss014_Type001_HeadAttack_01.prefab",  "Eff_Boss014_Type001_SidePress_L_00.prefab",
        "Eff_Boss014_Type001_SidePress_R_00.prefab", "Eff_Boss014_Type001_Counter_00.prefab"};
    // Repeated calls skip the six effects through m_Loaded, but the projectile classes' preload
    // below is called each time.
    LoadStatics(*this, files);
    C::cChaseBullet0531::preload();
    C::cChaseBullet0532::preload();
}

void cBoss053Behaviour::unload() {
    ClearStatics<cBoss053Behaviour>();
    C::cChaseBullet0531::unload();
    C::cChaseBullet0532::unload();
}

// Fills the same members as boss 054's version but from other stage parameters. The numbers belong
// to the variant: BOSSVAR_016, the press speed there, is the puff spread here, so the two versions
// cannot be merged without separating them.
void cBoss053Behaviour::ReadPressTuning() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_010, 5, 0.1f, 20, &ATK_A_MOVE_SPEED}, {K::BOSSVAR_011, 2, 0.01f, 10, &ATK_A_MOVE_TIME}});
}

// The entries are positional and have to follow the member order of cBossRamsSteps. The five
// coroutine steps are called in the same way, so a swapped pair would compile and run at the wrong
// moment.
cBossRamsSteps<cBoss053Behaviour> cBoss053Behaviour::RamsSteps() {
    using B = cBoss053Behaviour;
    return {&B::ActionTypeAtkNC1, &B::ActionTypeAtkNC2, &B::ActionTypeAtkNC3,
            &B::ActionTypeAtkNC4, &B::ActionTypeAtkNC5, &B::CameraFuncNC};
}

// Positional as well, and mostly numbers, so a value inserted or moved has to be matched in
// cBossRamsTuning and in boss 054's list. It is a snapshot: build it after the stage tuning has
// been read.
cBossRamsTuning cBoss053Behaviour::RamsTuning() const {
    return {ATK_NC_POS_Z0,     ATK_NC_POS_SPEED0,       ATK_NC_POS_Z1,          ATK_NC_POS_Z2,
            ATK_NC_POS_Z3,     ATK_NC_MOVE_SX,          ATK_NC_WAIT1,           ATK_NC_WAIT2,
            ATK_NC_RUSH_ZAN,   ATK_NC_RUSH_SPEED,       ATK_NC_WAIT3,           ATK_NC_TUTORIAL,
            ATK_NC_CAMPOS_R1,  ATK_NC_CAMPOS_U1,        ATK_NC_CAMPOS_F1,       ATK_NC_CAMROT_P1,
            ATK_NC_CAMPOS_R2,  ATK_NC_CAMPOS_U2,        ATK_NC_CAMPOS_F2,       ATK_NC_CAMROT_P2,
            ATK_NC_RANGE_X,    ATK_NC_EF_TIME,          ATK_NC_EF_TIME1,        ATK_NC_COOL,
            ATK_NC_JUDGE_TIME, ATK_NC_PUSH_X,           ATK_NC_RUSH_NUM,        ATK_NC_DIVISIONS,
            ATK_NC_MOVE_EASE,  ATK_NC_CAM_EASE,         ATK_NC_RUSH_EASE,       ATK_NC_TUTORIAL_MARK,
            K::BOSS_ATTACK_NC, K::BOSS_DECELERATION_NC, A::ACTION_NEAR_ATTACK_C};
}

// The boss's own timeline; the ring is thrown and graded by ActionTypeNAtkA1 beside it. The attack
// closes after its two waits and not when the ring is done, so the waits have to leave room for
// the judge time.
IEnumerator cBoss053Behaviour::ActionTypeNAtkA() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 5, 0.1f, 20, &ATK_NA_EF_SPEED}, {K::BOSSVAR_002, 3, 0.01f, 10, &ATK_NA_WAIT2}});
    m_RejectCounterAttack = false;
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z1, 1));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    StartCoroutine(ActionTypeNAtkA1());
    co_yield Run(Hold(ATK_NA_WAIT1));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_WAIT2);
    CloseAttack();
}

IEnumerator cBoss053Behaviour::ActionTypeNAtkA1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_EF_WAIT);
    m_MakeMap->set_BossCamera(ATK_NA_DOSIN_WAIT);
    // Base speed times stage speed. Times tied to the ring's travel are divided by it: a judge
    // time of 2 at a ring speed of 4 grades after 0.5 seconds.
    const float ringSpeed = ATK_NA_EF_SPEED0 * ATK_NA_EF_SPEED;
    m_DistanceMin = LARGE_NUM;
    // The wait already spent above is taken off the guide's time first, since the guide coroutine
    // starts counting only here.
    StartCoroutine(ActionTypeNAtkA2((ATK_NA_TUTORIAL - ATK_NA_EF_WAIT) / ringSpeed));
    const Ref<C::cChaseBullet0531> ring = MakeRef<C::cChaseBullet0531>(m_MakeMap->gameObject());
    ring->COLLISION_SCALE = ATK_NA_COLLISION_SCALE;
    ring->COLLISION_RADIUS = ATK_NA_COLLISION_RADIUS;
    // The ring joins the stage's bullets and the count only when EntryDirect returned an object.
    // The grading below takes place either way.
    if (ring->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_MakeMap->GetBossZ() + m_Z, ringSpeed) != nullptr) {
        m_MakeMap->AddBullets(ring);
        ++m_Rings;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_JUDGE_TIME / ringSpeed);
    Judge(ATK_NA_COOL);
}

IEnumerator cBoss053Behaviour::ActionTypeNAtkB() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_003, 5, 0.1f, 20, &ATK_NB_EF_SPEED},
         {K::BOSSVAR_004, 3, 0.01f, 10, &ATK_NB_WAIT2},
         {K::BOSSVAR_005, 1, 0.01f, 5, &ATK_NB_WAIT3},
         {K::BOSSVAR_016, 1, 0, 2, &ATK_NB_SPREAD}},
        {K::BOSSVAR_012, &ATK_NB_SLIP_RATE, &ATK_NB_SLIP_TIME, &ATK_NB_SLIP_INTERVAL, &ATK_NB_SLIP_DAMAGE});
    // Cleared before any puff exists, because ActionTypeAtkNB1 waits for this count to fall below
    // 1 and a leftover from an earlier attack would hold it up.
    m_BulletNum = 0;
    m_RejectCounterAttack = false;
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    const float sx = 2.6f, sz = 0.3f, tz = ATK_NB_POS_Z1;
    // Gives -1, 0 or 1: one wall, the middle or the other wall.
    m_Side = TavroEngine::Random::Range(0, 3) - 1;
    const float tx = ATK_NB_WALL_X * float(m_Side);
    const float dx = sx * (tx - m_X), dz = sz * (tz - (m_Z + m_MakeMap->GetBossZ()));
    // ATK_NB_WAIT1 serves here as seconds per unit of weighted distance, and below as part of the
    // hold in seconds, so changing it alters both. A move of 2 in X alone weighs 5.2, which at 0.1
    // takes 0.52 seconds. A boss already in place gets a time of 0 and skips the loop with its
    // division.
    const float maxTime = std::sqrt(dx * dx + dz * dz) * ATK_NB_WAIT1;
    const float x0 = m_X, z0 = m_Z;
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    for (float remaining = maxTime; remaining > 0;) {
        remaining -= BeastDt();
        // Not clamped: the last frame's rate runs a little past 1 and the ease settles by a hair short of the side.
        const float rate = (maxTime - remaining) / maxTime;
        m_X = ease(x0, tx - x0, rate, 1);
        const float targetZ = Ahead(ATK_NB_POS_Z1);
        m_Z = ease(z0, targetZ - z0, rate, 1);
        ResetCollision2D();
        co_yield nullptr;
    }
    // From the middle a side is still needed, as the head's turn and the puffs' slide are
    // multiplied by it and 0 would cancel them. It has to be settled before the head turns and
    // stay fixed until the head has turned back.
    if (m_Side == 0)
        m_Side = TavroEngine::Random::Range(0, 2) == 0 ? -1 : 1;
    co_yield Run(ActionTypeAtkNB3(float(-m_Side)));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, true);
    StartCoroutine(ActionTypeAtkNB1());
    StartCoroutine(ActionTypeAtkNB2());
    co_yield Run(Hold(ATK_NB_WAIT1 + ATK_NB_WAIT3));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NB_WAIT2);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, false);
    co_yield Run(ActionTypeAtkNB4(float(-m_Side)));
    CloseAttack();
}

IEnumerator cBoss053Behaviour::ActionTypeAtkNB1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NB_EF_TIME);
    m_DistanceMin = LARGE_NUM;
    for (int32_t i = 0; i < ATK_NB_EF_NUM; ++i) {
        const Ref<C::cChaseBullet0532> puff = MakeRef<C::cChaseBullet0532>(m_MakeMap->gameObject());
        puff->BULLET_SPEED = ATK_NB_EF_SPEED0 * ATK_NB_EF_SPEED;
        // The slide goes away from the boss's side, towards the rest of the course, while the
        // random speed further down spreads the puffs both ways by up to ATK_NB_SPREAD.
        puff->BULLET_MOVE_X_SPEED = ATK_NB_EF_SLIDE_SPEED * float(-m_Side);
        puff->BULLET_MOVE_X_TIME = ATK_NB_EF_SLIDE_TIME;
        puff->BULLET_WAIT_TIME = ATK_NB_EF_WAIT;
        puff->BULLET_MOVE_X_SPEED1 = TavroEngine::Random::Range(-1.0f, 1.0f) * ATK_NB_SPREAD;
        if (puff->EntryDirect(m_MakeMap->transform(), m_X, ATK_NB_EF_POS_Y, m_MakeMap->GetBossZ() + m_Z) != nullptr) {
            // The sound belongs to the first puff; if that one fails to enter, the volley stays
            // silent.
            if (i == 0)
                PlayAudio(SE_POISON, nullptr);
            m_MakeMap->AddBullets(puff);
            ++m_Puffs;
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NB_EF_INTERVAL);
    }
    // Grading waits until no puff is counted any more, so m_DistanceMin covers the whole volley
    // and not just its first puffs.
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Judge(ATK_NB_COOL);
}

IEnumerator cBoss053Behaviour::ActionTypeAtkNB3(float direction) {
    return TurnHead(direction, false);
}

IEnumerator cBoss053Behaviour::ActionTypeAtkNB4(float direction) {
    return TurnHead(direction, true);
}

IEnumerator cBoss053Behaviour::TurnHead(float direction, bool back) {
    float remaining = ATK_NB_HEAD_TIME;
    co_yield nullptr;
    while (remaining > 0) {
        remaining -= BeastDt();
        const float turned = back ? remaining : ATK_NB_HEAD_TIME - remaining;
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_DIRECTION, Mathf::Clamp01(turned / ATK_NB_HEAD_TIME) * direction);
        co_yield nullptr;
    }
}

// Not a coroutine itself: it reads the stage values and then builds the tuning from them, in that
// order. Turned round, the copy given to CloseCombat would hold the rush speed, count and pause of
// the time before.
IEnumerator cBoss053Behaviour::ActionTypeNAtkC() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_006, 5, 0.1f, 20, &ATK_NC_RUSH_SPEED},
                                 {K::BOSSVAR_007, 3, 1, 5, nullptr, &ATK_NC_RUSH_NUM},
                                 {K::BOSSVAR_008, 2, 0.01f, 10, &ATK_NC_WAIT3}});
    return CloseCombat(RamsTuning());
}

// ---- boss 054 ----

void cBoss054Behaviour::preload() {
    // Without a stage nothing is loaded, the projectiles' templates included.
    if (m_MakeMap == nullptr)
        return;
    static const char* const files[6] = {
        "Eff_Boss014_Type002_GrandShock_00.prefab",  "Eff_Boss014_Type002_HeadAttack_00.prefab",
        "Eff_Boss014_Type002_HeadAttack_01.prefab",  "Eff_Boss014_Type002_SidePress_L_00.prefab",
        "Eff_Boss014_Type002_SidePress_R_00.prefab", "Eff_Boss014_Type002_Counter_00.prefab"};
    LoadStatics(*this, files);
    C::cChaseBullet0541::preload();
    C::cChaseBullet0542::preload();
    C::cChaseBullet0543::preload();
}

void cBoss054Behaviour::unload() {
    ClearStatics<cBoss054Behaviour>();
    C::cChaseBullet0541::unload();
    C::cChaseBullet0542::unload();
    C::cChaseBullet0543::unload();
}

void cBoss054Behaviour::ReadPressTuning() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_016, 5, 0.1f, 20, &ATK_A_MOVE_SPEED}, {K::BOSSVAR_017, 2, 0.01f, 10, &ATK_A_MOVE_TIME}});
}

cBossRamsSteps<cBoss054Behaviour> cBoss054Behaviour::RamsSteps() {
    using B = cBoss054Behaviour;
    return {&B::ActionTypeAtkNB1, &B::ActionTypeAtkNB2, &B::ActionTypeAtkNB3,
            &B::ActionTypeAtkNB4, &B::ActionTypeAtkNB5, &B::CameraFuncNB};
}

// This boss's rams are near attack B, while boss 053's are near attack C, so the action, attack
// kind and deceleration at the end of the list are the B ones and must stay in step with
// ActionTypeNAtkB.
cBossRamsTuning cBoss054Behaviour::RamsTuning() const {
    return {ATK_NB_POS_Z0,     ATK_NB_POS_SPEED0,       ATK_NB_POS_Z1,          ATK_NB_POS_Z2,
            ATK_NB_POS_Z3,     ATK_NB_MOVE_SX,          ATK_NB_WAIT1,           ATK_NB_WAIT2,
            ATK_NB_RUSH_ZAN,   ATK_NB_RUSH_SPEED,       ATK_NB_WAIT3,           ATK_NB_TUTORIAL,
            ATK_NB_CAMPOS_R1,  ATK_NB_CAMPOS_U1,        ATK_NB_CAMPOS_F1,       ATK_NB_CAMROT_P1,
            ATK_NB_CAMPOS_R2,  ATK_NB_CAMPOS_U2,        ATK_NB_CAMPOS_F2,       ATK_NB_CAMROT_P2,
            ATK_NB_RANGE_X,    ATK_NB_EF_TIME,          ATK_NB_EF_TIME1,        ATK_NB_COOL,
            ATK_NB_JUDGE_TIME, ATK_NB_PUSH_X,           ATK_NB_RUSH_NUM,        ATK_NB_DIVISIONS,
            ATK_NB_MOVE_EASE,  ATK_NB_CAM_EASE,         ATK_NB_RUSH_EASE,       ATK_NB_TUTORIAL_MARK,
            K::BOSS_ATTACK_NB, K::BOSS_DECELERATION_NB, A::ACTION_NEAR_ATTACK_B};
}

// Counts how many gaps fit into the area, cutting off the fraction: a half width of 5 and a gap of
// 2 give 5 columns, and a depth of 9 with a gap of 5 gives 1 row. Both gaps have to be above 0
// because they divide.
void cBoss054Behaviour::RockGrid(int32_t& cols, int32_t& rows) const {
    cols = int32_t(ATK_NA_EF_X2 * 2.0f / ATK_NA_GAP_X);
    rows = int32_t((ATK_NA_EF_Z2 - ATK_NA_EF_Z1) / ATK_NA_GAP_Z);
}

// Cells are numbered along X first, then row by row, with the outer columns lying on the edges of
// the area. With 5 columns and a half width of 4, cell 3 stands at 3 * 8 / 4 - 4 = 2. A single
// column stands at 0 and a single row midway in depth, which also avoids dividing by 0.
void cBoss054Behaviour::RockCell(int32_t r, int32_t cols, int32_t rows, float& x, float& z) const {
    const int32_t xn = cols > 0 ? r % cols : 0, zn = cols > 0 ? r / cols : 0;
    x = cols > 1 ? float(xn) * 2.0f * ATK_NA_EF_X2 / float(cols - 1) - ATK_NA_EF_X2 : 0.0f;
    z = rows > 1 ? ATK_NA_EF_Z1 + float(zn) * (ATK_NA_EF_Z2 - ATK_NA_EF_Z1) / float(rows - 1)
                 : (ATK_NA_EF_Z1 + ATK_NA_EF_Z2) * 0.5f;
}

IEnumerator cBoss054Behaviour::ActionTypeNAtkA() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_001, 7, 0.1f, 20, &ATK_NA_EF_INTERVAL},
                                 {K::BOSSVAR_002, 4, 1, 10, nullptr, &ATK_NA_EF_NUM},
                                 {K::BOSSVAR_003, 2, 0.01f, 10, &ATK_NA_EF_WAIT2},
                                 {K::BOSSVAR_004, 5, 0.1f, 10, &ATK_NA_EF_SPEED}});
    m_RejectCounterAttack = false;
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z1, 1));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    // Lowered before the coroutine starts: a true left by the last run would let the loop below
    // pass at once, and lowering it afterwards could wipe out the new signal.
    m_ActionNA1done = false;
    StartCoroutine(ActionTypeNAtkA1());
    while (!m_ActionNA1done)
        co_yield nullptr;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_WAIT2);
    CloseAttack();
}

IEnumerator cBoss054Behaviour::ActionTypeNAtkA1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_EF_WAIT1);
    m_MakeMap->set_BossCamera(ATK_NA_DOSIN_WAIT);
    const float ringSpeed = ATK_NA_EF_SPEED0 * ATK_NA_EF_SPEED;
    m_DistanceMin = LARGE_NUM;
    // The count is cleared before the ring and the rocks are made, since the end of this coroutine
    // waits for it to fall below 1.
    m_BulletNum = 0;
    StartCoroutine(ActionTypeNAtkA2((ATK_NA_TUTORIAL - ATK_NA_EF_WAIT1) / ringSpeed));
    const Ref<C::cChaseBullet0541> ring = MakeRef<C::cChaseBullet0541>(m_MakeMap->gameObject());
    ring->COLLISION_SCALE = ATK_NA_COLLISION_SCALE;
    ring->COLLISION_RADIUS = ATK_NA_COLLISION_RADIUS;
    if (ring->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_MakeMap->GetBossZ() + m_Z, ringSpeed) != nullptr) {
        m_MakeMap->AddBullets(ring);
        ++m_Rings;
    }
    int32_t cols = 0, rows = 0;
    RockGrid(cols, rows);
    const int32_t cells = cols * rows;
    // More rocks than cells (the stage may ask for 10 on the 5 of the default grid) are moved past the taken cells
    // beyond the last one and placed by the same formulas: on a one-row grid they fall on columns already used.
    const int32_t num = ATK_NA_EF_NUM;
    std::vector<int32_t> taken;
    m_RockPlaces.clear();
    for (int32_t i = 0; i < num; ++i) {
        const Ref<C::cChaseBullet0543> rock = MakeRef<C::cChaseBullet0543>(m_MakeMap->gameObject());
        // The range shrinks by one with each rock, matching the cells still free: with 5 cells and
        // one taken the draw is 0 to 3, and NextFreeCell turns it into a cell not yet used. The
        // result must go into taken before the next draw.
        const int32_t r = NextFreeCell(TavroEngine::Random::Range(0, cells - i), taken);
        taken.push_back(r);
        float x = 0, z = 0;
        RockCell(r, cols, rows, x, z);
        rock->SHADOW_SIZE_A = ATK_NA_SHADOW_A;
        rock->SHADOW_SIZE_B = ATK_NA_SHADOW_B;
        if (rock->EntryDirect(m_MakeMap->transform(), x, 0, z, ringSpeed, ATK_NA_EF_WAIT2) != nullptr) {
            m_MakeMap->AddBullets(rock);
            ++m_Rocks;
            // Holds the places of rocks that really entered, so it can be shorter than the number
            // asked for.
            m_RockPlaces.emplace_back(x, 0, z);
        }
        if (i < num - 1)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_EF_INTERVAL);
    }
    // The intervals between the rocks have already used part of the wait, so it effectively runs
    // from the first rock: 2 seconds with four rocks 0.3 apart leave 1.1. When the intervals took
    // longer, nothing is left to wait.
    const float t = ATK_NA_EF_WAIT2 - float(num - 1) * ATK_NA_EF_INTERVAL;
    if (t > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(t);
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Judge(ATK_NA_COOL);
    // Raised last, after the grading, because it releases ActionTypeNAtkA to close the attack.
    m_ActionNA1done = true;
}

// As with boss 053's rams, the tuning is copied after the stage values have been read.
IEnumerator cBoss054Behaviour::ActionTypeNAtkB() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_005, 5, 0.1f, 20, &ATK_NB_RUSH_SPEED},
                                 {K::BOSSVAR_006, 3, 1, 5, nullptr, &ATK_NB_RUSH_NUM},
                                 {K::BOSSVAR_007, 2, 0.01f, 10, &ATK_NB_WAIT3}});
    return CloseCombat(RamsTuning());
}

IEnumerator cBoss054Behaviour::ActionTypeNAtkC() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_008, 5, 0.1f, 20, &ATK_NC_EF_SPEED},
                                 {K::BOSSVAR_009, 3, 0.01f, 10, &ATK_NC_WAIT2},
                                 {K::BOSSVAR_010, 1, 0.01f, 5, &ATK_NC_WAIT3},
                                 {K::BOSSVAR_011, 70, 0, 1000000, &ATK_NC_ILL_RATE},
                                 {K::BOSSVAR_012, 10, 0.01f, 120, &ATK_NC_ILL_TIME},
                                 {K::BOSSVAR_013, 70, 0.1f, 100, &ATK_NC_ILL_MISS},
                                 {K::BOSSVAR_014, 4, 0, 10, &ATK_NC_SPREAD}});
    m_BulletNum = 0;
    m_RejectCounterAttack = false;
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_NC_POS_Z1, ATK_NC_POS_Z1_SPD));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    // These four run side by side, and the waits of the ones shown here count from the animation
    // trigger above. The attack itself closes by its own waits, whether or not ActionTypeAtkNC1
    // has graded yet.
    StartCoroutine(ActionTypeAtkNC0());
    StartCoroutine(ActionTypeAtkNC1());
    StartCoroutine(ActionTypeAtkNC2());
    StartCoroutine(ActionTypeAtkNC3());
    co_yield Run(Hold(ATK_NC_WAIT1 + ATK_NC_WAIT3));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NC_WAIT2);
    CloseAttack();
}

IEnumerator cBoss054Behaviour::ActionTypeAtkNC0() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NC_EF_TIME1);
    MakeAt(m_GrandShock_00Org, m_ControlObject);
}

// Throws the puffs in mirrored pairs, so a count of 3 makes 6. The sideways speeds carry the sign
// s, while the random part is drawn for each puff separately, so the two of a pair can spread by
// different amounts.
IEnumerator cBoss054Behaviour::ActionTypeAtkNC1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NC_EF_TIME2);
    m_DistanceMin = LARGE_NUM;
    for (int32_t i = 0; i < ATK_NC_EF_NUM; ++i) {
        for (int32_t x = 0; x < 2; ++x) {
            const float s = x == 0 ? -1.0f : 1.0f;
            const Ref<C::cChaseBullet0542> puff = MakeRef<C::cChaseBullet0542>(m_MakeMap->gameObject());
            puff->BULLET_SPEED = ATK_NC_EF_SPEED0 * ATK_NC_EF_SPEED;
            puff->BULLET_MOVE_X_SPEED = s * ATK_NC_EF_SLIDE_SPEED;
            puff->BULLET_MOVE_X_TIME = ATK_NC_EF_SLIDE_TIME;
            puff->BULLET_WAIT_TIME = ATK_NC_EF_WAIT;
            puff->BULLET_MOVE_X_SPEED1 = s * TavroEngine::Random::Range(ATK_NC_SPREAD0, ATK_NC_SPREAD1) * ATK_NC_SPREAD;
            if (puff->EntryDirect(m_MakeMap->transform(), m_X, ATK_NC_EF_POS_Y, m_MakeMap->GetBossZ() + m_Z) !=
                nullptr) {
                m_MakeMap->AddBullets(puff);
                ++m_Puffs;
            }
        }
        // One sound for the volley, played after the first pair whether or not its puffs entered.
        if (i == 0)
            PlayAudio(SE_POISON, nullptr);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NC_EF_INTERVAL);
    }
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Judge(ATK_NC_COOL);
}

IEnumerator cBoss054Behaviour::ActionTypeAtkNC3() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NC_EF_TIME3);
    m_MakeMap->set_BossCamera(ATK_NC_DOSIN_WAIT);
}

// The frame's member templates are defined in this source file, so they are instantiated here for
// other sources to link against. Another boss on the same frame needs its own line.
template class cBossRamBeastOf<cBoss053Behaviour>;
template class cBossRamBeastOf<cBoss054Behaviour>;

// The alias C in this body hides the namespace alias C from the top of the file, so bullet classes
// cannot be reached through it here. The running value m_DistanceMin is listed together with the
// tuning.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss053Behaviour, "", "Tovrin1.dll") {
    using C = cBoss053Behaviour;
    klass.Fields<
        &C::SE_SWORD_HIT, &C::SE_POISON, &C::SE_NAME, &C::ACTION_WAIT, &C::STATE_ATTACK001, &C::STATE_DIRECTION,
        &C::STATE_ATTACK002, &C::STATE_ATTACK003L, &C::STATE_ATTACK003R, &C::STATE_ATTACK003RUN, &C::STATE_ATTACK003E,
        &C::STATE_ATTACK004, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH_R, &C::STATE_DEATH_L,
        &C::STATE_JUMP, &C::STATE_RESTART, &C::BASE_RUN, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
        &C::ATK_NA_WAIT1, &C::ATK_NA_POS_Z1, &C::ATK_NA_EF_WAIT, &C::ATK_NA_EF_SPEED0, &C::ATK_NA_EF_SPEED,
        &C::ATK_NA_WAIT2, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL_MARK, &C::ATK_NA_COLLISION_SCALE,
        &C::ATK_NA_COLLISION_RADIUS, &C::ATK_NA_COOL, &C::ATK_NA_JUDGE_TIME, &C::ATK_NA_DOSIN_WAIT, &C::ATK_NB_POS_Z1,
        &C::ATK_NB_WALL_X, &C::ATK_NB_WAIT0, &C::ATK_NB_WAIT1, &C::ATK_NB_EF_TIME, &C::ATK_NB_EF_POS_Y,
        &C::ATK_NB_EF_SLIDE_TIME, &C::ATK_NB_EF_SLIDE_SPEED, &C::ATK_NB_EF_SPEED0, &C::ATK_NB_EF_SPEED,
        &C::ATK_NB_EF_WAIT, &C::ATK_NB_EF_INTERVAL, &C::ATK_NB_EF_NUM, &C::ATK_NB_WAIT2, &C::ATK_NB_WAIT3,
        &C::ATK_NB_SLIP_RATE, &C::ATK_NB_SLIP_TIME, &C::ATK_NB_SLIP_INTERVAL, &C::ATK_NB_SLIP_DAMAGE,
        &C::ATK_NB_TUTORIAL, &C::ATK_NB_TUTORIAL_MARK, &C::ATK_NB_COOL, &C::ATK_NB_HEAD_TIME, &C::ATK_NB_SPREAD,
        &C::ATK_NC_POS_Z0, &C::ATK_NC_POS_SPEED0, &C::ATK_NC_POS_Z1, &C::ATK_NC_POS_Z2, &C::ATK_NC_POS_Z3,
        &C::ATK_NC_MOVE_SX, &C::ATK_NC_WAIT1, &C::ATK_NC_WAIT2, &C::ATK_NC_RUSH_ZAN, &C::ATK_NC_RUSH_SPEED,
        &C::ATK_NC_RUSH_NUM, &C::ATK_NC_WAIT3, &C::ATK_NC_TUTORIAL, &C::ATK_NC_TUTORIAL_MARK, &C::ATK_NC_CAMPOS_R1,
        &C::ATK_NC_CAMPOS_U1, &C::ATK_NC_CAMPOS_F1, &C::ATK_NC_CAMROT_P1, &C::ATK_NC_CAMPOS_R2, &C::ATK_NC_CAMPOS_U2,
        &C::ATK_NC_CAMPOS_F2, &C::ATK_NC_CAMROT_P2, &C::ATK_NC_DIVISIONS, &C::ATK_NC_MOVE_EASE, &C::ATK_NC_CAM_EASE,
        &C::ATK_NC_RUSH_EASE, &C::ATK_NC_RANGE_X, &C::ATK_NC_EF_TIME, &C::ATK_NC_EF_TIME1, &C::ATK_NC_COOL,
        &C::ATK_NC_JUDGE_TIME, &C::ATK_NC_PUSH_X, &C::ATK_A_RANGE_X, &C::ATK_A_POS_X1, &C::ATK_A_POS_Z1,
        &C::ATK_A_SPEED, &C::ATK_A_COUNTER_RATE, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_POS_Z2,
        &C::ATK_A_MOVE_SPEED, &C::ATK_A_MOVE_TIME, &C::ATK_A_DAMAGEON_TIME, &C::ATK_A_DAMAGEOFF_TIME,
        &C::ATK_A_TOUCH_DOWN, &C::ATK_A_BACK_SPEED, &C::ATK_A_RUN_SPEED, &C::ATK_A_EF_TIME, &C::ATK_A_EF_LIFE,
        &C::ATK_A_COOL, &C::ATK_A_PUSH_X, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_DOSIN_WAIT,
        &C::RESTART_EF_TIME, &C::RESTART_EF_SCALE, &C::COUNTER_FADE_CYCLE, &C::m_DistanceMin>();
    klass.Method<&C::unload>();
}
// Kept apart from boss 053's list because the members differ: this one has the rock grid and
// m_ActionNA1done, and under NB it lists ram values where boss 053 lists puff values.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss054Behaviour, "", "Tovrin1.dll") {
    using C = cBoss054Behaviour;
    klass.Fields<
        &C::SE_SWORD_HIT, &C::SE_POISON, &C::SE_FALL_ROCK, &C::SE_HIT_ROCK, &C::SE_NAME, &C::ACTION_WAIT,
        &C::STATE_ATTACK001, &C::STATE_DIRECTION, &C::STATE_ATTACK002, &C::STATE_ATTACK003L, &C::STATE_ATTACK003R,
        &C::STATE_ATTACK003RUN, &C::STATE_ATTACK003E, &C::STATE_ATTACK004, &C::STATE_ATTACK005, &C::STATE_DAMAGE_L,
        &C::STATE_DAMAGE_R, &C::STATE_DEATH_R, &C::STATE_DEATH_L, &C::STATE_JUMP, &C::STATE_RESTART, &C::BASE_RUN,
        &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_POS_Z1,
        &C::ATK_NA_EF_X2, &C::ATK_NA_EF_Z1, &C::ATK_NA_EF_Z2, &C::ATK_NA_SHADOW_A, &C::ATK_NA_SHADOW_B,
        &C::ATK_NA_GAP_X, &C::ATK_NA_GAP_Z, &C::ATK_NA_EF_WAIT1, &C::ATK_NA_EF_INTERVAL, &C::ATK_NA_EF_NUM,
        &C::ATK_NA_EF_WAIT2, &C::ATK_NA_EF_SPEED0, &C::ATK_NA_EF_SPEED, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL_MARK,
        &C::ATK_NA_COLLISION_SCALE, &C::ATK_NA_COLLISION_RADIUS, &C::ATK_NA_COOL, &C::ATK_NA_JUDGE_TIME,
        &C::ATK_NA_DOSIN_WAIT, &C::ATK_NB_POS_Z0, &C::ATK_NB_POS_SPEED0, &C::ATK_NB_POS_Z1, &C::ATK_NB_POS_Z2,
        &C::ATK_NB_POS_Z3, &C::ATK_NB_MOVE_SX, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_RUSH_ZAN,
        &C::ATK_NB_RUSH_SPEED, &C::ATK_NB_RUSH_NUM, &C::ATK_NB_WAIT3, &C::ATK_NB_TUTORIAL, &C::ATK_NB_TUTORIAL_MARK,
        &C::ATK_NB_CAMPOS_R1, &C::ATK_NB_CAMPOS_U1, &C::ATK_NB_CAMPOS_F1, &C::ATK_NB_CAMROT_P1, &C::ATK_NB_CAMPOS_R2,
        &C::ATK_NB_CAMPOS_U2, &C::ATK_NB_CAMPOS_F2, &C::ATK_NB_CAMROT_P2, &C::ATK_NB_DIVISIONS, &C::ATK_NB_MOVE_EASE,
        &C::ATK_NB_CAM_EASE, &C::ATK_NB_RUSH_EASE, &C::ATK_NB_RANGE_X, &C::ATK_NB_EF_TIME, &C::ATK_NB_EF_TIME1,
        &C::ATK_NB_COOL, &C::ATK_NB_JUDGE_TIME, &C::ATK_NB_PUSH_X, &C::ATK_NC_POS_Z1, &C::ATK_NC_POS_Z1_SPD,
        &C::ATK_NC_WALL_X, &C::ATK_NC_WAIT0, &C::ATK_NC_WAIT1, &C::ATK_NC_EF_TIME1, &C::ATK_NC_EF_TIME2,
        &C::ATK_NC_EF_TIME3, &C::ATK_NC_EF_POS_Y, &C::ATK_NC_EF_SLIDE_TIME, &C::ATK_NC_EF_SLIDE_SPEED,
        &C::ATK_NC_EF_SPEED0, &C::ATK_NC_EF_SPEED, &C::ATK_NC_EF_WAIT, &C::ATK_NC_EF_INTERVAL, &C::ATK_NC_EF_NUM,
        &C::ATK_NC_WAIT2, &C::ATK_NC_WAIT3, &C::ATK_NC_ILL_RATE, &C::ATK_NC_ILL_TIME, &C::ATK_NC_ILL_MISS,
        &C::ATK_NC_TUTORIAL, &C::ATK_NC_TUTORIAL_MARK, &C::ATK_NC_COOL, &C::ATK_NC_HEAD_TIME, &C::ATK_NC_SPREAD,
        &C::ATK_NC_SPREAD0, &C::ATK_NC_SPREAD1, &C::ATK_NC_DOSIN_WAIT, &C::ATK_A_RANGE_X, &C::ATK_A_POS_X1,
        &C::ATK_A_POS_Z1, &C::ATK_A_SPEED, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_POS_Z2, &C::ATK_A_MOVE_SPEED,
        &C::ATK_A_MOVE_TIME, &C::ATK_A_DAMAGEON_TIME, &C::ATK_A_DAMAGEOFF_TIME, &C::ATK_A_TOUCH_DOWN,
        &C::ATK_A_BACK_SPEED, &C::ATK_A_RUN_SPEED, &C::ATK_A_EF_TIME, &C::ATK_A_EF_LIFE, &C::ATK_A_COOL,
        &C::ATK_A_PUSH_X, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_DOSIN_WAIT, &C::RESTART_EF_TIME,
        &C::RESTART_EF_SCALE, &C::COUNTER_FADE_CYCLE, &C::m_ActionNA1done, &C::m_DistanceMin>();
    klass.Method<&C::unload>();
}
