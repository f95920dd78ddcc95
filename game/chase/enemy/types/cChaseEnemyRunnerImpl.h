/*
 * Drives the armed runners through a machine on m_State: setup by kind, a rise onto the course, an
 * attack, then a fall, death or removal. SetupKind picks the type, depth and first state, and
 * EntryTail puts that state into m_State once the frame's own entry is done. UpdateA then checks
 * the floor each frame, reads the position back from the 2D body and offers the state to T's
 * StepOwn before StepShared handles attacks D and E and the closing states. The 2D body holds the
 * true lane and depth, so a change to m_X or m_Z lasts only if the body is moved too.
 */
#pragma once

// The definitions of cChaseEnemyRunnerOf, included by the types' sources only.

#include "engine/script/api/Collider.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemyRunner.h"

namespace Tovrin1::Chase {

template <class T, class TBeh>
cChaseEnemyRunnerOf<T, TBeh>::cChaseEnemyRunnerOf(const Obj<TavroEngine::GameObject>& obj, const char* name, int32_t id)
    : Frame(obj) {
    MY_NAME = name;
    this->BODY_ROOT = "mdl_all";
    // T's own part of the object is not constructed yet at this point, so preload has to be static
    // and cannot use fields of the instance.
    T::preload();
    this->m_Anim = nullptr;
    m_HitWall = false;
    this->m_EnemyId = id;
    this->m_IllSize = 1;
}

// The templates declared in this class are static members of a class template, so each pairing of
// T and TBeh has its own set. Loading one type fills nothing for another, and ClearRunner likewise
// releases only its own.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::LoadRunner() {
    using namespace FrameDetail;
    // 007's table: the model, the hit, knock-hit, appear and fade-out effects, the attack effect.
    Frame::m_EnemyOrg = Load(Chase(T::kEnemyPrefab));
    Frame::m_HitEffect01Org = Load(Chase("Effect/Hit/Eff_Hit_Demo_00.prefab"));
    Frame::m_HitEffect02Org = Load(Chase("Effect/Hit/Eff_KnockHit_Demo_00.prefab"));
    m_InEffect00Org = Load(Chase("Effect/Enemy/Eff_Enemy_in_00.prefab"));
    Frame::m_OutEffect00Org = Load(Chase(T::kOutEffect));
    m_Eff_Attack_00Org = Load(Chase("Effect/Enemy/Eff_Enemy002_Attack_00.prefab"));
}

template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::ClearRunner() {
    Frame::ClearCommon();
    m_InEffect00Org = m_Eff_Attack_00Org = nullptr;
}

// ---- entry ----

template <class T, class TBeh> float cChaseEnemyRunnerOf<T, TBeh>::DashZ(std::span<const int32_t> target) {
    // The value is in tenths and is divided by a speed of 0.3: target[0] = 30 gives 3 / 0.3 = 10
    // ahead of the player's offset. The span must not be empty.
    return cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
}

// Needs seven target values. posX counts tenths of a lane from 20 as the middle, so 20 gives lane
// 0 and 35 gives 1.5.
template <class T, class TBeh>
void cChaseEnemyRunnerOf<T, TBeh>::SetupDash(int32_t posX, std::span<const int32_t> target) {
    const TBeh& b = *this->m_Beh;
    this->m_X = float(posX - 20) * 0.1f;
    this->m_Z = DashZ(target);
    this->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    // The direction flag sets the sign of both speeds, and the attack goes against the run: with
    // target[1] = 0 the run is forward and the attack backward, and any other value swaps them.
    const float s = target[1] != 0 ? -1.0f : 1.0f;
    m_MoveSpeedZ = b.ATTACK_A_SPEED_Z1 * (s * float(target[3]) * 0.1f);
    m_MoveTime = float(target[2]) * 0.01f;
    // Half a second is taken off the standing time, with a floor of 0.04: a value of 100 gives
    // 0.5, while 40 would give -0.1 and becomes 0.04.
    m_BeforeAttackTime = std::max(float(target[4]) * 0.01f - 0.5f, 0.04f);
    m_AttackTime = float(target[5]) * 0.01f;
    m_AttackSpeedZ = b.ATTACK_A_SPEED_Z1 * (-s * float(target[6]) * 0.1f);
}

