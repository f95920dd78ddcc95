/*
 * Runs the attacks, deaths and effect loading of bosses 024 and 025 as coroutines that move the
 * boss frame by frame. The swoop, the rush and the small helpers are templates over the boss
 * class, instantiated here for both, and read timings and effect templates from it. An attack
 * tunes itself from the stage parameters, marks itself running and then steps through timed holds,
 * whose check method advances a clock and starts effects and guides as their times pass. Effects
 * with a life of their own run in side coroutines, some of which also measure how near the player
 * came and grade the dodge. At its full end an attack gives the collision back and clears
 * m_ActionRunning last, while ACTION_DEAD cuts many of the holds short.
 */
#include "game/boss/types/cBoss024Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss024.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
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
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

namespace {

// The fade-out of an effect: every Eff_EnemyEffFade in it stops.
void FadeOut(const Obj<GameObject>& o) {
    // This asks for the fade and returns at once; the object itself stays. The callers wait a
    // further second before they destroy it, so that the fade can be seen.
    if (o == nullptr)
        return;
    const auto fades = o->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

// Takes the handle by reference and clears it, so a second call on the same handle does nothing.
// DropWind and RushEnd rely on this for the handles kept in the boss.
void DestroyIf(Obj<GameObject>& o) {
    if (o != nullptr)
        TavroEngine::Object::Destroy(o);
    o = nullptr;
}

// The stage value is cut to a whole number towards zero before use: 2.9 gives 2, and 0.9 gives 0.
float Decel(K kind) {
    return float(int32_t(cMakeMap::GetStageParam(kind)));
}

// Turns an effect into an attack by adding the attack info to its root. The kind is stored as a
// key, while the deceleration is looked up now, so a later change of the stage parameter does not
// reach an effect already tagged.
void Tag(const Obj<GameObject>& o, K kind, K decel) {
    if (o == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = o->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    info->m_SpeedDeceleration = Decel(decel);
}

} // namespace

// ---- the shared pieces of the winged bosses ----

template <class T> void cBossWingedBeastOf<T>::WingedStart() {
    // Puts the heading and the aim rate back to their starting values, so nothing is carried over
    // from an earlier attack that turned the boss or stopped its aim.
    T& s = Me();
    this->StartOnControl(s.STATE_RESTART, s.m_ControlObject);
    this->WireSoundObject(T::m_SeObjOrg);
    s.m_LastYdeg = -180.0f;
    s.m_AimRate = 1.0f;
    this->set_IllSize(1);
}

// Records which attack is running. Close compares m_NextAction with the action stored here, so an
// attack has to be opened before it can be closed properly.
template <class T> void cBossWingedBeastOf<T>::Open(eAction action) {
    this->m_ActionRunning = true;
    this->m_Action = action;
}

// The next action goes back to random just when it still names this attack; one that was set
// meanwhile, such as ACTION_DEAD, is kept. The running flag is cleared last, after the collision
// has been given back.
template <class T> void cBossWingedBeastOf<T>::Close() {
    if (this->m_NextAction == this->m_Action)
        this->m_NextAction = eAction::ACTION_RANDOM;
    this->SetNotCollision2D(false);
    this->m_ActionRunning = false;
}

// The boss's place along the road is m_Z plus GetBossZ(), so a wanted place has GetBossZ() taken
// off again. With a player offset of 100, a distance of 30 and a boss Z of 50, m_Z becomes 80 and
// the boss stands at 130. The holds call this anew in each frame, as the offset and the boss Z can
// move.
template <class T> float cBossWingedBeastOf<T>::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - this->m_MakeMap->GetBossZ();
}

// The same conversion as Ahead, but counted from the player's actual Z instead of the player
// offset. A negative offset puts the boss behind the player: player 100, offset -20 and boss Z 50
// give 30, a place of 80.
template <class T> float cBossWingedBeastOf<T>::FromPlayer(float offset) const {
    return this->m_MakeMap->GetPlayerZ() + offset - this->m_MakeMap->GetBossZ();
}

template <class T>
Obj<GameObject> cBossWingedBeastOf<T>::Attach(const Obj<GameObject>& org, const Obj<GameObject>& at) {
    // A missing template or anchor gives null, so callers must test the result unless they have
    // tested both beforehand.
    if (org == nullptr || at == nullptr)
        return nullptr;
    // The copy is made at the anchor's place and rotation and then parented to it, so it starts
    // there and moves along with it.
    const Obj<Transform> t = at->transform();
    const Obj<GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    o->transform()->set_parent(t);
    return o;
}

// The new wind takes over m_Wind_Obj without destroying the one held before, so DropWind reaches
// just the latest. When no wind can be made, the old handle stays.
template <class T> void cBossWingedBeastOf<T>::WindAtShadow(const Obj<GameObject>& org) {
    const Ref<cChaseEnemy> boss = this->m_MakeMap != nullptr ? this->m_MakeMap->GetBoss() : nullptr;
    if (org == nullptr || boss == nullptr)
        return;
    if (const Obj<GameObject> w = Attach(org, boss->GetShadow()); w != nullptr)
        Me().m_Wind_Obj = w;
}

template <class T> void cBossWingedBeastOf<T>::DropWind() {
    DestroyIf(Me().m_Wind_Obj);
}

template <class T> void cBossWingedBeastOf<T>::SetBool(const System::String& name, bool value) {
    if (this->m_Anim != nullptr)
        this->m_Anim->SetBool(name, value);
}

// Swoop and Rush set this to 0 near their start and back to 1 when they run through. A new attack
// that sets 0 has to restore it in the same way.
template <class T> void cBossWingedBeastOf<T>::SetBossAim(float value) {
    if (this->m_MakeMap != nullptr && this->m_MakeMap->get_ChaseCamera() != nullptr)
        this->m_MakeMap->get_ChaseCamera()->SetBossAim(value);
}

// Switches the collision of the enemy body held by the map, which is a separate switch from
// SetNotCollision2D on this behaviour. Both have to be restored after an attack that changes both.
template <class T> void cBossWingedBeastOf<T>::BodyCollision(bool on) {
    if (this->m_MakeMap != nullptr && this->m_MakeMap->GetBoss() != nullptr)
        this->m_MakeMap->GetBoss()->SetCollision2D(on);
}

// Reads two running counts rather than a single event, so it answers true in each frame while
// either is above zero. It does not test m_MakeMap, which the caller must have.
template <class T> bool cBossWingedBeastOf<T>::PlayerHit() const {
    return this->m_MakeMap->get_DamageCameraCount() > 0 || this->m_MakeMap->get_BarrierWaitCount() > 0;
}

// The distance carries two special values from the measuring loops: 0 means the player was hit,
// and the large starting value means nothing was measured.
template <class T> void cBossWingedBeastOf<T>::Grade(float distanceMin, float cool) {
    cBossForms::GradeDodge(*this, distanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

// Gives the speed at which the mark's second phase fits the time left until the strike. With waits
// of 1, 1 and 2, a dive of 1, WAIT6 of 0, MARK_WAIT 0.5 and LIFE_TIME3 0.5, 4 seconds remain; a
// LIFE_TIME2 of 2 then gives 0.5. TuneSwoop must have run first, since WAIT3 and SPEED are read
// here.
template <class T> float cBossWingedBeastOf<T>::MarkRedSpeed() const {
    const T& s = static_cast<const T&>(*this);
    return s.ATK_NA_LIFE_TIME2 / (s.ATK_NA_WAIT1 + s.ATK_NA_WAIT2 + s.ATK_NA_WAIT3 + s.ATK_NA_WAIT4 / s.ATK_NA_SPEED +
                                  s.ATK_NA_WAIT6 - s.ATK_NA_MARK_WAIT - s.ATK_NA_LIFE_TIME3);
}

template <class T> void cBossWingedBeastOf<T>::TuneSwoop(float wait3, float speed, float wait5) {
    T& s = Me();
    // The first value decides for all three: when it is not above zero the whole set is replaced
    // by defaults, and the negated test catches a NaN as well. When it is above zero, the other
    // two are merely clamped, even if they are 0.
    if (!(wait3 > 0)) {
        wait3 = 2.0f;
        speed = 10.0f;
        wait5 = 1.5f;
    }
    s.ATK_NA_WAIT3 = std::clamp(wait3, 0.1f, 10.0f);
    // The stage gives the speed in tenths, so 10 means normal speed and 20 halves the dive. The
    // lower limit leaves 0.01 at least, which keeps the divisions by ATK_NA_SPEED away from zero.
    s.ATK_NA_SPEED = std::clamp(speed, 0.1f, 20.0f) * 0.1f;
    // ATK_NA_TUTORIAL is counted from the end of the dive, and this turns it into a time on the
    // attack's clock. With waits of 1, 1 and 2, a dive of 1 and a tutorial value of -1, the guide
    // comes at 4 seconds.
    const float guide =
        s.ATK_NA_TUTORIAL + (s.ATK_NA_WAIT1 + s.ATK_NA_WAIT2 + s.ATK_NA_WAIT3 + s.ATK_NA_WAIT4 / s.ATK_NA_SPEED);
    // An early offset could give a time at or before the start of the clock, so such a guide is
    // moved to just after the start.
    s.ATK_NA_TUTORIAL2 = guide > 0 ? guide : 0.02f;
    s.ATK_NA_WAIT5 = std::clamp(wait5, 0.1f, 10.0f);
}

// A frame step of a hold: the collider placed, the dead check; a boss that died ends the attack at once.
#define TAVRO_WINGED_STEP()                                                                                            \
    this->ResetCollision2D();                                                                                          \
    co_yield this->Run(this->ActionDeadCheck());                                                                       \
    if (this->m_NextAction == A::ACTION_DEAD)

// ---- near attack A: rise, mark, swoop and slash ----

template <class T> IEnumerator cBossWingedBeastOf<T>::Swoop() {
    // The phases are wind-up (WAIT1), rise (WAIT2), hold (WAIT3), dive (WAIT4 / SPEED), landing
    // (WAIT5) and aim recovery (WAIT7). One clock, curTime, runs from the wind-up to the end of
    // the landing, so the event times in CheckAtkNA count from the start of the wind-up and not
    // from their own phase.
    T& s = Me();
    Open(A::ACTION_NEAR_ATTACK_A);
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    // The values are read again for each swoop. This has to come before the first CheckAtkNA,
    // which uses the guide time and the mark speed derived from them.
    TuneSwoop(cMakeMap::GetStageParam(T::kSwoopVars[0]), cMakeMap::GetStageParam(T::kSwoopVars[1]),
              cMakeMap::GetStageParam(T::kSwoopVars[2]));
    SetBossAim(0);
    SetBool(s.SwoopBool(), true);
    float curTime = 0;
    // These two undo each other: courseZ gives the boss's distance from the player offset, and
    // holdZ sets m_Z for such a distance. With offset 100, boss Z 60 and m_Z 70, courseZ is 30; if
    // the offset moves to 110 while the boss Z stays, holdZ(30) sets 80, and the boss keeps its
    // distance.
    const auto courseZ = [this] { return this->m_Z - cMakeMap::GetPlayerOffset() + this->m_MakeMap->GetBossZ(); };
    const auto holdZ = [this](float z) { this->m_Z = cMakeMap::GetPlayerOffset() + z - this->m_MakeMap->GetBossZ(); };
    // Wind-up.
    for (float t = s.ATK_NA_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        CheckAtkNA(curTime, TavroEngine::Time::deltaTime());
        // The macro ends in an open if, and this co_return is its body. Without it the statement
        // that follows would run just for a dead boss. As the macro is several statements, the
        // loop around it needs its braces.
        TAVRO_WINGED_STEP() co_return;
    }
    // Rise.
    this->StartCoroutine(this->ActionAimReset(s.ATK_NA_WAIT1));
    // The body stays out of collision from the rise until the landing, where it is switched on
    // again. The aim reset above is started and not waited for, so it runs alongside the rise.
    BodyCollision(false);
    {
        const float oldY = this->m_Y, oldZ = courseZ();
        const auto curve = cChaseInterpolate::EaseFunction(s.ATK_NA_EASE1);
        for (float t = s.ATK_NA_WAIT2; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            // t has already been lowered, so in the last frame it is at or below zero. The clamp
            // then gives exactly 1, and the rise ends exactly at ATK_NA_POS_Y2 whatever the frame
            // length.
            const float rate = Mathf::Clamp01((s.ATK_NA_WAIT2 - t) / s.ATK_NA_WAIT2);
            CheckAtkNA(curTime, TavroEngine::Time::deltaTime());
            // The curve takes the start, the change, the progress and a length, so the second
            // value is the difference to the goal and not the goal itself.
            this->m_Y = curve(oldY, s.ATK_NA_POS_Y2 - oldY, rate, 1.0f);
            holdZ(oldZ);
            TAVRO_WINGED_STEP() co_return;
        }
    }
    // Hold above.
    for (float t = s.ATK_NA_WAIT3; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        CheckAtkNA(curTime, TavroEngine::Time::deltaTime());
        TAVRO_WINGED_STEP() co_return;
    }
    // Swoop onto the mark.
    this->PlayAudio(s.SE_SWOOP, nullptr);
    {
        // The speed shortens just the dive. A WAIT4 of 1.2 at speed 1.5 lasts 0.8 seconds.
        const float timeMax = s.ATK_NA_WAIT4 / s.ATK_NA_SPEED;
        const float oldX = this->m_X, oldY = this->m_Y, oldZ = courseZ();
        // The target was fixed by CheckAtkNA when the mark was placed. ATK_NA_MARK_WAIT therefore
        // has to fall within the first three phases, or the dive would use the target of an
        // earlier swoop.
        const float tgtZ = s.m_TargetZ - cMakeMap::GetPlayerOffset();
        const auto curve = cChaseInterpolate::EaseFunction(s.ATK_NA_EASE2);
        // Decided at compile time: a boss class that has LandingWind gets the call, with the dive
        // plus ATK_NA_WIND_LAND as the delay, and one without it still compiles.
        if constexpr (requires { s.LandingWind(0.0f); })
            s.LandingWind(timeMax + s.ATK_NA_WIND_LAND);
        for (float t = timeMax; t > 0;) {
            const float before = t;
            t -= TavroEngine::Time::deltaTime();
            // Starts the slash in the one frame where the remaining time crosses ATK_NA_EF_ZAN:
            // with 0.3, the step from 0.31 to 0.29 does it. The value is counted back from the
            // landing in real seconds, so it has to be shorter than the dive, otherwise no
            // crossing happens.
            if (before > s.ATK_NA_EF_ZAN && s.ATK_NA_EF_ZAN >= t && T::m_Slash_00Org != nullptr)
                this->StartCoroutine(ActionTypeAtkNA1());
            const float rate = Mathf::Clamp01((timeMax - t) / timeMax);
            CheckAtkNA(curTime, TavroEngine::Time::deltaTime());
            this->m_X = curve(oldX, s.m_TargetX - oldX, rate, 1.0f);
            // A change of -oldY brings the boss down to height 0, whatever height the rise
            // reached.
            this->m_Y = curve(oldY, -oldY, rate, 1.0f);
            this->m_Z =
                cMakeMap::GetPlayerOffset() + curve(oldZ, tgtZ - oldZ, rate, 1.0f) - this->m_MakeMap->GetBossZ();
            TAVRO_WINGED_STEP() co_return;
        }
    }
    // Landing hold.
    BodyCollision(true);
    SetBool(s.SwoopBool(), false);
    {
        // The landing place is taken afresh and kept relative to the player offset, so the boss
        // holds its distance while the road moves on.
        const float oldZ = courseZ();
        for (float t = s.ATK_NA_WAIT5; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            CheckAtkNA(curTime, TavroEngine::Time::deltaTime());
            holdZ(oldZ);
            TAVRO_WINGED_STEP() co_return;
        }
    }
    // The aim has to be back before the attack ends. After that come the camera and the wind, and
    // Close last, because it lets the next action start.
    co_yield this->Run(this->ActionAimRecover(s.ATK_NA_WAIT7));
    SetBossAim(1);
    DropWind();
    Close();
}

// The tests look at the step from curTime to curTime + deltaTime, so the clock is advanced at the
// very end. Moving that up would shift the events below it by a frame.
template <class T> void cBossWingedBeastOf<T>::CheckAtkNA(float& curTime, float deltaTime) {
    T& s = Me();
    if (this->Passes(curTime, deltaTime, s.ATK_NA_TUTORIAL2))
        this->ShowGuide(eActionGuide::MOVE);
    if (this->Passes(curTime, deltaTime, s.ATK_NA_WIND_WAIT))
        WindAtShadow(T::SwoopWindOrg());
    if (this->Passes(curTime, deltaTime, s.ATK_NA_MARK_WAIT)) {
        cMakeMap& mm = *this->m_MakeMap;
        // The mark gets its times and its speed before EntryDirect puts it on the road.
        const Ref<typename T::Mark> mark = MakeRef<typename T::Mark>(mm.gameObject());
        mark->LIFE_TIME1 = s.ATK_NA_LIFE_TIME1;
        mark->LIFE_TIME2 = s.ATK_NA_LIFE_TIME2;
        mark->LIFE_TIME3 = s.ATK_NA_LIFE_TIME3;
        mark->RED_SPEED = MarkRedSpeed();
        // The target is the player's place at this moment and is not updated later, which gives
        // the player the rest of the wait to leave it.
        s.m_TargetX = mm.GetPlayerX();
        s.m_TargetZ = mm.GetPlayerZ();
        // Turns the offset to the target into a heading in degrees. The sideways part is weighted
        // 2.6 against 0.3 along the road, so a small step to the side turns the boss clearly even
        // when the target is far off. The heading is kept in m_LastYdeg along with the rotation,
        // since other attacks start their turn from it.
        s.m_LastYdeg =
            std::atan2(-((s.m_TargetZ - this->m_Z - mm.GetBossZ()) * 0.3f), (s.m_TargetX - this->m_X) * 2.6f) *
                57.29578f -
            90.0f;
        if (s.m_ControlObject != nullptr)
            s.m_ControlObject->transform()->set_localRotation(Quaternion::Euler(0, s.m_LastYdeg, 0));
        // When no object comes back, the mark is neither handed to the map nor counted. The target
        // stays set all the same, so the swoop still goes there.
        if (const Obj<GameObject> o = mark->EntryDirect(mm.transform(), s.m_TargetX, s.ATK_NA_MARK_Y, s.m_TargetZ);
            o != nullptr) {
            this->PlayAudio(s.SE_ATK_SIGN, nullptr);
            if (const Obj<mbChaseLight> light = o->GetComponentInChildren<mbChaseLight>(); light != nullptr)
                if (mm.get_ChasePlayer() != nullptr)
                    light->m_Target = mm.get_ChasePlayer()->GetPlayer();
            mm.AddBullets(mark);
            ++m_Marks;
        }
    }
    curTime += deltaTime;
}

// Runs beside the dive and the landing, on its own timer. It keeps the slash alive, follows the
// player's nearest approach and hands in the grade at the end.
template <class T> IEnumerator cBossWingedBeastOf<T>::ActionTypeAtkNA1() {
    T& s = Me();
    Obj<GameObject> slash = Attach(T::m_Slash_00Org, s.m_ControlObject);
    if (slash == nullptr)
        co_return;
    Tag(slash, K::BOSS_ATTACK_NA, K::BOSS_DECELERATION_NA);
    this->PlayAudio(s.SE_CLAW, nullptr);
    // A large value that stands for "nothing measured yet"; it stays if the player or the parent
    // is missing throughout.
    float distanceMin = 10000.0f;
    const Obj<GameObject> player = this->m_MakeMap->GetPlayer();
    for (float t = s.ATK_NA_SLASH_LIFE; t > 0 && this->m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        // Zero means a hit and is final: measuring stops, so a later distance cannot replace it.
        if (distanceMin > 0) {
            // Measures in the space of the control object's parent, so the boss's own turn does
            // not affect the result. Height is ignored: a local offset of (3, 5, 4) counts as 5.
            const Obj<Transform> parent = s.m_ControlObject->transform()->parent();
            if (player != nullptr && parent != nullptr) {
                const Vector3 p = parent->InverseTransformPoint(player->transform()->position());
                distanceMin = std::min(distanceMin, std::sqrt(p.x * p.x + p.z * p.z));
            }
            if (PlayerHit())
                distanceMin = 0;
        }
        co_yield nullptr;
    }
    // The grade is given also when a death ended the loop early. The slash is removed after it.
    Grade(distanceMin, s.ATK_NA_COOL);
    DestroyIf(slash);
    co_yield nullptr;
}

// ---- the rush past the player (024's near attack B, 025's near attack C) ----

template <class T> IEnumerator cBossWingedBeastOf<T>::Rush() {
    T& s = Me();
    // f is const, yet its members are assigned below: they refer to the boss's own values, so what
    // is written here stays in the boss after f is gone.
    const cBossRushFields f = s.RushFields();
    const float rush = cMakeMap::GetStageParam(T::kRushVars[0]), back = cMakeMap::GetStageParam(T::kRushVars[1]);
    // A stage value that is not above zero takes the default, and then the limits apply: 0 gives
    // 7, 0.05 gives 0.1 and 30 gives 20. The wait for the return works alike with a default of 2.
    f.RUSH_SPEED = std::clamp(rush > 0 ? rush : 7.0f, 0.1f, 20.0f);
    f.WAIT4 = std::clamp(back > 0 ? back : 2.0f, 0.1f, 10.0f);
    Open(T::kRushAction);
    co_yield this->Run(this->ActionWaitZ(s.ACTION_WAIT));
    this->SetNotCollision2D(true);
    SetBossAim(0);
    co_yield this->Run(this->ActionAimReset(f.WAIT0));
    co_yield this->Run(this->ActionMoveZ(f.POS_Z1, f.POS_SPD1));
    BodyCollision(false);
    s.m_AimRate = 0;
    const auto eoq = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseOutQuad);
    const auto eiq = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInQuad);
    if (f.EF_TIME > 0)
        SetBool(s.RushBool(), true);
    float x1 = this->m_X, z1 = this->m_Z;
    // EF_TIME may be zero or negative, which means the effect comes before the animation. The
    // clock then starts just short of it: for -0.5 it starts at -0.51, the effect follows about at
    // once, and the animation flag is set half a second later when CheckAtkRush passes 0. For a
    // positive EF_TIME the flag was set above.
    float curTime = f.EF_TIME > 0 ? 0.0f : f.EF_TIME - 0.01f;
    // Dive to the centre lane far ahead.
    for (float t = f.WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((f.WAIT1 - t) / f.WAIT1);
        // A change of -x1 ends in the centre lane, x = 0.
        this->m_X = eoq(x1, -x1, rate, 1.0f);
        // The goal moves with the player, so it is worked out again in each frame. At a progress
        // of 1 the boss is exactly at the goal of that frame.
        const float z2 = FromPlayer(f.POS_Z2);
        this->m_Z = eoq(z1, z2 - z1, rate, 1.0f);
        this->ResetCollision2D();
        (s.*T::kRushCheck)(curTime, TavroEngine::Time::deltaTime());
        co_yield this->Run(this->ActionDeadCheck());
        if (this->m_NextAction == A::ACTION_DEAD) {
            // A dead boss still has to lose its rush effect, which RushEnd removes. Leaving
            // without it would keep the effect alive.
            this->StartCoroutine((s.*T::kRushEnd)());
            co_return;
        }
    }
    // Rush back past the player, on the rush's own clock.
    x1 = this->m_X;
    // The second leg starts from where the dive ended, so the easing begins without a jump.
    z1 = this->m_Z;
    for (float t = f.WAIT2; t > 0;) {
        // Time is scaled by the rush speed, so WAIT2 is counted on the rush's clock: 7 units at
        // speed 7 pass in one second. The same step goes to the check below, so the effect, guide
        // and wind times keep their place in the movement at any speed.
        const float step = TavroEngine::Time::deltaTime() * f.RUSH_SPEED;
        t -= step;
        const float rate = Mathf::Clamp01((f.WAIT2 - t) / f.WAIT2);
        this->m_X = x1;
        const float z2 = FromPlayer(f.POS_Z3);
        this->m_Z = eiq(z1, z2 - z1, rate, 1.0f);
        this->ResetCollision2D();
        (s.*T::kRushCheck)(curTime, step);
        co_yield this->Run(this->ActionDeadCheck());
        if (this->m_NextAction == A::ACTION_DEAD) {
            this->StartCoroutine((s.*T::kRushEnd)());
            co_return;
        }
    }
    // Hold behind.
    for (float t = f.WAIT3; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        this->m_X = x1;
        // The boss keeps its distance to the running player here, and the clock goes back to real
        // time.
        this->m_Z = FromPlayer(f.POS_Z3);
        this->ResetCollision2D();
        (s.*T::kRushCheck)(curTime, TavroEngine::Time::deltaTime());
        co_yield this->Run(this->ActionDeadCheck());
        if (this->m_NextAction == A::ACTION_DEAD) {
            this->StartCoroutine((s.*T::kRushEnd)());
            co_return;
        }
    }
    // Started and not waited for: the effect is removed and the last wind prepared while the aim
    // recovers.
    this->StartCoroutine((s.*T::kRushEnd)());
    co_yield this->Run(this->ActionAimRecover(f.WAIT5));
    // Return ahead.
    SetBool(s.RushBool(), false);
    x1 = this->m_X;
    for (float t = f.WAIT4; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        this->m_X = x1;
        // There is no easing here. From its first frame the return phase puts the boss at POS_Z4,
        // and the rest of WAIT4 holds it there.
        this->m_Z = FromPlayer(f.POS_Z4);
        this->ResetCollision2D();
        (s.*T::kRushCheck)(curTime, TavroEngine::Time::deltaTime());
        co_yield this->Run(this->ActionDeadCheck());
        // RushEnd has been started before this phase, so a death here has no need to start it
        // again.
        if (this->m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    DropWind();
    if (this->m_NextAction == this->m_Action)
        this->m_NextAction = A::ACTION_RANDOM;
    // The camera and the body are given back before m_ActionRunning is cleared, so the next action
    // finds them restored.
    SetBossAim(1);
    BodyCollision(true);
    this->SetNotCollision2D(false);
    this->m_ActionRunning = false;
}

// Shared by all phases of the rush. The step passed in may be real time or time scaled by the rush
// speed, so the times here belong to the rush's clock.
template <class T> void cBossWingedBeastOf<T>::CheckAtkRush(float& curTime, float deltaTime) {
    T& s = Me();
    const cBossRushFields f = s.RushFields();
    if (this->Passes(curTime, deltaTime, 0.0f))
        SetBool(s.RushBool(), true);
    const Ref<cChaseEnemy> boss = this->m_MakeMap->GetBoss();
    const Obj<GameObject> shadow = boss != nullptr ? boss->GetShadow() : nullptr;
    // The crossing test is written out: with EF_TIME 2.0, a clock of 1.98 and a step of 0.03 it
    // holds, and in the next frame it no longer does. Template and shadow are both tested here, so
    // Attach cannot give null below and the scale can be set directly.
    if (curTime < f.EF_TIME && curTime + deltaTime >= f.EF_TIME && T::m_NearRushAttack_00Org != nullptr &&
        shadow != nullptr) {
        s.rushEffect = Attach(T::m_NearRushAttack_00Org, shadow);
        s.rushEffect->transform()->set_localScale(Vector3(1, 1, 1) * f.EF_SCALE);
        // From here on the effect counts as the rush attack, under the kind and deceleration named
        // by the boss class.
        Tag(s.rushEffect, T::kRushKind, T::kRushDecel);
    }
    if (this->Passes(curTime, deltaTime, f.TUTORIAL))
        this->ShowGuide(eActionGuide::SLIDE);
    if (this->Passes(curTime, deltaTime, f.WIND_WAIT1))
        WindAtShadow(T::RushWindOrg());
    curTime += deltaTime;
}

// Waits one frame, removes the rush effect, then waits WIND_WAIT2 before the last wind. It runs on
// its own, so it goes on when Rush has returned on a death.
template <class T> IEnumerator cBossWingedBeastOf<T>::RushEnd() {
    T& s = Me();
    const cBossRushFields f = s.RushFields();
    co_yield nullptr;
    DestroyIf(s.rushEffect);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(f.WIND_WAIT2);
    WindAtShadow(T::RushWindOrg());
}

// The template bodies above are defined in this source, so their code for each boss has to be
// produced here. Another boss built on the winged form needs its own pair of lines, placed after
// the definitions.
template class cBossFormsOf<cBoss024Behaviour>;
template class cBossFormsOf<cBoss025Behaviour>;
template class cBossWingedBeastOf<cBoss024Behaviour>;
template class cBossWingedBeastOf<cBoss025Behaviour>;

// ---- boss 024 ----

void cBoss024Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    // The sound object is loaded before the m_Loaded test, so each preload fetches it again. The
    // effect templates are static, shared by all instances, and loaded once until unload.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    const std::string path = EFFPATH;
    m_Wing_L_00Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_FarAttack1_wing_L_00.prefab");
    m_Wing_bombOrg = cResources::LoadGameObject(path + "Eff_boss012_Type001_FarAttack1_bomb.prefab");
    m_Wind_00Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_FarAttack1_wind_00.prefab");
    m_Wind_01Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_NearAttack1_wind_00.prefab");
    m_Searchlight_00Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_Searchlight_00.prefab");
    m_Searchlight_01Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_Searchlight_01.prefab");
    m_Laser_00Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_Laser_00.prefab");
    m_NearRushAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss012_Type001_NearRushAttack_00.prefab");
    m_Slash_00Org = cResources::LoadGameObject(path + "Eff_boss012_Type001_NearAttack1_Slash_00.prefab");
    C::cChaseBullet0241::preload();
    m_Loaded = true;
}

// m_Loaded has to be cleared together with the handles; if it stayed true, the next preload would
// skip the loading and leave the templates null.
void cBoss024Behaviour::unload() {
    m_Wing_L_00Org = m_Wing_bombOrg = m_Wind_00Org = m_Wind_01Org = m_Searchlight_00Org = m_Searchlight_01Org =
        m_Laser_00Org = m_NearRushAttack_00Org = m_Slash_00Org = m_SeObjOrg = nullptr;
    C::cChaseBullet0241::unload();
    m_Loaded = false;
}

IEnumerator cBoss024Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

void cBoss024Behaviour::TuneSweep(float life, float sweep, float angle) {
    // As in the swoop, the first value decides whether the whole set is replaced by defaults.
    if (!(life > 0)) {
        life = 5.0f;
        sweep = 2.0f;
        angle = 40.0f;
    }
    life = std::clamp(life, 0.1f, 10.0f);
    ATK_B_EF_END = life;
    ATK_B_EF1_END = life;
    // Times the laser to the end of the second searchlight. With EF1_WAIT 1, a life of 5 and
    // EF2_WAIT0 0.5 this gives 5.5; ActionTypeAtkB2 then waits the 0.5 itself, so the beam appears
    // at 6, just as that light starts to fade.
    ATK_B_EF2_WAIT = ATK_B_EF1_WAIT + life - ATK_B_EF2_WAIT0;
    ATK_B_EF2_END = std::clamp(sweep, 0.1f, 10.0f);
    ATK_B_ROT_DEGREE = std::clamp(angle, 0.1f, 90.0f);
    // Stretches the first hold so that the boss stays in place long enough: a laser time of 5.5
    // and a sweep of 2 raise a WAIT1 of 6 to 7.5. The value is raised and never lowered here.
    ATK_B_WAIT1 = std::max(ATK_B_WAIT1, ATK_B_EF2_WAIT + ATK_B_EF2_END);
    // The guide is placed relative to the end of the first searchlight, so it moves along when the
    // stage changes the life.
    ATK_B_TUTORIAL1 = ATK_B_EF_WAIT + ATK_B_EF_END + ATK_B_TUTORIAL;
}

// Far attack A: the wings beat and a bomb travels out of the wing effect.
IEnumerator cBoss024Behaviour::ActionTypeAtkA() {
    const float speed = cMakeMap::GetStageParam(K::BOSSVAR_001);
    ATK_A_FEATHER_SPEED = std::clamp(speed > 0 ? speed : 5.0f, 0.1f, 10.0f);
    Open(A::ACTION_ATTACK_A);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, ATK_A_POS_SPD));
    SetBool(STATE_ATTACK001, true);
    const float oldX = m_X;
    float curTime = 0;
    // Just the effect's part of the second hold follows the feather speed. With WAIT2 4, EF_TIME 3
    // and speed 2 it lasts 1.5 + 1 = 2.5 seconds. Both holds share curTime, so the check's times
    // run on across them.
    for (const float hold : {ATK_A_WAIT1, ATK_A_EF_TIME / ATK_A_FEATHER_SPEED + (ATK_A_WAIT2 - ATK_A_EF_TIME)})
        for (float t = hold; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            CheckAtkA(curTime, TavroEngine::Time::deltaTime());
            m_X = oldX;
            m_Z = Ahead(ATK_A_POS_Z);
            TAVRO_WINGED_STEP() co_return;
        }
    DropWind();
    // CheckAtkA has set the aim rate to 0 during the hold, so the attack waits for the recovery
    // before it closes.
    co_yield Run(ActionAimRecover(ATK_A_WAIT3));
    Close();
}

