#pragma once

// The routines that many bosses repeat step for step, written once: the standard action ending, the standard death
// (fade effect at the control object, the body's fades run backwards, the boss held where it fell for 10 s) and the
// guard every action runs under. A boss class names the form it uses and hands in its own fields (which fade
// template, which control object, where it fell); the forms read nothing else of the class. docs/architecture.md
// holds the table of which boss uses which form.
//
// Who calls: the boss classes' action overrides (ActionTypeDead returns StandardDeath(...)), and the base's
// StartAction, which runs every action under Guarded. Main thread only, inside the engine's coroutine stepping.

#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine
namespace System {
class String;
}
namespace Tovrin1::Chase {
enum class eActionGuide : int32_t;
}

class cBossBehaviour;

enum class eStageParamKind : int32_t;

// The restart effect of the timed-effect restart, as the class holds it: its template (a static of the class, read
// when the moment comes), the field the copy goes into (restartObj), the moment in the restart's clock and the
// copy's uniform scale (RESTART_EF_TIME, RESTART_EF_SCALE).
// The class's fields are pointed at: they live as long as the behaviour, whose coroutines the engine stops with it.
struct cBossRestartEffect {
    const Obj<TavroEngine::GameObject>* prefab = nullptr;
    Obj<TavroEngine::GameObject>* made = nullptr;
    float time = 0, scale = 1;
};

// The run-action's state and sound, the class's own fields (STATE_RUN, SE_RUN), read every frame.
struct cBossRunSound {
    const System::String* state = nullptr;
    const System::String* se = nullptr;
};

// Where a form counts the guides it shows (the class's m_Guides, for the traces); none counts nowhere.
struct cBossGuideTally {
    int32_t* shown = nullptr;
};

// One row of an attack's block of stage tunings: the stage parameter, the value the whole block takes when the
// block's first parameter is not above 0, the range the value is clamped to, and the field it is stored into (a
// float, or an int that takes the value truncated toward zero).
struct cBossStageTuning {
    eStageParamKind kind;
    float fallback, low, high;
    float* field = nullptr;
    int32_t* intField = nullptr;
};

// An attack's four ailment rows (the slip's rate, time, interval and damage), read from the four stage parameters
// from `first` on, with the fallbacks and ranges every such block has: 70 in 0 to 1e6, 10 in 0.01 to 120, 1.5 in
// 0.01 to 10 and 100 in 1 to 1e9.
struct cBossAilmentTuning {
    eStageParamKind first;
    float* rate = nullptr;
    float* time = nullptr;
    float* interval = nullptr;
    float* damage = nullptr;
};

// The grade of a dodge: a plain ("nice") one, a narrow ("cool") one, or none (hit, blocked or not judged).
enum class eBossDodgeGrade : int32_t { NONE = 0, NICE = 1, COOL = 2 };

// Where a boss counts the dodges it grades (the class's m_Dodges and m_CoolDodges, for the traces); none counts
// nowhere.
struct cBossDodgeTally {
    int32_t* nice = nullptr;
    int32_t* cool = nullptr;
};

struct cBossForms {
    // The dodge grade of an attack: the player's closest approach `distanceMin` (0: hit or blocked) above `cool` is
    // a plain dodge, above 0 a narrow one, anything else none.
    static eBossDodgeGrade DodgeGrade(float distanceMin, float cool) {
        return distanceMin > cool ? eBossDodgeGrade::NICE
               : distanceMin > 0  ? eBossDodgeGrade::COOL
                                  : eBossDodgeGrade::NONE;
    }
    // Credits a graded dodge: counted in `tally`, then rewarded through the stage (no gimmick; the stage pays at
    // most one a second). No grade does nothing. Returns `grade`.
    static eBossDodgeGrade CreditDodge(cBossBehaviour& b, eBossDodgeGrade grade, cBossDodgeTally tally = {});
    // Grades an attack by the closest approach and credits the grade (DodgeGrade, then CreditDodge).
    static eBossDodgeGrade GradeDodge(cBossBehaviour& b, float distanceMin, float cool, cBossDodgeTally tally = {}) {
        return CreditDodge(b, DodgeGrade(distanceMin, cool), tally);
    }

    // The stage-tuning reader every boss's attack runs at its start: when the block's first parameter is not above
    // 0 every row takes its fallback (whatever the others hold); each value is clamped to its range (an int field's
    // truncated first, then clamped) and stored into its field, where it stays after the attack. `countFirst`: the
    // first parameter is a count, and the block falls back when it truncates below 1.
    static void ReadStageTuning(std::initializer_list<cBossStageTuning> rows, bool countFirst = false);
    // The same with the attack's ailment rows after `rows` (the block's first parameter is the ailment's rate when
    // there are no other rows).
    static void ReadStageTuning(std::initializer_list<cBossStageTuning> rows, cBossAilmentTuning ailment,
                                bool countFirst = false);