// Reads target[0] for every kind, so the span needs at least one value, and seven for a dash. The
// state goes into m_EntryState for EntryTail to apply later. The last branch is not tested against
// kKindE: a row that matches none of the kinds above it is set up as attack E.
template <class T, class TBeh>
void cChaseEnemyRunnerOf<T, TBeh>::SetupKind(const cChaseEnemyKindRow& row, int32_t posX,
                                             std::span<const int32_t> target) {
    const TBeh& b = *this->m_Beh;
    m_PlayerX = this->m_MakeMap->GetPlayerX();
    this->m_Target = target[0];
    if (row.kind == T::kKindDash1 || row.kind == T::kKindDash2) {
        SetupDash(posX, target);
        m_EntryState = T::kDashFirst;
    } else if (row.kind == T::kKindA) {
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN3;
        m_EntryState = T::kKindAFirst;
        this->m_Z = -10.0f;
    } else if (row.kind == T::kKindD) {
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN4;
        m_EntryState = AI::AI02_STATE_APPEAR;
        this->m_Z = b.ATTACK_D_APPEAR_POS;
        this->m_side = this->m_X;
    } else {
        this->m_Type = cChaseEnemy::eAIType::AI_PATTERN4;
        m_EntryState = AI::AI02D_STATE_APPEAR;
        this->m_Z = b.ATTACK_E_APPEAR_POS;
    }
}

// Builds the two pivots attack E needs. Without a control node both stay null, and StepAttackE
// ends the attack before the lunge.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::MakePivots() {
    m_Stand1 = m_Stand2 = nullptr;
    const Obj<TavroEngine::GameObject> control = this->m_ObjControl;
    if (control == nullptr) {
        Logger::info("control not found");
        return;
    }
    const auto pivot = [&control](const char16_t* name) {
        const Obj<TavroEngine::GameObject> p = TavroEngine::GameObject::Create(name);
        // The parent is set before the local values, so position and rotation are relative to the
        // control node.
        p->transform()->set_parent(control->transform());
        p->transform()->set_localPosition(TavroEngine::Vector3());
        p->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 180.0f, 0));
        return p;
    };
    m_Stand1 = pivot(u"stand1");
    // Every other child of the control node turns with the first pivot.
    const Obj<TavroEngine::Transform> ct = control->transform();
    // Moving a child away shortens the list, so the index advances only past the pivot itself.
    // With children a, b and stand1, index 0 takes a, then b, and the loop ends when stand1 is the
    // one child left.
    for (int32_t i = 0; ct->childCount() >= 2 && i < ct->childCount();) {
        const Obj<TavroEngine::Transform> c = ct->GetChild(i);
        if (c == m_Stand1->transform()) {
            ++i;
            continue;
        }
        c->set_parent(m_Stand1->transform());
    }
    // Made after the loop on purpose: an earlier stand2 would be moved under stand1 and turn with
    // it, while StepAttackE reads its rotation as the goal of the turn.
    m_Stand2 = pivot(u"stand2");
}

template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::EntryTail(int32_t delay) {
    Frame::EntryTail(delay);
    // Its own kinds are set to their natural size under the stage; a kind of another type keeps the prefab's.
    if (m_EntryState != AI::AI_STATE_NONE)
        this->m_Object->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    // Set after the frame's entry tail, so the machine starts in the state SetupKind chose.
    this->m_State = m_EntryState;
    if (m_EntryState == AI::AI02D_STATE_APPEAR)
        MakePivots();
    if (this->m_Rigidbody2D != nullptr)
        this->m_Rigidbody2D->set_mass(0.1f);
    // Attack A (010: the dash) entered alone takes the lane on the far side from the player.
    if (this->m_State == AI::AI_STATE_APPEAR && !this->m_IsGroup)
        this->m_X = this->m_side = m_PlayerX > 0 ? -2.0f : 2.0f;
    // Worked out after the lane choice above, so the sideways drift points to the middle: lane 2
    // gives -0.5, lane -2 gives 0.5, and lane 0 also gives 0.5.
    this->m_Xadd = this->m_X > 0 ? -0.5f : 0.5f;
    // The lane may just have changed. UpdateA reads m_X and m_Z back from this body, so without
    // the move here the new lane would be lost in the first frame.
    if (this->m_Collision2D != nullptr)
        this->m_Collision2D->transform()->set_position(
            TavroEngine::Vector3(this->m_X * cMakeMap::GetLaneSize(), this->m_Z * cMakeMap::GetCollision2DScaleY(), 0));
}

