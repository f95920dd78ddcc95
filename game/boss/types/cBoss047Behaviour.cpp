/*
 * Runs the attacks of two winged bosses, 047 and 050, as coroutines that move the boss frame by
 * frame and fire timed events from a clock passed between phases. The drain and the swoop are
 * templates shared by both: each opens the attack, has the boss class read its stage tunings,
 * takes a fresh set of arguments from it and then works from those. The other attacks are written
 * per boss on the same pattern: mark the action as running, wait, switch off 2D collision, hold
 * position while a check method starts effects, guides and side coroutines, then close. A death
 * shows up as m_NextAction becoming ACTION_DEAD, which phases test after their waits. Judging
 * coroutines record the player's nearest approach and hand it over for a dodge grade.
 */
#include "game/boss/types/cBoss047Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss047.h"
#include "game/chase/hud/cChaseNamePanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/Barriers.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

namespace {

// The far-attack wing wind at the boss's shadow (the reference replaced, an earlier wind left to itself).
Obj<GameObject> WindAtShadow(const Obj<GameObject>& org, const Obj<cMakeMap>& mm) {
    // Each link may be missing: no map gives no boss, no boss gives no shadow, and either way the
    // caller gets null back. Callers test the result before storing it, or before adding attack
    // data to it.
    const Ref<C::cChaseEnemy> boss = mm != nullptr ? mm->GetBoss() : nullptr;
    const Obj<GameObject> shadow = boss != nullptr ? boss->GetShadow() : nullptr;
    if (org == nullptr || shadow == nullptr)
        return nullptr;
    // Created at the shadow's place and rotation first and parented afterwards, so the wind starts
    // where the boss's shadow is and then travels with it.
    const Obj<GameObject> w =
        TavroEngine::Object::Instantiate(org, shadow->transform()->position(), shadow->transform()->rotation());
    w->transform()->set_parent(shadow->transform());
    return w;
}

// The start-up both share: the sound set, the base's fields, the base's start, the control object.
template <class T> void StartWinged(T& b) {
    // Has to run before WireSoundObject below, which takes the m_SeObjOrg that preload fills. With
    // m_MakeMap null, preload returns without loading anything.
    b.preload();
    b.m_XMax = 2.0f;
    b.m_XSpeed = 2.0f;
    b.m_ActionRunning = false;
    b.m_Anim = b.gameObject()->template GetComponentInChildren<TavroEngine::Animator>();
    b.TR_RESTART_ENEMY = b.STATE_RESTART;
    b.cBossBehaviour::Start();
    // Without a map or a boss the control object is not assigned here. The attacks therefore test
    // m_ControlObject before they hang an effect on it or read its rotation.
    if (b.m_MakeMap != nullptr && b.m_MakeMap->GetBoss() != nullptr)
        b.m_ControlObject = b.m_MakeMap->GetBoss()->GetControlObject();
    b.WireSoundObject(T::m_SeObjOrg);
    b.set_IllSize(1);
}

// A phase of `seconds` holding the boss `distance` ahead of the player at lane `x`, with the phase's timed events
// (CHECK, which advances curTime): run before the frame's placing when CHECK_FIRST (047's attacks A and B: the
// feathers leave from where the boss stood), after it otherwise. GUARDED frames wait by ActionDeadCheck (longer while
// the boss is wall-attacked) and a death then ends the attack at once, without its closing; plain frames wait one
// frame and run on (047's attack E, 050's stances and attack B).
#define TAVRO_WINGED_HOLD(seconds, x, distance, CHECK, CHECK_FIRST, GUARDED)                                           \
    for (float left_ = (seconds); left_ > 0;) {                                                                        \
        const float dt_ = TavroEngine::Time::deltaTime();                                                              \
        left_ -= dt_;                                                                                                  \
        if (CHECK_FIRST)                                                                                               \
            CHECK(curTime, dt_);                                                                                       \
        m_X = (x);                                                                                                     \
        m_Z = cMakeMap::GetPlayerOffset() + (distance)-m_MakeMap->GetBossZ();                                          \
        if (!(CHECK_FIRST))                                                                                            \
            CHECK(curTime, dt_);                                                                                       \
        ResetCollision2D();                                                                                            \
        if (GUARDED) {                                                                                                 \
            co_yield Run(ActionDeadCheck());                                                                           \
            if (m_NextAction == A::ACTION_DEAD)                                                                        \
                co_return;                                                                                             \
        } else                                                                                                         \
            co_yield nullptr;                                                                                          \
    }

// The ordinary ending of an attack: 2D collision comes back before the action is reported as
// ended. The early returns on a death do not pass through here.
template <class T> void Close(T& b) {
    b.SetNotCollision2D(false);
    cBossForms::EndAction(b);
}

} // namespace

// ---- the drain, written once ----