void cBoss024Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_AIM_TIME))
        m_AimRate = 0;
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    // This wind hangs on the animated body and not on the shadow, so it is attached directly
    // instead of through WindAtShadow.
    if (Passes(curTime, deltaTime, ATK_A_WIND_WAIT) && m_Wind_00Org != nullptr && m_Anim != nullptr)
        m_Wind_Obj = Attach(m_Wind_00Org, m_Anim->gameObject());
    if (Passes(curTime, deltaTime, ATK_A_EF_WAIT))
        StartCoroutine(ActionTypeAtkA2());
    curTime += deltaTime;
}

IEnumerator cBoss024Behaviour::ActionTypeAtkA2() {
    const Obj<GameObject> anim = m_Anim != nullptr ? m_Anim->gameObject() : nullptr;
    Obj<GameObject> wing = Attach(m_Wing_L_00Org, anim);
    if (wing != nullptr) {
        // The particles play at the feather speed, in step with the bomb's travel and the
        // shortened hold.
        const auto ps = wing->GetComponentsInChildren<TavroEngine::ParticleSystem>(true);
        for (int32_t i = 0; i < ps->Length(); ++i)
            (*ps)[i]->set_playbackSpeed(ATK_A_FEATHER_SPEED);
    }
    Obj<GameObject> bomb = Attach(m_Wing_bombOrg, anim);
    Obj<Transform> travel;
    if (bomb != nullptr) {
        ++m_Bombs;
        Tag(bomb, K::BOSS_ATTACK_A, K::BOSS_DECELERATION_A);
        // The first transform named "bomb" is moved, not the root, so the rest of the effect stays
        // on the boss. If there is none, nothing travels, but the effect still lives out its time.
        const auto all = bomb->GetComponentsInChildren<Transform>(true);
        for (int32_t i = 0; i < all->Length() && travel == nullptr; ++i)
            if ((*all)[i]->gameObject()->name() == u"bomb")
                travel = (*all)[i];
    }
    for (float t = ATK_A_EF_TIME / ATK_A_FEATHER_SPEED; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        if (travel != nullptr) {
            Vector3 p = travel->localPosition();
            // The time is divided by the feather speed and the movement multiplied by it, so the
            // distance stays the same: with EF_TIME 3, EF_SPEED 10 and speed 2 it is 1.5 seconds
            // at 20, about 30 in all. ATK_A_EF_MAX caps the place reached.
            p.z = std::min(p.z + TavroEngine::Time::deltaTime() * ATK_A_EF_SPEED * ATK_A_FEATHER_SPEED, ATK_A_EF_MAX);
            travel->set_localPosition(p);
        }
        co_yield nullptr;
    }
    // The bomb has stopped; this wait leaves the effects standing for ATK_A_EF_FADE before they
    // are destroyed.
    for (float t = ATK_A_EF_FADE; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    co_yield nullptr;
    DestroyIf(bomb);
    DestroyIf(wing);
}

// Far attack B: two searchlights, then the laser sweeps across the road; graded by the closest sideways approach.
IEnumerator cBoss024Behaviour::ActionTypeAtkB() {
    // Has to come before the holds, since it sets ATK_B_WAIT1 and the times that CheckAtkB tests.
    TuneSweep(cMakeMap::GetStageParam(K::BOSSVAR_002), cMakeMap::GetStageParam(K::BOSSVAR_003),
              cMakeMap::GetStageParam(K::BOSSVAR_004));
    Open(A::ACTION_ATTACK_B);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_B_POS_Z, 1.0f));
    SetBool(STATE_ATTACK002B, true);
    const float oldX = m_X;
    float curTime = 0;
    for (const float hold : {ATK_B_WAIT1, ATK_B_WAIT2})
        for (float t = hold; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            CheckAtkB(curTime, TavroEngine::Time::deltaTime());
            m_X = oldX;
            m_Z = Ahead(ATK_B_POS_Z);
            TAVRO_WINGED_STEP() co_return;
        }
    co_yield Run(ActionAimRecover(ATK_B_WAIT3));
    Close();
}

