/*
 * Carries one falling ice from its entry to its crash. EntryDirect sets the ice up and makes its
 * ground shadow through createShadowEffect; without a shadow there is no ice. From then on
 * UpdateEnemy takes one event a call from StepGravityDrop and answers it: a sound as the fall
 * starts, splinters near the ground, the fade-out of ice and shadow at the landing. Shadow and
 * splinters are bullets of their own in the stage's list; the ice keeps a reference to the shadow
 * alone, so that it can fade it.
 */
#pragma once

// The definitions of the falling ice's shapes, included by the sources that instantiate them.

#include "game/chase/bullet/cChaseBulletRimefall.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"

namespace Tovrin1::Chase {

template <class T> void cChaseBulletRimeShadowOf<T>::UpdateEnemy(float, float) {
    // Both branches run the timer down, but only a row with kEndsAtZero acts on it. Clearing
    // m_Object after the Destroy makes the null test end every later call, so the object is
    // destroyed once.
    if constexpr (RimeEndsAtZero<T>()) {
        if (this->m_Object == nullptr)
            return;
        this->m_timer -= this->DeltaTime();
        if (this->m_timer < 0) {
            TavroEngine::Object::Destroy(this->m_Object);
            this->m_Object = nullptr;
        }
    } else {
        this->m_timer -= this->DeltaTime();
    }
}

template <class T>
Obj<TavroEngine::GameObject> cChaseBulletRimeShadowOf<T>::EntryDirect(const Obj<TavroEngine::Transform>& parent,
                                                                      float x, float, float z) {
    if (!this->Begin())
        return nullptr;
    this->TagAttack(T::kGroundAttack, this->SPEED_DECELERATION);
    this->ParentTo(parent);
    this->m_X = x;
    // The height passed in is ignored: the marker lies on the ground whatever the caller gives.
    this->m_Y = 0;
    this->m_Z = z;
    if (!this->FindControl(true))
        return nullptr;
    this->ScaleControl(this->BULLET_SCALE);
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    this->m_timer = this->LIFE_SPAN;
    return this->m_Object;
}

// m_Angle and BULLET_SCALE must be set before this call, since both are applied here once and
// UpdateEnemy only counts down.
template <class T>
Obj<TavroEngine::GameObject> cChaseBulletRimeSplinterOf<T>::EntryDirect(const Obj<TavroEngine::Transform>& parent,
                                                                        float x, float y, float z) {
    if (!this->Begin())
        return nullptr;
    this->TagAttack(T::kGroundAttack, this->SPEED_DECELERATION);
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    if (!this->FindControl(true))
        return nullptr;
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    this->m_timer = this->LIFE_SPAN;
    this->m_Object->transform()->set_eulerAngles(m_Angle);
    this->ScaleControl(this->BULLET_SCALE);
    // Only the first node named "pos" is moved, to 0.1 above its own parent; a template without
    // one is left as it is.
    const auto all = this->m_ObjControl->template GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name().View() == u"pos") {
            (*all)[i]->set_localPosition(TavroEngine::Vector3(0, 0.1f, 0));
            break;
        }
    return this->m_Object;
}

template <class T, class TShadow, class TSplinter, class TBeh>
Obj<TavroEngine::GameObject>
cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x,
                                                                 float y, float z) {
    if (!this->Begin())
        return nullptr;
    this->TagAttack(T::kAttack, this->SPEED_DECELERATION);
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    if (!this->FindControl(true))
        return nullptr;
    this->m_State = cChaseEnemy::eAIState::AI_STATE_APPEAR;
    this->m_firstY = this->m_Y;
    this->ScaleControl(this->BULLET_SCALE);
    if (this->m_MakeMap == nullptr)
        return this->AbortEntry("no stage");
    // Without its shadow the ice goes again, silently; the firer then drops it.
    if (!createShadowEffect())
        return this->DropEntry();
    return this->m_Object;
}

template <class T, class TShadow, class TSplinter, class TBeh>
bool cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::createShadowEffect() {
    if (this->m_MakeMap == nullptr)
        return false;
    m_shadowEff = MakeRef<TShadow>(this->m_MakeMap->gameObject());
    // Set before EntryDirect, which reads the scale while it sets up the control node; a later
    // change would not reach the marker.
    m_shadowEff->BULLET_SCALE = this->BULLET_SCALE;
    // The player's place is read once, here, so the marker stays where the player stood at the
    // ice's entry.
    if (m_shadowEff->EntryDirect(this->m_MakeMap->transform(), this->m_MakeMap->GetPlayerX(), 0,
                                 this->m_MakeMap->GetPlayerZ()) == nullptr) {
        // Dropped on failure, so that a non-null m_shadowEff means a shadow that was entered. The
        // landing and StopEffect test for null and nothing else.
        m_shadowEff = nullptr;
        return false;
    }
    this->m_MakeMap->AddBullets(m_shadowEff);
    return true;
}