template <class T> IEnumerator cBossWingedOf<T>::Drain(cBossDrainArgs a) {
    // The arguments come in by value because they are replaced halfway through. The passed copy
    // serves only the opening (action, use count, run wait); everything from the approach onwards
    // uses the copy made after the stage values were read.
    T& s = static_cast<T&>(*this);
    cMakeMap& mm = *this->m_MakeMap;
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = mm.GetBoss();
    this->m_ActionRunning = true;
    this->m_Action = a.action;
    // Compiled in only for a boss class that has an m_DrainNum, so a class without the counter
    // needs no dummy member.
    if constexpr (requires { T::m_DrainNum; }) {
        if (a.counted) {
            // The use is counted before the opening waits. With ATK_F_DRAIN_NUM at 2 and
            // m_DrainNum at 0, the first two drains raise the count to 1 and 2 and the third is
            // refused; a limit of 0 refuses the very first.
            if (s.ATK_F_DRAIN_NUM > T::m_DrainNum)
                ++T::m_DrainNum;
            else {
                // A refused drain still takes one frame and then asks for a random action. It
                // leaves before 2D collision is switched off and before the tunings are read, so
                // there is nothing to put back except the running flag.
                co_yield nullptr;
                this->m_NextAction = A::ACTION_RANDOM;
                this->m_ActionRunning = false;
                co_return;
            }
        }
    }
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    if (a.waitsForRun)
        co_yield this->Run(this->WaitForRun(a.startWait1, a.startWait2));
    this->SetNotCollision2D(true);
    s.ReadDrainTuning();
    // ReadDrainTuning writes into the boss's fields, and the arguments are a snapshot of those
    // fields, so they have to be built again. Without this line the drain would run on the values
    // from before the read.
    a = s.MakeDrainArgs();
    // The player's place in the boss's own frame, across and along (the circle lies there).
    auto playerInBoss = [&]() -> float {
        // A missing player counts as immensely far away, so the approach does not stop early and
        // the catch test fails. The height is ignored: only x and z in the boss's local frame are
        // measured.
        const Obj<GameObject> player = mm.GetPlayer();
        if (player == nullptr)
            return 1e9f;
        const Vector3 q = this->transform()->InverseTransformPoint(player->transform()->position());
        return std::sqrt(q.x * q.x + q.z * q.z);
    };
    // The approach in the scaled plane, stopping at the radius without overshooting it.
    for (float t = a.moveTime; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // Lanes and course units have different sizes, so both differences are brought to one
        // scale before a length is taken: 2.6 per lane and 0.3 per course unit. The move is
        // converted back below, where 0.3846154 is 1 / 2.6 and kDrainZBack is the class's factor
        // for the course.
        const float dx = (mm.GetPlayerX() - this->m_X) * 2.6f;
        const float dz = (mm.GetPlayerZ() - this->m_Z - mm.GetBossZ()) * 0.3f;
        const float len = std::sqrt(dx * dx + dz * dz);
        float step = a.moveSpeed0 * a.moveSpeed * dt;
        // Inside the radius the boss stays where it is. The test also keeps the divisions by len
        // away from a zero length as long as the radius is not negative.
        if (len > a.radius) {
            // Shortens the last step so that the boss lands on the radius. One lane away gives a
            // len of 2.6; with a radius of 2 and a step of 1 the step becomes 0.6, m_X moves by
            // 0.23 lanes, and the remaining 0.77 lanes measure 2.0.
            if (len - step < a.radius)
                step = len - a.radius;
            this->m_X += dx / len * step * 0.3846154f;
            this->m_Z += dz / len * step * T::kDrainZBack;
        }
        // drainScale is used as a diameter, so a scale of 5 stops the approach once the player is
        // nearer than 2.5. The break comes before the frame's wait, so the cast starts in the same
        // frame.
        if (a.stopInside && playerInBoss() < a.drainScale * 0.5f)
            break;
        this->ResetCollision2D();
        co_yield this->Run(this->ActionDeadCheck());
        if (this->m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The casting circle is decoration: without its template or the control object it is left out
    // and the drain goes on. Parented to the control object, it turns and moves with it.
    if (T::m_Aria_Demo_00Org != nullptr && s.m_ControlObject != nullptr) {
        const Obj<GameObject> circle =
            TavroEngine::Object::Instantiate(T::m_Aria_Demo_00Org, s.m_ControlObject->transform()->position(),
                                             s.m_ControlObject->transform()->rotation());
        circle->transform()->set_parent(s.m_ControlObject->transform());
    }
    s.CastStarts();
    this->PlayAudio(s.SE_MAGIC_CAST, nullptr);
    s.m_CancelAttack = false;
    const Ref<typename T::Mark> mark = MakeRef<typename T::Mark>(mm.gameObject());
    mark->m_Parent = boss;
    // The mark's two times are tied to the drain time: with a drainTime of 1.5 they are 0.45 and
    // 1.5. A changed stage value therefore carries the mark along with the wait below.
    mark->LIFE_TIME1 = a.drainTime * 0.3f;
    mark->LIFE_TIME2 = a.drainTime;
    // m_Z is relative to the boss's course position, so GetBossZ is added to get the place on the
    // course. A null result means that no mark came up, and then nothing is registered with the
    // map.
    if (const Obj<GameObject> o =
            mark->EntryDirect(mm.transform(), this->m_X, a.markPosY, this->m_Z + mm.GetBossZ(), a.drainScale);
        o != nullptr) {
        // The light inside the mark, if there is one, is pointed at the player's object. Both the
        // light and the player may be missing without stopping the drain.
        if (const Obj<mbChaseLight> light = o->template GetComponentInChildren<mbChaseLight>();
            light != nullptr && mm.get_ChasePlayer() != nullptr)
            light->m_Target = mm.get_ChasePlayer()->GetPlayer();
        mm.AddBullets(mark);
    }
    // Picks the guide coroutine by the name the class has, decided at compile time. It is started
    // and not awaited, so its tutorial delay runs alongside the drain time counted below.
    if constexpr (requires { s.ActionTypeAtkF1(0.0f); })
        this->StartCoroutine(s.ActionTypeAtkF1(a.tutorial));
    else
        this->StartCoroutine(s.ActionTypeNAtkB1(a.tutorial));
    // This is the player's time to leave the circle. The boss's place is not changed in this loop,
    // and the catch is decided once, after it.
    for (float t = a.drainTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield this->Run(this->ActionDeadCheck());
        if (this->m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    s.CastEnds();
    float mag = 0;
    bool inside = false;
    // While the player is invincible nothing is measured and inside stays false, so the drain
    // takes the miss branch wherever the player stands.
    if (mm.get_ChasePlayer() == nullptr || mm.get_ChasePlayer()->InvincibleCount == 0) {
        mag = playerInBoss();
        // The edge itself is outside: with a drainScale of 5, a distance of 2.4 is caught and one
        // of exactly 2.5 is missed.
        inside = mag < a.drainScale * 0.5f;
    }
    // Declared outside the branches because the effect has to last through the closing hold; it is
    // destroyed just before the attack closes. On a miss it stays null.
    Obj<GameObject> heal;
    // A wait in guarded frames (no collision reset); a death meanwhile ends the attack at once.
#define TAVRO_DRAIN_WAIT(seconds, reset)                                                                               \
    for (float t_ = (seconds); t_ > 0;) {                                                                              \
        t_ -= TavroEngine::Time::deltaTime();                                                                          \
        if (reset)                                                                                                     \
            this->ResetCollision2D();                                                                                  \
        co_yield this->Run(this->ActionDeadCheck());                                                                   \
        if (this->m_NextAction == A::ACTION_DEAD)                                                                      \
            co_return;                                                                                                 \
    }
    if (inside) {
        ++m_Drains;
        // Cleared before the hit exists. The heal further down pays out whatever stands here, so
        // an amount left from an earlier drain would be paid a second time.
        s.m_AbsorpVal = 0;
        this->PlayAudio(s.SE_MAGIC_CIRCLE, nullptr);
        const Ref<typename T::ShootOut> shoot = MakeRef<typename T::ShootOut>(mm.gameObject());
        if (shoot->EntryDirect(mm.transform(), this->m_X, a.y0, this->m_Z) != nullptr)
            mm.AddBullets(shoot);
        TAVRO_DRAIN_WAIT(a.wait1A, false)
        this->PlayAudio(s.SE_DRAIN_LOOP, nullptr);
        const Ref<typename T::Hit> hit = MakeRef<typename T::Hit>(mm.gameObject());
        // The hit gets the boss's object as its parent together with the three drain times and the
        // target height, all set before EntryDirect puts it into the scene.
        hit->m_ParentObj = this->gameObject();
        hit->LIFE_TIME1 = a.t1;
        hit->LIFE_TIME2 = a.t2;
        hit->LIFE_TIME3 = a.t3;
        hit->TARGET_Y = a.y1;
        if (hit->EntryDirect(mm.transform(), this->m_X, 0, this->m_Z) != nullptr)
            mm.AddBullets(hit);
        // The length of this hold is the boss class's own choice through DrainHold, worked out
        // from two of the hit's times and the second wait.
        TAVRO_DRAIN_WAIT(T::DrainHold(a.t1, a.t3, a.wait1B), false)
        // The heal goes with its effect: without the heal effect (not loaded, or no emitter to show it at) the boss
        // neither heals nor plays the recover sound; the drain loop stops either way.
        const Obj<GameObject> emitter = boss != nullptr ? boss->GetEmitter() : nullptr;
        if (T::m_Drain_getOrg != nullptr && emitter != nullptr)
            heal = TavroEngine::Object::Instantiate(T::m_Drain_getOrg, emitter->transform()->position(),
                                                    emitter->transform()->rotation());
        if (heal != nullptr) {
            heal->transform()->set_parent(emitter->transform());
            this->PlayAudio(s.SE_RECOVER, nullptr);
            // The damage type is set before ExecDamage so that the change is already marked as an
            // absorption when it is applied. The heal is damage with its sign turned: 120 absorbed
            // becomes ExecDamage(-120, 0). boss cannot be null here, because heal exists only if
            // the boss's emitter did.
            boss->set_DamageType(Tovrin1::GM::eEffectType::ABSORB);
            m_Healed += s.m_AbsorpVal;
            s.ExecDamage(-s.m_AbsorpVal, 0);
        }
        this->StopAudio(s.SE_DRAIN_LOOP);
    } else {
        ++m_Misses;
        const Vector3 missPos = this->transform()->position() + Vector3(0, a.missY, 0);
        // These stay zero when there is no camera, which puts the miss label at the centre instead
        // of dropping it.
        Vector3 sp(0, 0, 0);
        float w = 0, h = 0;
        if (const Obj<GameObject> cam = cChaseCamera::get_TrueCamera(); cam != nullptr)
            if (const Obj<TavroEngine::Camera> c = cam->template GetComponent<TavroEngine::Camera>(); c != nullptr) {
                sp = c->WorldToScreenPoint(missPos);
                w = c->pixelWidth();
                h = c->pixelHeight();
            }
        // Moves the origin from the screen's corner to its centre by taking off half the size: on
        // a screen of 1280 by 720, the point (640, 360) becomes (0, 0) and (960, 360) becomes
        // (320, 0).
        Tovrin1::Common::cChaseNamePanel().generateObj(Vector3(sp.x - w * 0.5f, sp.y - h * 0.5f, -101), s.MissName());
        this->PlayAudio(s.SE_MISS, nullptr);
        // A miss is always credited: narrowly within the cool distance of the drain's edge, else plainly.
        const bool cool = mag - a.drainScale * 0.5f <= a.cool;
        // The grade depends on how far outside the circle the player was. With a drainScale of 5
        // and a cool distance of 1, a distance of 3.2 is 0.7 past the edge and counts as COOL,
        // while 3.8 is 1.3 past it and counts as NICE.
        cBossForms::CreditDodge(*this, cool ? eBossDodgeGrade::COOL : eBossDodgeGrade::NICE, {nullptr, &m_MissCool});
        TAVRO_DRAIN_WAIT(a.wait2, true)
    }
    // Both branches meet here, so the closing animation plays after a catch and after a miss
    // alike.
    s.DrainEnds();
    // The closing hold can differ by outcome. Boss 047 passes the same wait for both, boss 050 two
    // separate ones. Collision is reset on each frame of it, unlike in the waits of the catch.
    TAVRO_DRAIN_WAIT(inside ? a.holdAfterCatch : a.holdAfterMiss, true)
#undef TAVRO_DRAIN_WAIT
    if (heal != nullptr)
        TavroEngine::Object::Destroy(heal);
    Close(*this);
}

// ---- the swoop, written once ----

template <class T>
IEnumerator cBossWingedOf<T>::Slash(float life, float cool, eStageParamKind kind, eStageParamKind decel) {
    T& s = static_cast<T&>(*this);
    cMakeMap& mm = *this->m_MakeMap;
    // May stay null when the template or the control object is missing. The loop below runs and
    // grades all the same, so a caller who wants no grade without a slash has to test the template
    // first, as Swoop does.
    Obj<GameObject> slash;
    if (T::m_Slash_00Org != nullptr && s.m_ControlObject != nullptr) {
        const Obj<TavroEngine::Transform> at = s.m_ControlObject->transform();
        slash = TavroEngine::Object::Instantiate(T::m_Slash_00Org, at->position(), at->rotation());
        slash->transform()->set_parent(at);
        // The attack data rides on the effect object itself: the kind of attack and the stage's
        // slowdown with its fraction cut off, so 12.7 becomes 12.
        const Obj<cChaseAttackInfo> info = slash->template AddComponent<cChaseAttackInfo>();
        info->m_Kind = kind;
        info->m_SpeedDeceleration = std::trunc(cMakeMap::GetStageParam(decel));
    }
    ++m_Slashes;
    this->PlayAudio(s.SE_CLAW, nullptr);
    // Starts far above any real distance, so that the first measurement replaces it. If nothing is
    // ever measured, the slash is graded at 10000.
    float d = 10000.0f;
    for (float t = life; t > 0 && this->m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        // Once the distance has become 0 no nearer approach is possible, so the measuring stops
        // for the rest of the slash.
        if (d > 0) {
            const Obj<GameObject> player = mm.GetPlayer();
            if (player != nullptr && s.m_ControlObject != nullptr &&
                s.m_ControlObject->transform()->parent() != nullptr) {
                // Measured in the frame of the control object's parent, so the yaw set on the
                // control object for the swoop does not turn the result. Height is left out.
                const Vector3 p =
                    s.m_ControlObject->transform()->parent()->InverseTransformPoint(player->transform()->position());
                d = std::min(d, std::sqrt(p.x * p.x + p.z * p.z));
            }
            // A running damage camera or barrier wait overrides the measurement with 0. The guard
            // above then keeps it at 0, even if both counts fall back before the slash ends.
            if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
                d = 0;
        }
        co_yield nullptr;
    }
    ++m_SlashJudged;
    // Reached after a death as well, since the loop ends on it without returning; the grade then
    // rests on what was measured so far. The effect is destroyed only after this.
    cBossForms::GradeDodge(*this, d, cool);
    if (slash != nullptr)
        TavroEngine::Object::Destroy(slash);
    co_yield nullptr;
}

template <class T> void cBossWingedOf<T>::SwoopEvents(float& curTime, float deltaTime) {
    T& s = static_cast<T&>(*this);
    cMakeMap& mm = *this->m_MakeMap;
    // The check methods receive just the clock and the frame time, so the arguments come from the
    // members Swoop filled before its first phase. Calling this before Swoop has stored them would
    // use the previous swoop's values.
    const cBossSwoopArgs& a = m_SwoopArgs;
    const float timeMax = m_SwoopTimeMax;
    const float dt = deltaTime;
    auto wind = [&](const Obj<GameObject>& org) {
        const Ref<Tovrin1::Chase::cChaseEnemy> boss = mm.GetBoss();
        const Obj<GameObject> shadow = boss != nullptr ? boss->GetShadow() : nullptr;
        if (org == nullptr || shadow == nullptr)
            return;
        // Kept in the same field that Swoop destroys at its end. Unlike WindAtShadow, this writes
        // the field directly, and only when the wind can be made.
        s.m_Wind_Obj =
            TavroEngine::Object::Instantiate(org, shadow->transform()->position(), shadow->transform()->rotation());
        s.m_Wind_Obj->transform()->set_parent(shadow->transform());
    };
    // The timed events on the attack's clock: the guide, the wind, the mark where the player is.
    [&] {
        if (this->Passes(curTime, dt, a.tutorial2))
            this->ShowGuide(Tovrin1::Chase::eActionGuide::MOVE);
        if (this->Passes(curTime, dt, a.windWait))
            wind(T::SwoopWind());
        // This leaves the lambda and not the method, so the clock below still advances on frames
        // without a mark.
        if (!this->Passes(curTime, dt, a.markWait))
            return;
        const Ref<typename T::Mark> mark = MakeRef<typename T::Mark>(mm.gameObject());
        mark->LIFE_TIME1 = a.life1;
        mark->LIFE_TIME2 = a.life2;
        mark->LIFE_TIME3 = a.life3;
        // The time left for the mark's red phase: everything up to the landing plus wait6, less
        // what has passed and less life3. With waits of 0.5, 0.5 and 2, a timeMax of 1, wait6 at
        // 0, markWait 1 and life3 1, it is 2 seconds; a life2 of 3 then gives a speed of 1.5. When
        // no time is left the speed is 1.
        const float red = a.wait1 + a.wait2 + a.wait3 + timeMax + a.wait6 - a.markWait - a.life3;
        mark->RED_SPEED = red > 0 ? a.life2 / red : 1.0f;
        // The target is fixed at this moment. The swoop flies to this place even if the player has
        // moved on, which is what makes leaving the mark a dodge.
        s.m_TargetX = mm.GetPlayerX();
        s.m_TargetZ = mm.GetPlayerZ();
        s.m_LastYdeg = std::atan2(-(s.m_TargetZ - this->m_Z - mm.GetBossZ()) * 0.3f, (s.m_TargetX - this->m_X) * 2.6f) *
                           57.29578f -
                       90.0f;
        if (s.m_ControlObject != nullptr)
            s.m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, s.m_LastYdeg, 0));
        // The target and the yaw above are set whether or not the mark comes up; the warning
        // sound, the registration and the count depend on it.
        if (const Obj<GameObject> o = mark->EntryDirect(mm.transform(), s.m_TargetX, a.markY, s.m_TargetZ, a.markScale);
            o != nullptr) {
            this->PlayAudio(s.SE_ATK_SIGN, nullptr);
            if (const Obj<mbChaseLight> light = o->template GetComponentInChildren<mbChaseLight>();
                light != nullptr && mm.get_ChasePlayer() != nullptr)
                light->m_Target = mm.get_ChasePlayer()->GetPlayer();
            mm.AddBullets(mark);
            ++m_Marks;
        }
    }();
    // Advanced last, so all the events above are tested against the same stretch of time.
    curTime += dt;
}

template <class T> IEnumerator cBossWingedOf<T>::SwoopSlash() {
    // Gives the slash its life, cool distance, kind and slowdown from the swoop in progress, so
    // whoever starts it needs no arguments.
    const cBossSwoopArgs& a = m_SwoopArgs;
    return Slash(a.slashLife, a.cool, a.kind, a.decel);
}

template <class T> IEnumerator cBossWingedOf<T>::Swoop(cBossSwoopArgs a) {
    T& s = static_cast<T&>(*this);
    cMakeMap& mm = *this->m_MakeMap;
    this->m_ActionRunning = true;
    this->m_Action = a.action;
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    if (a.waitsForRun)
        co_yield this->Run(this->WaitForRun(a.startWait1, a.startWait2));
    this->SetNotCollision2D(true);
    s.ReadSwoopTuning();
    // Rebuilt for the same reason as in Drain: ReadSwoopTuning has just changed the fields the
    // arguments are copied from.
    a = s.MakeSwoopArgs();
    if (mm.get_ChaseCamera() != nullptr)
        mm.get_ChaseCamera()->SetBossAim(0);
    s.SwoopBool(true);
    // The flight time shrinks as the speed grows: a wait4 of 1 takes 1 second at speed 1 and half
    // a second at speed 2. A speed of 0 or less gives 0, and the flight loop is then skipped
    // instead of dividing by zero.
    const float timeMax = a.speed > 0 ? a.wait4 / a.speed : 0.0f;
    // Stored before the first phase because the event check and the slash run through methods that
    // take no swoop arguments.
    m_SwoopArgs = a;
    m_SwoopTimeMax = timeMax;
    // The class's own names for the swoop's events and slash (047's attack C, 050's near attack A).
    auto events = [&s](float& clock, float dt) {
        // Decided at compile time by which method the class offers, so one swoop body serves both
        // bosses under their own attack names. The slash below is chosen in the same way.
        if constexpr (requires { s.CheckAtkC(clock, dt); })
            s.CheckAtkC(clock, dt);
        else
            s.CheckAtkNA(clock, dt);
    };
    auto slash = [&s] {
        if constexpr (requires { s.ActionTypeAtkC1(); })
            return s.ActionTypeAtkC1();
        else
            return s.ActionTypeAtkNA1();
    };
    // One clock for all phases: it is not reset between them, so each event time counts from the
    // start of the first phase and may fall in any of them.
    float curTime = 0;
    // A phase of `seconds` in guarded frames: the step's start (the slash), the timed events on the clock this frame
    // began with (the mark takes its yaw from where the boss stood), then the step's own placing.
#define TAVRO_SWOOP_PHASE(seconds, START, PLACE)                                                                       \
    for (float t = (seconds); t > 0;) {                                                                                \
        const float before = t;                                                                                        \
        const float dt = TavroEngine::Time::deltaTime();                                                               \
        t -= dt;                                                                                                       \
        (void)before;                                                                                                  \
        START;                                                                                                         \
        events(curTime, dt);                                                                                           \
        PLACE;                                                                                                         \
        this->ResetCollision2D();                                                                                      \
        co_yield this->Run(this->ActionDeadCheck());                                                                   \
        if (this->m_NextAction == A::ACTION_DEAD)                                                                      \
            co_return;                                                                                                 \
    }
    TAVRO_SWOOP_PHASE(a.wait1, (void)0, (void)0)
    this->StartCoroutine(this->ActionAimReset(a.wait1));
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = mm.GetBoss();
    // The boss's own 2D collision is off from the rise to the landing and comes back right after
    // the flight. This is separate from SetNotCollision2D, which lasts until Close.
    if (boss != nullptr)
        boss->SetCollision2D(false);
    {
        // Remembers the distance to the player's offset instead of m_Z, since m_Z is relative to a
        // boss position that changes. With an offset of 5, m_Z 25 and a boss position of 10 the
        // distance is 30; when the boss position becomes 12, m_Z is set to 23 and the place on the
        // course stays 35.
        const float oldY = this->m_Y, dist = this->m_Z - cMakeMap::GetPlayerOffset() + mm.GetBossZ();
        const auto easeA = cChaseInterpolate::EaseFunction(a.ease1);
        // The rise: the height goes from oldY by the difference to posY2. The rate is clamped
        // because the last frame usually takes t below 0.
        TAVRO_SWOOP_PHASE(a.wait2, (void)0, {
            const float rate = TavroEngine::Mathf::Clamp01((a.wait2 - t) / a.wait2);
            this->m_Y = easeA(oldY, a.posY2 - oldY, rate, 1);
            this->m_Z = cMakeMap::GetPlayerOffset() + dist - mm.GetBossZ();
        })
    }
    // The hover before the dive. Its PLACE step is empty, but the event clock keeps running, so
    // the mark may fall due here.
    TAVRO_SWOOP_PHASE(a.wait3, (void)0, (void)0)
    this->PlayAudio(s.SE_SWOOP, nullptr);
    // The landing wind is started at take-off with the whole flight time added, so it rises
    // windLand seconds after the planned landing. It needs both the class's ActionTypeAtkNA2 and
    // the landingWind argument.
    if constexpr (requires { s.ActionTypeAtkNA2(0.0f); })
        if (a.landingWind)
            this->StartCoroutine(s.ActionTypeAtkNA2(timeMax + a.windLand));
    {
        const float oldX = this->m_X, oldY = this->m_Y, dist = this->m_Z - cMakeMap::GetPlayerOffset() + mm.GetBossZ();
        // Taken once at the start of the flight, from the target that SwoopEvents stored at
        // markWait. The mark therefore has to fall due before this point, or the boss would fly to
        // an older target.
        const float target = s.m_TargetZ - cMakeMap::GetPlayerOffset();
        const auto easeB = cChaseInterpolate::EaseFunction(a.ease2);
        // The slash starts in the one frame where the remaining time crosses efZan: with efZan at
        // 0.3, a frame going from 0.31 to 0.29 starts it. A flight no longer than efZan never
        // crosses it from above, so such a short flight brings no slash.
        TAVRO_SWOOP_PHASE(
            timeMax,
            // No slash prefab, no slash: nothing to dodge, so no claw sound and no grade.
            if (before > a.efZan && a.efZan >= t && T::m_Slash_00Org != nullptr) this->StartCoroutine(slash()), {
                // Lane, height and distance share one rate, so all three arrive together. The
                // height's change is -oldY, which takes it down to 0, and the distance is turned
                // back into m_Z with this frame's boss position.
                const float rate = TavroEngine::Mathf::Clamp01((timeMax - t) / timeMax);
                this->m_X = easeB(oldX, s.m_TargetX - oldX, rate, 1);
                this->m_Y = easeB(oldY, -oldY, rate, 1);
                this->m_Z = cMakeMap::GetPlayerOffset() + easeB(dist, target - dist, rate, 1) - mm.GetBossZ();
            })
    }
    if (boss != nullptr)
        boss->SetCollision2D(true);
    s.SwoopBool(false);
    {
        // The boss rests at the distance where it landed. It is taken anew here because the flight
        // changed it, and held as during the rise.
        const float dist = this->m_Z - cMakeMap::GetPlayerOffset() + mm.GetBossZ();
        TAVRO_SWOOP_PHASE(a.wait5, (void)0, this->m_Z = cMakeMap::GetPlayerOffset() + dist - mm.GetBossZ())
    }
#undef TAVRO_SWOOP_PHASE
    co_yield this->Run(this->ActionAimRecover(a.wait7));
    if (mm.get_ChaseCamera() != nullptr)
        mm.get_ChaseCamera()->SetBossAim(1);
    // The reference is cleared after the destroy, so a later attack that looks at m_Wind_Obj does
    // not take a finished wind for its own.
    if (s.m_Wind_Obj != nullptr) {
        TavroEngine::Object::Destroy(s.m_Wind_Obj);
        s.m_Wind_Obj = nullptr;
    }
    Close(*this);
}

// ---- boss 047 ----

void cBoss047Behaviour::preload() {
    // Returns without touching m_Loaded, so a later call, once the map is set, can still do the
    // loading.
    if (m_MakeMap == nullptr)
        return;
    // Outside the m_Loaded guard, so the sound object is asked for on every start, while the
    // effects below are loaded once until unload clears the flag.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    m_Aria_Demo_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_Wind_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_FarAttack1_Wind_00.prefab");
    m_Wing_bombOrg = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_FarAttack1_Bomb.prefab");
    m_Wind_01Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_NearAttack1_Wind_00.prefab");
    m_Searchlight_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_SearchLight_00.prefab");
    m_Searchlight_01Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_SearchLight_01.prefab");
    m_Laser_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_Laser_00.prefab");
    m_NearRushAttack_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_NearRushAttack_00.prefab");
    m_Slash_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_NearAttack1_Slash_00.prefab");
    m_Drain_getOrg = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/Eff_Boss012_Type002_Drain_Get_00.prefab");
    // The projectile classes hold their own templates, so each is asked in turn. The flag is set
    // after the last of them, and unload releases the same six.
    C::cChaseBullet0471::preload();
    C::cChaseBullet0472::preload();
    C::cChaseBullet0473::preload();
    C::cChaseBullet0474::preload();
    C::cChaseBullet0475::preload();
    C::cChaseBullet0476::preload();
    m_Loaded = true;
}

void cBoss047Behaviour::unload() {
    m_SeObjOrg = m_Slash_00Org = m_Wind_00Org = m_Wind_01Org = m_NearRushAttack_00Org = m_Wing_bombOrg =
        m_Searchlight_00Org = m_Searchlight_01Org = m_Laser_00Org = nullptr;
    C::cChaseBullet0471::unload();
    C::cChaseBullet0472::unload();
    C::cChaseBullet0473::unload();
    C::cChaseBullet0474::unload();
    C::cChaseBullet0475::unload();
    C::cChaseBullet0476::unload();
    // Clearing the flag is what makes the next preload fetch the effects again; without it the
    // released templates would stay null.
    m_Loaded = false;
}

void cBoss047Behaviour::Start() {
    StartWinged(*this);
    if (m_MakeMap != nullptr) {
        // The drain count belongs to the class, not to one boss object, so it outlives a restart.
        // It is reset in the first turn only, which makes the limit hold across the later turns of
        // a fight.
        if (Tovrin1::GM::cBattleParam::GetTurn() <= 1)
            m_DrainNum = 0;
        // The fraction is cut off before the clamp: 2.9 allows 2 drains, 7 allows 5, and 0 or less
        // allows none. It is read here and not in ReadDrainTuning because Drain tests the limit
        // before it reads its tunings.
        ATK_F_DRAIN_NUM = std::clamp(int32_t(cMakeMap::GetStageParam(K::BOSSVAR_016)), 0, 5);
    }
    // Gives the sweep and the swoop a defined facing to start from; attack B takes its starting
    // yaw directly from this field.
    m_LastYdeg = -180.0f;
    m_AimRate = 1.0f;
}

IEnumerator cBoss047Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

void cBoss047Behaviour::ReadWaveTuning() {
    // Each row names a stage value, three numbers and the field that receives the result. The
    // value goes straight into the member, which is why it has to be read before the member is
    // used.
    cBossForms::ReadStageTuning({{K::BOSSVAR_011, 7, 0.1f, 20, &ATK_E_EF_SPEED}});
}

IEnumerator cBoss047Behaviour::ActionTypeAtkE() {
    ReadWaveTuning();
    // Set before the first wait, so the boss already counts as busy while it is still getting into
    // position.
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_E;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_E_START_WAIT1, ATK_E_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_E_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    float curTime = 0;
    // The lane is frozen here: both holds put the boss back on x1 each frame, while its distance
    // follows the player's offset.
    const float x1 = m_X;
    // Plain frames: the shot keeps its time while the boss is wall-attacked.
    TAVRO_WINGED_HOLD(ATK_E_WAIT1, x1, ATK_E_POS_Z, CheckAtkE, false, false)
    const Ref<C::cChaseBullet0472> wave = MakeRef<C::cChaseBullet0472>(m_MakeMap->gameObject());
    wave->BULLET_SPEED = ATK_E_EF_SPEED * ATK_E_EF_SPEED0;
    // The wave is held back until the map has taken it into its list, and released only then. If
    // EntryDirect gives nothing, it is neither registered nor released nor counted.
    wave->m_Wait = true;
    // Sent from lane 0 whatever lane the boss stands in. The place along the course is the boss's
    // position plus its own offset.
    if (wave->EntryDirect(m_MakeMap->transform(), 0, ATK_E_EF_POSY, m_MakeMap->GetBossZ() + m_Z, 0) != nullptr) {
        m_MakeMap->AddBullets(wave);
        wave->m_Wait = false;
        ++m_Waves;
    }
    // Uses the same clock as the first hold, so a wind or guide time longer than ATK_E_WAIT1 still
    // comes up here.
    TAVRO_WINGED_HOLD(ATK_E_WAIT2, x1, ATK_E_POS_Z, CheckAtkE, false, false)
    Close(*this);
}

void cBoss047Behaviour::CheckAtkE(float& curTime, float deltaTime) {
    // The wing wind rises under the boss as it stands; it stays after the attack until the next one clears it.
    if (Passes(curTime, deltaTime, ATK_E_WIND_WAIT))
        if (const Obj<GameObject> w = WindAtShadow(m_Wind_00Org, m_MakeMap); w != nullptr)
            m_Wind_Obj = w;
    if (Passes(curTime, deltaTime, ATK_E_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    // The clock moves on after the tests, so both events see the time at which the frame began.
    curTime += deltaTime;
}

IEnumerator cBoss047Behaviour::ActionTypeAtkC() {
    // These arguments are still untuned; Swoop uses them for the action, the run wait and its two
    // times, then replaces them once ReadSwoopTuning has run.
    return Swoop(MakeSwoopArgs());
}

void cBoss047Behaviour::ReadSwoopTuning() {
    // Hover and speed go through locals because neither is copied unchanged to a field of the same
    // meaning: the speed is scaled before it is stored.
    float hover = 0, speed = 0;
    cBossForms::ReadStageTuning({{K::BOSSVAR_006, 2, 0.1f, 10, &hover},
                                 {K::BOSSVAR_007, 10, 0.1f, 20, &speed},
                                 {K::BOSSVAR_008, 1.5f, 0.1f, 10, &ATK_C_WAIT5}});
    ATK_C_WAIT3 = hover;
    // The stage gives the speed in tenths: 10 is speed 1, which leaves the flight at ATK_C_WAIT4,
    // and 20 is speed 2, which halves it.
    ATK_C_SPEED = speed * 0.1f;
    // The guide's time is an offset from the landing. Waits of 0.5, 0.5 and 2, a flight of 1 at
    // speed 1 and an offset of -0.5 put it at 3.5 seconds on the clock.
    const float sum = ATK_C_TUTORIAL + ATK_C_WAIT1 + ATK_C_WAIT2 + ATK_C_WAIT3 + ATK_C_WAIT4 / ATK_C_SPEED;
    // A time at or before the start of the clock could be missed, so it is moved to 0.02, just
    // after the start.
    ATK_C_TUTORIAL2 = sum > 0 ? sum : 0.02f;
}

cBossSwoopArgs cBoss047Behaviour::MakeSwoopArgs() const {
    // The values are matched to the members of cBossSwoopArgs by position alone, so a member
    // added, removed or moved there has to be followed here and in boss 050's version. This boss
    // waits for its run first and has no landing wind, hence the true, the 0 and the false.
    return {A::ACTION_ATTACK_C,
            true,
            ATK_C_START_WAIT1,
            ATK_C_START_WAIT2,
            ATK_C_WAIT1,
            ATK_C_WAIT2,
            ATK_C_WAIT3,
            ATK_C_WAIT4,
            ATK_C_WAIT5,
            ATK_C_WAIT6,
            ATK_C_WAIT7,
            ATK_C_SPEED,
            ATK_C_WIND_WAIT,
            0,
            ATK_C_POS_Y2,
            ATK_C_MARK_Y,
            ATK_C_MARK_SCALE,
            ATK_C_MARK_WAIT,
            ATK_C_EF_ZAN,
            ATK_C_TUTORIAL2,
            ATK_C_LIFE_TIME1,
            ATK_C_LIFE_TIME2,
            ATK_C_LIFE_TIME3,
            ATK_C_SLASH_LIFE,
            ATK_C_COOL,
            false,
            ATK_C_EASE1,
            ATK_C_EASE2,
            K::BOSS_ATTACK_C,
            K::BOSS_DECELERATION_C};
}

float cBoss047Behaviour::FeatherAngle(float yaw, float angle, int32_t i) {
    // Feather 1 flies straight along the turned yaw, and 0 and 2 lie one angle to either side. A
    // yaw of 180 and an angle of 30 give 330, 360 and 390, which are folded to 330, 0 and 30. One
    // subtraction is enough for a yaw below 360 and an angle up to 90.
    float a = yaw + 180.0f + angle * float(i - 1);
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

float cBoss047Behaviour::BoxDistance(const Vector3& q, const Vector3& center, const Vector3& size) {
    // Works in the box's own frame and ignores height. The result is the larger of the two
    // overshoots, not the straight distance, and is 0 inside. For a centre of (0, 2.5, -5) and a
    // size of (2, 5, 10) the box spans x from -1 to 1 and z from -10 to 0, so a player at x 3, z 1
    // is 2 away.
    const float xP = center.x + size.x * 0.5f, xM = center.x - size.x * 0.5f;
    const float zP = center.z + size.z * 0.5f, zM = center.z - size.z * 0.5f;
    const float ez = q.z > zP ? q.z - zP : q.z < zM ? zM - q.z : 0.0f;
    const float ex = q.x > xP ? q.x - xP : q.x < xM ? xM - q.x : 0.0f;
    return std::max(ez, ex);
}

IEnumerator cBoss047Behaviour::ActionTypeAtkA() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 5, 0.1f, 10, &ATK_A_FEATHER_SPEED}, {K::BOSSVAR_002, 0, 0.1f, 90, &ATK_A_FEATHER_ANGLE}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_A_START_WAIT1, ATK_A_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, ATK_A_POS_SPD));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, true);
    const float oldX = m_X;
    float curTime = 0;
    // Both holds share curTime, so the aim, wind, guide and feather times may each fall in either
    // one. The events run before the boss is placed, and a death in either hold leaves the attack
    // before the clean-up below.
    TAVRO_WINGED_HOLD(ATK_A_WAIT1, oldX, ATK_A_POS_Z, CheckAtkA, true, true)
    TAVRO_WINGED_HOLD(ATK_A_WAIT2, oldX, ATK_A_POS_Z, CheckAtkA, true, true)
    if (m_Wind_Obj != nullptr) {
        TavroEngine::Object::Destroy(m_Wind_Obj);
        m_Wind_Obj = nullptr;
    }
    co_yield Run(ActionAimRecover(ATK_A_WAIT3));
    Close(*this);
}

