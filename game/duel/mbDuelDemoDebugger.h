#pragma once

// A development aid of the debug duel scene: a right-aligned, scrolling list of the duel's demos; the tester picks
// one (Demo) and the phase machine plays it. It exists only in that scene, which registers it as Common::Debugger;
// in play it is none and nothing here runs. The list scrolls by the mouse wheel on desktops and by dragging
// (beyond 25 units from where the finger went down) on phones, and by its scroll bar in the authoring tool; "Exit"
// leaves for the boot scene. Main thread.

#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/sys/cLayout.h"
#include "game/sys/mbGuiScrollBar.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <array>
#include <cstdint>

namespace Tovrin1::Duel {

// The demos the debugger can start.
enum class eDemo : int32_t {
    Invalid = -1,
    MissionStart = 0,
    defeat,
    mission_end,
    end_loop,
    escape,
    lose,
    lose_loop,
    EnemyAttack,
    PlayerAT_L3,
    PlayerAT_L5,
    PlayerAT_L7,
    LargeAttack,
    SupportAttack,
    Max
};
const char* DemoName(eDemo demo);

class mbDuelDemoDebugger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelDemoDebugger, TavroEngine::ScriptBehaviour)
public:
    static constexpr float ScrollBarClipMin = 128;
    static constexpr float ScrollBarWidth = 14;
    static constexpr float ScrollBarMargin = 4;
    static constexpr float ScrollBarSumWidth = 18;
    static constexpr float PhaseButtonWidth = 128;
    static constexpr float PhaseButtonHeight = 64;

    static inline Ref<cDuelPrefabUnion> DebugPlayerUnion = MakeRef<cDuelPrefabUnion>();
    static inline Ref<cDuelPrefabUnion> DebugEnemyUnion = MakeRef<cDuelPrefabUnion>();

    eDemo Demo() const { return eDemo(m_Phase); }
    void set_Demo(eDemo demo) { m_Phase = int32_t(demo); }
    // The scroll range and the thumb from the area and the margin.
    void Start();
    void Update();
    void OnGUI();
    // The offset kept within 0 .. range − thumb.
    float clampScroll(float scroll) const;
    // One touch in layout coordinates, by its phase (0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled).
    void touch(int32_t phase, const TavroEngine::Vector3& point);

    int32_t m_Phase = -1;
    float m_Scroll = 0;
    // The buttons' captions, the demos' names in their order.
    Ref<System::Array<System::String>> m_List = DemoNames();
    bool GUI_Deterrence = false;
    TavroEngine::Rect m_Area{693, 80, 160, 304};
    float m_Margin = 16;
    // The screen side the area keeps to: touches are converted into its layout.
    Sys::eLayout m_Layout = Sys::eLayout::RIGHT;
    float m_ScrollBarClipLength = 128;
    float m_ScrollBarLength = 0;
    // Touch tracking; the list follows the first touch only, in the first record.
    std::array<Ref<GM::cControllData>, 16> m_Datas = NewControllDatas();

private:
    static Ref<System::Array<System::String>> DemoNames();
    static std::array<Ref<GM::cControllData>, 16> NewControllDatas();
};

} // namespace Tovrin1::Duel
