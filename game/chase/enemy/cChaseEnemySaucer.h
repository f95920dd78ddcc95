#pragma once

// The shared shape of enemy types 001, 002 and 003 (the saucers): an enemy that fades in ahead of the player,
// comes towards the player and past it in steps while zig-zagging between two lanes, pauses between the steps and
// attacks in its last counted pause (type 003 also rams, pattern 1). The stage hub enters it (EntryEnemy with the
// entry's target array) and steps it once a frame (UpdateEnemy); hits arrive through ExecDamage. The concrete
// class T gives its id, names, stage parameters, its eEAI values and the parts where its Part differs (the pause,
// the arrival, the hit sound); the logic reads every tuning value through the prefab's behaviour TBeh.
//
// Entry decides the kind and checks the target array before anything is made: a kind without a set-up, or a target
// shorter than the kind reads, enters nothing (the short target is logged once per type), so a hub that offers the
// entry again each frame leaks no instance. A prefab without its behaviour component is refused the same way.
// Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/model/eIconKinds.h"

#include <string>
#include <type_traits>

namespace TavroEngine {
class Animator;
}

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemySaucerOf : public cChaseEnemy {
public:
    static constexpr float LOCKON_POS_Z = 15.0f;
    static constexpr float POS_Z_LIMIT = -10.0f;
    static constexpr float ATK02_POS_ZEND = 100.0f;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_Enemy01Org;
    static inline Obj<TavroEngine::GameObject> m_HitEffect01Org;
    static inline Obj<TavroEngine::GameObject> m_HitEffect02Org;
    static inline Obj<TavroEngine::GameObject> m_InEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;
    static inline Obj<TavroEngine::GameObject> m_ThunderBallStart_00Org;

    std::string BODY_ROOT;
    int32_t m_Eai = 0;
    Obj<TBeh> m_Beh;
    Obj<TavroEngine::Animator> m_Anim;
    float m_Drop = 0;
    float m_NextZ = 0;
    float m_X0 = 0;
    float m_X1 = 0;
    float m_MoveSpeedX = 1.0f;
    float m_MoveSpeedZ = 1.0f;
    float m_PauseTime = 0;
    int32_t m_MoveCount = 0;
    float m_BulletSpeed = 1.0f;
    float m_BulletScale = 1.0f;
    float m_LifeTime = 100.0f;

    int32_t TraceEai() const override { return m_Eai; }
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseEnemySaucerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {}

    // Loads the six common handles (T::kEnemyPrefab, T::kInEffect), in table order.
    static void LoadCommon();
    static void ClearCommon();

    // Entry steps: the refusal of a short target (logged once per type); the instance with its behaviour linked
    // (false: nothing entered, what was made is gone); the common set-up of a kind; the common tail.
    bool TargetTooShort(std::span<const int32_t> target, size_t need, eItemKind kind);
    // Logged once per type and stage (unload clears it).
    bool MakeInstance(bool link);
    void CommonSetup(const Obj<TavroEngine::Transform>& parent, const char16_t* name, int32_t firstEai);
    Obj<TavroEngine::GameObject> FinishSaucerEntry(int32_t delay);

    // An effect at the enemy's place, as its child.
    void SpawnEffect(const Obj<TavroEngine::GameObject>& org);

    // The state machine's shared steps.
    void UpdateA();
    void StepAppear(float y, float wait, int32_t next);
    // The wait after the appearance: at its end the run towards the player starts (T::StartRunLoop) and the
    // lock-on mark shows.
    void StepRunWait(float dt, float y, float ofsZ, int32_t next);
    void StartRunLoop() { m_Running = true; }
    void MoveDecele(float speedX, float speedZ, bool arrived, bool reverseFar);
    // Pattern 2's first steps, alike in types 001 and 002: the appearance with its in-effect, the run towards the
    // player and the slowing onto the next stop (T's EAI_02_APPEAR, EAI_02_RUN, EAI_02_DECELE1). False for another
    // state, which the type steps itself.
    bool StepPattern2Approach(float dt);
    void FireThunderBall(bool withSound);
    void CheckDead();
    void setDeadByGimmick();
    void SetDead(eCauseOfDeath deadType);
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    // The animator's bool, when the prefab has an animator.
    void AnimBool(const System::String& name, bool value);

    static inline bool s_ShortTargetLogged = false;
};

} // namespace Tovrin1::Chase
