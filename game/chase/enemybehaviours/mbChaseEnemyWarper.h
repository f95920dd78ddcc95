#pragma once

// The shape the two warping casters (types 022 and 023) share on top of the behaviours' shape: the fade and chant
// effects they load, the appearance (appear sound, run loop, lock-on mark after half a second), the freeze wait,
// the damage motion, the stop test that starts the death second, the vanishing (lock-on, collisions and wall-attack
// reach gone, the attack's effects destroyed) and the waits of their attacks. T names its own death second
// (ActionDead), its sound body's name as it stands in the hierarchy and its stored fields; everything else of their
// attacks is their own. Main thread only.

#include "engine/script/api/Collider.h"
#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"
#include "platform/runtime/Array.h"

template <class T, class TEnemy> class mbChaseEnemyWarperOf : public mbChaseEnemyShapeOf<T, TEnemy> {
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_Aria_00Org;

    // The colliders under "Hips", switched off while the caster is hidden.
    Ref<System::Array<Obj<TavroEngine::Collider>>> m_Colliders;

    // The warp's target lane for a roll r in [0.5, 2): always across the centre line (the centre goes left).
    static float WarpX(float x, float r) { return x >= 0 ? r - 2.5f : r; }

    IEnumerator StartAction() {
        T& self = *static_cast<T*>(this);
        this->PlayAudio(self.SE_APPEAR, nullptr);
        co_yield nullptr;
        this->PlayAudio(self.SE_RUN_LOOP, nullptr);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
        if (this->m_Enemy != nullptr)
            this->m_Enemy->SetVisibleLockOn(true);
    }
    // Only a freeze or a suction holds the casters; a wall attack does not.
    IEnumerator CheckFreeze() {
        while (this->m_Enemy != nullptr &&
               (this->m_Enemy->get_FreezeCount() > 0 || this->m_Enemy->get_SuctionCount() > 0))
            co_yield nullptr;
        co_yield nullptr;
    }
    // A hit that does not kill: the damage motion while running, else the cry.
    void Damage() {
        T& self = *static_cast<T*>(this);
        if (this->m_Anim != nullptr && this->m_Anim->GetCurrentAnimatorStateInfo(0).IsName(self.STATE_INFO_RUN))
            this->StartCoroutine(DamageAction());
        else
            this->PlayAudio(self.SE_CRY, nullptr);
    }
    IEnumerator DamageAction() {
        co_yield nullptr;
        if (this->m_Anim != nullptr)
            this->m_Anim->SetBool(static_cast<T*>(this)->STATE_DAMAGE, true);
    }
    // Must the attack stop: the race is closing, or the enemy died (its death second then starts).
    bool checkStopEnemyUpdate() {
        if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing())
            return true;
        if (this->m_Enemy == nullptr)
            return false;
        if (this->m_Enemy->CurrentHP() != 0 &&
            this->m_Enemy->m_State != Tovrin1::Chase::cChaseEnemy::eAIState::AI_STATE_DEAD)
            return false;
        this->StartCoroutine(static_cast<T*>(this)->ActionDead());
        return true;
    }

protected:
    static void PreloadWarpEffects() {
        m_InEffect00Org = LoadEnemyPrefab(EFFPATH + "Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
        m_OutEffect00Org = LoadEnemyPrefab(EFFPATH + "Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab");
        m_Aria_00Org = LoadEnemyPrefab(EFFPATH + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    }
    static void UnloadWarpEffects() { m_InEffect00Org = m_OutEffect00Org = m_Aria_00Org = nullptr; }

    // An effect made at the caster and parented to it.
    void Spawn(const Obj<TavroEngine::GameObject>& org) {
        if (org == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = this->transform();
        TavroEngine::Object::Instantiate(org, t->position(), t->rotation())->transform()->set_parent(t);
    }
    void SetColliders(bool enabled) {
        if (m_Colliders == nullptr)
            return;
        for (int32_t i = 0; i < m_Colliders->Length(); ++i)
            if ((*m_Colliders)[i] != nullptr)
                (*m_Colliders)[i]->set_enabled(enabled);
    }
    // The first active "Hips" node the colliders hang under (kept in `hips`), and its active colliders: a part
    // switched off takes no part in the warp.
    void FindHipsColliders(Obj<TavroEngine::GameObject>& hips) {
        hips = nullptr;
        if (const Obj<TavroEngine::GameObject> root = this->m_Enemy != nullptr ? this->m_Enemy->GetObject() : nullptr;
            root != nullptr) {
            const auto all = root->GetComponentsInChildren<TavroEngine::Transform>();
            for (int32_t i = 0; i < all->Length() && hips == nullptr; ++i)
                if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                    hips = (*all)[i]->gameObject();
        }
        m_Colliders = hips != nullptr ? hips->GetComponentsInChildren<TavroEngine::Collider>() : nullptr;
    }
    // Vanishing: the disappear motion and sound, the player's tap on it dropped, the lock-on mark, the collisions
    // and the wall-attack reach gone, and every child the attack parented to the enemy destroyed but "control",
    // "shadow" and the sound body (named `soundBody` in the hierarchy).
    void HideForWarp(const System::String& soundBody) {
        T& self = *static_cast<T*>(this);
        if (this->m_Anim != nullptr)
            this->m_Anim->SetTrigger(self.STATE_DISAPPEAR);
        this->PlayAudio(self.SE_WARP, nullptr);
        auto* e = this->m_Enemy.Get();
        if (e == nullptr)
            return;
        if (this->m_MakeMap != nullptr && this->m_MakeMap->get_ChasePlayer() != nullptr &&
            this->m_MakeMap->get_ChasePlayer()->TappedEnemy.Get() == e) {
            this->m_MakeMap->get_ChasePlayer()->TappedEnemy = nullptr;
            e->set_Targeted(false);
        }
        e->SetVisibleLockOn(false);
        e->SetCollision2D(false);
        e->m_WallAttackLimit = 0;
        SetColliders(false);
        const Obj<TavroEngine::GameObject> root = e->GetObject();
        if (root == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = root->transform();
        for (int32_t i = t->childCount() - 1; i >= 0; --i) {
            const Obj<TavroEngine::GameObject> child = t->GetChild(i)->gameObject();
            const System::String name = child->name();
            if (name != System::String(u"control") && name != System::String(u"shadow") && name != soundBody)
                TavroEngine::Object::Destroy(child);
        }
    }

    // When a wait of the attacks tests for the stop: never, before the frame's yield, or after it. A stopped wait
    // ends early with its flag set (m_Stopped unless the caller names its own).
    enum class eStopTest { None, Before, After };
    using StopFlag = bool mbChaseEnemyWarperOf::*;
    IEnumerator Wait(float t, eStopTest test, StopFlag stopped = &mbChaseEnemyWarperOf::m_Stopped) {
        this->*stopped = false;
        while (t > 0) {
            t -= TavroEngine::Time::deltaTime();
            if (test == eStopTest::Before && checkStopEnemyUpdate()) {
                this->*stopped = true;
                co_return;
            }
            co_yield this->StartCoroutine(CheckFreeze());
            if (test == eStopTest::After && checkStopEnemyUpdate()) {
                this->*stopped = true;
                co_return;
            }
        }
    }
    bool m_Stopped = false;
    // The appearance's own flag: the first appearance runs beside the attack's first wait, and its stop must not end
    // the attack when the attack's wait ran out normally on that frame.
    bool m_WarpOutStopped = false;
};
