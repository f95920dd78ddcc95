#pragma once

// The guard prompt of the enemy's attack, and its result caption. A guard slows the game to 0.125 of its time
// scale, waits 0.5 s of prompt clock (which runs at 8 × the scaled frame time, so at real speed while slowed), then
// grows a ring towards a fixed target ring: a tap at 0.7 to 1.2 s (both ends included) is a successful guard
// ("GUARD SUCCESS", graded Perfect), any other tap or none by 1.25 s a Miss. The slow motion ends at the tap, the
// timeout or destroy.
//
// Overlapping guards: the first one in saves the time scale, each running guard slows it by 0.125, and the last
// one out restores the saved value; a guard destroyed early still releases its share, so the game never stays slow.
//
// Owners: the barrier (cQteBarrier) adds one per timing to "DuelBarrier"; the damage display adds one per guard hit.
// They read isEnd, getResult and getDamageRatio and call destroy. Main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/cQuickTimeAction.h"
#include "game/sys/cLayout.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbQteGuard : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQteGuard, TavroEngine::ScriptBehaviour)
public:
    static constexpr float JUST_TIME = 0.8f, JUST_BEFORE_TIME = 0.7f, JUST_AFTER_TIME = 1.2f, END_TIME = 1.25f;
    static constexpr float SLOW_FACTOR = 0.125f, CLOCK_SPEED = 8.0f, DELAY_TIME = 0.5f;
    static constexpr const char* RING_ACTIVE =
        "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_guard_interaction_01.prefab";
    static constexpr const char* RING_FIXED =
        "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_guard_interaction_00.prefab";

    void Awake();
    void Start();
    void Update();
    void OnDestroy() { releaseSlowMotion(); }

    eResult getResult() const { return m_Result; }
    bool isEnd() const { return m_End; }
    // The guard coefficient after a won guard, else 1.
    float getDamageRatio() const;
    void destroy();
    static void resetShader(const Obj<TavroEngine::GameObject>& obj, const std::string& shader_name);

    // The text the prompt shows now ("READY", "[c黄]TAP", "[e白]LATE").
    const std::string& tapText() const { return m_TapTextString; }
    // How many guards hold the slow motion now.
    static int32_t slowMotionHolders() { return s_Holders; }

    Obj<TavroEngine::GameObject> m_ActiveCircle;
    Obj<TavroEngine::GameObject> m_FixedCircle;
    Obj<TavroEngine::GameObject> m_HitEffect;
    Obj<TavroEngine::GameObject> m_JustEffect;
    Obj<TavroEngine::GameObject> m_TapText;
    bool m_End = false;
    bool m_Tapped = false;
    bool m_EffectShown = false;
    bool m_JustText = true;
    bool m_LateText = true;
    eResult m_Result = eResult::None;
    float m_Time = 0;
    float m_ReturnTimeScale = 1.0f;
    float m_DelayTime = 0;

private:
    void setTapText(const char* text, float scale, bool placed = false);
    void releaseSlowMotion();

    bool m_HoldsSlowMotion = false;
    std::string m_TapTextString;
    static inline int32_t s_Holders = 0;
    static inline float s_SavedTimeScale = 1.0f;
};

// The result caption: unfolds vertically in 0.25 s, stays, folds in the last 0.25 s and destroys itself at 1.0 s.
class mbQteResultString : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQteResultString, TavroEngine::ScriptBehaviour)
public:
    static constexpr float SCALE_TIME = 0.25f, END_TIME = 1.0f;
    static Obj<TavroEngine::GameObject> Generate(const std::string& str, Tovrin1::Sys::eLayout layout,
                                                 const TavroEngine::Vector3& position);
    void Update();
    void destroy();

    float m_Time = 0;
    float m_MaxRatio = 1.5f;
    std::string m_Text;
};

} // namespace Tovrin1::Duel
