#pragma once

// The falling ice the ice casters drop on the player's place (023's E0236 to E0238, 047's E0471 to E0473, 084's
// E0841 to E0843): a gravity drop (pattern 5) with its shadow, a ground marker made at its entry and faded at its
// landing, and its splinters made once just above the ground; the fall and the crash play through the firer's
// behaviour (TBeh on m_ParentObj, SE_FALL_ICE and SE_CRASH_ICE). T gives EFFPATH, kFiles and kAttack (the ice's
// attack kind; the shadow's and splinters' is T::kGroundAttack); 084's rows also set T::kCrashWithSplinters (the
// crash sounds with the splinters, tied to them, and the ice lies LIFE_SPAN after landing) and, on the shadow,
// T::kEndsAtZero (the shadow's object goes when its LIFE_SPAN has run out). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

// A row's switch, false when the row does not name it (read inside the members, where the row is complete).
template <class T> constexpr bool RimeEndsAtZero() {
    if constexpr (requires { T::kEndsAtZero; })
        return T::kEndsAtZero;
    else
        return false;
}
template <class T> constexpr bool RimeCrashWithSplinters() {
    if constexpr (requires { T::kCrashWithSplinters; })
        return T::kCrashWithSplinters;
    else
        return false;
}

// Every fading part of `effect` starts its fade-out.
void RimefallStopEffect(const Obj<TavroEngine::GameObject>& effect);

// The shadow: a ground marker at the player; it stays in the stage's list.
template <class T> class cChaseBulletRimeShadowOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float) override;
    void StopEffect() { RimefallStopEffect(this->m_Object); }

protected:
    explicit cChaseBulletRimeShadowOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->SPEED_DECELERATION = 50.0f;
        this->LIFE_SPAN = 10.0f;
    }
};

// The splinters: a plain countdown of 3 s in m_timer, turned to the ice's angles.
template <class T> class cChaseBulletRimeSplinterOf : public cChaseBulletOf<T> {
public:
    TavroEngine::Vector3 m_Angle;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float) override { this->StepCountdownPlain(this->m_timer); }

protected:
    explicit cChaseBulletRimeSplinterOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->SPEED_DECELERATION = 50.0f;
        this->LIFE_SPAN = 3.0f;
    }
};

template <class T, class TShadow, class TSplinter, class TBeh> class cChaseBulletRimefallOf : public cChaseBulletOf<T> {
public:
    Ref<TShadow> m_shadowEff;
    Obj<TavroEngine::GameObject> m_ParentObj;
    TavroEngine::Vector3 m_Angle;
    // The splinters were made; until then each falling frame in [0, 0.5) tries to make them.
    bool createdBreakEffect = false;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
    void StopEffect();
    static void StopEffect(const Obj<TavroEngine::GameObject>& effect) { RimefallStopEffect(effect); }
    void DeleteBomb();
    // The shadow on the ground under the player, registered with the stage; false when it cannot be entered.
    bool createShadowEffect();
    // The splinters where the ice lands, registered with the stage, once: true when they were made now or before,
    // false when their entry failed.
    bool createBulletBreakEffect();

protected:
    explicit cChaseBulletRimefallOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->SPEED_DECELERATION = 50.0f;
        this->FALL_TIME = 1.0f;
        this->BULLET_SPEED = 0;
    }
    void PlayParent(const System::String TBeh::*se, const Obj<TavroEngine::GameObject>& target = nullptr);
};

} // namespace Tovrin1::Chase