void cBoss047Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_AIM_TIME))
        m_AimRate = 0;
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    // This wind hangs on the animator's object, not on the shadow as in attacks D and E. It
    // replaces the reference in m_Wind_Obj, which the attack destroys after its second hold.
    if (Passes(curTime, deltaTime, ATK_A_WIND_WAIT) && m_Wind_00Org != nullptr && m_Anim != nullptr) {
        const Obj<TavroEngine::Transform> at = m_Anim->gameObject()->transform();
        m_Wind_Obj = TavroEngine::Object::Instantiate(m_Wind_00Org, at->position(), at->rotation());
        m_Wind_Obj->transform()->set_parent(at);
    }
    // The feathers fly in a coroutine of their own, so their flight and their grade do not depend
    // on how long the attack's holds last.
    if (Passes(curTime, deltaTime, ATK_A_EF_WAIT))
        StartCoroutine(ActionTypeAtkA2());
    curTime += deltaTime;
}

IEnumerator cBoss047Behaviour::ActionTypeAtkA2() {
    // One factor speeds up the feathers' playback, their life and the measuring time below. It is
    // divided by further on, so neither of its two parts may be zero.
    const float S = ATK_A_FEATHER_SPEED * ATK_A_EF_PLAY_SPEED;
    Ref<C::cChaseBullet0476> feathers[3];
    Obj<GameObject> bombs[3], parts[3];
    // The measurements used for the bomb's box when the first feather's bomb brings no BoxCollider
    // of its own.
    Vector3 bombCenter(0, 2.5f, -5.0f), bombSize(2, 5, 10);
    m_DistanceMin = LARGE_NUM;
    // The feathers fan out around the control object's current turn. Without a control object the
    // fan is built around a yaw of 0.
    const float yaw = m_ControlObject != nullptr ? m_ControlObject->transform()->localRotation().eulerAngles().y : 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        const Ref<C::cChaseBullet0476> f = MakeRef<C::cChaseBullet0476>(m_MakeMap->gameObject());
        f->PLAY_SPEED = S;
        f->CHANGE_WAIT = ATK_A_EF_WAIT2;
        // The time before the change runs at normal pace and only the rest is sped up: with a
        // change at 0.5, a total of 2.5 and a factor of 2, the life is 0.5 + 2 / 2 = 1.5 seconds.
        f->LIFE_TIME = ATK_A_EF_WAIT2 + (ATK_A_EF_TIME - ATK_A_EF_WAIT2) / S;
        if (f->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z,
                           FeatherAngle(yaw, ATK_A_FEATHER_ANGLE, i)) != nullptr) {
            // A feather that did not come up leaves its slot null. The slots are kept apart so
            // that the bombs below still match their feathers by index.
            feathers[i] = f;
            m_MakeMap->AddBullets(f);
            ++m_Feathers;
        }
    }
    // The same wait as the feathers' CHANGE_WAIT, so the bombs are hung on at the moment the
    // feathers change.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_EF_WAIT2);
    if (m_Wing_bombOrg != nullptr)
        for (int32_t i = 0; i < 3; ++i) {
            // A feather can have failed to come up, or have lost its object during the wait; it
            // then gets no bomb, and the others go on.
            if (feathers[i] == nullptr || feathers[i]->GetControlObject() == nullptr)
                continue;
            const Obj<TavroEngine::Transform> at = feathers[i]->GetControlObject()->transform();
            bombs[i] = TavroEngine::Object::Instantiate(m_Wing_bombOrg, at->position(), at->rotation());
            // Hanging the bomb on the feather's control object makes it follow that feather. Its
            // own forward movement is added later on the part named bomb inside it.
            bombs[i]->transform()->set_parent(at);
            const Obj<cChaseAttackInfo> info = bombs[i]->AddComponent<cChaseAttackInfo>();
            info->m_Kind = K::BOSS_ATTACK_A;
            info->m_SpeedDeceleration = std::trunc(cMakeMap::GetStageParam(K::BOSS_DECELERATION_A));
            // Searches all levels below the bomb and stops at the first object with that name. If
            // none is found, the part stays null and this bomb is neither moved nor measured.
            const auto all = bombs[i]->GetComponentsInChildren<TavroEngine::Transform>(true);
            for (int32_t k = 0; k < all->Length() && parts[i] == nullptr; ++k)
                if ((*all)[k]->gameObject()->name() == u"bomb")
                    parts[i] = (*all)[k]->gameObject();
            // The box is read from feather 0 alone and used for all three, which holds as long as
            // they come from the same template. If feather 0 is missing, the measurements set
            // above stay in force.
            if (i == 0 && parts[0] != nullptr)
                if (const Obj<TavroEngine::BoxCollider> box = parts[0]->GetComponent<TavroEngine::BoxCollider>();
                    box != nullptr) {
                    bombCenter = box->center();
                    bombSize = box->size();
                }
        }
    cMakeMap& mm = *m_MakeMap;
    // Measuring lasts ATK_A_EF_TIME / S, so a faster playback also shortens the time in which a
    // near miss can be recorded.
    for (float t = ATK_A_EF_TIME / S; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const Obj<GameObject> player = mm.GetPlayer();
        for (const Obj<GameObject>& part : parts) {
            if (part == nullptr)
                continue;
            Vector3 lp = part->transform()->localPosition();
            // Pushes the hit part forward along its local z until ATK_A_EF_MAX. The feather speed
            // is used without the playback factor, so S changes how long the part travels but not
            // how fast.
            lp.z = std::min(lp.z + ATK_A_FEATHER_SPEED * ATK_A_EF_SPEED * dt, ATK_A_EF_MAX);
            part->transform()->set_localPosition(lp);
            // The player is taken into the part's own frame, where the box's centre and size
            // apply. The smallest distance to any of the three parts over the whole flight is
            // kept.
            if (m_DistanceMin > 0 && player != nullptr)
                m_DistanceMin =
                    std::min(m_DistanceMin,
                             BoxDistance(part->transform()->InverseTransformPoint(player->transform()->position()),
                                         bombCenter, bombSize));
            // A running damage camera or barrier wait sets the distance to 0, and the test above
            // then stops further measuring.
            if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
                m_DistanceMin = 0;
        }
        co_yield nullptr;
    }
    ++m_FeatherJudged;
    // Graded once for the whole fan, not per feather. With no part to measure, the distance is
    // still LARGE_NUM.
    cBossForms::GradeDodge(*this, m_DistanceMin, ATK_A_COOL);
    // The bombs stay for the fade time after the grade. They hang under the feathers and may be
    // gone by then, so each is tested before it is destroyed.
    for (float t = ATK_A_EF_FADE; t > 0; t -= TavroEngine::Time::deltaTime())
        co_yield nullptr;
    co_yield nullptr;
    for (Obj<GameObject>& b : bombs)
        if (b != nullptr) {
            TavroEngine::Object::Destroy(b);
            b = nullptr;
        }
}

