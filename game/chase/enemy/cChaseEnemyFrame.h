#pragma once

// The common frame of the enemy types whose logic object works with a behaviour component on its prefab (types
// 004 and 017 onwards): entry, the per-frame update, the state machine's skeleton, damage and death, written once.
// A type is `class cChaseEnemyNNN : public cChaseEnemyFrameOf<cChaseEnemyNNN, mbChaseEnemyNNN>` with
//   - its kind table `kKinds` (the kinds it accepts, each with the count of target values it reads; every other
//     kind is refused before anything is made) and its constants (prefab, fade-out effect, defence and particle
//     parameters, eChaseEnemy id, entry floor, lane formula, hips name and sizes, the eEAI values);
//   - `SetupKind(row, posX, target)`: the kind's course position and the behaviour's tuning fields;
//   - `StepKind(dt)`: its own running states.
// The frame's switches a type sets: kLinkBehaviour (the behaviour knows the logic object and the stage),
// kBehPosition (the behaviour keeps the place, set at entry),
// kUpdateAge (the base age rule and no freeze test), kCheckDeadFirst / kCheckDeadInUpdate, kFreezeTest,
// kCopyBehPos (the behaviour's position wins each frame), kFallMovesY, kEmitterHips (with kEmitterActiveOnly: the
// emitter is the last active "Hips", where by default a node switched off counts too), kShadowNode, and optionally
// kForeignKindEnters (a kind outside the table still makes the prefab, with no pattern and no state; the kinds in
// the type's kDeclinedKinds, if it has one, are still refused).
// kKillHides (EAI_KILL deactivates the body before destroying it), kKnockHitStays (a death's knock-hit effect is not
// parented to the body), kKeepsType (the entry leaves m_Type as it finds it; the kind's set-up sets it),
// kNoAnimator (the type keeps no animator: every animator change goes through its behaviour, so the entry looks
// none up), kNoLifeTestAfterKind (the entry goes straight on from the kind's set-up to the body's place),
// kPlacesBeforeKind (the body is parented, named and running before the kind's set-up fills the behaviour).
// Any other step of the frame a type's own description changes it declares again under the same name: the frame
// calls every step through the type (static dispatch), so the type's version is the one that runs.
//
// Called by the stage hub (EntryEnemy, UpdateEnemy) and the damage path (ExecDamage); the behaviour sets m_Type
// to start the state machine and m_Eai (SetEai) to end it. Main thread only.

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/model/eIconKinds.h"

#include <array>
#include <span>
#include <string>

namespace TavroEngine {
class Animator;
}

// A read-only property of an enemy type that returns its behaviour's field FIELD under the name NAME (get_NAME); a
// type without its behaviour fails with a null reference, as every read of m_Beh does.
#define TAVRO_ENEMY_PROPERTY_OF(NAME, FIELD)                                                                           \
    const auto& get_##NAME() const {                                                                                   \
        return this->m_Beh->FIELD;                                                                                     \
    }
// The same under the field's own name.
#define TAVRO_ENEMY_PROPERTY(NAME) TAVRO_ENEMY_PROPERTY_OF(NAME, NAME)

