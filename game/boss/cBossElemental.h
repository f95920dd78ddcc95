#pragma once

// The elemental flyers' frame (boss 065 the fire flyer, 085 the ice caster), written once: the start-up (sound body,
// aim straight ahead), the aim's step, the damage intake with its hurt and death animation, the opening of an
// attack, the guide, the dodge rate, effects placed on a part, their fades stopped and the element's ailment roll.
// Each boss keeps its own attacks, update and tunings.
//
// T declares, under the same names in both bosses: m_ControlObject, m_LastZ, m_LastYdeg, m_AimRate, m_SeObjOrg (a
// static), ACTION_WAIT, SE_SWORD_HIT, STATE_DAMAGE, STATE_DEATH, STATE_RESTART; and its forms:
//   kAnimTriggers   the hurt and death animations are triggers (085), not bools (065)
//   kOpenCollision  the opening ends with the boss off the 2D collision (085)
//   kBodyRadius     the start-up's body radius (085 0.5; 0 keeps the base's)
//   SoundWired()    what the start-up does once the sound body is wired (085 starts its move loop)
// The definitions are cBossElementalImpl.h, included only by the two bosses' files. Main thread only.

#include "game/boss/cBossBehaviour.h"
#include "game/data/model/GameEnum.h"

#include <cstdint>

namespace Tovrin1::Chase {
enum class eActionGuide : int32_t;
}
namespace TavroEngine {
class Transform;
}

template <class T> class cBossElementalOf : public cBossBehaviour {
public:
    static constexpr bool kAnimTriggers = false;
    static constexpr bool kOpenCollision = false;
    static constexpr float kBodyRadius = 0.0f;

    void Start() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;

    // The aim's step: from `lastY` toward the raw target yaw (degrees) by Clamp01(dt x 15) x rate, the target taken
    // the short way round, the result kept in -180 to 180.
    static float AimStep(float lastY, float target, float dt, float rate);
    // The ailment roll's test: the ailment comes when the draw (0 to 100) is below the rate.
    static bool AilmentRolls(float rate, float draw) { return draw < rate; }
    // The ailment roll of `element` with an attack's four settings (a draw of Random.Range(0, 100) against the
    // player's rate): the player's ailment slot takes the time, interval and damage.
    static void RollAilment(GameEnum::Element element, float rate, float time, float interval, float damage);

    // What the fight did, for the trace.
    int32_t m_Guides = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;

protected:
    T& Self() { return static_cast<T&>(*this); }
    void SoundWired() {}

    // The opening: the action marks itself, the boss waits for its distance and for the run state (wait1, wait2).
    IEnumerator Opening(eAction action, float wait1, float wait2);
    // Shows the action guide on the race view, counted.
    void ShowGuide(Tovrin1::Chase::eActionGuide mark);
    // Rates the dodge of closest approach `d` against `cool` (cBossForms::GradeDodge); nothing without a stage.
    void Rate(float d, float cool);
    // An effect placed at `at` and parented to it; none without the template or the place.
    static Obj<TavroEngine::GameObject> EffectOn(const Obj<TavroEngine::GameObject>& prefab,
                                                 const Obj<TavroEngine::Transform>& at);
    // Every effect fade under `o` stops.
    static void StopFades(const Obj<TavroEngine::GameObject>& o);
};