// ---- attack B: the searchlights and the laser ----

namespace {

// Clamp as the script language's: below `low` gives `low`, else above `high` gives `high` (so a range whose `high`
// fell below `low` still gives a value, where std::clamp has none).
float ClampLowFirst(float v, float low, float high) {
    return v < low ? low : v > high ? high : v;
}

// Every Eff_EnemyEffFade under `o` stops (its meshes fade out).
void StopFades(const Obj<GameObject>& o) {
    // The true asks for inactive children as well, so a mesh that is switched off at this moment
    // is also told to stop.
    const auto fades = o->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        if ((*fades)[i] != nullptr)
            (*fades)[i]->m_EffStop = true;
}

} // namespace

void cBoss047Behaviour::ReadSweepTuning() {
    float val3 = cMakeMap::GetStageParam(K::BOSSVAR_003), val4 = cMakeMap::GetStageParam(K::BOSSVAR_004),
          val5 = cMakeMap::GetStageParam(K::BOSSVAR_005), val18 = cMakeMap::GetStageParam(K::BOSSVAR_018);
    // BOSSVAR_003 decides for the whole block: when it is not above 0, all four values are
    // replaced, even if the other three were set. Written as a negation, the test also catches a
    // value that is not a number.
    if (!(val3 > 0)) {
        val3 = 5.0f;
        val4 = 2.0f;
        val5 = 40.0f;
        val18 = 1.0f;
    }
    // Both searchlights get the same life, from one stage value.
    ATK_B_EF_END = ATK_B_EF1_END = std::clamp(val3, 0.1f, 10.0f);
    // ActionTypeAtkB2 spends ATK_B_EF2_WAIT0 before it makes the laser, so it starts that much
    // early. With the second light starting at 6 for 5 seconds and a lead of 0.5, it starts at
    // 10.5 and the laser appears at 11, as the light's time runs out.
    ATK_B_EF2_WAIT = ATK_B_EF1_WAIT + ATK_B_EF1_END - ATK_B_EF2_WAIT0;
    ATK_B_EF2_END = std::clamp(val4, 0.1f, 10.0f);
    // The still time should end 0.1 s before the laser does. With a life of 0.1 the upper bound is
    // 0, below the lower one: a value of 1 then gives 0, and one of 0.05 gives 0.1, which leaves
    // no time to turn and is handled in SweepYaw.
    ATK_B_EF2_WAIT2 = ClampLowFirst(val18, 0.1f, std::min(10.0f, ATK_B_EF2_END - 0.1f));
    ATK_B_ROT_DEGREE = std::clamp(val5, 0.1f, 90.0f);
    // The first hold is stretched to at least the laser's start time plus its life. The field is
    // only raised here, so a value stretched by an earlier attack stays.
    ATK_B_WAIT1 = std::max(ATK_B_WAIT1, ATK_B_EF2_WAIT + ATK_B_EF2_END);
    // The guide is timed from the end of the first searchlight; ATK_B_TUTORIAL is the offset from
    // there.
    ATK_B_TUTORIAL1 = ATK_B_EF_WAIT + ATK_B_EF_END + ATK_B_TUTORIAL;
}