namespace Tovrin1::Chase {

// One accepted kind of a type: the kind and how many target values its set-up reads.
struct cChaseEnemyKindRow {
    eItemKind kind;
    uint8_t targetCount;
};

// One tuning value a kind's set-up takes from the entry: the behaviour's field = target[index] x factor, or
// `fallback` when the entry is below 1.
template <class TBeh> struct cChaseEnemyTuningRow {
    float TBeh::*field;
    uint8_t index;
    float factor;
    float fallback;
};

// How a type turns the entry's posX into its first lane (before the kind's own set-up).
enum class eEnemyLaneRule : uint8_t {
    Offset2,    // posX - 2 (posX 2 is the centre lane)
    LastDigits, // (posX mod 100) - 2 (the last two digits are the lane 0 to 4)
};

template <class T, class TBeh> class cChaseEnemyFrameOf : public cChaseEnemy {
public:
    // The first four states every type's eEAI shares.
    static constexpr int32_t EAI_NONE = 0;
    static constexpr int32_t EAI_FALL = 1;
    static constexpr int32_t EAI_DEAD = 2;

    static inline bool m_Loaded = false;
    static inline Obj<TavroEngine::GameObject> m_EnemyOrg;
    static inline Obj<TavroEngine::GameObject> m_HitEffect01Org;
    static inline Obj<TavroEngine::GameObject> m_HitEffect02Org;
    static inline Obj<TavroEngine::GameObject> m_OutEffect00Org;

    std::string BODY_ROOT;
    int32_t m_Eai = 0;
    Obj<TavroEngine::Animator> m_Anim;
    Obj<TBeh> m_Beh;
    // The sink rate of a fall, set when the fall starts.
    float m_Drop = 0;

    Obj<TavroEngine::GameObject> EntryEnemy(const Obj<TavroEngine::Transform>& parent, eItemKind kind, int32_t posX,
                                            bool group, int32_t delay, std::span<const int32_t> target) override;
    void UpdateEnemy(float px, float pz) override;
    int32_t TraceEai() const override { return m_Eai; }

    // The behaviour ends the state machine (EAI_KILL) or moves it on.
    void SetEai(int32_t eai) { m_Eai = eai; }
    // The kind's row, or null for a kind the type refuses.
    static const cChaseEnemyKindRow* FindKind(eItemKind kind) {
        for (const cChaseEnemyKindRow& row : T::kKinds)
            if (row.kind == kind)
                return &row;
        return nullptr;
    }
    // A kind a kForeignKindEnters type refuses all the same (its own kinds it has no enemy for).
    static bool Declines(eItemKind kind) {
        if constexpr (requires { T::kDeclinedKinds; })
            for (const eItemKind k : T::kDeclinedKinds)
                if (k == kind)
                    return true;
        return false;
    }
    // The lane the entry's posX gives under the type's rule.
    static float LaneOf(int32_t posX) {
        if constexpr (T::kLaneRule == eEnemyLaneRule::LastDigits)
            return float(posX % 100) - 2.0f;
        else
            return float(posX) - 2.0f;
    }

    // Sets the behaviour's tuning fields from the entry by the type's rows.
    template <size_t N>
    void ApplyTuning(const std::array<cChaseEnemyTuningRow<TBeh>, N>& rows, std::span<const int32_t> target) {
        for (const cChaseEnemyTuningRow<TBeh>& r : rows) {
            const int32_t t = target[r.index];
            (*m_Beh).*(r.field) = t < 1 ? r.fallback : float(t) * r.factor;
        }
    }

    // ---- the frame's steps (a type declares its own to differ) ----
    void CheckDead();
    void setDeadByGimmick();
    void SetDead(eCauseOfDeath deadType);
    void SetAttackInfo(eStageParamKind kind, float decval);

protected:
    explicit cChaseEnemyFrameOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {}

    // Loads the prefab, the hit, knock-hit and fade-out effects (T::kEnemyPrefab, T::kOutEffect, relative to
    // "Assets/ABResources/Chase/"), in that order; what the type loads before its fade-out (T::LoadBeforeOutEffect)
    // comes between the knock-hit and the fade-out.
    static void LoadCommon();
    static void LoadBeforeOutEffect() {}
    static void ClearCommon();

    // The steps of the frame, each reachable through the type.
    T& self() { return *static_cast<T*>(this); }
    void UpdateA();
    // The common tail of the entry (after the kind's set-up): animator, body, collisions, layers, control node.
    void EntryTail(int32_t delay);
    // The entry's place of the body on the course: under `parent`, with the kind's name, running.
    void PlaceBody(const Obj<TavroEngine::Transform>& parent, eItemKind kind);
    // The entry's reset of the pattern, in the types that reset it (not kKeepsType).
    void ResetType();
    // The body's physics and model layers and its control node, run by the common tail.
    void EntryLayers();
    // A type declaring `static constexpr bool kForeignKindEnters = true` makes the prefab for a kind outside its
    // table (its entry makes the body before it looks at the kind); every other type refuses such a kind first.
    Obj<TavroEngine::GameObject> EnterForeignKind(const Obj<TavroEngine::Transform>& parent, eItemKind kind,
                                                  int32_t posX, bool group, int32_t delay,
                                                  std::span<const int32_t> target);
    // The prefab's copy with its behaviour (linked where the type asks); false, with nothing left, when the prefab is
    // missing or carries no behaviour.
    bool MakeBody();
    void ExecDamage(int64_t damageValue, int32_t flag) override;
    // Hooks with the frame's default.
    void PlayHit();
    void DamageReaction() {}
    void DeathFlag();
    // No floor under the enemy: it falls (2D collision off, pushed back).
    void NoFloor();
    // The death motion chosen by the player's side after a killing hit; none by default.
    void DeathSide() {}
    // A fence hit found by CheckDead, before the death it starts; nothing by default.
    void FenceHit() {}
    // A killing hit, after its hit sound and before the death sequence; nothing by default.
    void KillingHit() {}
    // A killing hit once its fade-out has started, before the death (SetDead); nothing by default.
    void KillingHitFaded() {}
    // The lowest course z the state machine lets the enemy take.
    float PosZLimit() const { return m_Beh->POS_Z_LIMIT; }
    void BeforeDead() {}
    // A last word on an entry whose kind and target values passed, before anything is made; true by default.
    bool AcceptEntry(const cChaseEnemyKindRow&, std::span<const int32_t>) { return true; }
    // The body was destroyed during the kind's set-up: the entry ends there; nothing more by default.
    void EntryBodyLost() {}
    // What the entry of a kind of another type reads of its target values before anything is made
    // (kForeignKindEnters); false refuses it. None are read by default.
    bool ForeignKindTarget(std::span<const int32_t>) { return true; }
    // What the entry of a kind of another type still does once the body is made, before the common tail
    // (kForeignKindEnters); nothing by default.
    void ForeignKindHead() {}
    // What it still does after the common tail; nothing by default.
    void ForeignKindTail() {}
    // A death's fade-out effect, before its energy: the loaded template at the body by default.
    void OutEffect() { SpawnAtObject(m_OutEffect00Org); }
    // The lane such an entry still takes from posX before it looks at the kind; none by default.
    void ForeignKindLane(int32_t) {}
    // The common lane rule for it: the type's lane from posX, depth 0.
    void ForeignKindLaneOfRule(int32_t posX) {
        m_X = LaneOf(posX);
        m_Z = 0;
    }
    System::String ObjectName(eItemKind kind) { return System::String::FromUTF8(std::string(Chase::ToString(kind))); }
    void WallAttackReach() {
        m_WallAttackRadius = m_Beh->WALL_ATTACK_RADIUS;
        m_WallAttackLimit = m_Beh->WALL_ATTACK_LIMIT;
    }
    void SpawnAtObject(const Obj<TavroEngine::GameObject>& org);
    void AnimBool(const System::String& name, bool value);

    static inline bool s_ShortTargetLogged = false;
};

} // namespace Tovrin1::Chase
