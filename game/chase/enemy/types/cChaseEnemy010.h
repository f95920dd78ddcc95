#pragma once

// Enemy type 010, the second armed runner: its own dash (kinds 01 and 02: it runs on through its standing time with
// the attack motion 0.5 s before it dashes armed, then fades out), the rise behind (03: rises 10 behind the player
// and is gone as soon as it has risen), attack D (04) and attack E (05) of the runners' design
// (cChaseEnemyRunner.h), with its own sounds from the prefab's clip list (by position) and the arrive sound, its
// lock-on marks shown and hidden by itself, and a body that sinks while it fades when it dies. Its behaviour
// (mbChaseEnemy010) only holds tuning values. The floor is tested at each kind's own appear distance. Every other
// kind, and a dash without its seven target values, is refused before anything is made. Main thread only.

#include "game/chase/enemy/types/cChaseEnemyRunner.h"
#include "game/chase/enemybehaviours/mbChaseEnemyHolders.h"

class cChaseAudioClip;

namespace Tovrin1::Chase {

class cChaseEnemy010 : public cChaseEnemyRunnerOf<cChaseEnemy010, mbChaseEnemy010> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy010, cChaseEnemy)
public:
    // ---- the type's row of the design ----
    static constexpr std::array<cChaseEnemyKindRow, 5> kKinds = {{{eItemKind::ENEMY_010_01, 7},
                                                                  {eItemKind::ENEMY_010_02, 7},
                                                                  {eItemKind::ENEMY_010_03, 1},
                                                                  {eItemKind::ENEMY_010_04, 1},
                                                                  {eItemKind::ENEMY_010_05, 1}}};
    static constexpr eItemKind kKindDash1 = eItemKind::ENEMY_010_01;
    static constexpr eItemKind kKindDash2 = eItemKind::ENEMY_010_02;
    static constexpr eItemKind kKindA = eItemKind::ENEMY_010_03;
    static constexpr eItemKind kKindD = eItemKind::ENEMY_010_04;
    static constexpr eItemKind kKindE = eItemKind::ENEMY_010_05;
    static constexpr AI kDashFirst = AI::AI_STATE_APPEAR;
    static constexpr AI kKindAFirst = AI::AI02_STATE_APPEAR;
    static constexpr const char* kEnemyPrefab = "Enemy/enemy010.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr const char* kArriveSe = "Assets/ABResources/Sound/Se/Enemy/en_007001/se_quillmaw_arrive.wav";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_010_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_010_PARTICLE;
    static constexpr eStageParamKind kAttack1 = eStageParamKind::ENEMY_010_ATTACK1;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z003004;
    static constexpr bool kEntryFloorTest = false;
    static constexpr bool kLinkBehaviour = false;
    static constexpr bool kCheckDeadInUpdate = false;
    // A fence kill leaves the hit points as they were (a killing hit has already emptied them).
    static constexpr bool kDeathKeepsHp = true;
    // The clips' places in the prefab's clip list.
    enum eClip : int32_t { CLIP_APPEAR = 0, CLIP_DEATH, CLIP_RUN_LOOP, CLIP_LUNGE_LOOP, CLIP_HIT };

    Obj<cChaseAudioClip> m_AudioClip;

    explicit cChaseEnemy010(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    static bool IsAppearState(AI s) {
        return s == AI::AI_STATE_APPEAR || s == AI::AI02_STATE_APPEAR || s == AI::AI02D_STATE_APPEAR;
    }
    // ---- where the type differs from the design ----
    // The dash and the rise behind test the floor at their appear distance before the prefab is made.
    bool AcceptEntry(const cChaseEnemyKindRow& row, std::span<const int32_t> target);
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    void EntryTail(int32_t delay);
    bool StepOwn(float t);
    void RiseFadeIn() { SetFadeIn(true); }
    void Arrive();
    void ShowMarks();
    void HideMarks();
    void RunLoop();
    void LungeStart();
    void DeadStep(float f);
    void PlayHit() { PlayClip(CLIP_HIT, m_Object, false); }
    void KillingHit() { PlayClip(CLIP_DEATH, m_Object, false); }
    void DamageReaction();
    // The fence kill only (no gimmick check), with its two sounds.
    void CheckDead();

private:
    Obj<TavroEngine::AudioSource> PlayClip(int32_t id, const Obj<TavroEngine::GameObject>& at, bool loop);
};

} // namespace Tovrin1::Chase