float cBoss047Behaviour::SweepYaw(float ydeg1, float degree, float playerX, float rotTime, float t) {
    // The side is chosen from where the player was when the laser started: a positive x lowers the
    // yaw, anything else raises it, exactly 0 included.
    const float ydeg2 = playerX > 0 ? ydeg1 - degree : ydeg1 + degree;
    // A laser whose whole life is its still time (its life at the least 0.1 s) turns at once at its end.
    const float rate = rotTime > 0 ? std::max((rotTime - t) / rotTime, 0.0f) : (t > 0 ? 0.0f : 1.0f);
    // While t is above rotTime the rate stays at 0 and the beam is still. Starting at -180 with 40
    // degrees, a positive x and 1 second to turn, the yaw is -180 at t 2, -200 at t 0.5 and -220
    // at t 0.
    return TavroEngine::Mathf::Lerp(ydeg1, ydeg2, rate);
}

IEnumerator cBoss047Behaviour::ActionTypeAtkB() {
    // Read before the holds, because it sets the length of the first hold and the start times that
    // CheckAtkB compares with the clock.
    ReadSweepTuning();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_B_START_WAIT1, ATK_B_START_WAIT2));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_B_POS_Z, 1.0f));
    atkB_side = TavroEngine::Random::Range(0, 2);
    // Stays set through the searchlights; ActionTypeAtkB2 clears it when the laser's lead time
    // begins.
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002B, true);
    float curTime = 0;
    const float oldX = m_X;
    TAVRO_WINGED_HOLD(ATK_B_WAIT1, oldX, ATK_B_POS_Z, CheckAtkB, true, true)
    TAVRO_WINGED_HOLD(ATK_B_WAIT2, oldX, ATK_B_POS_Z, CheckAtkB, true, true)
    co_yield Run(ActionAimRecover(ATK_B_WAIT3));
    Close(*this);
}

void cBoss047Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL1))
        ShowGuide(eActionGuide::MOVE);
    // Each light and the laser depend on their own template, so a missing one leaves out that part
    // and the attack keeps its timing. They run as separate coroutines and may overlap.
    if (Passes(curTime, deltaTime, ATK_B_EF_WAIT) && m_Searchlight_00Org != nullptr)
        StartCoroutine(ActionTypeAtkB0());
    if (Passes(curTime, deltaTime, ATK_B_EF1_WAIT) && m_Searchlight_01Org != nullptr)
        StartCoroutine(ActionTypeAtkB1());
    if (Passes(curTime, deltaTime, ATK_B_EF2_WAIT) && m_Laser_00Org != nullptr)
        StartCoroutine(ActionTypeAtkB2());
    curTime += deltaTime;
}

IEnumerator cBoss047Behaviour::Searchlight(bool second) {
    // The first light hangs at the entity's signal object, the second at the control object and turns with it;
    // without its anchor there is nothing to hang it on and nothing is made (the frame goes on).
    const Obj<GameObject> signal = m_ChaseEnemy != nullptr ? m_ChaseEnemy->m_Signal : nullptr;
    Obj<GameObject> light;
    // The light follows the control object, so the aim rate is set to 0 here, when the second
    // light is actually made.
    if (second && m_ControlObject != nullptr) {
        const Obj<TavroEngine::Transform> at = m_ControlObject->transform();
        light = TavroEngine::Object::Instantiate(m_Searchlight_01Org, at->position(), at->rotation());
        light->transform()->set_parent(at);
        m_AimRate = 0;
    } else if (!second && signal != nullptr) {
        // Made at the origin and then set to zero offset and no rotation under the signal object,
        // so its place and turn come entirely from that parent.
        light = TavroEngine::Object::Instantiate(m_Searchlight_00Org, Vector3(0, 0, 0),
                                                 TavroEngine::Quaternion::identity());
        light->transform()->set_parent(signal->transform());
        light->transform()->set_localPosition(Vector3(0, 0, 0));
        light->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    } else {
        Logger::error(std::string("cBoss047Behaviour: attack B's ") + (second ? "second" : "first") +
                      " searchlight has no " + (second ? "control object" : "signal object") + "; none is shown");
    }
    if (light == nullptr) {
        co_yield nullptr;
        co_return;
    }
    ++m_Lights;
    // A death ends the wait early but does not return, so the light is still taken down at the
    // end.
    for (float t = second ? ATK_B_EF1_END : ATK_B_EF_END; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    StopFades(light);
    // One second for the meshes to fade before the light is destroyed. On a death the loop ends
    // without waiting, so the light goes at once.
    for (float t = 1.0f;;) {
        if (m_NextAction == A::ACTION_DEAD)
            break;
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
        if (!(t > 0))
            break;
    }
    if (light != nullptr)
        TavroEngine::Object::Destroy(light);
    co_yield nullptr;
}

IEnumerator cBoss047Behaviour::ActionTypeAtkB2() {
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002B, false);
    // The lead that ReadSweepTuning took off the start time. It is spent here, after the animation
    // change and before the laser exists.
    for (float t = ATK_B_EF2_WAIT0; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    // The laser hangs at the signal object and sweeps by turning the control object: without either there is no
    // beam to sweep, and nothing is made (logged; the attack goes on to its end).
    const Obj<GameObject> signal = m_ChaseEnemy != nullptr ? m_ChaseEnemy->m_Signal : nullptr;
    if (signal == nullptr || m_ControlObject == nullptr) {
        Logger::error(std::string("cBoss047Behaviour: attack B's laser has no ") +
                      (signal == nullptr ? "signal object" : "control object") + "; no laser sweeps");
        co_yield nullptr;
        co_return;
    }
    m_LaserObj = TavroEngine::Object::Instantiate(m_Laser_00Org, Vector3(0, 0, 0), TavroEngine::Quaternion::identity());
    if (const Obj<Eff_Boss012_Type002_LaserGun_scale> gun =
            m_LaserObj->GetComponentInChildren<Eff_Boss012_Type002_LaserGun_scale>();
        gun != nullptr) {
        // The gun gets the same still time and life as the sweep below, so what it shows and what
        // is judged stay in step. A laser template without the component is used as it is.
        gun->m_laserRotation = ATK_B_EF2_WAIT2;
        gun->m_laserLife = ATK_B_EF2_END;
    }
    m_LaserObj->transform()->set_parent(signal->transform());
    m_LaserObj->transform()->set_localPosition(Vector3(0, 0, 0));
    m_LaserObj->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    const Obj<cChaseAttackInfo> info = m_LaserObj->AddComponent<cChaseAttackInfo>();
    info->m_Kind = K::BOSS_ATTACK_B;
    // As with the other attacks, the stage's slowdown is cut to a whole number before it goes onto
    // the effect.
    info->m_SpeedDeceleration = std::trunc(cMakeMap::GetStageParam(K::BOSS_DECELERATION_B));
    ++m_Lasers;
    // Has to come after m_LaserObj is set, because that coroutine looks for the laser's collisions
    // as soon as it runs.
    StartCoroutine(ActionTypeAtkB3());
    cMakeMap& mm = *m_MakeMap;
    const Obj<TavroEngine::Transform> control = m_ControlObject->transform();
    // Without a player the zero vector is returned. The 0 < px test below then ignores it, so a
    // missing player does not pass for one standing in the beam.
    auto playerLocal = [&]() -> Vector3 {
        const Obj<GameObject> player = mm.GetPlayer();
        return player != nullptr ? control->InverseTransformPoint(player->transform()->position()) : Vector3(0, 0, 0);
    };
    // The part of the laser's life in which it turns. It can be 0 when the life is at its minimum.
    const float rotTime = ATK_B_EF2_END - ATK_B_EF2_WAIT2;
    // Read once: a player who crosses the beam later does not reverse the sweep.
    const float p1x = playerLocal().x;
    const float ydeg1 = m_LastYdeg;
    float distanceMin = LARGE_NUM;
    bool semiAuto = false;
    for (float t = ATK_B_EF2_END; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        // The new yaw is applied to the control object before the player is measured, so the
        // distance belongs to this frame's beam. m_LastYdeg keeps the last yaw after the sweep.
        m_LastYdeg = SweepYaw(ydeg1, ATK_B_ROT_DEGREE, p1x, rotTime, t);
        control->set_localRotation(TavroEngine::Quaternion::Euler(0, m_LastYdeg, 0));
        if (distanceMin > 0) {
            // In the control object's frame the beam runs along z, so the size of x is how far the
            // player stands beside it.
            const float px = std::fabs(playerLocal().x);
            // Frames in which the player slides are left out, so sliding through the beam does not
            // count as a near approach.
            if (!semiAuto && !mm.IsSliding() && 0 < px && px < distanceMin)
                distanceMin = px;
            // A slide under semi-automatic input throws the distance back to LARGE_NUM and
            // switches off measuring for the rest of the sweep. After that, only a damage camera
            // or a barrier wait can still change it, to 0.
            if (mm.IsSliding() && mm.get_InputSemiAuto()) {
                distanceMin = LARGE_NUM;
                semiAuto = true;
            }
            if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
                distanceMin = 0;
        }
        co_yield nullptr;
    }
    // Graded also when a death cut the sweep short, with what it saw so far.
    ++m_SweepJudged;
    cBossForms::GradeDodge(*this, distanceMin, ATK_B_COOL);
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002T, true);
    // The laser object stays up to one second after the grade while the closing animation plays; a
    // death cuts this short and the object goes at once.
    for (float t = 1.0f; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    if (m_LaserObj != nullptr)
        TavroEngine::Object::Destroy(m_LaserObj);
    m_LaserObj = nullptr;
    co_yield nullptr;
}

IEnumerator cBoss047Behaviour::ActionTypeAtkB3() {
    if (m_LaserObj == nullptr) {
        co_yield nullptr;
        co_return;
    }
    using eType = cChaseCollision::eType;
    // The list is taken before the wait and used again after it, so both changes reach the same
    // collisions.
    const auto hits = m_LaserObj->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < hits->Length(); ++i)
        (*hits)[i]->m_Type = eType::TYPE_MOVE;
    // The beam counts as TYPE_MOVE while it stands still and as TYPE_SLIDE from the moment it may
    // turn. The wait is the same still time that SweepYaw works with.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF2_WAIT2);
    // The laser may be gone by now (the boss beaten): only the collisions still there change.
    for (int32_t i = 0; i < hits->Length(); ++i)
        if ((*hits)[i] != nullptr)
            (*hits)[i]->m_Type = eType::TYPE_SLIDE;
    co_yield nullptr;
}

