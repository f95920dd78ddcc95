#pragma once

// The shape of the behaviours that act for their enemy (types 004 and 017 onwards) while deriving directly from
// ScriptBehaviour: the sound shape (mbChaseEnemySound.h: sound prefab, sound body, appearance, PlayAudio) plus the
// collision-plane position (m_X, m_Z kept from the enemy's 2D body, Collision2DX/Z, ResetCollision2D), the freeze
// and wall-attack waits the attack coroutines yield, the damage motion and the death second (ActionDead), which
// ends by setting the logic object's kill state. T is the behaviour, TEnemy its logic class (T::Enemy() gives it);
// T may give DestroyLiveEffects() (its live effect objects) and its loop sound (LoopSe()). The coroutine bodies are
// templates instantiated in the behaviour's own source, where TEnemy is complete. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemybehaviours/EnemyPrefabLoad.h"
#include "game/chase/enemybehaviours/mbChaseEnemySound.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/chase/stage/cMakeMap.h"

#include <initializer_list>
#include <utility>

// The plane fields' stored order, after the type's tuning values.
#define TAVRO_SHAPE_PLANE_FIELDS(C) &C::m_ScaleX, &C::m_ScaleZ, &C::m_X, &C::m_Y, &C::m_Z


// The enemy's 2D body place in plane units; (planeX, planeZ) without a body.
inline TavroEngine::Vector3 EnemyBodyPos(Tovrin1::Chase::cChaseEnemy* e, float planeX, float planeZ) {
    if (e == nullptr || e->get_Collision2D() == nullptr)
        return TavroEngine::Vector3(planeX, planeZ, 0);
    return e->get_Collision2D()->transform()->position();
}

// The enemy's 2D body put at (planeX, planeZ) in plane units (nothing without one).
inline void ResetEnemyBody(Tovrin1::Chase::cChaseEnemy* e, float planeX, float planeZ) {
    if (e != nullptr && e->get_Collision2D() != nullptr)
        e->get_Collision2D()->transform()->set_position(TavroEngine::Vector3(planeX, planeZ, 0));
}