// Starts the two searchlights and the laser as separate coroutines, each skipped when its template
// is missing. TuneSweep keeps their times in order on this one clock.
void cBoss024Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL1))
        ShowGuide(eActionGuide::SLIDE);
    if (Passes(curTime, deltaTime, ATK_B_EF_WAIT) && m_Searchlight_00Org != nullptr)
        StartCoroutine(ActionTypeAtkB0());
    if (Passes(curTime, deltaTime, ATK_B_EF1_WAIT) && m_Searchlight_01Org != nullptr)
        StartCoroutine(ActionTypeAtkB1());
    if (Passes(curTime, deltaTime, ATK_B_EF2_WAIT) && m_Laser_00Org != nullptr)
        StartCoroutine(ActionTypeAtkB2());
    curTime += deltaTime;
}

// The two lights share their life cycle and differ in their anchor. The second hangs on the
// control object and stops the aim, so the boss no longer follows the player before the laser; the
// first sits on the enemy's signal object.
IEnumerator cBoss024Behaviour::Searchlight(bool second) {
    Obj<GameObject> light;
    if (second) {
        light = Attach(m_Searchlight_01Org, m_ControlObject);
        // The aim is stopped just when the light was really made.
        if (light != nullptr)
            m_AimRate = 0;
    } else if (m_ChaseEnemy != nullptr && m_ChaseEnemy->m_Signal != nullptr && m_Searchlight_00Org != nullptr) {
        light = TavroEngine::Object::Instantiate(m_Searchlight_00Org);
        light->transform()->set_parent(m_ChaseEnemy->m_Signal->transform());
        light->transform()->set_localPosition(Vector3(0, 0, 0));
        light->transform()->set_localRotation(Quaternion::identity());
    }
    if (light == nullptr) {
        co_yield nullptr;
        co_return;
    }
    // The light shines for its set life or until the boss dies, whichever comes first.
    for (float t = second ? ATK_B_EF1_END : ATK_B_EF_END; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    FadeOut(light);
    // The second of fading is watched frame by frame: a death removes the light at once, otherwise
    // it goes when the second is over.
    for (float t = 1.0f;;) {
        if (m_NextAction == A::ACTION_DEAD) {
            DestroyIf(light);
            co_yield nullptr;
            co_return;
        }
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
        if (!(t > 0)) {
            DestroyIf(light);
            co_yield nullptr;
            co_return;
        }
    }
}

IEnumerator cBoss024Behaviour::ActionTypeAtkB2() {
    // Clears the animation flag that ActionTypeAtkB set. The wait after it is the EF2_WAIT0 that
    // TuneSweep has taken off the start time.
    SetBool(STATE_ATTACK002B, false);
    for (float t = ATK_B_EF2_WAIT0; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    const Obj<GameObject> signal = m_ChaseEnemy != nullptr ? m_ChaseEnemy->m_Signal : nullptr;
    // Without the signal or the control object there is no beam to sweep (the sweep turns the one and rides on
    // the other): nothing is made.
    if (signal == nullptr || m_ControlObject == nullptr || m_ControlObject->transform()->parent() == nullptr) {
        Logger::info("cBoss024Behaviour: no signal or control object; far attack B sweeps no laser");
        co_yield nullptr;
        co_return;
    }
    Obj<GameObject> laser = TavroEngine::Object::Instantiate(m_Laser_00Org);
    laser->transform()->set_parent(signal->transform());
    laser->transform()->set_localPosition(Vector3(0, 0, 0));
    laser->transform()->set_localRotation(Quaternion::identity());
    Tag(laser, K::BOSS_ATTACK_B, K::BOSS_DECELERATION_B);
    ++m_Sweeps;
    // The sweep turns the control object, so distances are measured in its parent's space; in the
    // control object's own space the player would seem to move with the turn.
    const Obj<Transform> parent = m_ControlObject->transform()->parent();
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    const Vector3 p1 =
        player != nullptr ? parent->InverseTransformPoint(player->transform()->position()) : Vector3(0, 0, 0);
    float distanceMin = 10000.0f;
    const float ydeg1 = m_LastYdeg;
    // The side is chosen once, at the start. From -180 with a range of 40, a player at x = -1
    // makes the sweep end at -140 and one at x = 1 at -220. With no player p1.x is 0, which counts
    // as the first case.
    const float ydeg2 = p1.x <= 0 ? ydeg1 + ATK_B_ROT_DEGREE : ydeg1 - ATK_B_ROT_DEGREE;
    bool faded = false, semiAuto = false;
    for (float t = ATK_B_EF2_END; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        // The fade begins ATK_B_EF2_FADE seconds before the sweep ends, and the flag keeps it from
        // being asked for in each later frame.
        if (t < ATK_B_EF2_FADE && !faded) {
            FadeOut(laser);
            faded = true;
        }
        const float rate = (ATK_B_EF2_END - t) / ATK_B_EF2_END;
        // The heading is stored as it turns, so whatever continues from m_LastYdeg starts where
        // the sweep stopped.
        m_LastYdeg = Mathf::Lerp(ydeg1, ydeg2, rate);
        m_ControlObject->transform()->set_localRotation(Quaternion::Euler(0, m_LastYdeg, 0));
        if (distanceMin > 0) {
            const float d =
                player != nullptr ? std::fabs(parent->InverseTransformPoint(player->transform()->position()).x) : 0;
            // An exact 0 is left out, because it also stands for a missing player and would count
            // as a hit in distanceMin. Distances during a slide are not taken either.
            if (!semiAuto && !m_MakeMap->IsSliding() && 0 < d && d < distanceMin)
                distanceMin = d;
            // A slide made by the semi-automatic input throws away what was measured and ends the
            // measuring for this sweep. A hit can still set the distance to 0 afterwards.
            if (m_MakeMap->IsSliding() && m_MakeMap->get_InputSemiAuto()) {
                distanceMin = 10000.0f;
                semiAuto = true;
            }
            if (PlayerHit())
                distanceMin = 0;
        }
        co_yield nullptr;
    }
    // A death can end the loop before the fade was due, so it is asked for here in that case.
    if (!faded)
        FadeOut(laser);
    Grade(distanceMin, ATK_B_COOL);
    SetBool(STATE_ATTACK002T, true);
    for (float t = 1.0f;;) {
        if (m_NextAction == A::ACTION_DEAD) {
            DestroyIf(laser);
            co_yield nullptr;
            co_return;
        }
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
        if (!(t > 0)) {
            DestroyIf(laser);
            co_yield nullptr;
            co_return;
        }
    }
}

// ---- boss 025 ----

cBoss025Behaviour::cBoss025Behaviour()
    : ATK_NB_EF_WAITS(MakeRef<System::Array<float>>(4)), ATK_NB_EF_WAITE(MakeRef<System::Array<float>>(4)) {
    // Starts at the value for "nothing measured". The two wait arrays above have four entries
    // each, one for each index of thunder line used by ActionTypeNAtkB2.
    m_DistanceMin = LARGE_NUM;
}

void cBoss025Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    const std::string path = EFFPATH;
    m_Wind_00Org = cResources::LoadGameObject(path + "Eff_boss013_Type001_NearAttack1_wind_00.prefab");
    m_Aria_Demo_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    // The number in the asset name is the index that near attack B passes, so the order here must
    // match the roles given to the lines there.
    for (size_t i = 0; i < m_ThunderLine_Org.size(); ++i)
        m_ThunderLine_Org[i] =
            cResources::LoadGameObject(path + "Eff_Boss013_Type001_ThunderLine_0" + std::to_string(i) + ".prefab");
    m_NearRushAttack_00Org = cResources::LoadGameObject(path + "Eff_Boss013_Type001_NearRushAttack_00.prefab");
    m_Slash_00Org = cResources::LoadGameObject(path + "Eff_boss013_Type001_NearAttack1_Slash_00.prefab");
    C::cChaseBullet0251::preload();
    C::cChaseBullet0252::preload();
    m_Loaded = true;
}

void cBoss025Behaviour::unload() {
    m_Wind_00Org = m_Aria_Demo_00Org = m_NearRushAttack_00Org = m_Slash_00Org = m_SeObjOrg = nullptr;
    for (auto& o : m_ThunderLine_Org)
        o = nullptr;
    C::cChaseBullet0251::unload();
    C::cChaseBullet0252::unload();
    m_Loaded = false;
}

IEnumerator cBoss025Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

// Far attack A: the wind wall from the boss along the road (its holds have no dead check).
IEnumerator cBoss025Behaviour::ActionTypeAtkA() {
    const float speed = cMakeMap::GetStageParam(K::BOSSVAR_001);
    ATK_A_EF_SPEED = std::clamp(speed > 0 ? speed : 5.0f, 0.1f, 10.0f);
    Open(A::ACTION_ATTACK_A);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    // The clock is a member because two separate HoldAtkA runs share it, one before the wall and
    // one after. It has to be reset here, or a second use of the attack would start past its event
    // times.
    m_ClockA = 0;
    const float oldX = m_X;
    co_yield Run(HoldAtkA(ATK_A_WAIT1, oldX));
    const Ref<C::cChaseBullet0251> wall = MakeRef<C::cChaseBullet0251>(m_MakeMap->gameObject());
    // The speed is the product of a base value and the stage's factor, set before the wall enters.
    wall->BULLET_SPEED = ATK_A_EF_SPEED0 * ATK_A_EF_SPEED;
    if (const Obj<GameObject> o =
            wall->EntryDirect(m_MakeMap->transform(), 0, ATK_A_EF_POSY, m_MakeMap->GetBossZ() + m_Z, 0);
        o != nullptr) {
        PlayAudio(SE_WALLWIND, o);
        m_MakeMap->AddBullets(wall);
        // The wall has entered and belongs to the map's bullets by now; a wall that gave no object
        // gets neither this nor the count.
        wall->m_Wait = false;
        ++m_Walls;
    }
    co_yield Run(HoldAtkA(ATK_A_WAIT2, oldX));
    // This attack gives the collision back before it frees the next action.
    SetNotCollision2D(false);
    if (m_NextAction == m_Action)
        m_NextAction = eAction::ACTION_RANDOM;
    m_ActionRunning = false;
}

// Keeps the boss in its lane and at its distance while the shared clock advances. The time is a
// copy, so each call runs its own length.
IEnumerator cBoss025Behaviour::HoldAtkA(float t, float oldX) {
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        m_X = oldX;
        m_Z = Ahead(ATK_A_POS_Z);
        CheckAtkA(m_ClockA, TavroEngine::Time::deltaTime());
        ResetCollision2D();
        co_yield nullptr;
    }
}