IEnumerator cBoss047Behaviour::ActionTypeAtkD() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_009, 7, 0.1f, 20, &ATK_D_RUSH_SPEED}, {K::BOSSVAR_010, 2, 0.1f, 10, &ATK_D_WAIT4}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_D;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    co_yield Run(WaitForRun(ATK_D_START_WAIT1, ATK_D_START_WAIT2));
    SetNotCollision2D(true);
    // The camera's boss aim is switched off for the rush and back on at the end, after the boss
    // has returned to its place.
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(0);
    co_yield Run(ActionAimReset(ATK_D_WAIT0));
    co_yield Run(ActionMoveZ(ATK_D_POS_Z1, ATK_D_POS_SPD1));
    ++m_Rushes;
    const Ref<C::cChaseEnemy> boss = m_MakeMap->GetBoss();
    // Off from before the approach until the boss stands ahead again, so the whole pass by the
    // player runs without the boss's own 2D collision.
    if (boss != nullptr)
        boss->SetCollision2D(false);
    m_AimRate = 0;
    // The approach eases out and slows as it arrives; the charge eases in and picks up speed
    // towards its end.
    const auto eOut = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseOutQuad);
    const auto eIn = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInQuad);
    if (ATK_D_EF_TIME > 0 && m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK004, true);
    float x1 = m_X, z1 = m_Z;
    // A negative effect time means that the effect comes before the animation. At -0.3 the clock
    // starts at -0.31, passes the effect's time at once and passes 0 about 0.31 s later, where
    // CheckAtkD starts the animation. With a positive time the animation has already been started
    // above.
    float curTime = ATK_D_EF_TIME < 0 ? ATK_D_EF_TIME - 0.01f : 0.0f;
    cMakeMap& mm = *m_MakeMap;
    // A step of a phase: place, check the clock by `clock`, then the death check (a death ends the attack, the
    // rush effect taken down when `end`).
#define TAVRO_RUSH_STEP(PLACE, clock, end)                                                                             \
    PLACE;                                                                                                             \
    ResetCollision2D();                                                                                                \
    CheckAtkD(curTime, clock);                                                                                         \
    co_yield Run(ActionDeadCheck());                                                                                   \
    if (m_NextAction == A::ACTION_DEAD) {                                                                              \
        if (end)                                                                                                       \
            StartCoroutine(ActionTypeAtkDEnd());                                                                       \
        co_return;                                                                                                     \
    }
    // Brings the boss to the middle lane and to ATK_D_POS_Z2 from the player. The goal is worked
    // out anew each frame because the player's and the boss's positions both change, while x1 and
    // z1 stay fixed as the start.
    for (float t = ATK_D_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = TavroEngine::Mathf::Clamp01((ATK_D_WAIT1 - t) / ATK_D_WAIT1);
        TAVRO_RUSH_STEP(
            {
                m_X = eOut(x1, -x1, rate, 1);
                const float z2 = mm.GetPlayerZ() + ATK_D_POS_Z2 - mm.GetBossZ();
                m_Z = eOut(z1, z2 - z1, rate, 1);
            },
            dt, true)
    }
    // The charge starts from where the approach really ended, so there is no jump between the two
    // phases.
    x1 = m_X;
    z1 = m_Z;
    // The charge counts its time and its clock at the rush speed.
    for (float t = ATK_D_WAIT2; t > 0;) {
        // The phase length is measured in rush distance, not in seconds: an ATK_D_WAIT2 of 2 at a
        // speed of 7 lasts about 0.29 s. The events get the same step, so their times in this
        // phase keep their place in the charge at any speed.
        const float step = TavroEngine::Time::deltaTime() * ATK_D_RUSH_SPEED;
        t -= step;
        const float rate = TavroEngine::Mathf::Clamp01((ATK_D_WAIT2 - t) / ATK_D_WAIT2);
        TAVRO_RUSH_STEP(
            {
                m_X = x1;
                const float z2 = mm.GetPlayerZ() + ATK_D_POS_Z3 - mm.GetBossZ();
                m_Z = eIn(z1, z2 - z1, rate, 1);
            },
            step, true)
    }
    // Holds the boss at the end point of the charge, back on ordinary seconds for both the phase
    // and the event clock.
    for (float t = ATK_D_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        TAVRO_RUSH_STEP(
            {
                m_X = x1;
                m_Z = mm.GetPlayerZ() + ATK_D_POS_Z3 - mm.GetBossZ();
            },
            dt, true)
    }
    // The rush effect is taken down alongside the recovery. From here on the steps pass false, so
    // a death does not start the take-down a second time.
    StartCoroutine(ActionTypeAtkDEnd());
    co_yield Run(ActionAimRecover(ATK_D_WAIT5));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK004, false);
    x1 = m_X;
    for (float t = ATK_D_WAIT4; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // The boss stands at ATK_D_POS_Z4 from the player straight away; this phase has no easing.
        // The clock still runs, so late events can fall here.
        TAVRO_RUSH_STEP(
            {
                m_X = x1;
                m_Z = mm.GetPlayerZ() + ATK_D_POS_Z4 - mm.GetBossZ();
            },
            dt, false)
    }
#undef TAVRO_RUSH_STEP
    if (m_Wind_Obj != nullptr) {
        TavroEngine::Object::Destroy(m_Wind_Obj);
        m_Wind_Obj = nullptr;
    }
    // The ending is written out here instead of calling Close. The next action is replaced only
    // while it is still this attack, so one chosen in the meantime is kept.
    if (m_NextAction == m_Action)
        m_NextAction = A::ACTION_RANDOM;
    if (mm.get_ChaseCamera() != nullptr)
        mm.get_ChaseCamera()->SetBossAim(1);
    if (boss != nullptr)
        boss->SetCollision2D(true);
    SetNotCollision2D(false);
    m_ActionRunning = false;
}

void cBoss047Behaviour::CheckAtkD(float& curTime, float deltaTime) {
    // Matters when the clock started below zero; otherwise the animation's flag is set already and
    // setting it again changes nothing.
    if (Passes(curTime, deltaTime, 0) && m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK004, true);
    if (Passes(curTime, deltaTime, ATK_D_EF_TIME) && m_NearRushAttack_00Org != nullptr) {
        // The effect is kept in a member because another coroutine, ActionTypeAtkDEnd, destroys
        // it. Scale and attack data are added only if it could be made at the boss's shadow.
        rushEffect = WindAtShadow(m_NearRushAttack_00Org, m_MakeMap);
        if (rushEffect != nullptr) {
            rushEffect->transform()->set_localScale(Vector3(1, 1, 1) * ATK_D_EF_SCALE);
            const Obj<cChaseAttackInfo> info = rushEffect->AddComponent<cChaseAttackInfo>();
            info->m_Kind = K::BOSS_ATTACK_D;
            info->m_SpeedDeceleration = std::trunc(cMakeMap::GetStageParam(K::BOSS_DECELERATION_D));
        }
    }
    if (Passes(curTime, deltaTime, ATK_D_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    if (Passes(curTime, deltaTime, ATK_D_WIND_WAIT1))
        if (const Obj<GameObject> w = WindAtShadow(m_Wind_00Org, m_MakeMap); w != nullptr)
            m_Wind_Obj = w;
    // The caller decides how much this adds: plain frame time in most phases, the faster rush step
    // during the charge.
    curTime += deltaTime;
}

IEnumerator cBoss047Behaviour::ActionTypeAtkDEnd() {
    // Lets one frame pass before the effect goes. The test below covers an attack that ended
    // before the effect's time had come.
    co_yield nullptr;
    if (rushEffect != nullptr) {
        TavroEngine::Object::Destroy(rushEffect);
        rushEffect = nullptr;
    }
    // The wind follows ATK_D_WIND_WAIT2 seconds after the rush effect has gone. The boss's shadow
    // is looked up after the wait, and the old reference is kept if no wind can be made.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_D_WIND_WAIT2);
    if (const Obj<GameObject> w = WindAtShadow(m_Wind_00Org, m_MakeMap); w != nullptr)
        m_Wind_Obj = w;
}

void cBoss047Behaviour::SwoopBool(bool on) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK003, on);
}

void cBoss047Behaviour::ReadDrainTuning() {
    // Called by Drain after its opening waits and before it builds its arguments again.
    // ATK_F_DRAIN_NUM is not among the fields because it is tested earlier.
    cBossForms::ReadStageTuning({{K::BOSSVAR_012, 8, 0.01f, 20, &ATK_F_MOVE_TIME},
                                 {K::BOSSVAR_013, 2, 0.1f, 20, &ATK_F_MOVE_SPEED},
                                 {K::BOSSVAR_014, 1.5f, 0.1f, 20, &ATK_F_DRAIN_TIME},
                                 {K::BOSSVAR_015, 5, 0.01f, 10, &ATK_F_DRAIN_SCALE},
                                 {K::BOSSVAR_017, 3, 0.01f, 10, &ATK_F_WAIT3}});
}

IEnumerator cBoss047Behaviour::ActionTypeAtkF() {
    // The stage's drain values are read by the drain once it has opened, so a refused attack F changes nothing.
    co_yield Run(Drain(MakeDrainArgs()));
}

cBossDrainArgs cBoss047Behaviour::MakeDrainArgs() const {
    // Matched to cBossDrainArgs by position, like the swoop's. The three flags turn on the use
    // limit, the wait for the run and the early stop of the approach. ATK_F_WAIT3 stands twice
    // because the closing hold is the same after a catch and after a miss.
    return {A::ACTION_ATTACK_F,
            true,
            true,
            true,
            ATK_F_START_WAIT1,
            ATK_F_START_WAIT2,
            ATK_F_MOVE_SPEED0,
            ATK_F_RADIUS,
            ATK_F_MOVE_TIME,
            ATK_F_MOVE_SPEED,
            ATK_F_DRAIN_TIME,
            ATK_F_DRAIN_SCALE,
            ATK_F_MARK_POSY,
            ATK_F_TUTORIAL,
            ATK_F_WAIT1A,
            ATK_F_DRAIN_T1,
            ATK_F_DRAIN_T2,
            ATK_F_DRAIN_T3,
            ATK_F_WAIT1B,
            ATK_F_DRAIN_Y0,
            ATK_F_DRAIN_Y1,
            ATK_F_MISS_Y,
            ATK_F_COOL,
            ATK_F_WAIT2,
            ATK_F_WAIT3,
            ATK_F_WAIT3};
}

