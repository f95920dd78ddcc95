#pragma once

// What the behaviours of the two flying searchlights (types 011 and 012) share on top of the behaviours' shape: the
// live effects (searchlight, eye flash, laser) kept at hip height on the turning body, the player's bearing, the
// beam's finding rule, the watched frame of their attack, the start (the attack for the type's first kind, the
// sound body and the appearance) and the effects' loading from the type's folder. Each type keeps its own attack
// (ActionAttack1) and its own tuning fields. T names EFFPATH, EFFTAG (the effects' file prefix), SE_NAME, kAttackKind
// and the sound fields. The definitions are in mbChaseEnemySearchlightImpl.h, included by the two sources.
// Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyShape.h"

template <class T, class TEnemy> class mbChaseEnemySearchlightOf : public mbChaseEnemyShapeOf<T, TEnemy> {
public:
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_SearchLight_00_Org;
    static inline Obj<TavroEngine::GameObject> m_Laser_00_Org;
    static inline Obj<TavroEngine::GameObject> m_EyeLight_00_Org;

    Obj<TavroEngine::GameObject> m_SearchLightObj;
    Obj<TavroEngine::GameObject> m_EyeLightObj;
    Obj<TavroEngine::GameObject> m_LaserObj;
    Obj<TavroEngine::Transform> m_ControlTrans;
    Obj<TavroEngine::Transform> m_HipTrans;

    static void preload();
    static void unload();
    const System::String& LoopSe() const { return static_cast<const T*>(this)->SE_FLY_LOOP; }
    // The player's bearing from this object, in degrees (0 straight ahead).
    float Bearing();
    // The beam has found the player: its bearing lies behind the beam in the direction of the sweep.
    static bool Found(float previous, float angle, float bearing) {
        return (previous < angle && bearing < angle) || (previous > angle && bearing > angle);
    }
    void DestroyLiveEffects() {
        this->DestroyEffect(m_SearchLightObj);
        this->DestroyEffect(m_LaserObj);
        this->DestroyEffect(m_EyeLightObj);
    }

protected:
    // The attack for the type's attacking kind, then the sound body and the appearance.
    void SearchlightStart();
    // The effects follow the hips' height on the turning body.
    void SearchlightUpdate();
    void Rotate(float y);
    // An effect at the control node, raised to the hips.
    Obj<TavroEngine::GameObject> AtHips(const Obj<TavroEngine::GameObject>& org);
    // The first active "Hips" under the control node (m_HipTrans stays null without one).
    void FindHips();
};
