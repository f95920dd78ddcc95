#pragma once

// What the rider bosses 001 to 004 and 019 share, written once: a rider on a motorbike whose prefab carries a
// cPlayerBehaviour beside each of its two animators (the rider's, m_IsHuman, and the bike's), both driven alike. The
// class T declares the settings by the same names (SE_ENGINE_LOOP, SE_SWORD_HIT, ACTION_WAIT, the STATE_DAMAGE_ and
// STATE_DEATH_ names, m_ControlObject, m_LastZ, m_BikeAnim) and the statics SE_NAME and m_SeObjOrg; the frame gives
// the start-up, the animator calls, the way an attack opens, holds (pinned, or tracking a distance ahead of the
// player) and closes, effects, guides and projectile entries, the damage reactions and the death (the standard
// death form with the mid-size fade). Each boss class adds its loading, its attacks and its guide clocks.
//
// Main thread only; the attacks are coroutines of the component and wait for the base's moves and dead checks.

#include "engine/script/api/Vector3.h"
#include "game/boss/cBossBehaviour.h"

#include <string>
#include <vector>

namespace TavroEngine {
class Transform;
}

class cPlayerBehaviour;
struct cBossShotArgs;

template <class T> class cBossRiderOf : public cBossBehaviour {
public:
    // A guide clock of the class: (ref elapsed, frame time).
    using Clock = void (T::*)(float&, float);

    void Start() override;
    IEnumerator ActionTypeDead() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;

    void SetAnimTrigger(const System::String& name);
    void SetAnimBool(const System::String& name, bool val);
    void SetAnimFloat(const System::String& name, float val);

    // The class's values of the frame's forms (a class hides these with its own):
    //   kSoundBody   the start-up makes the sound body from T::m_SeObjOrg and starts SE_ENGINE_LOOP (019 plays its
    //                clips directly and has none)
    //   kNeedsStage  the start-up does nothing without a stage (019)
    //   kHurtAlways  a hit plays the hurt animation whatever the action (019), not only during the moves
    // and a class's HitSound() replaces the frame's hit sound (SE_SWORD_HIT on the sound body), its DeathTrigger() the
    // death trigger by the side of the road.
    static constexpr bool kSoundBody = true;
    static constexpr bool kNeedsStage = false;
    static constexpr bool kHurtAlways = false;
    // The start-up's body radius (021 has 0.5).
    static constexpr float kBodyRadius = 0.0f;
    //   kSlotted     the body may stand in any boss slot (057): the start-up takes the control object of its own
    //                slot's entity, and a hit on a body in slot 1 or more clears the player's tap on that entity
    static constexpr bool kSlotted = false;

    // What the last attacks fired and showed, for the trace of a fight: projectiles and called enemies, guides.
    int32_t m_Shots = 0;
    int32_t m_Calls = 0;
    int32_t m_Guides = 0;

protected:
    T& Self() { return static_cast<T&>(*this); }
    // The start-up's search for the class's own body parts, once the control object is known and before the engine
    // loop starts (a class hides it with its own; run only on a stage).
    void FindParts() {}

    // The opening: the action marks itself, the player's semi-auto box takes `semiCenter`/`semiSize` in the second
    // form, the boss waits for its distance, leaves the 2D collision and disables the riders' behaviours (kept).
    IEnumerator Opening(eAction action);
    IEnumerator Opening(eAction action, TavroEngine::Vector3 semiCenter, TavroEngine::Vector3 semiSize);
    // The riders back, the 2D collision back and the standard ending.
    void Closing();
    // The second form's ending: the riders back, one frame, then the 2D collision and the standard ending.
    IEnumerator ClosingAfterFrame();
    // One held step's collision and guide clock: the older riders run the clock before they put the 2D collision
    // on the boss; a rider whose class says kGuideCheckAfterReset (021) puts it there first.
    void GuideStep(Clock clock, float dt);
    static constexpr bool GuideAfterReset() {
        return requires {
            requires T::kGuideCheckAfterReset;
        };
    }
    // A hold of `t` seconds pinned at (x1, z1), running `clock` on m_Clock; ends early (m_HoldDead) on death.
    IEnumerator Hold(float t, Clock clock, float x1, float z1);
    // A hold of `t` seconds that keeps the boss `distance` ahead of the player, its X left alone, or pinned at `x1`
    // in the second form.
    IEnumerator TrackHold(float t, Clock clock, float distance);
    IEnumerator TrackHold(float t, Clock clock, float x1, float distance);
    // An effect placed at `at` and parented to it; none when the template failed to load.
    static Obj<TavroEngine::GameObject> Effect(const Obj<TavroEngine::GameObject>& prefab,
                                               const Obj<TavroEngine::Transform>& at);
    Obj<TavroEngine::Transform> Muzzle();
    void ShowGuide(int32_t guide);
    // Enters one projectile through cBossShots and registers it with the stage when it was placed, or whatever the
    // entry gave when `registerAlways` (an entry that made no chase object registers nothing).
    Ref<cChaseEnemy> Fire(const char* className, const cBossShotArgs& args, bool registerAlways,
                          Obj<TavroEngine::GameObject>& object);
    // Whether an event at `at` fires in the clock's step from `c` to `n`.
    static bool ClockPasses(float c, float n, float at) { return c < at && n >= at; }

    std::vector<Obj<cPlayerBehaviour>> m_Riders;
    float m_Clock = 0;
    // The hold ended because death was requested; the attack ends at once.
    bool m_HoldDead = false;
};