const System::String& cBoss047Behaviour::MissName() const {
    return ATK_F_MISS_NAME;
}
void cBoss047Behaviour::CastStarts() {
    // Drain calls the three animation hooks in order: this one before the mark appears, CastEnds
    // when the drain time is over, and DrainEnds after the catch or the miss. This boss holds a
    // flag between the first two and fires a trigger for the third.
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006B, true);
}
void cBoss047Behaviour::CastEnds() {
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK006B, false);
}
void cBoss047Behaviour::DrainEnds() {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006T);
}

// ---- boss 050 ----

void cBoss050Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    // The guard covers this boss's own four effects only. As for boss 047, the sound object above
    // is fetched on every call.
    if (!m_Loaded) {
        m_Wind_00Org = cResources::LoadGameObject("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/"
                                                  "Eff_boss013_Type002_NearAttack1_wind_00.prefab");
        m_Aria_Demo_00Org = cResources::LoadGameObject("Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/"
                                                       "MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
        m_Slash_00Org = cResources::LoadGameObject("Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/"
                                                   "Eff_boss013_Type002_NearAttack1_Slash_00.prefab");
        m_Drain_getOrg = cResources::LoadGameObject(
            "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/Eff_Boss013_Type002_Drain_get_00.prefab");
        m_Loaded = true;
    }
    // The projectiles keep their own guards; asking them on every start reloads one whose templates were released.
    C::cChaseBullet0501::preload();
    C::cChaseBullet0502::preload();
    C::cChaseBullet0503::preload();
    C::cChaseBullet0504::preload();
    C::cChaseBullet0505::preload();
    C::cChaseBullet0506::preload();
}

void cBoss050Behaviour::unload() {
    // Releases the sound object and all four effects that preload fills, then the projectiles. The
    // flag is cleared so that the next start loads them again.
    m_SeObjOrg = m_Slash_00Org = m_Wind_00Org = m_Aria_Demo_00Org = m_Drain_getOrg = nullptr;
    C::cChaseBullet0501::unload();
    C::cChaseBullet0502::unload();
    C::cChaseBullet0503::unload();
    C::cChaseBullet0504::unload();
    C::cChaseBullet0505::unload();
    C::cChaseBullet0506::unload();
    m_Loaded = false;
}

void cBoss050Behaviour::Start() {
    StartWinged(*this);
    // A prefab's stored facing or aim would otherwise stand into the first attack.
    m_LastYdeg = -180.0f;
    m_AimRate = 1.0f;
}

IEnumerator cBoss050Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

void cBoss050Behaviour::ReadTornadoTuning() {
    // Two rows in one read: the speed of the tornadoes and the gap between them, both used by the
    // launch loop of attack A.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 7, 0.1f, 20, &ATK_A_EF_SPEED}, {K::BOSSVAR_002, 1, 0.01f, 5, &ATK_A_EF_INTERVAL}});
}

IEnumerator cBoss050Behaviour::ActionTypeAtkA() {
    ReadTornadoTuning();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    float curTime = 0;
    const float x1 = m_X;
    // The stance runs on plain frames (to its end while the boss is wall-attacked); the interval and the hold after
    // the tornadoes are guarded.
    TAVRO_WINGED_HOLD(ATK_A_WAIT1, x1, ATK_A_POS_Z, CheckAtkA, false, false)
    m_DistanceMin = LARGE_NUM;
    // The distance and the count are reset before the judging coroutine starts, because it begins
    // by waiting for the count to leave 0. A count left from an earlier attack would let it skip
    // that wait.
    m_TornadeNum = 0;
    // Started before the first tornado so that its waiting covers the whole launch. It grades on
    // its own and is not awaited here.
    StartCoroutine(ActionTypeAtkA1());
    for (int32_t i = 0; i < ATK_A_EF_NUM; ++i) {
        const Ref<C::cChaseBullet0503> tornado = MakeRef<C::cChaseBullet0503>(m_MakeMap->gameObject());
        tornado->BULLET_SPEED = ATK_A_EF_SPEED0 * ATK_A_EF_SPEED;
        // Held until the map has the tornado in its list, as with 047's wave. One that does not
        // come up is passed over, and the interval before the next is still kept.
        tornado->m_Wait = true;
        if (tornado->EntryDirect(m_MakeMap->transform(), 0, ATK_A_EF_POSY, m_MakeMap->GetBossZ() + m_Z, 0) != nullptr) {
            m_MakeMap->AddBullets(tornado);
            tornado->m_Wait = false;
        }
        // The interval lies between tornadoes, not after the last: three of them at 1 second give
        // two intervals, and then the closing hold follows.
        if (i < ATK_A_EF_NUM - 1)
            TAVRO_WINGED_HOLD(ATK_A_EF_INTERVAL, x1, ATK_A_POS_Z, CheckAtkA, false, true)
    }
    // The hold after the last tornado, whatever the count (none at all included).
    TAVRO_WINGED_HOLD(ATK_A_WAIT2, x1, ATK_A_POS_Z, CheckAtkA, false, true)
    Close(*this);
}

void cBoss050Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    curTime += deltaTime;
}

void cBoss050Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime += deltaTime;
}