// ---- the machine ----

template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::Move(float x, float y) {
    // In the 2D body's plane x runs across the lanes and y along the course, so a negative y
    // carries the enemy back. The height m_Y is not touched by this.
    if (this->m_Move2D != nullptr)
        this->m_Move2D->SetDirection(x, y);
}

// First half of the removal: the object is only deactivated, and the KILL state in StepShared
// destroys it and drops the references.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::Hide() {
    if (this->m_Object != nullptr)
        this->m_Object->SetActive(false);
    this->m_State = AI::AI_STATE_KILL;
}

template <class T, class TBeh>
void cChaseEnemyRunnerOf<T, TBeh>::SpawnEffect(const Obj<TavroEngine::GameObject>& org,
                                               Obj<TavroEngine::GameObject>* kept) {
    // With no template or no object nothing is spawned, and the caller's kept reference is left
    // unchanged.
    if (org == nullptr || this->m_Object == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = this->m_Object->transform();
    const Obj<TavroEngine::GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    // As a child of the enemy, the effect moves along with it.
    o->transform()->set_parent(t);
    if (kept != nullptr)
        *kept = o;
}

template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::EaseBack(float t, float limit) {
    if (this->m_Move2D == nullptr)
        return;
    const float v = this->m_Move2D->GetDirectionY();
    // The speed falls by 1 per second and stops at the limit: with -0.4 as the limit, -0.39 and a
    // step of 0.02 give -0.4, not -0.41. A speed at or under the limit is left alone.
    if (v > limit)
        this->m_Move2D->SetDirectionY(std::max(v - t, limit));
}

// Works on nodes that carry a cChaseCollision. On the attack layer the box is switched on; on
// layer 10 the capsule gives way to the box. A node without the collider in question is passed
// over.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::ArmColliders() {
    if (this->m_Object == nullptr)
        return;
    const auto all = this->m_Object->template GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<TavroEngine::GameObject> go = (*all)[i]->gameObject();
        const Obj<TavroEngine::BoxCollider> box = go->template GetComponent<TavroEngine::BoxCollider>();
        if (go->layer() == cChaseEnemy::LAYER_ATTACK) {
            if (box != nullptr)
                box->set_enabled(true);
        } else if (go->layer() == 10) {
            if (const Obj<TavroEngine::CapsuleCollider> c = go->template GetComponent<TavroEngine::CapsuleCollider>();
                c != nullptr)
                c->set_enabled(false);
            if (box != nullptr)
                box->set_enabled(true);
        }
    }
}

// Undoes only the attack layer's part of ArmColliders; the layer-10 body keeps its box in place of
// the capsule.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::DisarmAttackColliders() {
    if (this->m_Object == nullptr)
        return;
    const auto all = this->m_Object->template GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->layer() == cChaseEnemy::LAYER_ATTACK)
            if (const Obj<TavroEngine::BoxCollider> box = (*all)[i]->template GetComponent<TavroEngine::BoxCollider>();
                box != nullptr)
                box->set_enabled(false);
}

