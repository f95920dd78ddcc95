#pragma once

// The duel's prompt controller on the scene object "DuelCamera" (Common::QuickTimeEvent). The battle demo starts
// one row per attack demo: play() a row of tap prompts for the player's attack (mode ReCalc: the panel's ratio
// recalculates the attack's damage as a whole), playBarrier() a row of guard timings for the enemy's attack (mode
// RealTime: each landing hit is scaled while a shield is up). The damage display asks getDamageRatio and reports
// hits; the phase end reads the ratio and calls end(). Nothing runs while the game is paused or the duel's GUI is
// held back. Main thread.
//
// mbQteDamageString is the figure of a hit met by a guard: it counts from the raw to the guarded damage with the
// difference below it, over seven timed phases, and destroys itself.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/cQuickTimeAction.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Array.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class cQteBarrier;
class cQteInfomation;

enum class eDamageType : int32_t { None = 0, ReCalc = 1, RealTime = 2, Pinpoint = 3 };

class mbQuickTimeEvent : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQuickTimeEvent, TavroEngine::ScriptBehaviour)
public:
    void initialize();
    void play(const Ref<System::Array<Ref<cQtePlayData>>>& datas);
    void playBarrier(const Ref<System::Array<Ref<cQtePlayData>>>& datas);
    void end();
    void cancel();
    float getDamageRatio() const;
    eDamageType getType() const { return m_Type; }
    void hit(const TavroEngine::Vector3& position);
    void destroy();
    void Start() {}
    void Update();
    void OnGUI();

    std::vector<Ref<cQuickTimeAction>> m_Actions;
    eDamageType m_Type = eDamageType::None;
    Ref<cQteInfomation> m_Info;
    Ref<cQteBarrier> m_Barrier;

private:
    void clearActions();
};

class mbQteDamageString : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbQteDamageString, TavroEngine::ScriptBehaviour)
public:
    enum class ePhase : int32_t { Enter = 0, SubEnter = 1, Wait01 = 2, Count = 3, Wait02 = 4, Eject = 5, Max = 6 };
    static constexpr float MAIN_TEXT_SCALE = 1.25f, SUB_TEXT_SCALE = 1.75f;
    static constexpr float PHASE_TIME[7] = {0.25f, 0.15f, 0.35f, 0.45f, 0.35f, 0.25f, 0.0f};

    static Obj<TavroEngine::GameObject> Generate(int32_t src_dmg, float ratio, Tovrin1::Sys::eLayout layout,
                                                 const TavroEngine::Vector3& position);
    void Update();
    bool countPhase();
    void destroy();
    // The damage the figure shows now, and the difference's text.
    int32_t shownDamage() const { return m_Shown; }
    const std::string& subText() const { return m_SubString; }

    // The fields as properties.
    int32_t SrcDmg() const { return m_SrcDmg; }
    void set_SrcDmg(int32_t value) { m_SrcDmg = value; }
    int32_t FinalDmg() const { return m_FinalDmg; }
    void set_FinalDmg(int32_t value) { m_FinalDmg = value; }
    int32_t Percent() const { return m_Percent; }
    void set_Percent(int32_t value) { m_Percent = value; }
    Obj<TavroEngine::GameObject> MainText() const { return m_MainText; }
    void set_MainText(const Obj<TavroEngine::GameObject>& value) { m_MainText = value; }
    Obj<TavroEngine::GameObject> SubText() const { return m_SubText; }
    void set_SubText(const Obj<TavroEngine::GameObject>& value) { m_SubText = value; }

    int32_t m_SrcDmg = 0;
    int32_t m_FinalDmg = 0;
    int32_t m_Percent = 0;
    float m_Time = 0;
    float m_EndTime = 0.25f;
    ePhase m_Phase = ePhase::Enter;
    Obj<TavroEngine::GameObject> m_MainText;
    Obj<TavroEngine::GameObject> m_SubText;

private:
    int32_t m_Shown = 0;
    std::string m_SubString;
};

} // namespace Tovrin1::Duel
