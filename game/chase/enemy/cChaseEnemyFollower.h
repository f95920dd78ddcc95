#pragma once

// The types whose whole attack is their behaviour's (020, 022, 023, 034, and the casters on
// cChaseEnemyCasterBeast.h): on the common frame with one row of its switches (entered over a floor 10 ahead, lane
// posX - 2, the emitter on the "Hips", a body 0.6 by 0.65 on layer 18, the behaviour linked and placing the enemy);
// a hit that does not kill is the behaviour's Damage(), a killing hit stops the behaviour's SE_RUN_LOOP and sets its
// STATE_DEATH after the death sequence (which sets no motion of its own), the running state only watches for
// fences, and the behaviour fades the enemy in (SetFadeIn) and lets it ignore fences and gates while it warps
// (SetWarpIn). The type gives the rest of the frame's row (cChaseEnemyFrame.h: kinds, prefab, fade-out, defence and
// particle kinds). Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyFollowerOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    static constexpr int32_t EAI_FIRST = 4;
    // ---- the frame's row, the same for the followers ----
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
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

    // The behaviour's values every type on this frame offers.
    TAVRO_ENEMY_PROPERTY(STATE_DEATH)
    TAVRO_ENEMY_PROPERTY(STATE_DAMAGE)
    TAVRO_ENEMY_PROPERTY(LOCKON_POS_Z)
    TAVRO_ENEMY_PROPERTY(POS_Z_LIMIT)
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    // While warping the enemy neither hits fences nor gates.
    void SetWarpIn(bool val) { this->m_enableHitFence = this->m_enableHitGate = !val; }
    // A kind of another type (the types with kForeignKindEnters) still takes its lane from posX.
    void ForeignKindLane(int32_t posX) { this->ForeignKindLaneOfRule(posX); }

    // ---- where these types differ from the frame ----
    void StepKind(float) {
        if (this->m_Eai == T::EAI_01_RUN)
            this->self().CheckDead();
    }
    void DamageReaction() { this->m_Beh->Damage(); }
    void KillingHit() { this->m_Beh->StopAudio(this->m_Beh->SE_RUN_LOOP); }
    void DeathFlag() {}
    void DeathSide() { this->AnimBool(this->m_Beh->STATE_DEATH, true); }

protected:
    explicit cChaseEnemyFollowerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}
    // Depth from the entry: the player's base plus target[0] x 0.1 / 0.3, in that order.
    void PlaceFromEntry(int32_t posX, std::span<const int32_t> target) {
        this->m_X = float(posX - 20) * 0.1f;
        this->m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    }
};

} // namespace Tovrin1::Chase