// On a death this ends just itself, not the attack that waits for it. The caller must therefore
// test m_NextAction after each use.
IEnumerator cBoss025Behaviour::HoldWave(float t) {
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
}

void cBoss025Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_WIND_WAIT))
        WindAtShadow(m_Wind_00Org);
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime += deltaTime;
}

IEnumerator cBoss025Behaviour::ActionTypeAtkNA2(float waitTime) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    // The landing wind takes the name of the wind then shown, which is left to itself.
    WindAtShadow(m_Wind_00Org);
}

// The first value again decides about the defaults for the whole set. The count is limited before
// it is cut to a whole number, so it lies in 1 to 5: 3.7 gives 3 waves and 0.2 gives 1.
void cBoss025Behaviour::TuneWaves(float p5, float p6, float p7, float p8, float p9) {
    if (!(p5 > 0)) {
        p5 = 2.0f;
        p6 = 45.0f;
        p7 = 2.0f;
        p8 = 2.0f;
        p9 = 3.0f;
    }
    ATK_NB_NOTICE_TIME = std::clamp(p5, 0.1f, 10.0f);
    ATK_NB_ANGLE_RANGE = std::clamp(p6, 0.1f, 90.0f);
    ATK_NB_EF_TIME = std::clamp(p7, 0.1f, 10.0f);
    ATK_NB_ATTACK_COUNT = int32_t(std::clamp(p8, 1.0f, 5.0f));
    ATK_NB_AFTER_TIME = std::clamp(p9, 0.01f, 10.0f);
}