    // The standard action ending: the scheduler's next action becomes "random" unless it was changed while the
    // action ran; the action no longer runs.
    static void EndAction(cBossBehaviour& b);

    // The standard death coroutine: `fade` (one of the base's fade templates; none leaves the effect out) is placed
    // at `control` and parented to it, every Eff_EnemyFade2 under `control` (inactive ones too when asked) runs
    // backwards, and the boss is held at `lastZ` for 10 s before the standard ending.
    // `reverseFades` false leaves the body's fades alone (boss 006 only places the fade effect).
    // `sayWhy`: when no fade effect is placed, its second step logs why ("m_FadeInL_00Org null" for a missing
    // template, then "m_ControlObject null" for a missing control object), as the long death does.
    // `stopEffects`: after the fades, every active Eff_EnemyEffFade under `control` stops (boss 015).
    static IEnumerator StandardDeath(cBossBehaviour& b, Obj<TavroEngine::GameObject> fade,
                                     Obj<TavroEngine::GameObject> control, float lastZ, bool includeInactive,
                                     bool reverseFades = true, bool sayWhy = false, bool stopEffects = false);
    // The long death: the standard death with the large animal fade (the base's m_FadeInL_00Org), saying why when no
    // fade effect is placed.
    static IEnumerator LongDeath(cBossBehaviour& b, Obj<TavroEngine::GameObject> control, float lastZ);

    // The run-action: for the boss's life (it never ends by itself), the sound plays once when the animator's
    // layer 0 enters the run state and stops once when it leaves it; without an animator the boss never counts as
    // running.
    static IEnumerator RunAction(cBossBehaviour& b, cBossRunSound run);

    // The timed-effect restart: the boss held at X 0.5, Z 0 (its animator's restart bool set) for 0.5 s and then
    // the base's RESTART_WAIT in full whatever the scheduler chooses, the restart effect made at its moment under
    // the boss entity's shadow; at the end the effect goes, the standard choice of the next action and the escape
    // length that keeps the player AFTER_PEAKBURST_ESCAPE away.
    static IEnumerator TimedRestart(cBossBehaviour& b, cBossRestartEffect effect);
    // The timed-effect restart's clock step: the effect is made when its moment falls in this step (after the
    // clock's start: a moment at 0 or below never comes); the clock then grows by `deltaTime`.
    static void CheckRestart(cBossBehaviour& b, float& curTime, float deltaTime, const cBossRestartEffect& effect);

    // Passes the action guide `guide` to the race view (NONE shows no guide; the race view still starts the
    // attack's caption) and counts a shown guide in `shown`.
    static void ShowGuide(cBossBehaviour& b, Tovrin1::Chase::eActionGuide guide, int32_t& shown);
    // The short wait (and the short follow-up): waits `wait` seconds, then shows `mark`, counted in `tally`.
    static IEnumerator ShortWait(cBossBehaviour& b, float wait, Tovrin1::Chase::eActionGuide mark,
                                 cBossGuideTally tally);

    // A copy of the effect `prefab` at `at`'s place and turn, parented to `parent` (to `at` in the first form);
    // none without the template (one that failed to load is left out and the attack goes on) or the place.
    static Obj<TavroEngine::GameObject> PlaceEffect(const Obj<TavroEngine::GameObject>& prefab,
                                                    const Obj<TavroEngine::Transform>& at);
    static Obj<TavroEngine::GameObject> PlaceEffect(const Obj<TavroEngine::GameObject>& prefab,
                                                    const Obj<TavroEngine::Transform>& at,
                                                    const Obj<TavroEngine::Transform>& parent);

    // The cell a drawn cell `r` moves up to: past every one already `taken`, again until it meets none (the
    // pillar, rock and press grids' placement).
    static int32_t FreeCell(int32_t r, const std::vector<int32_t>& taken);

    // The attach slot of a ray or bit muzzle child named `name`: "Attach_RayBall_R_NN" slot NN, "_L_NN" slot NN + 4;
    // -1 for another name, a shorter one or a number past the side's four slots (which would be written beyond the
    // eight).
    static int32_t RayAttachSlot(const std::string& name);

    // Runs `inner` step by step, yielding what it yields. An action that a script error ends (an object it uses
    // unchecked is missing), in its own body or in a step it waits for, would leave m_ActionRunning set and the
    // boss idle for ever: the guard logs the error, runs the standard ending and returns, so the scheduler goes on.
    static IEnumerator Guarded(cBossBehaviour& b, IEnumerator inner, std::string actionName);
    // Runs a step of an action (what the action waits for through Run) step by step. A step that an error ends is
    // logged and counted in the boss's m_StepErrors and ends at once, so that its caller resumes and the action's
    // guard, seeing the count move, ends the action (the engine would stop the failed step and leave its caller
    // waiting for ever).
    static IEnumerator GuardedStep(cBossBehaviour& b, IEnumerator inner);
};
