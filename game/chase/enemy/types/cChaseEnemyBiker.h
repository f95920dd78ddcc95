#pragma once

// The bike riders of types 026 and 027 on the common frame: the behaviour rides the whole attack (mbChaseEnemyBiker.h)
// and moves the 2D body; this class enters the prefab with the kind's tuning (kind 02 rides the other way: its first
// speed's sign flips; a fourth value below 1 means no second phase, -1), follows the behaviour's position, takes
// hits (the damage side only while the behaviour allows its damage motion), dies on the frame's death sequence
// with the death side on the animators, fades the model in and out through the fade effects on the model itself,
// and fades it out white once when the race closes. A type gives the frame's row plus SetupKind's own tuning and
// DamageMotion() (the behaviour's flag). Main thread only.

#include "game/chase/enemy/cChaseEnemyFrame.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyBikerOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    static constexpr int32_t EAI_KILL = 3;
    static constexpr int32_t EAI_01_RUN = 4;
    static constexpr int32_t EAI_FIRST = 4;
    // The frame's switches these types share.
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
    static constexpr float kHipsOffsetY = 0;
    static constexpr float kBodyRadius = 0.6f;
    static constexpr float kBodyHeight = 1.0f;
    static constexpr int32_t kBodyLayer = 18;
    static constexpr bool kShadowNode = true;
    static constexpr bool kEmitterHips = false;
    static constexpr bool kLinkBehaviour = true;
    static constexpr bool kBehPosition = true;
    static constexpr bool kUpdateAge = false;
    static constexpr bool kCheckDeadFirst = false;
    static constexpr bool kCheckDeadInUpdate = true;
    static constexpr bool kFreezeTest = true;
    static constexpr bool kCopyBehPos = true;
    static constexpr bool kFallMovesY = true;
    static constexpr const char* kOutEffect =
        "Effect/Enemy/Boss/Common000/Eff_Fade_00/Eff_AnimalEnemyFadeOut_M_00.prefab";

    bool m_fadedOut = false;

    // The behaviour's fade of the whole model: in (true) at its entrance, out (false) at a killing hit or the close;
    // the effects on the model stop with a fade-out.
    void SetFadeIn(bool val) { this->FadeWholeModel(val, true); }
    // The one white fade-out when the race closes (later calls change nothing).
    void setFadeOut();
    // The white fade-out on every call, the effects stopped.
    void SetFadeWhite() { this->WhiteFadeWholeModel(true); }
    // A kind of another type (kForeignKindEnters) still takes its lane from posX.
    void ForeignKindLane(int32_t posX) { this->ForeignKindLaneOfRule(posX); }

    // ---- where these types differ from the frame ----
    void StepKind(float) {
        if (this->m_Eai == EAI_01_RUN)
            this->self().CheckDead();
    }
    // The race's close fades the model out once, right after the death test.
    void CheckDead();
    void DamageReaction();
    void DeathSide();
    void DeathFlag() {
        if (this->m_Anim != nullptr)
            DeathSide();
    }
    System::String ObjectName(eItemKind kind);
    void EntryTail(int32_t delay);

protected:
    explicit cChaseEnemyBikerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}
    // Place and the tuning both kinds share: speed 1 (signed by the kind), wait 1, speed 2, wait 2 (or -1).
    void SetupRide(eItemKind kind, int32_t posX, std::span<const int32_t> t);
};

} // namespace Tovrin1::Chase