template <class T, class TShadow, class TSplinter, class TBeh>
bool cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::createBulletBreakEffect() {
    // The splinters are made once: made before, the answer is true with nothing more made or played.
    if (createdBreakEffect)
        return true;
    if (this->m_MakeMap == nullptr)
        return false;
    const Ref<TSplinter> s = MakeRef<TSplinter>(this->m_MakeMap->gameObject());
    s->m_Angle = m_Angle;
    s->BULLET_SCALE = this->BULLET_SCALE;
    // Entered at the ice's present x and z but at height 0, so the splinters lie on the ground
    // although the ice is still a little above it.
    const Obj<TavroEngine::GameObject> obj = s->EntryDirect(this->m_MakeMap->transform(), this->m_X, 0, this->m_Z);
    if (obj == nullptr)
        return false;
    this->m_MakeMap->AddBullets(s);
    // Set only after a successful entry. A failed one leaves it false, and the next Splinter event
    // tries again.
    createdBreakEffect = true;
    if constexpr (RimeCrashWithSplinters<T>()) {
        // The crash sound gets the splinters' object as its target. Forgetting the firer
        // afterwards silences every later PlayParent of this ice.
        PlayParent(&TBeh::SE_CRASH_ICE, obj);
        m_ParentObj = nullptr;
    }
    return true;
}

// `se` is a pointer to a member, so the sound's name is read from the firer's own behaviour when
// it plays. With no firer, or one without a TBeh, nothing sounds.
template <class T, class TShadow, class TSplinter, class TBeh>
void cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::PlayParent(const System::String TBeh::*se,
                                                                     const Obj<TavroEngine::GameObject>& target) {
    if (m_ParentObj == nullptr)
        return;
    if (const Obj<TBeh> beh = m_ParentObj->template GetComponent<TBeh>(); beh != nullptr)
        beh->PlayAudio((*beh.Get()).*se, target);
}

template <class T, class TShadow, class TSplinter, class TBeh>
void cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::UpdateEnemy(float, float) {
    if (this->m_Object == nullptr)
        return;
    switch (this->StepGravityDrop(createdBreakEffect)) {
    case cChaseBullet::eDropEvent::FallStarted:
        PlayParent(&TBeh::SE_FALL_ICE);
        return;
    case cChaseBullet::eDropEvent::Splinter:
        createBulletBreakEffect();
        return;
    case cChaseBullet::eDropEvent::Landed:
        if constexpr (!RimeCrashWithSplinters<T>()) {
            // The last sound this ice asks of its firer, which is then let go.
            PlayParent(&TBeh::SE_CRASH_ICE);
            m_ParentObj = nullptr;
        } else {
            // The ice lies its own life after landing.
            this->m_WaitCount = this->LIFE_SPAN;
        }
        // The overload with an argument only starts the fade and leaves m_Object set, which
        // DeleteBomb on the next line needs.
        StopEffect(this->m_Object);
        DeleteBomb();
        if (m_shadowEff != nullptr)
            m_shadowEff->StopEffect();
        return;
    default:
        return;
    }
}

// Destroys the first node named "bomb" under the ice and leaves the rest of the effect to fade.
template <class T, class TShadow, class TSplinter, class TBeh>
void cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::DeleteBomb() {
    if (this->m_Object == nullptr)
        return;
    const auto all = this->m_Object->template GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name().View() == u"bomb") {
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
            return;
        }
}

// Ends the ice early. m_Object is cleared last because DeleteBomb and the fade both need it; once
// it is null, UpdateEnemy returns at once, so no splinters or sounds follow.
template <class T, class TShadow, class TSplinter, class TBeh>
void cChaseBulletRimefallOf<T, TShadow, TSplinter, TBeh>::StopEffect() {
    if (this->m_Object != nullptr) {
        DeleteBomb();
        StopEffect(this->m_Object);
        this->m_Object = nullptr;
    }
    if (m_shadowEff != nullptr)
        m_shadowEff->StopEffect();
}

} // namespace Tovrin1::Chase