// Near attack B: in each wave three fans of thunder lines show where the lightning falls, then strike.
IEnumerator cBoss025Behaviour::ActionTypeNAtkB() {
    // A wave has three parts: the notice, the strike and a pause of ATK_NB_WAIT2, after which it
    // is graded. The lines run in side coroutines that are all started at the beginning of the
    // wave, with their delays worked out in advance.
    Open(A::ACTION_NEAR_ATTACK_B);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    TuneWaves(cMakeMap::GetStageParam(K::BOSSVAR_005), cMakeMap::GetStageParam(K::BOSSVAR_006),
              cMakeMap::GetStageParam(K::BOSSVAR_007), cMakeMap::GetStageParam(K::BOSSVAR_008),
              cMakeMap::GetStageParam(K::BOSSVAR_009));
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z1, 1.0f));
    if (m_Aria_Demo_00Org != nullptr) {
        const Obj<GameObject> cast =
            TavroEngine::Object::Instantiate(m_Aria_Demo_00Org, transform()->position(), transform()->rotation());
        cast->transform()->set_parent(transform());
    }
    PlayAudio(SE_MAGIC_CAST, nullptr);
    for (int32_t i = 0; i < ATK_NB_ATTACK_COUNT; ++i) {
        // All strike lines of a wave write to this one member, so it is reset for each wave and
        // graded on its own.
        m_DistanceMin = LARGE_NUM;
        ++m_Waves;
        // The first wave warns longer, by ATK_NB_WAIT1. It is also the one that shows the guide.
        const float notice = i == 0 ? ATK_NB_NOTICE_TIME + ATK_NB_WAIT1 : ATK_NB_NOTICE_TIME;
        PlayAudio(SE_SIGN_LOOP, nullptr);
        if (m_Anim != nullptr)
            m_Anim->SetTrigger(STATE_ATTACK003);
        if (i == 0)
            StartCoroutine(ActionTypeNAtkB1(ATK_NB_TUTORIAL + notice));
        // Stops the aim after ATK_NB_AIMOFF_TIME; the matching call after the strike sets the rate
        // back to 1.
        StartCoroutine(ActionTypeNAtkB3(ATK_NB_AIMOFF_TIME, 0));
        const float T = ATK_NB_NOTICE_TIME, E = ATK_NB_EF_TIME;
        const System::Array<float>& WS = *ATK_NB_EF_WAITS;
        const System::Array<float>& WE = *ATK_NB_EF_WAITE;
        for (int32_t k = 0; k < 3; ++k) {
            // sgn runs -1, 0, 1. With an angle range of 45 the headings are 135, 180 and 225, and
            // the starting places lie at +XWID, 0 and -XWID sideways.
            const float sgn = float(k - 1);
            const Vector3 pos(-(sgn * ATK_NB_EF_XWID), ATK_NB_EF_POSY, 0);
            const Vector3 ang(0, ATK_NB_ANGLE_RANGE * sgn + 180.0f, 0);
            StartCoroutine(ActionTypeNAtkB2(1, pos, ang, WS[1], T + WE[1]));
            StartCoroutine(ActionTypeNAtkB2(3, pos, ang, WS[3], T + WE[3]));
            StartCoroutine(ActionTypeNAtkB2(0, pos, ang, T + WS[0], T + E + WE[0]));
            StartCoroutine(ActionTypeNAtkB2(2, pos, ang, T + WS[2], T + E + WE[2]));
        }
        co_yield Run(HoldWave(notice));
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
        StopAudio(SE_SIGN_LOOP);
        PlayAudio(SE_LIGHTNING_LOOP, nullptr);
        // The same trigger is fired three times in a wave, at the start of the notice, of the
        // strike and of the pause, so each firing moves the animation on by one stage.
        if (m_Anim != nullptr)
            m_Anim->SetTrigger(STATE_ATTACK003);
        co_yield Run(HoldWave(ATK_NB_EF_TIME));
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
        StopAudio(SE_LIGHTNING_LOOP);
        if (m_Anim != nullptr)
            m_Anim->SetTrigger(STATE_ATTACK003);
        StartCoroutine(ActionTypeNAtkB3(ATK_NB_AIMON_TIME, 1));
        co_yield Run(HoldWave(ATK_NB_WAIT2));
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
        Grade(m_DistanceMin, ATK_NB_COOL);
    }
    co_yield Run(HoldWave(ATK_NB_AFTER_TIME));
    if (m_NextAction == A::ACTION_DEAD)
        co_return;
    Close();
}

