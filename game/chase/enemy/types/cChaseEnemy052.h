#pragma once

// Enemy type 052, the blizzard caster: its behaviour (mbChaseEnemy052) runs the attack (fade in, drift back, cast,
// blizzard, vanish); this class enters kind 01 from five target values (depth, drift, wait, fire-hit push and its
// recovery), turns a hit by an orbium attack of an element the enemy is weak against into the behaviour's fire-hit
// reaction (HitSignal; the damage motion is held back while that reaction waits), puts a post-animation transform
// on the model's "Hips" when the control node has a "scale" child, and keeps the type's vanish signal: one enemy
// vanishing makes every other of the type restart its move sound until a clearing coroutine lowers it two frames
// later (only one clears at a time). Kinds 02 to 04 are refused. On the common frame (cChaseEnemyFrame.h). Main
// thread only; the signal is two class-wide flags.

#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/enemybehaviours/mbChaseEnemy052.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class mbChasePostST;

namespace Tovrin1::Chase {

class cChaseEnemy052 : public cChaseEnemyFrameOf<cChaseEnemy052, mbChaseEnemy052> {
    TAVRO_SCRIPT_CLASS(cChaseEnemy052, cChaseEnemy)
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/";
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the type's row of the frame ----
    static constexpr std::array<cChaseEnemyKindRow, 1> kKinds = {{{eItemKind::ENEMY_052_01, 5}}};
    static constexpr const char* kEnemyPrefab = "Enemy/enemy052.prefab";
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr eStageParamKind kDefense = eStageParamKind::ENEMY_052_DEFENSE;
    static constexpr eStageParamKind kParticle = eStageParamKind::ENEMY_052_PARTICLE;
    static constexpr Model::eChaseEnemy kChaseEnemy = Model::eChaseEnemy::z013001;
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "gaugeAttackPoint";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;
    // The entry makes the prefab before it looks at the kind: a kind of another type still gets the body, unparented
    // and unnamed, and its entry lowers the vanish signal as any does; kinds 02 to 04 make nothing.
    static constexpr bool kForeignKindEnters = true;
    static constexpr std::array<eItemKind, 3> kDeclinedKinds = {eItemKind::ENEMY_052_02, eItemKind::ENEMY_052_03,
                                                                eItemKind::ENEMY_052_04};

    // The tuning the entry writes into the behaviour (t[1] to t[4]).
    static const std::array<cChaseEnemyTuningRow<mbChaseEnemy052>, 4> kTuning;

    // The type's vanish signal and its clearing guard.
    static inline bool m_reduceAppearEnemy = false;
    static inline bool m_startedReduceFlagClear = false;

    Obj<TavroEngine::GameObject> m_ScaleObj;
    Obj<TavroEngine::GameObject> m_HipsObj;

    explicit cChaseEnemy052(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();

    // ---- the behaviour's call-backs ----
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    void VanishEnemy052() { m_reduceAppearEnemy = true; }
    bool ReduceAppearEnemy052() const { return m_reduceAppearEnemy; }
    // The clearing coroutine: the first one started while none runs lowers the signal two frame steps later;
    // one started meanwhile ends at once.
    static IEnumerator ReduceFlagClear();
    Obj<TavroEngine::Transform> GetControlTransform() const;
    Obj<mbChasePostST> GetHipsPostST() const;
    void DestroyHipsPostST();

    const System::String& get_STATE_DEATH() const { return m_Beh->STATE_DEATH; }
    const System::String& get_STATE_DAMAGE() const { return m_Beh->STATE_DAMAGE; }
    float get_DEAD_MOVE_SPD() const { return m_Beh->DEAD_MOVE_SPD; }
    float get_POS_Z_LIMIT() const { return m_Beh->POS_Z_LIMIT; }

    void HitSignal(const Obj<cChaseCollision>& cc) override;

    // ---- where the type differs from the frame ----
    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String(u"enemy052_01"); }
    void EntryTail(int32_t delay);
    // Such a kind keeps the entry's first lane (posX - 2) and depth 0.
    void ForeignKindLane(int32_t posX) { ForeignKindLaneOfRule(posX); }
    // An entry that ends early, its body gone, still lowers the shared vanish signal as a finished one does.
    void EntryBodyLost() { m_reduceAppearEnemy = false; }
    void StepKind(float) {
        if (m_Eai == EAI_01_RUN)
            CheckDead();
    }
    void DamageReaction();
    void DeathSide() { AnimBool(m_Beh->STATE_DEATH, true); }
};

} // namespace Tovrin1::Chase
