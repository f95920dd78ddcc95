#pragma once

// The shape the logic classes of the flying types 056, 057 and 060 (and the rider 065) share: their behaviour
// carries the whole attack, so the logic enters the kind from its target values, follows the behaviour's place,
// plays the hits and the death
// through the behaviour's sound and animator, and offers it three call-backs (the fade, the fade's length on the
// body node, the control node). A type gives its row of the frame (kinds, prefab, fade-out effect, defence and
// particle kinds, eChaseEnemy id), SetupKind and ObjectName. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemyFrame.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> class cChaseEnemyFlyerOf : public cChaseEnemyFrameOf<T, TBeh> {
public:
    enum eEAI : int32_t { EAI_NONE = 0, EAI_FALL, EAI_DEAD, EAI_KILL, EAI_01_RUN };
    static constexpr int32_t EAI_FIRST = EAI_01_RUN;
    static inline const std::string COMPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/";

    // ---- the frame's row, the same for the flyers ----
    static constexpr bool kEntryFloorTest = true;
    static constexpr float kEntryFloor = 10.0f;
    static constexpr eEnemyLaneRule kLaneRule = eEnemyLaneRule::Offset2;
    static constexpr const char* kHips = "Hips";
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
    // and unnamed; the type's own kinds it does not fly (kDeclinedKinds) make nothing.
    static constexpr bool kForeignKindEnters = true;
    // The entry leaves the pattern as it finds it: a configured kind sets its own, any other kind none.
    static constexpr bool kKeepsType = true;

    // Declared by the types' stored form; never set or read.
    Obj<TavroEngine::GameObject> m_ScaleObj;
    Obj<TavroEngine::GameObject> m_HipsObj;

    explicit cChaseEnemyFlyerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyFrameOf<T, TBeh>(obj) {}

    const System::String& get_STATE_DEATH() const { return this->m_Beh->STATE_DEATH; }
    const System::String& get_STATE_DAMAGE() const { return this->m_Beh->STATE_DAMAGE; }
    float get_POS_Z_LIMIT() const { return this->m_Beh->POS_Z_LIMIT; }

    // A kind of another type keeps the entry's first lane (posX - 2) and depth 0, with the hit offset every kind
    // takes.
    void ForeignKindLane(int32_t posX) {
        this->m_OrbiumHitOffsetY = 1.0f;
        this->m_X = this->LaneOf(posX);
        this->m_Z = 0;
    }

    // ---- the behaviour's call-backs ----
    void SetFadeIn(bool val) { cChaseEnemy::SetFadeIn(val); }
    // The fade's length on every active fade under the body node (nothing before the body node is found); a part
    // switched off keeps its own length.
    void SetFadeTime(float time) {
        if (this->m_TargetTrans == nullptr)
            return;
        const auto fades = this->m_TargetTrans->gameObject()->template GetComponentsInChildren<Eff_EnemyFade2>();
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_fade_in = time;
    }
    Obj<TavroEngine::Transform> GetControlTransform() const {
        return this->m_ObjControl != nullptr ? this->m_ObjControl->transform() : nullptr;
    }

    // ---- where the flyers differ from the frame ----
    void EntryTail(int32_t delay) {
        cChaseEnemyFrameOf<T, TBeh>::EntryTail(delay);
        this->m_Xadd = this->m_X > 0 ? -0.5f : 0.5f;
        if (const Obj<TavroEngine::Transform> s = this->m_Object->transform()->Find(u"shadow"); s != nullptr)
            this->m_ShadowObj = s->gameObject();
    }
    void StepKind(float) {
        if (this->m_Eai == EAI_01_RUN)
            this->self().CheckDead();
    }
    void DamageReaction() {
        if (this->m_Beh->m_DamageMotionEnable)
            this->m_Beh->SetAnimationParameter(this->m_Beh->STATE_DAMAGE, true);
    }
    void DeathSide() { this->AnimBool(this->m_Beh->STATE_DEATH, true); }

protected:
    // The depth every kind takes from target[0], and the lane from posX.
    void PlaceFromEntry(int32_t posX, std::span<const int32_t> target) {
        this->m_OrbiumHitOffsetY = 1.0f;
        this->m_X = float(posX - 20) * 0.1f;
        this->m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    }
};

} // namespace Tovrin1::Chase