IEnumerator cBoss025Behaviour::ActionTypeNAtkB1(float waitTime) {
    // A wait of zero gives up one frame and needs no timer object.
    if (waitTime == 0)
        co_yield nullptr;
    else
        co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    ShowGuide(eActionGuide::MOVE);
}

IEnumerator cBoss025Behaviour::ActionTypeNAtkB3(float waitTime, float val) {
    if (waitTime == 0)
        co_yield nullptr;
    else
        co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    m_AimRate = val;
}

// Both times count from the start of the wave, so the line lives for w2 - w1. The vectors are
// taken by value because the coroutine outlives the loop variables it was started with.
IEnumerator cBoss025Behaviour::ActionTypeNAtkB2(int32_t idx, Vector3 pos, Vector3 ang, float w1, float w2) {
    if (w1 == 0)
        co_yield nullptr;
    else
        co_yield MakeRef<TavroEngine::WaitForSeconds>(w1);
    const Obj<GameObject> org = m_ThunderLine_Org[size_t(idx)];
    if (org == nullptr)
        co_return;
    Obj<GameObject> line = TavroEngine::Object::Instantiate(org, transform()->position(), transform()->rotation());
    line->transform()->set_parent(transform());
    line->transform()->set_localPosition(pos);
    line->transform()->set_localRotation(Quaternion::Euler(ang));
    if (idx != 0) {
        co_yield MakeRef<TavroEngine::WaitForSeconds>(w2 - w1);
    } else {
        ++m_Lines;
        Tag(line, K::BOSS_ATTACK_NB, K::BOSS_DECELERATION_NB);
        const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
        for (float t = w2 - w1; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            // The line hangs on the boss and may be gone before its time, so it is tested in each
            // frame and once more after the loop.
            if (m_DistanceMin > 0 && line != nullptr) {
                if (player != nullptr)
                    m_DistanceMin = std::min(
                        m_DistanceMin,
                        std::fabs(line->transform()->InverseTransformPoint(player->transform()->position()).x));
                if (PlayerHit())
                    m_DistanceMin = 0;
            }
            co_yield nullptr;
        }
    }
    if (line == nullptr)
        co_return;
    FadeOut(line);
    // The collision goes off as the fade begins, so a line that is still fading no longer hits.
    // Both the game's own collision part and the engine's collider on the same object are switched
    // off.
    const auto cols = line->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < cols->Length(); ++i) {
        (*cols)[i]->set_enabled(false);
        if (const Obj<TavroEngine::Collider> c = (*cols)[i]->gameObject()->GetComponent<TavroEngine::Collider>();
            c != nullptr)
            c->set_enabled(false);
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    DestroyIf(line);
}

