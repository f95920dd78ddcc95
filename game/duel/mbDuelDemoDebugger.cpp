/*
 * Draws the demo list and turns input into two values, the scroll offset and the picked index.
 * Start works out the scroll range once; Update moves the offset by wheel or touch within that
 * range; OnGUI draws the rows from the offset and stores a pressed button's index in m_Phase,
 * which Demo() returns. Start has to run before the list can scroll, because the range is zero
 * until then.
 */
#include "game/duel/mbDuelDemoDebugger.h"

#include "engine/gui/api/GUI.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelMode.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelDemoDebugger, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelDemoDebugger::GUI_Deterrence, &mbDuelDemoDebugger::m_Margin>();
}

const char* DemoName(eDemo demo) {
    static constexpr const char* names[] = {"MissionStart", "defeat",      "mission_end", "end_loop",   "escape",
                                            "lose",         "lose_loop",   "EnemyAttack", "PlayerAT_L3", "PlayerAT_L5",
                                            "PlayerAT_L7",  "LargeAttack", "SupportAttack"};
    // The names stand in the order of eDemo, so a demo added to the enum needs its name at the
    // same place. Invalid (-1) and Max both give "Invalid".
    const auto i = int32_t(demo);
    return i >= 0 && i < int32_t(eDemo::Max) ? names[i] : "Invalid";
}

Ref<System::Array<System::String>> mbDuelDemoDebugger::DemoNames() {
    const Ref<System::Array<System::String>> names = MakeRef<System::Array<System::String>>(int32_t(eDemo::Max));
    for (int32_t i = 0; i < int32_t(eDemo::Max); ++i)
        (*names)[i] = System::String::FromUTF8(DemoName(eDemo(i)));
    return names;
}

std::array<Ref<GM::cControllData>, 16> mbDuelDemoDebugger::NewControllDatas() {
    std::array<Ref<GM::cControllData>, 16> datas;
    // Fills all sixteen slots, since touch dereferences the first record without a null test.
    for (Ref<GM::cControllData>& data : datas)
        data = MakeRef<GM::cControllData>();
    return datas;
}

void mbDuelDemoDebugger::Start() {
    m_ScrollBarClipLength = 0;
    // With the default area and margin the list is 4 + 13 * 80 = 1044 units long, 740 more than
    // the area's 304. The thumb would be 304 * 304 / 740, about 125, and is raised to 128; the bar
    // length becomes 868, which leaves a scroll range of 740.
    const float length = ScrollBarMargin + float(int32_t(eDemo::Max)) * (m_Margin + PhaseButtonHeight);
    const float overflow = length - m_Area.height();
    if (overflow > 0)
        m_ScrollBarClipLength = std::min(std::max(m_Area.height() * m_Area.height() / overflow, ScrollBarClipMin),
                                         0.75f * m_Area.height());
    m_ScrollBarLength = overflow + m_ScrollBarClipLength;
}

float mbDuelDemoDebugger::clampScroll(float scroll) const {
    // A list that fits its area has a negative bar length; the inner max turns that into a range
    // of 0, as std::clamp needs an upper bound not below the lower one.
    return std::clamp(scroll, 0.0f, std::max(0.0f, m_ScrollBarLength - m_ScrollBarClipLength));
}

void mbDuelDemoDebugger::touch(int32_t phase, const TavroEngine::Vector3& point) {
    GM::cControllData& data = *m_Datas[0];
    switch (phase) {
    case 0: // began: only inside the area
        if (point.x > m_Area.x() && point.x < m_Area.x() + m_Area.width() && point.y > m_Area.y() &&
            point.y < m_Area.y() + m_Area.height()) {
            data.set_Active(true);
            data.set_Start(point);
        }
        break;
    case 1:
        if (data.Active()) {
            // Prev moves on even inside the 25-unit dead zone, so the list does not jump by the
            // distance already covered once the finger leaves it.
            const float dy = point.y - data.Prev().y;
            data.set_Prev(point);
            if ((point - data.Start()).magnitude() > 25.0f)
                m_Scroll = clampScroll(m_Scroll + dy);
        }
        break;
    case 3:
    case 4:
        data.set_Active(false);
        break;
    default:
        break;
    }
}

void mbDuelDemoDebugger::Update() {
    if (const Obj<TavroEngine::GameObject> root = Tovrin1::Sys::cGUIRoot::residentRoot(); root != nullptr)
        root->SetActive(!GUI_Deterrence);
    using TavroEngine::RuntimePlatform;
    const RuntimePlatform platform = TavroEngine::Application::platform();
    // Platforms other than the two phones use the wheel and return before the touch code. An axis
    // value of 0.1 moves the offset by -64.
    if (platform != RuntimePlatform::IPhonePlayer && platform != RuntimePlatform::Android) {
        m_Scroll = clampScroll(m_Scroll + TavroEngine::Input::GetAxis(System::String(u"Mouse ScrollWheel")) * -640.0f);
        return;
    }
    if (TavroEngine::Input::touchCount() < 1)
        return;
    const TavroEngine::Touch t = TavroEngine::Input::GetTouch(0);
    const TavroEngine::Vector2 p = t.position();
    touch(int32_t(t.phase()), Tovrin1::Sys::cLayout::ConvertMousePosition(m_Layout, TavroEngine::Vector3(p.x, p.y, 0)));
}

void mbDuelDemoDebugger::OnGUI() {
    using TavroEngine::GUI;
    using TavroEngine::Rect;
    if (Common::isGuiDeterrence())
        return;
    Tovrin1::Sys::cLayout::GUILayoutRight();
    GUI::BeginGroup(m_Area);
    if (m_ScrollBarLength > 0) {
        const float dragged = GUI::VerticalScrollbar(
            Rect(m_Area.width() - ScrollBarSumWidth, ScrollBarMargin, ScrollBarWidth, m_Area.height() - 8), m_Scroll,
            m_ScrollBarClipLength, 0, m_ScrollBarLength);
        // The bar is dragged with the mouse of the authoring tool; on a device it only shows where the list is,
        // which the finger's drag sets.
        if (TavroEngine::Application::isEditor())
            m_Scroll = dragged;
    }
    float y = ScrollBarMargin - m_Scroll;
    const float x = (m_Area.width() - PhaseButtonWidth - ScrollBarSumWidth) / 2;
    for (int32_t i = 0; i < int32_t(eDemo::Max); ++i, y += m_Margin + PhaseButtonHeight) {
        const float bottom = y + m_Margin + PhaseButtonHeight;
        // Rows wholly above the area are skipped, and the loop ends after the first row that
        // reaches past its bottom. At offset 0 rows 0 to 3 are drawn, row 3 ending at 324; at
        // offset 740 rows 9 to 12.
        if (bottom <= 0)
            continue;
        // A list cut short leaves the rest of the buttons without captions.
        const System::String caption = m_List != nullptr && i < m_List->Length() ? (*m_List)[i] : System::String(u"");
        if (GUI::Button(Rect(x, y, PhaseButtonWidth, PhaseButtonHeight), caption))
            m_Phase = i;
        if (bottom > m_Area.height())
            break;
    }
    GUI::EndGroup();
    // Drawn after EndGroup, so its position is not relative to the list's area.
    if (GUI::Button(Rect(725, 512, 128, 128), System::String(u"Exit"))) {
        Common::Debugger = nullptr;
        TavroEngine::Object::Destroy(gameObject());
        mbDuelMode::Finalize();
        TavroEngine::Application::LoadLevel(System::String(u"00Entry"));
    }
}

} // namespace Tovrin1::Duel