template <class T, class TBeh>
void cChaseEnemyRunnerOf<T, TBeh>::SetAttackInfo(bool doMotion, float z, float waitCount, AI state) {
    this->m_State = state;
    this->m_Z = z;
    // The depth is written to the body as well as to m_Z, or the next UpdateA would bring back the
    // old one. The lane is left as it is.
    if (this->m_Collision2D != nullptr) {
        const Obj<TavroEngine::Transform> ct = this->m_Collision2D->transform();
        TavroEngine::Vector3 p = ct->position();
        p.y = z * cMakeMap::GetCollision2DScaleY();
        ct->set_position(p);
    }
    if (doMotion)
        this->AnimBool(this->m_Beh->STATE_ATTACK_BACK, true);
    this->m_WaitCount = waitCount;
    // The enemy stands still for the wait; the state passed in has to start the next movement.
    Move(0, 0);
    if (this->m_Object != nullptr) {
        // The descriptor is attached before ArmColliders switches the boxes on, so the attack's
        // kind and slowdown are in place when the first contact can happen.
        const Obj<cChaseAttackInfo> info = this->m_Object->template AddComponent<cChaseAttackInfo>();
        info->m_Kind = T::kAttack1;
        info->m_SpeedDeceleration = this->m_Beh->ATK01_DECELERATION;
    }
    ArmColliders();
    this->SetCollision2D(false);
}

template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::UpdateA() {
    this->UpdateLockOn();
    const float t = TavroEngine::Time::deltaTime();
    // Frame time in units of a thirtieth of a second: 1 at 30 frames per second, 0.5 at 60.
    const float f = t * 30.0f;
    // FALL is left out so that a fall is not started anew each frame, and KILL so that the removal
    // can go through. The test uses the depth read in the last frame, since the body is read
    // further down.
    if (this->m_State != AI::AI_STATE_FALL && this->m_State != AI::AI_STATE_KILL &&
        !this->m_MakeMap->ExistFloor(this->m_Z)) {
        // An enemy still appearing over a gap is simply removed; one that is already running
        // falls.
        if (T::IsAppearState(this->m_State)) {
            Hide();
        } else {
            this->SetCollision2D(false);
            // The backward speed is what ends the fall: StepShared waits for the depth to pass -5.
            Move(0, -1.0f);
            this->m_State = AI::AI_STATE_FALL;
            this->m_Drop = 0.25f;
        }
    }
    // The physics moves the body, and dividing by the same scales that placed it turns its
    // position back into lane and depth.
    if (this->m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = this->m_Collision2D->transform()->position();
        this->m_X = p.x / cMakeMap::GetLaneSize();
        this->m_Z = p.y / cMakeMap::GetCollision2DScaleY();
    }
    // The type's dash and its kind A first, then what both share.
    if (!static_cast<T*>(this)->StepOwn(t))
        StepShared(t, f);
}

// Attack D: rise from below the course, then drift back past the player. The first two states
// return without CheckDead, so a death is looked for here only once the enemy runs back.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::StepAttackD(float t) {
    T& self = *static_cast<T*>(this);
    switch (this->m_State) {
    case AI::AI02_STATE_APPEAR:
        this->m_Y = -1.0f;
        self.RiseFadeIn();
        this->m_Xadd = this->m_X > 0 ? -0.5f : 0.5f;
        this->m_WaitCount = 1.0f;
        this->m_State = AI::AI02_STATE_RUN;
        self.Arrive();
        SpawnEffect(m_InEffect00Org);
        return;
    case AI::AI02_STATE_RUN:
        if (this->m_WaitCount > 0) {
            this->m_WaitCount -= t;
            // The wait starts at 1 and doubles as the height: with 0.4 seconds left the enemy is
            // 0.4 below the course, and at the end it stands at 0.
            this->m_Y = -this->m_WaitCount;
            if (this->m_WaitCount < 0) {
                self.ShowMarks();
                this->m_Y = 0;
                this->m_WaitCount = 0;
                this->m_State = AI::AI02_STATE_DECELE;
                self.RunLoop();
                Move(this->m_Xadd, -0.4f);
                this->m_Running = true;
            }
        }
        return;
    default: // AI02_STATE_DECELE
        // The run back starts at -0.4 already, so this acts only if the speed has risen above that
        // since.
        EaseBack(t, -0.4f);
        if (this->m_Z < this->m_Beh->LOCKON_ZPOS)
            self.HideMarks();
        // Past this depth the enemy is behind the course in view of the machine, and the attack
        // ends by removal.
        if (this->m_Z < -5.0f)
            Hide();
        self.CheckDead();
        return;
    }
}