#undef TAVRO_WINGED_STEP

// Lists the members the script class is registered with. A new tuning value has to be added here
// too, or the registered class will not include it.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss024Behaviour, "", "Tovrin1.dll") {
    using C = cBoss024Behaviour;
    // Inside this block C is the boss class and hides the namespace alias C used for the bullets
    // above.
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK001, &C::STATE_ATTACK002B, &C::STATE_ATTACK002T, &C::STATE_ATTACK003,
                &C::STATE_ATTACK004, &C::SE_ATK_SIGN, &C::SE_SWOOP, &C::SE_CLAW, &C::SE_SWORD_HIT, &C::STATE_ATTACK101,
                &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_WAIT3,
                &C::ATK_A_AIM_TIME, &C::ATK_A_WIND_WAIT, &C::ATK_A_EF_WAIT, &C::ATK_A_EF_TIME, &C::ATK_A_EF_FADE,
                &C::ATK_A_EF_SPEED, &C::ATK_A_EF_MAX, &C::ATK_A_POS_SPD, &C::ATK_A_POS_Z, &C::ATK_A_POS_Z2,
                &C::ATK_A_TUTORIAL, &C::ATK_A_FEATHER_SPEED, &C::ATK_B_KEY_WAIT, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2,
                &C::ATK_B_WAIT3, &C::ATK_B_EF_WAIT, &C::ATK_B_EF_END, &C::ATK_B_EF1_WAIT, &C::ATK_B_EF1_END,
                &C::ATK_B_EF2_WAIT0, &C::ATK_B_EF2_WAIT, &C::ATK_B_EF2_END, &C::ATK_B_EF2_FADE, &C::ATK_B_POS_SPD,
                &C::ATK_B_POS_Z, &C::ATK_B_ROT_DEGREE, &C::ATK_B_COOL, &C::ATK_B_TUTORIAL1, &C::ATK_B_TUTORIAL,
                &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3, &C::ATK_NA_WAIT4,
                &C::ATK_NA_WAIT5, &C::ATK_NA_WAIT6, &C::ATK_NA_WAIT7, &C::ATK_NA_SPEED, &C::ATK_NA_WIND_WAIT,
                &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Y2, &C::ATK_NA_POS_Z2, &C::ATK_NA_MARK_Y, &C::ATK_NA_MARK_WAIT,
                &C::ATK_NA_EF_ZAN, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL2, &C::ATK_NA_LIFE_TIME1,
                &C::ATK_NA_LIFE_TIME2, &C::ATK_NA_LIFE_TIME3, &C::ATK_NA_SLASH_LIFE, &C::ATK_NA_COOL, &C::ATK_NA_EASE1,
                &C::ATK_NA_EASE2, &C::ATK_NA_EASE3, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_WAIT0, &C::ATK_NB_WAIT1,
                &C::ATK_NB_WAIT2, &C::ATK_NB_WAIT3, &C::ATK_NB_WAIT4, &C::ATK_NB_WAIT5, &C::ATK_NB_POS_SPD1,
                &C::ATK_NB_POS_Z1, &C::ATK_NB_POS_Z2, &C::ATK_NB_POS_Z3, &C::ATK_NB_POS_Z4, &C::ATK_NB_EF_TIME,
                &C::ATK_NB_EF_END, &C::ATK_NB_EF_SCALE, &C::ATK_NB_SE_TIME, &C::ATK_NB_RUSH_SPEED, &C::ATK_NB_TUTORIAL,
                &C::ATK_NB_WIND_WAIT1, &C::ATK_NB_WIND_WAIT2, &C::AIM_RATE, &C::ATK_RS_AIMON_TIME>()
        .Field<&C::m_Wind_Obj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_TargetX>(kFieldPrivate)
        .Field<&C::m_TargetZ>(kFieldPrivate)
        .Field<&C::m_oldName>(kFieldPrivate)
        .Field<&C::m_oldLayer>(kFieldPrivate)
        .Field<&C::atkB_side>(kFieldPrivate)
        .Field<&C::rushEffect>(kFieldPrivate);
    // unload is static and is registered by its address, so it can be reached without an instance.
    klass.Method<&C::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss025Behaviour, "", "Tovrin1.dll") {
    using C = cBoss025Behaviour;
    // m_DistanceMin is registered here among the plain fields, unlike for boss 024. The working
    // state follows field by field, marked private.
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK003, &C::STATE_ATTACK005, &C::STATE_ATTACK006, &C::STATE_ATTACK007,
                &C::SE_WALLWIND, &C::SE_RISING, &C::SE_ATK_SIGN, &C::SE_SWOOP, &C::SE_CLAW, &C::SE_MAGIC_CAST,
                &C::SE_SIGN_LOOP, &C::SE_LIGHTNING_LOOP, &C::SE_SWORD_HIT, &C::STATE_ATTACK101, &C::STATE_DEATH,
                &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT,
                &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_WIND_WAIT, &C::ATK_A_EF_SPEED0, &C::ATK_A_EF_SPEED,
                &C::ATK_A_EF_POSY, &C::ATK_A_TUTORIAL, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3,
                &C::ATK_NA_WAIT4, &C::ATK_NA_WAIT5, &C::ATK_NA_WAIT6, &C::ATK_NA_WAIT7, &C::ATK_NA_SPEED,
                &C::ATK_NA_WIND_WAIT, &C::ATK_NA_WIND_LAND, &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Y2, &C::ATK_NA_POS_Z2,
                &C::ATK_NA_MARK_Y, &C::ATK_NA_MARK_WAIT, &C::ATK_NA_EF_ZAN, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL2,
                &C::ATK_NA_LIFE_TIME1, &C::ATK_NA_LIFE_TIME2, &C::ATK_NA_LIFE_TIME3, &C::ATK_NA_SLASH_LIFE,
                &C::ATK_NA_COOL, &C::ATK_NA_EASE1, &C::ATK_NA_EASE2, &C::ATK_NA_EASE3, &C::ATK_NB_WAIT1,
                &C::ATK_NB_WAIT2, &C::ATK_NB_EF_XWID, &C::ATK_NB_EF_POSY, &C::ATK_NB_EF_WAITS, &C::ATK_NB_EF_WAITE,
                &C::ATK_NB_NOTICE_TIME, &C::ATK_NB_ANGLE_RANGE, &C::ATK_NB_EF_TIME, &C::ATK_NB_ATTACK_COUNT,
                &C::ATK_NB_AFTER_TIME, &C::ATK_NB_SPEED, &C::ATK_NB_POS_Z1, &C::ATK_NB_TUTORIAL, &C::ATK_NB_AIMON_TIME,
                &C::ATK_NB_AIMOFF_TIME, &C::ATK_NB_COOL, &C::ATK_NC_WAIT0, &C::ATK_NC_WAIT1, &C::ATK_NC_WAIT2,
                &C::ATK_NC_WAIT3, &C::ATK_NC_WAIT4, &C::ATK_NC_WAIT5, &C::ATK_NC_POS_SPD1, &C::ATK_NC_POS_Z1,
                &C::ATK_NC_POS_Z2, &C::ATK_NC_POS_Z3, &C::ATK_NC_POS_Z4, &C::ATK_NC_EF_TIME, &C::ATK_NC_EF_END,
                &C::ATK_NC_EF_SCALE, &C::ATK_NC_SE_TIME, &C::ATK_NC_RUSH_SPEED, &C::ATK_NC_TUTORIAL,
                &C::ATK_NC_WIND_WAIT1, &C::ATK_NC_WIND_WAIT2, &C::AIM_RATE, &C::m_DistanceMin>()
        .Field<&C::m_Wind_Obj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_TargetX>(kFieldPrivate)
        .Field<&C::m_TargetZ>(kFieldPrivate)
        .Field<&C::rushEffect>(kFieldPrivate);
    klass.Method<&C::unload>();
}
