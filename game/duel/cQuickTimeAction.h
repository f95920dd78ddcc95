#pragma once

// The duel's timed tap prompts. While the player's attack plays, a row of prompts (cQtePlayData, from the demo
// parameters) opens one window of 1.5 s each: a ring shrinks onto a fixed target ring and a tap anywhere is graded
// Perfect while the rings nearly coincide, Good otherwise; a window that closes untapped is a Miss. Each graded tap
// moves the shared damage ratio of the panel (cQteInfomation) by the grade's coefficient - 1 (+ on an attack
// prompt, - on a guard prompt). The prompt controller (mbQuickTimeEvent) creates the actions, links the panel and
// updates them in row order once per unpaused frame; the first open prompt takes a latched tap (Common).
//
// Prefabs that are missing are simply not shown. Main thread.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "game/duel/cQteInfomation.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

#include <string_view>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class cQteInfomation;

enum class eQteType : int32_t { None = 0, PlayerAttack_EasyTap = 1, PlayerGuard_EasyTap = 2 };
enum class eResult : int32_t { None = 0, Miss = 1, Good = 2, Perfect = 3, Max = 4 };

// The member's name ("Miss", "Good", "Perfect", ...).
const char* ResultName(eResult result);

// One scheduled prompt: its kind, the moment its window closes on the row's clock (0 when the row starts; the
// barrier reads it as the moment its guard starts) and, for the barrier, how long a won shield stays up.
class cQtePlayData : public System::Object {
    TAVRO_SCRIPT_CLASS(cQtePlayData, System::Object)
public:
    cQtePlayData() = default;
    cQtePlayData(eQteType type, float end_time, float hold_time = 0)
        : Type(type), EndTime(end_time), HoldTime(hold_time) {}
    eQteType Type = eQteType::None;
    float EndTime = 0;
    float HoldTime = 0;
};

// The sounds of the prompts, played as one-shots.
struct AssetPaths {
    static constexpr std::string_view SE_QTE_INTERACTION = "Assets/ABResources/Sound/Se/sys/se_sys_interaction.wav";
    static constexpr std::string_view SE_QTE_PERFECT = "Assets/ABResources/Sound/Se/sys/se_sys_perfect.wav";
    static constexpr std::string_view SE_QTE_GOOD = "Assets/ABResources/Sound/Se/sys/se_sys_good.wav";
    static constexpr std::string_view SE_QTE_MISS = "Assets/ABResources/Sound/Se/sys/se_sys_miss.wav";
};

class cQuickTimeAction : public System::Object {
    TAVRO_SCRIPT_CLASS(cQuickTimeAction, System::Object)
public:
    enum class ePhase : int32_t { Wait = 0, Action = 1, End = 2 };

    // One frame: the clock takes the scaled frame time, then the phase runs.
    virtual void update();
    virtual void startAction() = 0;
    virtual void updateAction() = 0;
    virtual void updateEnd() {}
    virtual void clear() {}
    virtual void onGUI() = 0;
    ePhase getPhase() const { return m_Phase; }
    eResult getResult() const { return m_Result; }
    void setEndTime(float time) {
        m_EndTime = time;
        m_StartTime = time - m_ActionTime;
    }
    void linkInfomation(const Ref<cQteInfomation>& info);
    void setType(eQteType type) { m_Type = type; }
    bool isPlayerAttack() const { return m_Type == eQteType::PlayerAttack_EasyTap; }
    // Moves the panel's ratio; nothing for 0 or without a panel.
    void addRatio(float ratio);
    // The ratio step of a grade: its coefficient (Perfect, Good; 1 otherwise) - 1.
    static float getAdditionRatio(eResult result);
    // The grade's pop-up ("Assets/ABResources/Duel/qte/qte2d" + name) at the position; null for other grades.
    static Obj<TavroEngine::GameObject> popupCompliment(eResult result, Tovrin1::Sys::eLayout layout,
                                                        const TavroEngine::Vector3& pos);

    float m_EndTime = 0;
    float m_StartTime = 0;
    float m_ActionTime = 0;
    ePhase m_Phase = ePhase::Wait;
    eResult m_Result = eResult::None;
    float m_Time = 0;
    bool m_ActionEnd = false;
    Ref<cQteInfomation> m_Info;
    eQteType m_Type = eQteType::None;
};

class cQuickTimeActionTap : public cQuickTimeAction {
    TAVRO_SCRIPT_CLASS(cQuickTimeActionTap, cQuickTimeAction)
public:
    static constexpr const char* RING_ACTIVE = "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_ring_00.prefab";
    static constexpr const char* RING_FIXED = "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_ring_01.prefab";
    static constexpr const char* REACTION_HIT = "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_reaction_00.prefab";
    static constexpr const char* REACTION_JUST = "Assets/Fixdata/Quen/GUIEffect/Prefab/Qte/Eff_qte_reaction_01.prefab";
    static constexpr const char* TAP_MARK = "Assets/ABResources/Duel/qte/qte2dTap.prefab";

    // Builds the prompt's objects, all hidden.
    explicit cQuickTimeActionTap(eQteType type);
    void startAction() override;
    void updateAction() override;
    void updateEnd() override { clear(); }
    void clear() override;
    // A development overlay: inside the engine's editor, with the duel's GUI not held back, the running time of a
    // prompt that has not ended, in a label at (0, 608, 256, 48). Never on a device.
    void onGUI() override;
    bool showsEditorTime() const;
    // The grade a tap would get now.
    eResult calcResult() const;

    float JUST_SCALE = 0.35f;
    bool m_InputAccept = false;
    Obj<TavroEngine::GameObject> m_ActiveCircle;
    Obj<TavroEngine::GameObject> m_FixedCircle;
    Obj<TavroEngine::GameObject> m_HitEffect;
    Obj<TavroEngine::GameObject> m_JustEffect;
    Obj<TavroEngine::GameObject> m_TapMark;

    // The grade word a tap prompt showed last (its pop-up lives on its own for a second). A prompt whose window opens
    // takes it away: a Miss pops up where the next prompt's TAP stands, and stayed drawn over it.
    static inline Obj<TavroEngine::GameObject> s_ShownCompliment;

private:
    void showCompliment(eResult result, const TavroEngine::Vector3& pos);
};

} // namespace Tovrin1::Duel

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eQteType)