// An instance of the effect `org` at `at`'s place, parented to `parent` keeping that place (none without any of
// them). A claw made at the behaviour's place under the turning control object starts unturned and then follows
// only its later turns.
inline Obj<TavroEngine::GameObject> SpawnEnemyEffect(const Obj<TavroEngine::GameObject>& org,
                                                     const Obj<TavroEngine::GameObject>& at,
                                                     const Obj<TavroEngine::GameObject>& parent) {
    if (org == nullptr || at == nullptr || parent == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = at->transform();
    const Obj<TavroEngine::GameObject> o = TavroEngine::Object::Instantiate(org, t->position(), t->rotation());
    o->transform()->set_parent(parent->transform());
    return o;
}

// An instance of the effect `org` at `at`'s place, parented to it (none without either).
inline Obj<TavroEngine::GameObject> SpawnEnemyEffect(const Obj<TavroEngine::GameObject>& org,
                                                     const Obj<TavroEngine::GameObject>& at) {
    return SpawnEnemyEffect(org, at, at);
}

// The casters' effects of the common boss folder (types 028, 029, 034, 046, 047): the animal fade in and out and
// the magic circle.
inline void LoadCasterEffects(Obj<TavroEngine::GameObject>& fadeIn, Obj<TavroEngine::GameObject>& fadeOut,
                              Obj<TavroEngine::GameObject>& aria) {
    const std::string common = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    fadeIn = LoadEnemyPrefab(common + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
    fadeOut = LoadEnemyPrefab(common + "Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab");
    aria = LoadEnemyPrefab(common + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
}

template <class T, class TEnemy> class mbChaseEnemyShapeOf : public mbChaseEnemySoundOf<T, TEnemy> {
public:
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    bool m_Suctioned = false;

    TEnemy* Enemy() const { return this->m_Enemy.Get(); }
    // The hit points the attack coroutines test between their steps.
    int64_t HP() const { return this->m_Enemy != nullptr ? this->m_Enemy->CurrentHP() : 0; }

    // A hit that does not kill: the damage motion while running, else the cry.
    void Damage() {
        if (this->m_Anim != nullptr &&
            this->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Base Layer.Run")))
            this->StartCoroutine(DamageAction());
        else
            this->PlayAudio(static_cast<T*>(this)->SE_CRY, nullptr);
    }

protected:
    // The collision plane's place, for the type's own coroutines.
    float get_Collision2DX() const { return BodyPos().x / m_ScaleX; }
    float get_Collision2DZ() const { return BodyPos().y / m_ScaleZ; }
    void ResetCollision2D() { ResetEnemyBody(this->m_Enemy.Get(), m_X * m_ScaleX, m_Z * m_ScaleZ); }
    // The start of the types whose kind picks their attack: the plane's scales, then the kind's action at once
    // (before the sound body exists), then the sound shape's start.
    void StartKindAction(
        std::initializer_list<std::pair<Tovrin1::Chase::eItemKind, IEnumerator (T::*)()>> actions) {
        if (this->m_MakeMap != nullptr) {
            ScalesFromStage();
            if (this->m_Enemy != nullptr)
                for (const auto& [kind, action] : actions)
                    if (this->m_Enemy->m_Kind == kind) {
                        this->StartCoroutine((static_cast<T*>(this)->*action)());
                        break;
                    }
        }
        this->ShapeStart();
    }
    static Obj<TavroEngine::GameObject> SpawnAt(const Obj<TavroEngine::GameObject>& org,
                                                const Obj<TavroEngine::GameObject>& at) {
        return SpawnEnemyEffect(org, at);
    }
    void Spawn(const Obj<TavroEngine::GameObject>& org) { SpawnEnemyEffect(org, this->gameObject()); }
    // A freeze-aware wait of t seconds (T's CheckFreezeW when `w` and T has one, else T's CheckFreeze); a kill found
    // on a step runs the death second and sets m_Died.
    IEnumerator Wait(float t, bool w = false) {
        T& self = *static_cast<T*>(this);
        m_Died = false;
        while (t > 0) {
            t -= TavroEngine::Time::deltaTime();
            if (HP() == 0) {
                co_yield this->StartCoroutine(self.ActionDead());
                m_Died = true;
                co_return;
            }
            // Two statements: g++ 12 mishandles a coroutine call in either arm of ?: inside co_yield.
            if constexpr (requires { self.CheckFreezeW(); }) {
                if (w) {
                    co_yield this->StartCoroutine(self.CheckFreezeW());
                    continue;
                }
            }
            co_yield this->StartCoroutine(self.CheckFreeze());
        }
    }

    TavroEngine::Vector3 BodyPos() const { return EnemyBodyPos(this->m_Enemy.Get(), m_X * m_ScaleX, m_Z * m_ScaleZ); }
    void ScalesFromStage() {
        if (this->m_MakeMap == nullptr)
            return;
        m_ScaleX = cMakeMap::GetLaneSize();
        m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    }
    // The Update of the types that track the plane.
    void TrackPlane() {
        if (this->m_MakeMap == nullptr || m_ScaleX == 0 || m_ScaleZ == 0 || this->m_Enemy == nullptr ||
            this->m_Enemy->get_Collision2D() == nullptr)
            return;
        const TavroEngine::Vector3 p = this->m_Enemy->get_Collision2D()->transform()->position();
        m_X = p.x / m_ScaleX;
        m_Z = p.y / m_ScaleZ;
    }
    bool Frozen() const {
        const auto* e = this->m_Enemy.Get();
        return e != nullptr && (e->m_WallAttacked || e->get_FreezeCount() > 0 || e->get_SuctionCount() > 0);
    }
    void DestroyLiveEffects() {}
    void DestroyEffect(Obj<TavroEngine::GameObject>& o) {
        if (o != nullptr)
            TavroEngine::Object::Destroy(o);
        o = nullptr;
    }

    IEnumerator CheckFreeze() {
        if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing())
            static_cast<T*>(this)->DestroyLiveEffects();
        while (Frozen())
            co_yield nullptr;
        co_yield nullptr;
    }
    // Every fading part of `o` fades out by itself.
    static void StopFades(const Obj<TavroEngine::GameObject>& o) { mbChaseEnemy::StopEffectFades(o); }
    // A watched frame of an attack: the type's death second once the hit points are gone (m_Died set), else the
    // type's freeze wait.
    IEnumerator Watched() {
        m_Died = false;
        T& self = *static_cast<T*>(this);
        if (HP() == 0) {
            m_Died = true;
            co_yield this->StartCoroutine(self.ActionDead());
            co_return;
        }
        co_yield this->StartCoroutine(self.CheckFreeze());
    }
    bool m_Died = false;
    IEnumerator CheckWallAttack() {
        while (this->m_Enemy != nullptr && this->m_Enemy->m_WallAttacked)
            co_yield nullptr;
        co_yield nullptr;
    }
    IEnumerator DamageAction() {
        co_yield nullptr;
        T& self = *static_cast<T*>(this);
        this->StopAudio(self.LoopSe());
        if (this->m_Anim != nullptr)
            this->m_Anim->SetBool(self.STATE_DAMAGE, true);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
        this->PlayAudio(self.LoopSe(), nullptr);
    }
    IEnumerator ActionDead() {
        static_cast<T*>(this)->DestroyLiveEffects();
        const Obj<cChaseMove2D> mover = this->m_Enemy != nullptr ? this->m_Enemy->get_Move2D() : nullptr;
        if (mover != nullptr)
            mover->m_UseTarget = false;
        float time1 = 1.0f;
        do {
            time1 -= TavroEngine::Time::deltaTime();
            if (mover != nullptr)
                mover->SetDirection(0, 0);
            co_yield nullptr;
        } while (time1 > 0);
        if (mover != nullptr)
            mover->SetDirection(0, 0);
        if (TEnemy* e = Enemy(); e != nullptr)
            e->SetEai(TEnemy::EAI_KILL);
        co_yield nullptr;
    }
};