// Attack E: rise, move to its place, pause with the attack armed, then lunge while the pivot
// turns. Except for the early return without pivots, each state goes on to CheckDead at the end,
// so the enemy can die at any stage.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::StepAttackE(float t) {
    T& self = *static_cast<T*>(this);
    const TBeh& b = *this->m_Beh;
    const auto place = [this, &b] {
        // The first target value counts lanes from 0 with 2 as the middle: a value of 3 heads for
        // lane 1, a value of 0 for lane -2.
        this->MoveXZ(float(this->m_Target - 2), b.ATTACK_D_POS_Z, 0.5f, b.ATTACK_D_SPEED_X, b.ATTACK_D_SPEED_Z);
    };
    switch (this->m_State) {
    case AI::AI02D_STATE_APPEAR:
        this->m_Y = -1.0f;
        this->SetFadeIn(true);
        this->m_WaitCount = b.ATTACK_D_APPEAR_WAIT;
        Move(0, 0);
        self.Arrive();
        SpawnEffect(m_InEffect00Org);
        this->m_State = AI::AI02D_STATE_ACCEL1;
        break;
    case AI::AI02D_STATE_ACCEL1:
        if (this->m_WaitCount <= 0)
            break;
        // The height is the share of the wait still left: with a wait of 0.5 and 0.25 to go it is
        // -0.5. ATTACK_D_APPEAR_WAIT must be above 0, since with 0 the test above leaves this
        // state each frame and the rise does not end.
        this->m_Y = -this->m_WaitCount / b.ATTACK_D_APPEAR_WAIT;
        this->m_WaitCount -= t;
        if (this->m_WaitCount < 0) {
            self.ShowMarks();
            this->m_Y = 0;
            this->m_WaitCount = b.ATTACK_D_ATTACK_WAIT0;
            self.RunLoop();
            place();
            this->m_Running = true;
            this->m_State = AI::AI02D_STATE_ACCEL2;
        }
        break;
    case AI::AI02D_STATE_ACCEL2:
        place();
        if (this->m_WaitCount > 0) {
            this->m_WaitCount -= t;
            // Clamped to exactly 0, because the test below compares with 0 to tell that the time
            // is up.
            if (this->m_WaitCount < 0)
                this->m_WaitCount = 0;
        }
        // Either reaching the place or running out of time starts the attack. With a place at
        // depth 10, anything between 9.9 and 10.1 counts as reached, and SetAttackInfo then sets
        // the depth to the exact value.
        if (std::fabs(this->m_Z - b.ATTACK_D_POS_Z) < 0.1f || this->m_WaitCount == 0) {
            if (m_Stand1 == nullptr || m_Stand2 == nullptr) {
                // Without its pivots it has no lunge: the attack ends after the run.
                SpawnEffect(Frame::m_OutEffect00Org);
                Hide();
                return;
            }
            SetAttackInfo(true, b.ATTACK_D_POS_Z, b.ATTACK_D_ATTACK_WAIT, AI::AI02D_STATE_ATTACK1);
        }
        break;
    case AI::AI02D_STATE_ATTACK1:
        if (this->m_WaitCount <= 0)
            break;
        this->m_WaitCount -= t;
        // The lunge speed grows with the gap: with the player's offset at 2, a depth of 12 gives a
        // factor of -10 and a depth of 7 gives -5. The minus sign sends the enemy back towards the
        // player.
        if (this->m_WaitCount < 0) {
            // The lunge: faster the farther the player is.
            Move(0, cMakeMap::GetCollision2DScaleY() * (cMakeMap::GetPlayerOffset() - this->m_Z) *
                        b.ATTACK_D_ATTACK_SPEED);
            // The turn runs from 180 degrees, the rotation MakePivots gave the first pivot, to the
            // second pivot's rotation as it is at this moment.
            m_Quat1 = TavroEngine::Quaternion::Euler(0, 180.0f, 0);
            m_Quat2 = m_Stand2->transform()->localRotation();
            m_interTimeMax = m_interTime = b.ATTACK_D_ROLL_TIME1;
            this->m_State = AI::AI02D_STATE_DECELE;
            self.LungeStart();
            SpawnEffect(m_Eff_Attack_00Org);
        }
        break;
    default: { // AI02D_STATE_DECELE
        // m_HitWall lets the bounce happen once; otherwise each frame spent at the wall would
        // restart the turn.
        if (!m_HitWall && std::fabs(this->m_X) >= b.ATTACK_D_ATTACK_WALL) {
            // At the course wall: straight back along the course at the same speed, and a new turn.
            Move(0, -(this->m_Move2D != nullptr ? this->m_Move2D->GetSpeed() : 0.0f));
            // The new turn begins at the pivot's present rotation, so a turn cut short by the wall
            // goes on without a jump, back to 180 degrees.
            m_Quat1 = m_Stand1->transform()->localRotation();
            m_Quat2 = TavroEngine::Quaternion::Euler(0, 180.0f, 0);
            m_interTimeMax = m_interTime = b.ATTACK_D_ROLL_TIME2;
            m_HitWall = true;
        }
        // The share of the turn grows from 0 to 1: with 0.5 in all and 0.2 left it is 0.6. The
        // test also keeps a roll time of 0 from being used as a divisor. The first pivot is not
        // null here, as ACCEL2 lets no enemy through without both.
        if (m_interTime > 0) {
            m_interTime = std::max(0.0f, m_interTime - TavroEngine::Time::deltaTime());
            m_Stand1->transform()->set_localRotation(
                TavroEngine::Quaternion::Slerp(m_Quat1, m_Quat2, (m_interTimeMax - m_interTime) / m_interTimeMax));
        }
        if (this->m_Z < b.LOCKON_ZPOS)
            self.HideMarks();
        if (this->m_Z < -5.0f)
            Hide();
        break;
    }
    }
    self.CheckDead();
}

