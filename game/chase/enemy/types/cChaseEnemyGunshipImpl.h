/*
 * Runs a gunship as a state machine that UpdateA steps once a frame. SetupKind and EntryTail
 * choose the start distance and first state from the kind. From then on UpdateA copies the place
 * from the 2D body into m_X and m_Z, and the states steer that body through Move, so a position
 * written to m_Z alone lasts only until the next copy. Most waits share m_WaitCount, which UpdateX
 * may cut short when the target lane is reached. Hits enter through CheckDead, and ExecDamage
 * switches the machine to the wreck's states, which end in EAI_KILL.
 */
#pragma once

// The definitions of cChaseEnemyGunshipOf, included by the types' sources only.

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemyGunship.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cEnemyBehaviour.h"

namespace Tovrin1::Chase {

template <class T, class TBeh>
cChaseEnemyGunshipOf<T, TBeh>::cChaseEnemyGunshipOf(const Obj<TavroEngine::GameObject>& obj, int32_t id) : Frame(obj) {
    this->BODY_ROOT = "mdl_all";
    // Every construction asks for the prefabs, but m_Loaded lets only the first one load them
    // until unload clears the flag.
    T::preload();
    this->m_Alpha = 1.0f;
    this->m_Anim = nullptr;
    this->m_Earth = false;
    this->m_EnemyId = id;
    this->m_QuakeCancel = true;
    this->m_IllSize = 1;
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::preload() {
    if (Frame::m_Loaded)
        return;
    using namespace FrameDetail;
    // The table's order: the model, the hit effect (loaded, not made by the type), the death effect, the burst of the
    // falling wreck, the bomb, the muzzle flash, the shelling spot.
    Frame::m_EnemyOrg = Load(Chase(T::kEnemyPrefab));
    Frame::m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    Frame::m_OutEffect00Org = Load(Chase(kOutEffect));
    m_OutEffect01Org = Load(Chase("Effect/Vortane/Eff_HeliAttack_Death_Durst_Demo00.prefab"));
    m_Attack_00Org = Load(Chase("Effect/Vortane/Eff_HeliAttack_00.prefab"));
    m_MuzzleFlashOrg = Load(Chase("Effect/Vortane/Eff_HeliAttack_MuzzleFlash_00.prefab"));
    m_AttackSpotOrg = Load(Chase("Effect/Vortane/Eff_HeliAttackSpot_00.prefab"));
    Frame::m_Loaded = true;
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::unload() {
    Frame::ClearCommon();
    m_OutEffect01Org = m_Attack_00Org = m_MuzzleFlashOrg = m_AttackSpotOrg = nullptr;
    // The flag has to fall together with the references: left true, the next preload would return
    // at once and leave the prefabs null.
    Frame::m_Loaded = false;
}

// ---- entry ----

template <class T, class TBeh>
void cChaseEnemyGunshipOf<T, TBeh>::SetupKind(const cChaseEnemyKindRow& row, int32_t, std::span<const int32_t> target) {
    this->m_Target = target[0];
    this->m_Type = cChaseEnemy::eAIType::AI_PATTERN4;
    this->m_Z = StartZ(row.kind);
    // EntryTail gets no kind row, so the kind is kept here for its choice of the first state.
    m_EntryKind = row.kind;
}

template <class T, class TBeh> System::String cChaseEnemyGunshipOf<T, TBeh>::ObjectName(eItemKind kind) {
    // The drill keeps the prefab's own name.
    if (kind == T::kKind04)
        return this->m_Object->name();
    return System::String::FromUTF8(std::string(Chase::ToString(kind)));
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::EntryTail(int32_t delay) {
    Frame::EntryTail(delay);
    m_AudioClip = this->m_Object->template GetComponentInChildren<cChaseAudioClip>();
    // Set after the frame's tail has run, so that the kind's own first state is the one that
    // stands.
    this->m_Eai = StartEai(m_EntryKind);
}

// ---- the frame ----

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::UpdateEnemy(float px, float pz) {
    // The shelling run steers to the player's lane as the stage hands it.
    m_Px = px;
    Frame::UpdateEnemy(px, pz);
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::Move(float x, float y) {
    if (this->m_Move2D != nullptr)
        this->m_Move2D->SetDirection(x, y);
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::Hide() {
    if (this->m_Object != nullptr)
        this->m_Object->SetActive(false);
}

template <class T, class TBeh>
Obj<TavroEngine::AudioSource>
cChaseEnemyGunshipOf<T, TBeh>::PlayClip(int32_t id, const Obj<TavroEngine::GameObject>& at, bool loop) {
    // A prefab without its clip list, or with too few clips, plays nothing; the step that asked goes on.
    if (m_AudioClip == nullptr || m_AudioClip->m_AudioClip == nullptr || id >= m_AudioClip->m_AudioClip->Length() ||
        at == nullptr)
        return nullptr;
    const Obj<TavroEngine::AudioClip> clip = (*m_AudioClip->m_AudioClip)[id];
    if (clip == nullptr)
        return nullptr;
    const Obj<TavroEngine::AudioSource> source = cChaseSe::PlayAtObj(at, clip, loop, false);
    // Only a sound that really got a source is traced.
    if (source != nullptr)
        ChaseSoundTrace::Started(clip->name().ToUTF8());
    return source;
}

template <class T, class TBeh>
Obj<TavroEngine::GameObject> cChaseEnemyGunshipOf<T, TBeh>::SpawnUnder(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr || this->m_Object == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = this->m_Object->transform();
    // Made at the gunship's world pose first and parented afterwards, so the effect starts in
    // place and then moves with the gunship.
    const Obj<TavroEngine::GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    o->transform()->set_parent(t);
    return o;
}

template <class T, class TBeh>
void cChaseEnemyGunshipOf<T, TBeh>::AddAttack(const Obj<TavroEngine::GameObject>& o, eStageParamKind kind,
                                              float decval) {
    if (o == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = o->template AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    info->m_SpeedDeceleration = decval;
}

// The loop is played on m_ObjControl because SetDead looks for the audio source on that same
// object to stop it. Outside the running race no loop starts, and m_RunSePlayer keeps its value.
template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::StartFlightLoop() {
    if (this->m_MakeMap->IsRaceStatRace())
        this->m_RunSePlayer = PlayClip(SE_HELI_FLY, this->m_ObjControl, true);
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::ShowLockOn(bool show) {
    // The flight states call this in every frame past the lock-on distance; the comparison lets
    // only a change through to SetVisibleLockOn.
    if (this->m_LockOnObj == nullptr || this->m_LockOnVis == show)
        return;
    this->m_LockOnVis = show;
    this->SetVisibleLockOn(show);
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::UpdateDirection() {
    using S = cChaseEnemy::eAIState;
    if (this->m_State == S::AI_STATE_NONE || this->m_State == S::AI_STATE_DEAD || this->m_State == S::AI_STATE_KILL ||
        this->m_Anim == nullptr)
        return;
    // The animator's value has the opposite sign to the motion: a positive m_Xadd leans towards
    // -1, a negative one towards 1, and no sideways motion returns to 0. The step given is 16 per
    // second, about 0.27 in a frame of 1/60 s.
    const float target = this->m_Xadd > 0 ? -1.0f : this->m_Xadd < 0 ? 1.0f : 0.0f;
    cMakeMap::ApproximateValue(m_Direction, target, TavroEngine::Time::deltaTime() * 16.0f);
    this->m_Anim->SetFloat(this->m_Beh->STATE_DIRECTION, m_Direction);
}

// Steers sideways until targetX lies between last frame's lane and this one's, so a fast step
// cannot jump over the target: from 0.9 to 1.1 with target 1.0 counts as reached. The caller's
// wait then drops to 0.01, which lets states that call this before counting down go on almost at
// once. addZ is the forward speed and is kept in both cases.
template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::UpdateX(float targetX, float addZ) {
    // Reached or crossed since the last frame: the sideways motion stops and the waits run out.
    if (targetX >= std::min(m_OldX, this->m_X) && targetX <= std::max(m_OldX, this->m_X)) {
        Move(0, addZ);
        this->m_WaitCount = 0.01f;
        this->m_Xadd = 0;
        return;
    }
    const float edge = this->m_Beh->LANE_X_SIZE;
    if (this->m_X > edge || this->m_X < -edge)
        this->m_Xadd = -this->m_Xadd;
    // A blocked body stops only when it was moving purely sideways; with a forward or backward
    // speed it keeps going.
    if (this->m_Move2D != nullptr && this->m_Move2D->m_Hit && addZ == 0)
        Move(0, 0);
    else
        Move(this->m_Xadd, addZ);
}

// Sideways speed in proportion to the lanes still to cross, divided by the height between the two
// drill heights. With speeds 0.5 and 2, heights 6 and 1 and one lane to cross, it is 0.5 * 2 * 1 /
// 5 = 0.2. The two heights must differ, as their difference is the divisor.
template <class T, class TBeh> float cChaseEnemyGunshipOf<T, TBeh>::DiveSpeedX(float targetX, float x) const {
    const TBeh& b = *this->m_Beh;
    return b.DRILL_ATTACK_SPEED_Y2 * b.DRILL_ATTACK_SPEED_X * (targetX - x) / (b.DRILL_ATTACK_Y1 - b.DRILL_ATTACK_Y2);
}

template <class T, class TBeh> float cChaseEnemyGunshipOf<T, TBeh>::DrillAim(float targetX, float x) const {
    // On the target lane the drill points straight, whatever the heights are; atan2 would give pi
    // for a negative height difference.
    if (targetX == x)
        return 0;
    const TBeh& b = *this->m_Beh;
    // The angle is in radians before scaling: one lane across over a height of 5 gives about
    // 0.197. The clamp keeps the animator's value strictly inside -1 to 1 for far targets or a
    // large scale.
    const float a = std::atan2(targetX - x, b.DRILL_ATTACK_Y1 - b.DRILL_ATTACK_Y2) * b.DRILL_ATTACK_ANGLE_SCALE;
    return std::clamp(a, -0.99f, 0.99f);
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::UpdateDrill() {
    // A target of -1 follows the player's current lane; other values are shifted by 2, so 0 means
    // lane -2 and 3 means lane 1. EAI_03_MOVE3 calls this in each frame, so the aim keeps
    // following the player while the gunship rises.
    const float tx = this->m_Target == -1 ? this->m_MakeMap->GetPlayerX() : float(this->m_Target - 2);
    if (this->m_Anim != nullptr)
        this->m_Anim->SetFloat(this->m_Beh->STATE_ATTACK2_DIRECTION, DrillAim(tx, this->m_X));
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::DropBomb() {
    // One bomb on the gunship's lane at the base point; only the last one (base point 0) can hit.
    if (const Obj<TavroEngine::GameObject> base = this->m_MakeMap->GetPlayerBase(m_BombIndex);
        base != nullptr && m_Attack_00Org != nullptr) {
        const Obj<TavroEngine::Transform> bt = base->transform();
        const Obj<TavroEngine::GameObject> bomb =
            TavroEngine::Object::Instantiate(m_Attack_00Org, bt->position(), bt->rotation());
        AddAttack(bomb, T::kAttack1, this->m_Beh->ATK01_DECELERATION);
        // Parented to the base point, the bomb moves with it; the local x then puts it on the
        // gunship's lane at the moment of the drop.
        bomb->transform()->set_parent(bt);
        bomb->transform()->set_localPosition(TavroEngine::Vector3(this->m_X * cMakeMap::GetLaneSize(), 0, 0));
        PlayClip(SE_HELI_HIT, bomb, false);
        // Bombs 3, 2 and 1 are for show: inactive children are searched too, so that no collider
        // of theirs stays enabled.
        if (m_BombIndex >= 1) {
            const auto colliders = bomb->template GetComponentsInChildren<TavroEngine::Collider>(true);
            for (int32_t i = 0; i < colliders->Length(); ++i)
                (*colliders)[i]->set_enabled(false);
        }
    }
    // The wait, the flash and the countdown go on even when the base point or the bomb prefab is
    // missing, so the shelling still ends.
    m_BombWait = this->m_Beh->ATTACK_BOMB_WAIT;
    SpawnUnder(m_MuzzleFlashOrg);
    // The test sees the index of the bomb just handled and lowers it afterwards: 3, 2 and 1 stay
    // in this state, and 0 ends the shelling with the index at -1.
    if (m_BombIndex-- == 0) {
        this->m_Eai = EAI_01_ATTACK4;
        this->m_WaitCount = this->m_Beh->AFTER_SHELLING_WAIT;
        this->AnimBool(this->m_Beh->STATE_ATTACK1, false);
    }
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::StartDive() {
    UpdateDrill();
    this->m_Y = 0;
    this->m_WaitCount = 1.0f;
    this->SetCollisionAttack();
    m_TargetX = this->m_Target == -1 ? this->m_MakeMap->GetPlayerX() : float(this->m_Target - 2);
    // The sideways speed is fixed here for the whole dive; EAI_03_ATTACK2 does not steer again, so
    // a player who changes lane now is no longer followed.
    Move(DiveSpeedX(m_TargetX, this->m_X), 0);
    PlayClip(SE_HELI_DRILLATTACK_LOOP, this->m_Object, true);
    // The diving gunship can no longer be locked on.
    this->DestroyLockOn();
}

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::UpdateA() {
    using S = cChaseEnemy::eAIState;
    const TBeh& b = *this->m_Beh;
    this->UpdateLockOn();
    const float dt = TavroEngine::Time::deltaTime();
    // Counts steps of 1/30 s, so amounts multiplied by it are per such step: at 60 frames a second
    // f is 0.5, and a fall of 0.25 becomes 0.125 a frame.
    const float f = dt * 30.0f;
    if (this->m_Kind != T::kKind04)
        UpdateDirection();
    // Tested with the m_Z of the previous update, before the body's place is copied below. A dying
    // wreck is not exempt: over a gap it changes to the fall, and if it had not landed yet,
    // SetDead2 and its glowtide are skipped.
    if (this->m_State != S::AI_STATE_FALL && this->m_State != S::AI_STATE_KILL &&
        !this->m_MakeMap->ExistFloor(this->m_Z)) {
        if (this->m_Eai == EAI_01_APPEAR || this->m_Eai == EAI_02_APPEAR || this->m_Eai == EAI_03_APPEAR) {
            // Over a gap before it flew: deactivated and left to the age rule.
            Hide();
            this->m_State = S::AI_STATE_KILL;
            this->m_Eai = EAI_NONE;
        } else {
            this->SetCollision2D(false);
            Move(0, -1.0f);
            this->m_State = S::AI_STATE_FALL;
            this->m_Eai = EAI_FALL;
        }
    }
    // The body is the source of the place: x is divided by the lane size and y by the 2D scale.
    // The lower limit of -10 still lies behind the -5 at which the states remove the gunship.
    if (this->m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = this->m_Collision2D->transform()->position();
        this->m_X = p.x / cMakeMap::GetLaneSize();
        this->m_Z = std::max(p.y / cMakeMap::GetCollision2DScaleY(), POS_Z_LIMIT);
    }
    // While m_Collision is set, the states that ask for this neither steer nor move on.
    const bool free = this->m_Collision == nullptr;
    const auto towardsPlayer = [this, &b] {
        this->m_Xadd = this->m_X <= this->m_MakeMap->GetPlayerX() ? b.MOVE_X_SPEED : -b.MOVE_X_SPEED;
    };
    // States in which the gunship cannot be hit clear this; the others look for weapon hits after
    // the switch.
    bool check = true;
    switch (this->m_Eai) {
    case EAI_FALL:
        check = false;
        this->m_Y -= 0.25f * f;
        if (this->m_Z < -5.0f) {
            Hide();
            this->m_State = S::AI_STATE_KILL;
            this->m_Eai = EAI_KILL;
        }
        break;
    case EAI_DEAD: {
        check = false;
        UpdateX(0, 3.0f);
        const float before = this->m_Y;
        this->m_Y -= 0.1f * f;
        // Comparing the heights before and after the step makes the burst appear only in the frame
        // that crosses DEAD_Y0.
        if (before > b.DEAD_Y0 && this->m_Y < b.DEAD_Y0)
            SpawnUnder(m_OutEffect01Org);
        if (this->m_Y < b.DEAD_Y) {
            UpdateX(0, 0);
            // Put exactly on the landing height, since the last step may have gone below it; the
            // change of state makes SetDead2 run once.
            this->m_Y = b.DEAD_Y;
            SetDead2();
            this->m_Eai = EAI_DEAD2;
        }
        break;
    }
    case EAI_DEAD2:
        check = false;
        // 0.02 per step is 0.6 a second, so the wreck takes about 1.7 seconds to fade from 1. The
        // lower bound of 0 is what makes the equality test below reliable.
        this->m_Alpha = std::max(0.0f, this->m_Alpha - 0.02f * f);
        if (this->m_Alpha == 0) {
            Hide();
            this->m_State = S::AI_STATE_KILL;
            this->m_Eai = EAI_KILL;
        }
        break;
    case EAI_KILL:
        check = false;
        // These two calls come first, while the object still exists. The references are cleared
        // after Destroy, and with EAI_NONE the machine does nothing more for this enemy.
        this->SeSuccession();
        this->DestroyLockOn();
        if (this->m_Object != nullptr)
            TavroEngine::Object::Destroy(this->m_Object);
        this->m_Object = nullptr;
        this->m_ObjControl = nullptr;
        this->DestroyCollision();
        this->m_State = S::AI_STATE_NONE;
        this->m_Eai = EAI_NONE;
        break;
    // ---- the shelling run (01 and 03; 02 joins at the sideways approach) ----
    case EAI_01_APPEAR:
        check = false;
        this->m_Y = 0;
        this->m_side = this->m_X;
        StartFlightLoop();
        this->m_Eai = EAI_01_MOVE1;
        break;
    case EAI_01_MOVE1:
        if (free) {
            Move(0, 1.0f);
            // m_Running also tells SetDead that there is a flight loop to stop.
            if (this->m_Z > 0)
                this->m_Running = true;
            if (this->m_Z > b.LOCKON_ZPOS)
                ShowLockOn(true);
            if (this->m_Z > 40.0f) {
                if (this->m_Kind == T::kKind03) {
                    // No sideways approach: it warns almost at once over its own lane.
                    this->m_WaitCount = 0.01f;
                    this->m_Xadd = 0;
                } else {
                    // An upper limit for the approach: reaching the player's lane earlier cuts it
                    // to 0.01, and without reaching it the warning comes after 3 seconds anyway.
                    this->m_WaitCount = 3.0f;
                    towardsPlayer();
                }
                this->m_Eai = EAI_01_MOVE2;
            }
        }
        break;
    case EAI_01_MOVE2:
        // Has to run before the countdown: a wait cut to 0.01 here is then used up in the same
        // frame when dt is larger, as at 60 frames a second.
        UpdateX(m_Px, 0);
        if (this->m_WaitCount > 0) {
            this->m_WaitCount -= dt;
            if (this->m_WaitCount < 0) {
                PlayClip(SE_HELI_ALERT, this->m_Object, false);
                this->m_WaitCount = 0.2f;
                this->m_Eai = EAI_01_ATTACK1;
            }
        }
        break;
    case EAI_01_ATTACK1:
        if (this->m_WaitCount > 0) {
            UpdateX(m_Px, 0);
            this->m_WaitCount -= dt;
            if (this->m_WaitCount < 0) {
                this->m_WaitCount = 1.0f;
                SpawnUnder(m_AttackSpotOrg);
                // From here the sideways speed stays 0, so the gunship holds its lane through the
                // shelling even if the player moves away.
                this->m_Xadd = 0;
                Move(0, 0);
                this->m_Eai = EAI_01_ATTACK2;
            }
        }
        break;
    case EAI_01_ATTACK2:
        if (this->m_WaitCount > 0) {
            UpdateX(m_Px, 0);
            this->m_WaitCount -= dt;
            if (this->m_WaitCount < 0) {
                this->m_WaitCount = 1.0f;
                PlayClip(SE_HELI_SHELLING, this->m_Object, false);
                this->AnimBool(b.STATE_ATTACK1, true);
                // The first bomb also waits its full time after the shelling sound. Index 3 gives
                // four drops, at base points 3, 2, 1 and 0.
                m_BombWait = b.ATTACK_BOMB_WAIT;
                m_BombIndex = 3;
                Move(0, 0);
                this->m_Eai = EAI_01_ATTACK3;
            }
        }
        break;
    case EAI_01_ATTACK3:
        m_BombWait -= dt;
        if (m_BombWait < 0)
            DropBomb();
        break;
    case EAI_01_ATTACK4:
        if (this->m_WaitCount > 0) {
            this->m_WaitCount -= dt;
            if (this->m_WaitCount < 0)
                this->m_Eai = EAI_01_DECELE;
        }
        break;
    case EAI_01_DECELE:
        // m_Xadd has been 0 since the shelling spot appeared, so this flies straight back,
        // whatever the target lane given here.
        UpdateX(10.0f, -1.0f);
        if (this->m_Z < b.LOCKON_ZPOS)
            ShowLockOn(false);
        if (this->m_Z < -5.0f) {
            Hide();
            this->m_Eai = EAI_KILL;
        }
        break;
    case EAI_02_APPEAR:
        check = false;
        this->m_Y = 10.0f;
        this->m_side = this->m_X;
        this->m_WaitCount = 2.0f;
        StartFlightLoop();
        this->m_Eai = EAI_02_MOVE1;
        break;
    case EAI_02_MOVE1:
        if (this->m_WaitCount > 0) {
            this->m_WaitCount -= dt;
            // 0.16666 per step is 5 a second, so the height of 10 is used up in the 2 seconds of
            // the wait; the small remainder is set to 0 below. The state then joins the shelling
            // run with a shorter approach of 1 second.
            this->m_Y -= 0.16666f * f;
            if (this->m_WaitCount < 0) {
                this->m_Y = 0;
                towardsPlayer();
                this->m_WaitCount = 1.0f;
                this->m_Running = true;
                ShowLockOn(true);
                this->m_Eai = EAI_01_MOVE2;
            }
        }
        break;
    // ---- the drill dive ----
    case EAI_03_APPEAR:
        check = false;
        this->m_Y = 0;
        this->m_Xadd = 0;
        StartFlightLoop();
        // The speed is set once here, and EAI_03_MOVE1 flies on with it until the first turning
        // distance.
        m_SpeedZ = b.DRILL_ATTACK_MOVE_SPEED1;
        Move(0, m_SpeedZ);
        if (this->m_Anim != nullptr)
            this->m_Anim->SetFloat(b.STATE_ATTACK2_DIRECTION, 0);
        this->m_Eai = EAI_03_MOVE1;
        break;
    case EAI_03_MOVE1:
        if (free) {
            if (this->m_Z > 0)
                this->m_Running = true;
            // The state changes in the same frame, so the attack component is added only once.
            if (this->m_Z > b.DRILL_ATTACK_MOVE_POS1) {
                // Touching the gunship hurts from here on.
                AddAttack(this->m_Object, T::kAttack2, b.ATK02_DECELERATION);
                ShowLockOn(true);
                this->m_Eai = EAI_03_MOVE2;
            }
        }
        break;
    case EAI_03_MOVE2:
        if (free) {
            // The step of 1.0 is per frame and not scaled by time. The state ends only once the
            // gunship is behind DRILL_ATTACK_MOVE_POS2, so the second speed has to carry it
            // backwards.
            cMakeMap::ApproximateValue(m_SpeedZ, b.DRILL_ATTACK_MOVE_SPEED2, 1.0f);
            Move(0, m_SpeedZ);
            if (this->m_Z < b.DRILL_ATTACK_MOVE_POS2) {
                this->m_Z = b.DRILL_ATTACK_MOVE_POS2;
                Move(0, 0);
                // The body must be moved as well: m_Z is copied from it in the next frame, and the
                // overshoot would otherwise come back.
                if (this->m_Collision2D != nullptr) {
                    const Obj<TavroEngine::Transform> t = this->m_Collision2D->transform();
                    TavroEngine::Vector3 p = t->position();
                    p.y = b.DRILL_ATTACK_MOVE_POS2 * cMakeMap::GetCollision2DScaleY();
                    t->set_position(p);
                }
                this->m_Eai = EAI_03_MOVE3;
            }
        }
        break;
    case EAI_03_MOVE3:
        if (free) {
            cMakeMap::ApproximateValue(this->m_Y, b.DRILL_ATTACK_Y1, b.DRILL_ATTACK_SPEED_Y1);
            UpdateDrill();
            if (this->m_Y >= b.DRILL_ATTACK_Y1) {
                this->m_WaitCount = b.DRILL_ATTACK_WAIT_TIME;
                if (this->m_Anim != nullptr)
                    this->m_Anim->SetTrigger(b.STATE_ATTACK2);
                this->m_Eai = EAI_03_ATTACK1;
            }
        }
        break;
    case EAI_03_ATTACK1:
        // The aim is not updated during this wait; StartDive takes it anew, together with the lane
        // to dive at.
        if (this->m_WaitCount > 0)
            this->m_WaitCount -= dt;
        if (this->m_WaitCount < 0) {
            check = false;
            StartDive();
            this->m_Eai = EAI_03_ATTACK2;
        }
        break;
    case EAI_03_ATTACK2:
        cMakeMap::ApproximateValue(this->m_Y, b.DRILL_ATTACK_Y2, b.DRILL_ATTACK_SPEED_Y2);
        if (this->m_Y <= b.DRILL_ATTACK_Y2) {
            // Ends the sideways motion and starts the retreat; EAI_03_DECELE sets no speed of its
            // own and relies on this one.
            Move(0, -1.0f);
            this->m_Eai = EAI_03_DECELE;
        }
        break;
    case EAI_03_DECELE:
        if (this->m_Z < -5.0f) {
            Hide();
            this->m_Eai = EAI_KILL;
        }
        break;
    default:
        // EAI_NONE and the states of pattern 02 that are never entered.
        check = false;
        break;
    }
    if (check)
        CheckDead();
    // Stored last, so that UpdateX in the next frame compares against this frame's lane.
    m_OldX = this->m_X;
}

// ---- damage and death ----

template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::ExecDamage(int64_t damageValue, int32_t flag) {
    using S = cChaseEnemy::eAIState;
    // A wreck takes no more damage, so the explosion, the death effect and the change of state
    // happen once.
    if (this->m_State == S::AI_STATE_DEAD)
        return;
    if (damageValue > 0) {
        // m_HP is tested before the base method runs, so a hit kills only when m_HP is already 0
        // or less at this point. The dead state is set before SetDead and its effects.
        if (this->m_HP <= 0) {
            this->m_HP = 0;
            this->m_State = S::AI_STATE_DEAD;
            this->m_Eai = EAI_DEAD;
            this->SetFadeIn(false);
            this->AnimBool(this->m_Beh->STATE_DEATH, true);
            SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
            this->m_Alpha = 1.0f;
            this->DestroyLockOn();
        } else if (flag == 0) {
            // A surviving gunship sounds the hit only for flag 0; other flags stay silent.
            PlayHit();
        }
    }
    cChaseEnemy::ExecDamage(damageValue, flag);
}

// Stops the flight loop, plays the explosion and switches the collision off while the wreck is
// still in the air. The glowtide is left to SetDead2, so it appears on landing and not at the hit.
template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::SetDead(cChaseEnemy::eCauseOfDeath deadType) {
    this->m_CauseOfDeath = deadType;
    if (this->m_Running && this->m_ObjControl != nullptr) {
        if (const Obj<TavroEngine::AudioSource> s =
                this->m_ObjControl->template GetComponent<TavroEngine::AudioSource>();
            s != nullptr)
            s->Stop();
        this->m_Running = false;
    }
    PlayClip(SE_HELI_EXPLOSION, this->m_Object, false);
    SpawnUnder(Frame::m_OutEffect00Org);
    this->SetCollision(false);
    this->ExecDead();
}

// Called once, from EAI_DEAD when the wreck reaches DEAD_Y. The amount comes from the type's stage
// parameter and the limit points from its eChaseEnemy id.
template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::SetDead2() {
    if (this->m_Object != nullptr)
        if (const Obj<cEnemyBehaviour> eb = this->m_Object->template GetComponentInChildren<cEnemyBehaviour>();
            eb != nullptr)
            eb->SetDead(true);
    // The glowtide rises from the landed wreck, 1.5 above its origin.
    this->EmitGlowtide(this->m_Object, TavroEngine::Vector3(0, 1.5f, 0), int32_t(cMakeMap::GetStageParam(T::kParticle)),
                       GM::cBattleParam::GetLimitPointOfEnemyDead(int32_t(T::kChaseEnemy)));
}

// Looks through the stage's weapon hits for one that belongs to this gunship and carries a
// cChaseCollision. It returns after the first match, so one call applies at most one hit even when
// several weapons touch at once; empty entries are passed over.
template <class T, class TBeh> void cChaseEnemyGunshipOf<T, TBeh>::CheckDead() {
    auto& hits = this->m_MakeMap->GetEnemyPlayerWepHit();
    for (const Obj<TavroEngine::GameObject>& hit : hits) {
        if (hit == nullptr)
            continue;
        const Obj<cChaseCollision> cc = hit->template GetComponentInChildren<cChaseCollision>();
        if (cc != nullptr && this->IsChild(hit)) {
            this->ExecuteDamage(cc);
            return;
        }
    }
}

} // namespace Tovrin1::Chase
