#pragma once

// What the behemoths 012 and 013 share, written once (cBossBehemothOf<T>): the start-up (sound body, the running
// sound while the animator plays the run state), the 2D collision's layer switched by the signal's height above the
// model (19 above LAYER_Y, 18 below it, unchanged at it), the damage intake with a hurt animation per side, the rim
// pulse over the model's "_RimColor" materials (012's damage flash, 013's counter pulse), the jump, the long death
// (the large animal fade) and the timed-effect restart (the restart effect under the shadow at RESTART_EF_TIME).
// Boss 032, a beast of the same build, stands on it too (its own attacks, no maelstrom).
//
// The near attack B (the maelstrom), near attack A's events and the comets' volley with its dodge judgement are the
// same in both and written here too.
//
// T declares, under the same names in both bosses: SE_RUN, SE_SWORD_HIT, SE_CHARGE, SE_CHARGE_END, STATE_RUN,
// STATE_DAMAGE_L, STATE_DAMAGE_R, STATE_DEATH, STATE_JUMP, STATE_RESTART, STATE_ATTACK006, ACTION_WAIT, LAYER_Y,
// RESTART_EF_TIME, RESTART_EF_SCALE, the ATK_NA_ event and ATK_NB_ fields, m_ControlObject, m_LastZ, restartObj,
// m_NearRollingAttack, m_ChargeObj, m_StormObj and the statics m_SeObjOrg, m_Restart_00Org, m_NearRollingAttack_00Org,
// m_NearMaelstrom_00Org, m_NearMaelstrom_01Org; kKillingHitSounds (whether the killing hit plays SE_SWORD_HIT); and
// the hooks StartMore() (after the control object is found), UpdateMore() (before the layer switch),
// AfterDamage(damageValue) (after the death handling, before the base's intake), NaGuide(), NbGuide() and
// StormMade(storm). Main thread only.

#include "game/boss/cBossBehaviour.h"
#include "game/boss/cBossForms.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"

#include "engine/script/api/Color.h"

#include <vector>

template <class T> class cBossBehemothOf : public cBossBehaviour {
public:
    void Start() override;
    void Update() override;
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    IEnumerator ActionTypeJump() override;
    IEnumerator ActionTypeDead() override;
    IEnumerator ActionTypeRestart() override;

    // The layer the 2D collision takes for a signal `height` above the model, from `layer` (18 and 19 only change).
    static int32_t LayerFor(int32_t layer, float height, float layerY);
    // The restart effect's moment in the restart's clock.
    void CheckRestart(float& curTime, float deltaTime);
    // The running sound while the animator is in STATE_RUN; for the boss's life (the shared run-action form).
    IEnumerator RunAction();
    // The class's restart effect for the shared timed-effect restart.
    cBossRestartEffect RestartEffect();

    // Near attack B, the maelstrom (the same in both): to the centre ATK_NB_POS_Z0 ahead, a lead-in for events at
    // negative times, the lunge to ATK_NB_POS_Z ahead and the storm; the charge and the storm go at its end (and at
    // the death unless T::NB_DEATH_KEEPS_EFFECTS). A class of the frame without the maelstrom's templates (032) keeps
    // the base's near attack B.
    IEnumerator ActionTypeNAtkB() override {
        if constexpr (requires { T::m_NearMaelstrom_00Org; })
            return Maelstrom();
        else
            return cBossBehaviour::ActionTypeNAtkB();
    }
    IEnumerator Maelstrom();
    // Near attack B's events: the guide T::NbGuide(), the charge, its sounds (one a frame), the storm (tagged NB;
    // T::StormMade(storm) adds the class's own setting).
    void CheckNAtkB(float& curTime, float deltaTime);
    // Near attack A's events: the guide T::NaGuide(), the rolling attack's removal, then its making (tagged NA).
    void CheckNAtkA(float& landTime, float deltaTime);
    // The comets' volley: `count` comets of class Comet, the i-th in the quarter about the player that the shuffled
    // index gives (bit 0 the side, bit 1 the near or far half of GetPlayerOffset() - 2.5 to + 10), `interval` apart,
    // the boss held `holdAhead` ahead at X `x1`. `deadCheckWait` waits the base's dead check between frames and ends
    // the volley at once on the death (012); without it a death sends the remaining comets at once (013).
    template <class Comet>
    IEnumerator CometVolley(int32_t count, float interval, float holdAhead, float x1, bool deadCheckWait);
    // The dodge judgement of a volley: cBossForms::DodgeGrade's number (1 nice, 2 cool, 0 none: the player was hit).
    static int32_t DodgeGrade(float distanceMin, float cool);
    // Counts the volley's grade and tells the stage.
    void JudgeDodge(float cool);

    // The model's rim-lit materials' own colours, captured on the first pulse.
    std::vector<TavroEngine::Color> m_RimCol;
    int32_t m_MaterialNum = 0;
    bool m_NextHit = false;
    // What the attacks did, for the trace of a fight and the tests.
    int32_t m_Guides = 0;
    int32_t m_Shots = 0;
    int32_t m_Dodges = 0;
    int32_t m_CoolDodges = 0;

protected:
    T& Self() { return static_cast<T&>(*this); }
    float Ahead(float distance) const;
    void Closing();
    void ShowGuide(Tovrin1::Chase::eActionGuide guide);
    // Registers a projectile with the stage when its entry gave an object.
    bool Register(const Ref<cChaseEnemy>& shot, const Obj<TavroEngine::GameObject>& object);
    // An effect's copy at the boss (this component's place) and parented to it; none without the template.
    Obj<TavroEngine::GameObject> AtBoss(const Obj<TavroEngine::GameObject>& prefab);
    // An attack record on `target` with the kind and the stage's deceleration for it, truncated toward zero.
    static void TagAttack(const Obj<TavroEngine::GameObject>& target, eStageParamKind kind, eStageParamKind decel);
    // Captures the rim colours once; false when the model has none (or no control object).
    bool CaptureRim();
    // Every rim-lit material's "_RimColor" blended from its own colour toward `target` by `rate`.
    void SetRim(const TavroEngine::Color& target, float rate);
    // Whether an event at `at` falls in the step from `curTime` by `deltaTime` (an event at 0 or below never does).
    static bool Passes(float curTime, float deltaTime, float at) { return curTime < at && curTime + deltaTime >= at; }
};
