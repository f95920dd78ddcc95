#pragma once

// The design the two flying searchlights (types 011 and 012) share on the common frame: their behaviour flies and
// attacks, the logic class enters the one attacking kind with its tuning rows, follows the behaviour's position,
// takes hits (the behaviour's damage motion) and dies. The type's other kinds (kDeclinedKinds) and a short list are
// refused before anything is made; a kind of another type still gets the body (kForeignKindEnters). T gives its kind
// table, declined kinds, tuning rows, prefab, parameters, eChaseEnemy id and object name (kObjectName); its preload
// and unload name what it loads. Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemySearchlightOf : public cChaseEnemyFrameOf<T, TBeh> {
    using Frame = cChaseEnemyFrameOf<T, TBeh>;

public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;

    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0.5f;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 0.65f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = false;
    static constexpr bool kEmitterHips = true;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;
    // The entry makes the body before it looks at the kind: a kind of another type still enters at the entry's
    // first lane (posX - 2) and depth 0, with the common tail, but unparented, unnamed, without tuning or a pattern,
    // so it never attacks (the behaviour starts its attack for the type's own kind only).
    static constexpr bool kForeignKindEnters = true;

    // The behaviour's values the types offer; the operations read the behaviour's fields directly.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE)
    TAVRO_ENEMY_PROPERTY(LOCKON_POS_Z)
    TAVRO_ENEMY_PROPERTY(DEAD_MOVE_SPD)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)

    // The behaviour's call-back: its attack fades the enemy in as it starts.
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }

    // ---- where the design differs from the frame ----
    // The place in tenths of a lane (20 the centre) at the entry's distance ahead, and the tuning rows.
    void SetupKind(const cChaseEnemyKindRow&, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind) { return System::String::FromUTF8(T::kObjectName); }
    void ForeignKindLane(int32_t posX) { this->ForeignKindLaneOfRule(posX); }
    // The entry's delay has no effect: it shows at once.
    void EntryTail(int32_t) { Frame::EntryTail(0); }
    void StepKind(float) {
        if (this->m_Eai == EAI_01_RUN)
            static_cast<T*>(this)->CheckDead();
    }
    void DamageReaction() { this->m_Beh->Damage(); }
    void DeathFlag() {}
    void DeathSide() { this->AnimBool(this->m_Beh->STATE_DEATH, true); }

protected:
    explicit cChaseEnemySearchlightOf(const Obj<TavroEngine::GameObject>& obj, const char* bodyRoot, int32_t id)
        : Frame(obj) {
        this->BODY_ROOT = bodyRoot;
        T::preload();
        this->m_Anim = nullptr;
        this->m_EnemyId = id;
        this->m_QuakeCancel = true;
        this->m_IllSize = 1;
    }
};

} // namespace Tovrin1::Chase
