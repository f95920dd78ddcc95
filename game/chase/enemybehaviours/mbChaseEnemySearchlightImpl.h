/*
 * Runs what the two searchlight enemies have in common around their own attack: loading and
 * releasing the prefabs, starting the attack and appearance, and keeping the live effects at hip
 * height. The prefabs are static for each T and TEnemy pair, so the types do not share them.
 * AtHips and SearchlightUpdate both need the control node and the hips, so m_ControlTrans must be
 * set before FindHips, and FindHips must run before an effect is made.
 */
#pragma once

// The definitions of mbChaseEnemySearchlightOf, included by the behaviours' sources only (TEnemy complete there).

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemybehaviours/mbChaseEnemySearchlight.h"
#include "game/effects/ChaseEffects.h"

#include <cmath>

template <class T, class TEnemy> void mbChaseEnemySearchlightOf<T, TEnemy>::preload() {
    // Tested ahead of the sound shape's preload, which sets this same flag; tested after it, the
    // effects would never load.
    if (mbChaseEnemySoundOf<T, TEnemy>::m_Loaded)
        return;
    mbChaseEnemySoundOf<T, TEnemy>::preload();
    const std::string tag = std::string(T::EFFTAG);
    m_InEffect00Org = LoadEnemyPrefab(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeIn_M_00.prefab");
    m_SearchLight_00_Org = LoadEnemyPrefab(T::EFFPATH + "Eff_" + tag + "_Searchlight_00.prefab");
    m_Laser_00_Org = LoadEnemyPrefab(T::EFFPATH + "Eff_" + tag + "_Laser_00.prefab");
    m_EyeLight_00_Org = LoadEnemyPrefab(T::EFFPATH + "Eff_" + tag + "_EyeLight_00.prefab");
}

template <class T, class TEnemy> void mbChaseEnemySearchlightOf<T, TEnemy>::unload() {
    // Also clears m_Loaded, so the next preload fetches sound and effects again.
    mbChaseEnemySoundOf<T, TEnemy>::unload();
    m_InEffect00Org = m_SearchLight_00_Org = m_Laser_00_Org = m_EyeLight_00_Org = nullptr;
}

template <class T, class TEnemy> void mbChaseEnemySearchlightOf<T, TEnemy>::SearchlightStart() {
    T& self = *static_cast<T*>(this);
    if (this->m_MakeMap != nullptr) {
        this->ScalesFromStage();
        // The attack starts before the sound body is wired, and even without a sound prefab, so
        // its first steps cannot count on m_Anim or m_SeBody.
        if (this->m_Enemy != nullptr && this->m_Enemy->m_Kind == T::kAttackKind)
            this->StartCoroutine(self.ActionAttack1());
    }
    if (this->m_SeObjOrg == nullptr)
        return;
    this->m_Anim = mbChaseEnemy::WireSoundBody(*this, this->m_SeObjOrg, this->m_SeBody);
    this->StartCoroutine(this->StartAction());
}

template <class T, class TEnemy> void mbChaseEnemySearchlightOf<T, TEnemy>::SearchlightUpdate() {
    if (this->m_MakeMap == nullptr)
        return;
    this->TrackPlane();
    if (m_HipTrans == nullptr || m_ControlTrans == nullptr)
        return;
    // Hips at world height 3 over a control node at 1 give 2. Only the height is followed; x and z
    // stay 0, so the hips' sideways motion does not shift the beam.
    const float y = m_HipTrans->position().y - m_ControlTrans->position().y;
    for (const Obj<TavroEngine::GameObject>& e : {m_LaserObj, m_SearchLightObj, m_EyeLightObj})
        if (e != nullptr)
            e->transform()->set_localPosition(TavroEngine::Vector3(0, y, 0));
}

template <class T, class TEnemy> float mbChaseEnemySearchlightOf<T, TEnemy>::Bearing() {
    const Obj<TavroEngine::GameObject> player = this->m_MakeMap != nullptr ? this->m_MakeMap->GetPlayer() : nullptr;
    if (player == nullptr)
        return 0;
    const TavroEngine::Vector3 p = this->transform()->InverseTransformPoint(player->transform()->position());
    // A player at local (0, y, -5) gives 90 - 90 = 0, and one at (5, y, -5) gives 45 - 90 = -45.
    // Height plays no part, and results lie between -270 and 90.
    return std::atan2(-p.z, p.x) * 57.29578f - 90.0f;
}

template <class T, class TEnemy> void mbChaseEnemySearchlightOf<T, TEnemy>::Rotate(float y) {
    // Sets the turn outright: Rotate(30) called twice still leaves 30 degrees.
    if (TEnemy* e = this->Enemy(); e != nullptr && e->GetControlObject() != nullptr)
        e->GetControlObject()->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, y, 0));
}

template <class T, class TEnemy>
Obj<TavroEngine::GameObject> mbChaseEnemySearchlightOf<T, TEnemy>::AtHips(const Obj<TavroEngine::GameObject>& org) {
    if (org == nullptr || m_ControlTrans == nullptr || m_HipTrans == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> e =
        TavroEngine::Object::Instantiate(org, m_ControlTrans->position(), m_ControlTrans->rotation());
    e->transform()->set_parent(m_ControlTrans);
    // Done after parenting, because a local position is measured from the parent.
    e->transform()->set_localPosition(
        TavroEngine::Vector3(0, m_HipTrans->position().y - m_ControlTrans->position().y, 0));
    return e;
}

template <class T, class TEnemy> void mbChaseEnemySearchlightOf<T, TEnemy>::FindHips() {
    if (m_ControlTrans == nullptr)
        return;
    // Active nodes only: a switched-off "Hips" carries no light, eye flash or laser.
    const auto all = m_ControlTrans->template GetComponentsInChildren<TavroEngine::Transform>();
    // The first match ends the search; without one m_HipTrans keeps its value, and while that is
    // null AtHips makes nothing.
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"Hips")) {
            m_HipTrans = (*all)[i];
            return;
        }
}