IEnumerator cBoss050Behaviour::ActionTypeAtkB() {
    // Read at the start, before the waits. The speed is used only when the wave is made, after the
    // first hold.
    cBossForms::ReadStageTuning({{K::BOSSVAR_003, 5, 0.1f, 10, &ATK_B_EF_SPEED}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_B_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    float curTime = 0;
    const float x1 = m_X;
    // All of attack B runs on plain frames: the shot keeps its time while the boss is wall-attacked.
    TAVRO_WINGED_HOLD(ATK_B_WAIT1, x1, ATK_B_POS_Z, CheckAtkB, false, false)
    const Ref<C::cChaseBullet0501> wave = MakeRef<C::cChaseBullet0501>(m_MakeMap->gameObject());
    wave->BULLET_SPEED = ATK_B_EF_SPEED0 * ATK_B_EF_SPEED;
    wave->m_Wait = true;
    if (const Obj<GameObject> o =
            wave->EntryDirect(m_MakeMap->transform(), 0, ATK_B_EF_POSY, m_MakeMap->GetBossZ() + m_Z, 0);
        o != nullptr) {
        // The sound is given the wave's object, unlike the other sounds here, which pass null. It
        // plays only if the wave came up.
        PlayAudio(SE_WALLWIND, o);
        m_MakeMap->AddBullets(wave);
        wave->m_Wait = false;
        ++m_Waves;
    }
    TAVRO_WINGED_HOLD(ATK_B_WAIT2, x1, ATK_B_POS_Z, CheckAtkB, false, false)
    Close(*this);
}

IEnumerator cBoss050Behaviour::ActionTypeAtkA1() {
    // The judgement: once a tornado is counted, until none is left (each wait at most 3 s).
    // The timer is lowered by the frame that is ending, before the wait.
    for (float t = 3.0f; t > 0 && m_TornadeNum == 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    // The count is changed outside this coroutine. Both loops end at 3 seconds, so a tornado that
    // never registers or never leaves cannot hold up the grade; it then uses whatever
    // m_DistanceMin has reached, LARGE_NUM if nothing was measured.
    for (float t = 3.0f; t > 0 && m_TornadeNum > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    cBossForms::GradeDodge(*this, m_DistanceMin, ATK_A_COOL, {&m_Dodges, &m_CoolDodges});
}

IEnumerator cBoss050Behaviour::ActionTypeNAtkA() {
    return Swoop(MakeSwoopArgs());
}

void cBoss050Behaviour::ReadSwoopTuning() {
    float hover = 0, speed = 0;
    cBossForms::ReadStageTuning({{K::BOSSVAR_004, 2, 0.1f, 10, &hover},
                                 {K::BOSSVAR_005, 10, 0.1f, 20, &speed},
                                 {K::BOSSVAR_006, 1.5f, 0.1f, 10, &ATK_NA_WAIT5}});
    ATK_NA_WAIT3 = hover;
    // The same scale as in 047's swoop: a stage value of 10 means speed 1 and a flight of
    // ATK_NA_WAIT4.
    ATK_NA_SPEED = speed * 0.1f;
    // The attack's own waits are summed first, then added to the guide's offset.
    const float sum = ATK_NA_TUTORIAL + (ATK_NA_WAIT1 + ATK_NA_WAIT2 + ATK_NA_WAIT3 + ATK_NA_WAIT4 / ATK_NA_SPEED);
    // As for boss 047, the guide must not fall at or before the start of the clock, so a sum of 0
    // or less becomes 0.02.
    ATK_NA_TUTORIAL2 = sum > 0 ? sum : 0.02f;
}

cBossSwoopArgs cBoss050Behaviour::MakeSwoopArgs() const {
    // In the same order as 047's list. This boss does not wait for its run, so both start waits
    // are 0, and it does raise a landing wind, given by ATK_NA_WIND_LAND and the true near the
    // end.
    return {A::ACTION_NEAR_ATTACK_A,
            false,
            0,
            0,
            ATK_NA_WAIT1,
            ATK_NA_WAIT2,
            ATK_NA_WAIT3,
            ATK_NA_WAIT4,
            ATK_NA_WAIT5,
            ATK_NA_WAIT6,
            ATK_NA_WAIT7,
            ATK_NA_SPEED,
            ATK_NA_WIND_WAIT,
            ATK_NA_WIND_LAND,
            ATK_NA_POS_Y2,
            ATK_NA_MARK_Y,
            ATK_NA_MARK_SCALE,
            ATK_NA_MARK_WAIT,
            ATK_NA_EF_ZAN,
            ATK_NA_TUTORIAL2,
            ATK_NA_LIFE_TIME1,
            ATK_NA_LIFE_TIME2,
            ATK_NA_LIFE_TIME3,
            ATK_NA_SLASH_LIFE,
            ATK_NA_COOL,
            true,
            ATK_NA_EASE1,
            ATK_NA_EASE2,
            K::BOSS_ATTACK_NA,
            K::BOSS_DECELERATION_NA};
}

void cBoss050Behaviour::SwoopBool(bool on) {
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK007, on);
}

IEnumerator cBoss050Behaviour::ActionTypeAtkNA2(float waitTime) {
    // Swoop passes the flight time plus the landing delay as one wait. The boss and its shadow are
    // looked up afterwards, so a boss that has gone in the meantime simply gives no wind.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    const Ref<C::cChaseEnemy> boss = m_MakeMap->GetBoss();
    const Obj<GameObject> shadow = boss != nullptr ? boss->GetShadow() : nullptr;
    if (m_Wind_00Org != nullptr && shadow != nullptr) {
        // Goes into the same field as the wind raised earlier in the swoop, so the destroy at the
        // swoop's end applies to whichever was stored last.
        m_Wind_Obj = TavroEngine::Object::Instantiate(m_Wind_00Org, shadow->transform()->position(),
                                                      shadow->transform()->rotation());
        m_Wind_Obj->transform()->set_parent(shadow->transform());
    }
}

void cBoss050Behaviour::ReadDrainTuning() {
    // The last row sets one of the two closing holds that MakeDrainArgs passes, so this boss's
    // stage can tune them apart.
    cBossForms::ReadStageTuning({{K::BOSSVAR_007, 3, 0.01f, 20, &ATK_NB_MOVE_TIME},
                                 {K::BOSSVAR_008, 2, 0.1f, 20, &ATK_NB_MOVE_SPEED},
                                 {K::BOSSVAR_009, 5, 0.1f, 20, &ATK_NB_DRAIN_SCALE},
                                 {K::BOSSVAR_010, 2, 0.01f, 10, &ATK_NB_DRAIN_TIME},
                                 {K::BOSSVAR_011, 3, 0.01f, 10, &ATK_NB_SLOWDOWN_TIME}});
}

IEnumerator cBoss050Behaviour::ActionTypeNAtkB() {
    return Drain(MakeDrainArgs());
}

cBossDrainArgs cBoss050Behaviour::MakeDrainArgs() const {
    // The three flags are off: no use limit, no wait for the run, and the approach runs its full
    // time even when the player is already inside the circle. The last two values are the two
    // closing holds.
    return {A::ACTION_NEAR_ATTACK_B,
            false,
            false,
            false,
            0,
            0,
            ATK_NB_MOVE_SPEED0,
            ATK_NB_RADIUS,
            ATK_NB_MOVE_TIME,
            ATK_NB_MOVE_SPEED,
            ATK_NB_DRAIN_TIME,
            ATK_NB_DRAIN_SCALE,
            ATK_NB_MARK_POSY,
            ATK_NB_TUTORIAL,
            ATK_NB_WAIT1A,
            ATK_NB_DRAIN_T1,
            ATK_NB_DRAIN_T2,
            ATK_NB_DRAIN_T3,
            ATK_NB_WAIT1B,
            ATK_NB_DRAIN_Y0,
            ATK_NB_DRAIN_Y1,
            ATK_NB_MISS_Y,
            ATK_NB_COOL,
            ATK_NB_WAIT2,
            ATK_NB_WAIT3,
            ATK_NB_SLOWDOWN_TIME};
}

const System::String& cBoss050Behaviour::MissName() const {
    return ATK_NB_MISS_NAME;
}
void cBoss050Behaviour::CastStarts() {
    // One trigger serves all three steps: CastEnds and DrainEnds call this method too, so a full
    // drain fires it three times and the animator has to move on by one state each time.
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
}
void cBoss050Behaviour::CastEnds() {
    CastStarts();
}
void cBoss050Behaviour::DrainEnds() {
    CastStarts();
}

// The template bodies are defined in source files and not in the class headers, so the versions
// for these two bosses have to be instantiated here for other code to link against them. A third
// boss using the winged base would need its own lines.
template void cBossFormsOf<cBoss047Behaviour>::ShortUpdate();
template void cBossFormsOf<cBoss050Behaviour>::ShortUpdate();
template class cBossWingedOf<cBoss047Behaviour>;
template class cBossWingedOf<cBoss050Behaviour>;

TAVRO_REGISTER_SCRIPT_CLASS(cBoss047Behaviour, "", "Tovrin1.dll") {
    using C = cBoss047Behaviour;
    // Inside this block C is the boss class and hides the file-wide alias C for the namespace.
    // Each entry is a pointer to a member, so renaming a field in the class breaks the build here
    // instead of silently dropping it.
    klass.Fields<
        &C::SE_NAME, &C::STATE_ATTACK005, &C::SE_BULLET, &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_RESTART,
        &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_E_WAIT1,
        &C::ATK_E_WAIT2, &C::ATK_E_WIND_WAIT, &C::ATK_E_EF_SPEED0, &C::ATK_E_EF_SPEED, &C::ATK_E_EF_POSY,
        &C::ATK_E_TUTORIAL, &C::ATK_E_START_WAIT1, &C::ATK_E_START_WAIT2, &C::STATE_ATTACK006B, &C::STATE_ATTACK006T, &C::SE_MAGIC_CAST, &C::SE_MAGIC_CIRCLE,
        &C::SE_DRAIN_LOOP, &C::SE_RECOVER, &C::SE_MISS, &C::ATK_F_WAIT1A, &C::ATK_F_WAIT1B, &C::ATK_F_WAIT2,
        &C::ATK_F_WAIT3, &C::ATK_F_MARK_POSY, &C::ATK_F_MISS_Y, &C::ATK_F_MISS_NAME, &C::ATK_F_MOVE_SPEED0,
        &C::ATK_F_RADIUS, &C::ATK_F_MOVE_TIME, &C::ATK_F_MOVE_SPEED, &C::ATK_F_DRAIN_TIME, &C::ATK_F_DRAIN_SCALE,
        &C::ATK_F_DRAIN_NUM, &C::ATK_F_DRAIN_T1, &C::ATK_F_DRAIN_T2, &C::ATK_F_DRAIN_T3, &C::ATK_F_DRAIN_Y0,
        &C::ATK_F_DRAIN_Y1, &C::ATK_F_SPEED, &C::ATK_F_POS_Z1, &C::ATK_F_TUTORIAL, &C::ATK_F_AIMON_TIME,
        &C::ATK_F_AIMOFF_TIME, &C::ATK_F_COOL, &C::ATK_F_START_WAIT1, &C::ATK_F_START_WAIT2, &C::AIM_RATE,
        &C::m_CancelAttack, &C::STATE_ATTACK003, &C::SE_ATK_SIGN, &C::SE_SWOOP, &C::SE_CLAW, &C::ATK_C_KEY_WAIT,
        &C::ATK_C_WAIT1,
        &C::ATK_C_WAIT2, &C::ATK_C_WAIT3, &C::ATK_C_WAIT4, &C::ATK_C_WAIT5, &C::ATK_C_WAIT6, &C::ATK_C_WAIT7,
        &C::ATK_C_SPEED, &C::ATK_C_WIND_WAIT, &C::ATK_C_POS_Z1, &C::ATK_C_POS_Y2, &C::ATK_C_POS_Z2, &C::ATK_C_MARK_Y, &C::ATK_C_MARK_WAIT, &C::ATK_C_EF_ZAN,
        &C::ATK_C_MARK_SCALE, &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL2, &C::ATK_C_LIFE_TIME1, &C::ATK_C_LIFE_TIME2,
        &C::ATK_C_LIFE_TIME3, &C::ATK_C_SLASH_LIFE, &C::ATK_C_COOL, &C::ATK_C_EASE1, &C::ATK_C_EASE2,
        &C::ATK_C_EASE3, &C::ATK_C_START_WAIT1, &C::ATK_C_START_WAIT2, &C::STATE_ATTACK001, &C::ATK_A_KEY_WAIT,
        &C::ATK_A_WAIT1, &C::ATK_A_WAIT2,
        &C::ATK_A_WAIT3, &C::ATK_A_AIM_TIME, &C::ATK_A_WIND_WAIT, &C::ATK_A_EF_WAIT, &C::ATK_A_EF_WAIT2,
        &C::ATK_A_EF_TIME, &C::ATK_A_EF_FADE, &C::ATK_A_EF_PLAY_SPEED, &C::ATK_A_EF_SPEED, &C::ATK_A_EF_MAX,
        &C::ATK_A_POS_SPD, &C::ATK_A_POS_Z, &C::ATK_A_POS_Z2, &C::ATK_A_TUTORIAL, &C::ATK_A_FEATHER_SPEED, &C::ATK_A_FEATHER_ANGLE,
        &C::ATK_A_COOL, &C::ATK_A_START_WAIT1, &C::ATK_A_START_WAIT2, &C::STATE_ATTACK004, &C::ATK_D_KEY_WAIT, &C::ATK_D_WAIT0,
        &C::ATK_D_WAIT1, &C::ATK_D_WAIT2, &C::ATK_D_WAIT3, &C::ATK_D_WAIT4, &C::ATK_D_WAIT5, &C::ATK_D_POS_SPD1,
        &C::ATK_D_POS_Z1, &C::ATK_D_POS_Z2, &C::ATK_D_POS_Z3, &C::ATK_D_POS_Z4, &C::ATK_D_EF_TIME, &C::ATK_D_EF_END, &C::ATK_D_EF_SCALE, &C::ATK_D_SE_TIME,
        &C::ATK_D_RUSH_SPEED, &C::ATK_D_TUTORIAL, &C::ATK_D_WIND_WAIT1, &C::ATK_D_WIND_WAIT2, &C::ATK_D_START_WAIT1,
        &C::ATK_D_START_WAIT2, &C::STATE_ATTACK002B, &C::STATE_ATTACK002T, &C::ATK_B_KEY_WAIT, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2,
        &C::ATK_B_WAIT3, &C::ATK_B_EF_WAIT, &C::ATK_B_EF_END, &C::ATK_B_EF1_WAIT, &C::ATK_B_EF1_END,
        &C::ATK_B_EF2_WAIT0, &C::ATK_B_EF2_WAIT, &C::ATK_B_EF2_WAIT2, &C::ATK_B_EF2_END, &C::ATK_B_EF2_FADE, &C::ATK_B_POS_SPD, &C::ATK_B_POS_Z,
        &C::ATK_B_ROT_DEGREE, &C::ATK_B_COOL, &C::ATK_B_TUTORIAL1, &C::ATK_B_TUTORIAL, &C::ATK_B_START_WAIT1,
        &C::ATK_B_START_WAIT2, &C::atkB_side, &C::m_AbsorpVal, &C::m_LastZ, &C::m_TargetX, &C::m_TargetZ,
        &C::m_oldName, &C::m_oldLayer, &C::m_LastYdeg, &C::m_AimRate, &C::m_DistanceMin, &C::ATK_RS_AIMON_TIME>();
    // Registers the static release function beside the fields, so it can be found through the
    // class record too.
    klass.Method<&C::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss050Behaviour, "", "Tovrin1.dll") {
    using C = cBoss050Behaviour;
    klass.Fields<
        &C::SE_NAME, &C::STATE_ATTACK006, &C::SE_TORNADE_LOOP, &C::SE_BULLET, &C::SE_SWORD_HIT, &C::STATE_DEATH,
        &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT,
        &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_EF_SPEED0, &C::ATK_A_EF_SPEED, &C::ATK_A_EF_INTERVAL,
        &C::ATK_A_EF_POSY, &C::ATK_A_EF_NUM, &C::ATK_A_TUTORIAL, &C::ATK_A_COOL, &C::SE_WALLWIND, &C::ATK_B_WAIT1,
        &C::ATK_B_WAIT2, &C::ATK_B_EF_SPEED0, &C::ATK_B_EF_SPEED, &C::ATK_B_EF_POSY, &C::ATK_B_TUTORIAL,
        &C::STATE_ATTACK004, &C::SE_DRAIN_LOOP, &C::SE_RECOVER, &C::SE_MISS, &C::SE_MAGIC_CAST, &C::SE_MAGIC_CIRCLE,
        &C::SE_RISING, &C::ATK_NB_WAIT1A, &C::ATK_NB_WAIT1B, &C::ATK_NB_WAIT2, &C::ATK_NB_WAIT3, &C::ATK_NB_MARK_POSY,
        &C::ATK_NB_MISS_Y, &C::ATK_NB_MISS_NAME, &C::ATK_NB_MOVE_SPEED0, &C::ATK_NB_RADIUS, &C::ATK_NB_MOVE_TIME,
        &C::ATK_NB_MOVE_SPEED, &C::ATK_NB_DRAIN_SCALE, &C::ATK_NB_DRAIN_TIME, &C::ATK_NB_SLOWDOWN_TIME,
        &C::ATK_NB_DRAIN_T1, &C::ATK_NB_DRAIN_T2, &C::ATK_NB_DRAIN_T3, &C::ATK_NB_DRAIN_Y0, &C::ATK_NB_DRAIN_Y1,
        &C::ATK_NB_SPEED, &C::ATK_NB_POS_Z1, &C::ATK_NB_TUTORIAL, &C::ATK_NB_AIMON_TIME, &C::ATK_NB_AIMOFF_TIME,
        &C::ATK_NB_COOL, &C::AIM_RATE, &C::STATE_ATTACK007, &C::SE_ATK_SIGN, &C::SE_SWOOP,
        &C::SE_CLAW, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3, &C::ATK_NA_WAIT4, &C::ATK_NA_WAIT5,
        &C::ATK_NA_WAIT6, &C::ATK_NA_WAIT7, &C::ATK_NA_SPEED, &C::ATK_NA_WIND_WAIT, &C::ATK_NA_WIND_LAND,
        &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Y2, &C::ATK_NA_POS_Z2, &C::ATK_NA_MARK_Y, &C::ATK_NA_MARK_WAIT, &C::ATK_NA_MARK_SCALE, &C::ATK_NA_EF_ZAN,
        &C::ATK_NA_TUTORIAL, &C::ATK_NA_LIFE_TIME1, &C::ATK_NA_LIFE_TIME2, &C::ATK_NA_LIFE_TIME3,
        &C::ATK_NA_SLASH_LIFE, &C::ATK_NA_COOL, &C::ATK_NA_EASE1, &C::ATK_NA_EASE2, &C::ATK_NA_EASE3, &C::m_AbsorpVal>();
    // The text's private members: kept in the class's record, not stored with the component.
    klass.Field<&C::STATE_ATTACK101>(kFieldPrivate)
        .Field<&C::ATK_NA_TUTORIAL2>(kFieldPrivate)
        .Field<&C::m_CancelAttack>(kFieldPrivate)
        .Field<&C::m_TornadeNum>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_TargetX>(kFieldPrivate)
        .Field<&C::m_TargetZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_DistanceMin>(kFieldPrivate);
    klass.Method<&C::unload>();
}
