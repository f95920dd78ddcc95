/*
 * Runs the bombs' state machine: UpdateA reads the position back from the 2D body, works out the
 * swing, and lets StepShared handle the current m_Eai or pass it on to the type's StepKind. Steps
 * steer through Dir and time themselves with the one counter m_WaitCount, so a step that starts a
 * wait must set it before changing state. Removal takes two steps: the object is hidden first, and
 * the EAI_KILL step then destroys it and clears the references. Prefabs are static and have to be
 * loaded before effects can appear.
 */
#pragma once

// The definitions of cChaseEnemyBombOf, included by the sources of types 014, 015 and 016 only.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemyBomb.h"
#include "engine/script/api/Mathf.h"

#include <cmath>

namespace Tovrin1::Chase {

template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::LoadBomb() {
    using namespace FrameDetail;
    m_InEffect00Org = Load(Chase("Effect/Enemy/Eff_Enemy_in_00.prefab"));
    m_Aria_00Org = Load(COMPATH + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_InforLoopOrg = Load(EFFPATH + "Eff_en005_001_BigBurst_InforLoop_00.prefab");
    m_BigBurst_01Org = Load(EFFPATH + "Eff_en005_001_BigBurst_01.prefab");
    cChaseBulletE0141::preload();
    cChaseBulletE0142::preload();
    cChaseBulletE0143::preload();
    cChaseBulletE0144::preload();
    cChaseBulletE0145::preload();
}

// Counterpart of LoadBomb. After it Spawn gets a null prefab and returns null, so the steps run on
// without their effects.
template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::ClearBomb() {
    m_InEffect00Org = m_Aria_00Org = m_InforLoopOrg = m_BigBurst_01Org = nullptr;
    cChaseBulletE0141::unload();
    cChaseBulletE0142::unload();
    cChaseBulletE0143::unload();
    cChaseBulletE0144::unload();
    cChaseBulletE0145::unload();
}

// The inverse of the read-back in UpdateA: the course's Z is the 2D body's y. The scales are 0
// until EntryTail has filled them, and a call before that would put the body at the origin.
template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::ResetCollision2D() {
    if (this->m_Collision2D != nullptr)
        this->m_Collision2D->transform()->set_position(
            TavroEngine::Vector3(this->m_X * m_ScaleX, this->m_Z * m_ScaleZ, 0));
}

template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::EntryTail(int32_t delay) {
    // The starting state is kept across the frame's EntryTail, so the pattern chosen beforehand
    // survives whatever that call writes to m_Eai.
    const int32_t first = this->m_Eai;
    m_lapTime = 0;
    cChaseEnemyFrameOf<T, TBeh>::EntryTail(delay);
    this->m_Eai = first;
    this->m_Xadd = this->m_X > 0 ? -0.5f : 0.5f;
    m_ScaleObj = nullptr;
    if (this->m_ObjControl != nullptr)
        if (const Obj<TavroEngine::Transform> s = this->m_ObjControl->transform()->Find(System::String(u"scale"));
            s != nullptr)
            m_ScaleObj = s->gameObject();
    m_ScaleX = cMakeMap::GetLaneSize();
    m_ScaleZ = cMakeMap::GetCollision2DScaleY();
}

// The player's position is stored before the base call, so whatever that call runs already sees
// this update's values. Pattern 3 homes on them.
template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::UpdateEnemy(float px, float pz) {
    m_Px = px;
    m_Pz = pz;
    cChaseEnemyFrameOf<T, TBeh>::UpdateEnemy(px, pz);
}

template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::NoFloor() {
    // A bomb still in its appear step has nothing to drop, so it is hidden and ended at once.
    // Later steps take the frame's own handling.
    if (IsAppear(this->m_Eai)) {
        if (this->m_Object != nullptr)
            this->m_Object->SetActive(false);
        this->m_State = cChaseEnemy::eAIState::AI_STATE_KILL;
        this->m_Eai = T::EAI_NONE;
        return;
    }
    cChaseEnemyFrameOf<T, TBeh>::NoFloor();
}

template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::Dir(float x, float y) {
    if (this->m_Move2D != nullptr)
        this->m_Move2D->SetDirection(x, y);
}

template <class T, class TBeh> bool cChaseEnemyBombOf<T, TBeh>::CountDown(float dt) {
    if (this->m_WaitCount <= 0)
        return false;
    this->m_WaitCount -= dt;
    return this->m_WaitCount < 0;
}

// Only hides and marks. The object, its 2D body and the lock-on mark are released by the EAI_KILL
// step on a later StepShared call.
template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::HideAndKill() {
    if (this->m_Object != nullptr)
        this->m_Object->SetActive(false);
    this->m_State = cChaseEnemy::eAIState::AI_STATE_KILL;
    this->m_Eai = T::EAI_KILL;
}

template <class T, class TBeh>
Obj<TavroEngine::GameObject> cChaseEnemyBombOf<T, TBeh>::Spawn(const Obj<TavroEngine::GameObject>& org,
                                                               const Obj<TavroEngine::GameObject>& at,
                                                               const Obj<TavroEngine::GameObject>& under) {
    if (org == nullptr || at == nullptr || under == nullptr)
        return nullptr;
    // The pose comes from one object and the parent from another: the swell effects start at
    // m_Object but hang under m_ObjControl.
    const Obj<TavroEngine::Transform> t = at->transform();
    const Obj<TavroEngine::GameObject> e = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    e->transform()->set_parent(under->transform());
    return e;
}

template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::UpdateA() {
    this->UpdateLockOn();
    const float dt = TavroEngine::Time::deltaTime();
    const float f = this->GetDeltaTime();
    m_lapTime += dt;
    // The floor is tested at the Z left by the previous update, before the body is read back.
    // NoFloor may change m_Eai, and StepShared below then already runs the new state.
    if (this->m_State != cChaseEnemy::eAIState::AI_STATE_FALL &&
        this->m_State != cChaseEnemy::eAIState::AI_STATE_KILL && !this->m_MakeMap->ExistFloor(this->m_Z))
        this->self().NoFloor();
    if (this->m_Collision2D != nullptr) {
        const TavroEngine::Vector3 p = this->m_Collision2D->transform()->position();
        this->m_X = p.x / cMakeMap::GetLaneSize();
        this->m_Z = p.y / cMakeMap::GetCollision2DScaleY();
    }
    if (m_SwingSize != 0) {
        // With SetParam1(1009020) the size is 0.6, the time scale 2 and the start time about
        // 0.785, so the phase starts at 90 degrees and the swing near 0. Over each half turn the
        // value runs from +size towards -size and then starts again.
        m_SwingTime += dt;
        // Repeat, not fmod: a negative speed or phase code must still give a remainder in [0, pi), or the swing
        // would run with the opposite sign.
        m_SwingW = std::cos(TavroEngine::Mathf::Repeat(m_SwingTime * m_SwingTimeScale, 3.14159265f)) * m_SwingSize;
    } else {
        m_SwingW = 0;
    }
    // Clamps only m_Z; the 2D body is not moved here, so the next read-back brings its own value
    // again.
    this->m_Z = std::max(this->m_Z, this->m_Beh->POS_Z_LIMIT);
    if (!StepShared(f))
        this->self().StepKind(f);
}

template <class T, class TBeh> bool cChaseEnemyBombOf<T, TBeh>::StepShared(float f) {
    const TBeh& b = *this->m_Beh;
    T& self = this->self();
    const float dt = TavroEngine::Time::deltaTime();
    const float w = m_SwingW;
    // The state is copied once, so a step that changes m_Eai takes effect on the next call and two
    // steps never run in one update.
    const int32_t eai = this->m_Eai;
    if (eai == T::EAI_FALL) {
        this->m_Y -= f * this->m_Drop;
        if (this->m_Z < -5.0f)
            HideAndKill();
        return true;
    }
    if (eai == T::EAI_DEAD) {
        if (this->m_Move2D != nullptr)
            this->m_Move2D->SetDirectionY(b.DEAD_MOVE_SPD);
        // A full alpha of 1 fades out over 50 units of f (1 / 0.02), and the bomb is removed when
        // it reaches 0.
        this->m_Alpha = std::max(0.0f, this->m_Alpha - 0.02f * f);
        if (this->m_Alpha <= 0)
            HideAndKill();
        return true;
    }
    if (eai == T::EAI_KILL) {
        this->SeSuccession();
        this->DestroyLockOn();
        if (this->m_Object != nullptr) {
            // 014 hides the body before it goes; 015 and 016 destroy it as it stands.
            if constexpr (requires { requires T::kKillHides; })
                this->m_Object->SetActive(false);
            TavroEngine::Object::Destroy(this->m_Object);
        }
        // Both references are cleared along with the object, so the null tests elsewhere skip it
        // from now on.
        this->m_Object = nullptr;
        this->m_ObjControl = nullptr;
        this->DestroyCollision();
        this->m_State = cChaseEnemy::eAIState::AI_STATE_NONE;
        this->m_Eai = T::EAI_NONE;
        return true;
    }
    // ---- pattern 2: down the course swinging, the circle, one shot ----
    if (eai == T::EAI_02_APPEAR) {
        this->m_Xadd = 0;
        // The entrance lasts one second of dt, counted down in EAI_02_RUN. Only after it does the
        // bomb count as running and get armed.
        this->m_WaitCount = 1.0f;
        this->SetFadeIn(true);
        Dir(w, b.ATK02_MOVE_SPD1Y);
        Spawn(m_InEffect00Org, this->m_Object, this->m_Object);
        this->m_Eai = T::EAI_02_RUN;
        return true;
    }
    if (eai == T::EAI_02_RUN) {
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (CountDown(dt)) {
            this->m_WaitCount = 0;
            this->m_Running = true;
            self.Arm();
            this->m_Eai = T::EAI_02_DECELE1;
        }
    } else if (eai == T::EAI_02_DECELE1) {
        Dir(w, b.ATK02_MOVE_SPD1Y);
        // This step ends by position, not time: the circle starts once the bomb has come below
        // ATK02_POS_Z1, and the shot follows ATK02_FIRE_TIME later.
        if (this->m_Z < b.ATK02_POS_Z1) {
            this->AnimBool(b.*(T::kCircleFlag), true);
            m_AriaObj = Spawn(m_Aria_00Org, this->m_Object, this->m_Object);
            this->m_WaitCount = b.ATK02_FIRE_TIME;
            this->m_Eai = T::EAI_02_DECELE2;
        }
    } else if (eai == T::EAI_02_DECELE2) {
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (CountDown(dt)) {
            this->m_WaitCount = 0;
            const Ref<cChaseBulletE0143> shot = MakeRef<cChaseBulletE0143>(this->m_MakeMap->gameObject());
            shot->SPEED_DECELERATION = b.ATK02_DECELERATION;
            Obj<TavroEngine::Transform> hips;
            // The loop does not stop at the first match, so with several nodes of that name the
            // last one is used.
            const auto all = this->m_Object->template GetComponentsInChildren<TavroEngine::Transform>(true);
            for (int32_t i = 0; i < all->Length(); ++i)
                if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                    hips = (*all)[i];
            // Without "Hips" nothing is fired.
            if (hips != nullptr) {
                // Only the height comes from the node, measured in the object's own space. X and Z
                // are the bomb's course position.
                const float y = this->m_Object->transform()->InverseTransformPoint(hips->position()).y;
                // The shot is handed to the map only if its entry produced something.
                if (shot->EntryDirect(this->m_MakeMap->transform(), this->m_X, y, this->m_Z) != nullptr)
                    this->m_MakeMap->AddBullets(shot);
            }
            this->m_Eai = T::EAI_02_DECELE3;
        }
    } else if (eai == T::EAI_02_DECELE3) {
        Dir(w, b.ATK02_MOVE_SPD1Y);
        if (this->m_Z < b.LOCKON_POS_Z)
            this->DestroyLockOn();
        // Hidden but not yet killed (m_State stays): a fence or gimmick hit in this same frame still counts.
        if (this->m_Z < b.ATK02_POS_ZE) {
            if (this->m_Object != nullptr)
                this->m_Object->SetActive(false);
            this->m_Eai = T::EAI_KILL;
        }
    }
    // ---- pattern 3: in, home beside the player, swell, burst ----
    else if (eai == T::EAI_03_APPEAR) {
        this->m_WaitCount = 1.0f;
        this->SetFadeIn(true);
        Dir(0, 0);
        // The 2D body stays off during the entrance and is switched on again when EAI_03_RUN1
        // ends.
        this->SetCollision2D(false);
        Spawn(m_InEffect00Org, this->m_Object, this->m_Object);
        this->m_Eai = T::EAI_03_RUN1;
        return true;
    } else if (eai == T::EAI_03_RUN1) {
        Dir(0, 0);
        if (CountDown(dt)) {
            m_IsNear = false;
            // Just a value above 0 that keeps EAI_03_RUN2 going. It is not counted down until the
            // bomb is near, when m_MoveTime replaces it.
            this->m_WaitCount = 1000.0f;
            this->SetCollision2D(true);
            self.Sound(eBombSound::Charge);
            this->m_Running = true;
            self.Arm();
            this->m_Eai = T::EAI_03_RUN2;
        }
    } else if (eai == T::EAI_03_RUN2) {
        if (this->m_WaitCount > 0) {
            if (m_IsNear) {
                const float old = this->m_WaitCount;
                this->m_WaitCount -= dt;
                // Comparing the old and new counter makes the effect appear once, on the crossing.
                // A swell time no longer than ATK03_YOKOKU_TIME never crosses it and shows none.
                if (old > b.ATK03_YOKOKU_TIME && this->m_WaitCount < b.ATK03_YOKOKU_TIME)
                    Spawn(m_BigBurst_01Org, this->m_Object, this->m_ObjControl);
                // Swell progress from 0 to 1: with a m_MoveTime of 2.0 and 0.5 left, k is 0.75.
                // The clamp matters on the last step, where the counter drops below 0 and k would
                // pass 1.
                const float k = std::clamp(1.0f - this->m_WaitCount / m_MoveTime, 0.0f, 1.0f);
                const float scale = b.ATK03_SCALE_1 + (b.ATK03_SCALE_2 - b.ATK03_SCALE_1) * k;
                if (m_ScaleObj != nullptr) {
                    m_ScaleObj->transform()->set_localScale(TavroEngine::Vector3(scale, scale, scale));
                    m_ScaleObj->transform()->set_localPosition(TavroEngine::Vector3(
                        0, b.ATK03_SCALE_POSY1 + (b.ATK03_SCALE_POSY2 - b.ATK03_SCALE_POSY1) * k, 0));
                }
                if (this->m_ShadowObj != nullptr) {
                    // Relative to the starting scale, so the shadow begins at 1 and grows in the
                    // same proportion as the body.
                    const float s = scale / b.ATK03_SCALE_1;
                    this->m_ShadowObj->transform()->set_localScale(TavroEngine::Vector3(s, s, s));
                }
            }
            // The target lies ATK03_OFFSET_X to one side of the player. Within ATK03_OFFSET_ROOM
            // of it the sideways speed is 0, which stops the bomb from flipping direction around
            // the exact point.
            const float tx = m_RightSide ? m_Px + b.ATK03_OFFSET_X : m_Px - b.ATK03_OFFSET_X;
            float vx = 0;
            if (this->m_X < tx - b.ATK03_OFFSET_ROOM)
                vx = b.ATK03_MOVE_SPD_X;
            else if (this->m_X > tx + b.ATK03_OFFSET_ROOM)
                vx = -b.ATK03_MOVE_SPD_X;
            float vz;
            if (this->m_Z <= m_Pz + b.ATK03_OFFSET_ROOM) {
                // Nearness is judged by Z alone and stays set for the rest of the pattern, so the
                // swell starts once and goes on even if the player pulls away. From then on the
                // bomb follows at ATK03_MOVE_SPD_Z2 in both directions.
                if (!m_IsNear) {
                    this->AnimBool(b.STATE_ATTACK004, true);
                    m_IsNear = true;
                    this->m_WaitCount = m_MoveTime;
                    m_InforLoopObj = Spawn(m_InforLoopOrg, this->m_Object, this->m_ObjControl);
                }
                vz = this->m_Z >= m_Pz - b.ATK03_OFFSET_ROOM ? 0.0f : b.ATK03_MOVE_SPD_Z2;
            } else {
                vz = m_IsNear ? -b.ATK03_MOVE_SPD_Z2 : -b.ATK03_MOVE_SPD_Z1;
            }
            Dir(vx, vz);
            if (this->m_WaitCount < 0) {
                // A short stop of 0.1 seconds between the full swell and the burst, counted down
                // in EAI_03_STOP1.
                this->m_WaitCount = 0.1f;
                this->AnimBool(b.STATE_ATTACK004, false);
                this->m_Running = true;
                self.Arm();
                this->m_Eai = T::EAI_03_STOP1;
            }
        }
    } else if (eai == T::EAI_03_STOP1) {
        Dir(0, 0);
        if (CountDown(dt)) {
            self.Sound(eBombSound::Explosion);
            if constexpr (T::kHideMarkBeforeBurst)
                this->SetVisibleLockOn(false);
            const Ref<cChaseBulletE0144> burst = MakeRef<cChaseBulletE0144>(this->m_MakeMap->gameObject());
            burst->SPEED_DECELERATION = b.ATK03_DECELERATION;
            if (burst->EntryDirect(this->m_MakeMap->transform(), this->m_X, this->m_Y, this->m_Z) != nullptr)
                this->m_MakeMap->AddBullets(burst);
            // The looping effect is destroyed explicitly, since HideAndKill only deactivates the
            // object it belongs to.
            if (m_InforLoopObj != nullptr)
                TavroEngine::Object::Destroy(m_InforLoopObj);
            m_InforLoopObj = nullptr;
            this->m_WaitCount = 0;
            HideAndKill();
            return true;
        }
    } else {
        return false;
    }
    // Reached only by the moving steps of patterns 2 and 3. The appear, fall, dead and kill steps
    // and the burst itself return earlier and skip the death test.
    self.CheckDead();
    return true;
}

// Kills outright whatever HP is left. EAI_DEAD makes the following updates run the fade in
// StepShared, which ends in HideAndKill.
template <class T, class TBeh> void cChaseEnemyBombOf<T, TBeh>::setDeadByGimmick() {
    this->self().PlayHit();
    this->m_State = cChaseEnemy::eAIState::AI_STATE_DEAD;
    this->m_Eai = T::EAI_DEAD;
    this->self().SetDead(cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    this->DestroyLockOn();
    this->m_HP = 0;
}

} // namespace Tovrin1::Chase
