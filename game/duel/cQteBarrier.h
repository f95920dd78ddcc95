#pragma once

// The barrier of the enemy's attack: a row of guard timings (cQtePlayData: EndTime = when the guard starts,
// HoldTime = how long a won shield stays up). At each timing it starts a guard prompt (mbQteGuard on
// "DuelBarrier"); each won guard raises the shield once for its hold time: a shield mesh on the player's rider
// ("Hips"), two screen-edge shields and a caption with the reduction in percent. While the shield is up every
// landing enemy hit is multiplied by the guard coefficient, sparks on the rider and shakes the screen shields.
// Owned and driven by the prompt controller (mbQuickTimeEvent). IsBarrierOn is true while the screen shields are
// open (the sound players read it). Main thread.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/cQuickTimeAction.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbQteGuard;

class cQteBarrier : public System::Object {
    TAVRO_SCRIPT_CLASS(cQteBarrier, System::Object)
public:
    static constexpr float SHAKE_TIME = 1.25f;
    static constexpr const char* HIT_PREFAB =
        "Assets/Fixdata/Quen/Effect/Prefab/Duel/DemoSte/Qte/Eff_GuardHit_00.prefab";
    static constexpr const char* BARRIER_PREFAB =
        "Assets/Fixdata/Quen/Effect/Prefab/Duel/DemoSte/Qte/Eff_Guard_00.prefab";
    static constexpr const char* SCREEN_EFFECT_PREFAB =
        "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_guard_interaction_02.prefab";
    static constexpr const char* SCREEN_REACTION_PREFAB =
        "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_guard_NumberBackground_00.prefab";

    cQteBarrier();
    void start();
    void addTimingData(const Ref<System::Array<Ref<cQtePlayData>>>& datas);
    void update();
    void end();
    void clean();
    float getDamageRatio() const;
    void hit(const TavroEngine::Vector3& pos);
    void openBarrier(int32_t index);
    static void openShield(const Obj<TavroEngine::GameObject>& obj);
    void closeShield(const Obj<TavroEngine::GameObject>& obj);
    void shakeShield(const Obj<TavroEngine::GameObject>& obj);
    static bool IsBarrierOn() { return s_IsBarrierOn; }
    static void set_IsBarrierOn(bool value) { s_IsBarrierOn = value; }

    float m_TapTime = 0;
    float m_RestTime = 0;
    float m_ShakeTime = 0;
    Ref<System::Array<Ref<cQtePlayData>>> m_TimingDatas;
    std::vector<Obj<mbQteGuard>> m_GuardQtes;
    std::vector<bool> m_OpenFlags;
    Obj<TavroEngine::GameObject> m_Parent;
    std::vector<Obj<TavroEngine::GameObject>> m_HitBarriers;
    Obj<TavroEngine::GameObject> m_ActiveBarrier;
    Obj<TavroEngine::GameObject> m_ScreenEffectRight;
    Obj<TavroEngine::GameObject> m_ScreenEffectLeft;
    Obj<TavroEngine::GameObject> m_HitPrefab;
    Obj<TavroEngine::GameObject> m_BarrierPrefab;
    Obj<TavroEngine::GameObject> m_ScreenEffectPrefab;
    Obj<TavroEngine::GameObject> m_ScreenReactionPrefab;
    Obj<TavroEngine::GameObject> m_Info;
    bool m_IsBarrier = false;
    // The reduction the last raised shield announced, in percent (-30 for a guard coefficient of 0.7).
    int32_t m_ShieldPercent = 0;

private:
    static inline bool s_IsBarrierOn = false;
};

} // namespace Tovrin1::Duel