// Sends each state to its attack or closes the enemy's life. A new state of attack D or E has to
// be listed here as well, or the default drops it without a step.
template <class T, class TBeh> void cChaseEnemyRunnerOf<T, TBeh>::StepShared(float t, float f) {
    switch (this->m_State) {
    case AI::AI02_STATE_APPEAR:
    case AI::AI02_STATE_RUN:
    case AI::AI02_STATE_DECELE:
        StepAttackD(t);
        return;
    case AI::AI02D_STATE_APPEAR:
    case AI::AI02D_STATE_ACCEL1:
    case AI::AI02D_STATE_ACCEL2:
    case AI::AI02D_STATE_ATTACK1:
    case AI::AI02D_STATE_DECELE:
        StepAttackE(t);
        return;
    case AI::AI_STATE_FALL:
        this->DestroyLockOn();
        // At 30 frames per second and a drop of 0.25 the enemy sinks 0.25 a frame, which is 7.5 in
        // a second.
        this->m_Y -= f * this->m_Drop;
        if (this->m_Z < -5.0f)
            Hide();
        return;
    case AI::AI_STATE_DEAD:
        static_cast<T*>(this)->DeadStep(f);
        // Death ends on whichever comes first, the depth or the fade. The comparison is with
        // exactly 0, so DeadStep has to bring m_Alpha to 0 itself and not past it.
        if (this->m_Z < -5.0f || this->m_Alpha == 0)
            Hide();
        return;
    case AI::AI_STATE_KILL:
        this->DestroyLockOn();
        if (this->m_Object != nullptr)
            TavroEngine::Object::Destroy(this->m_Object);
        // Cleared with the object, since SpawnEffect, ArmColliders and Hide test m_Object for null
        // before using it.
        this->m_Object = nullptr;
        this->m_ObjControl = nullptr;
        this->DestroyCollision();
        this->m_State = AI::AI_STATE_NONE;
        return;
    default:
        return;
    }
}

} // namespace Tovrin1::Chase
