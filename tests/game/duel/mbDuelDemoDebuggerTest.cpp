// The demo debugger's list in an immediate-mode GUI pass: its scroll bar follows a drag of the mouse in the
// authoring tool and only shows the list's place in the player.

#include <gtest/gtest.h>

#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/gui/GUIClipState.h"
#include "engine/script/api/GameObject.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/sys/cLayout.h"
#include "tests/engine/gui/GUITestSupport.h"

namespace Tovrin1::Duel {
namespace {

void WideTarget(int* width, int* height) {
    *width = 1136;
    *height = 640;
}

class mbDuelDemoDebuggerGUITest : public GUITests::GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        GUIClipState::SetTargetSizeFunction(&WideTarget);
        hooksBefore = GetApplicationPlatformHooks();
        // No screen for the layout: the GUI matrix stays as it is, so the area is at its own coordinates.
        Sys::cLayout::Setup();
        AddGUIScript(
            "Debugger",
            [this](GUITests::GUIScript&) {
                if (debugger != nullptr)
                    debugger->OnGUI();
            },
            false);
    }
    void TearDown() override {
        if (debugger != nullptr)
            TavroEngine::Object::DestroyImmediate(debugger->gameObject());
        Sys::cLayout::Remove();
        SetApplicationPlatformHooks(hooksBefore);
        GUITest::TearDown();
    }
    // A debugger whose own messages the engine does not send: the pass above draws it.
    void MakeDebugger() {
        if (debugger != nullptr)
            TavroEngine::Object::DestroyImmediate(debugger->gameObject());
        debugger = TavroEngine::GameObject::Create(System::String(u"debugger"))->AddComponent<mbDuelDemoDebugger>();
        debugger->set_enabled(false);
        debugger->Start();
    }

    ApplicationPlatformHooks hooksBefore;
    Obj<mbDuelDemoDebugger> debugger;
};

// The bar stands at the area's right edge (693 + 160 - 18 = 835, 14 wide, from y 84); its thumb, 128 of the 868
// range, is at the top. Dragged down by 100 it moves the list in the authoring tool only.
TEST_F(mbDuelDemoDebuggerGUITest, TheScrollBarIsDraggedOnlyInTheAuthoringTool) {
    for (const bool editor : {false, true}) {
        ApplicationPlatformHooks hooks = hooksBefore;
        hooks.isEditorHost = editor ? +[] { return true; } : nullptr;
        SetApplicationPlatformHooks(hooks);
        MakeDebugger();
        ASSERT_FLOAT_EQ(debugger->m_ScrollBarLength, 868);
        Send(GUITests::kDown, 842, 95);
        Send(GUITests::kDrag, 842, 195);
        Send(GUITests::kUp, 842, 195);
        if (editor) {
            EXPECT_GT(debugger->m_Scroll, 100) << "the list moves with the thumb, faster than the mouse";
            EXPECT_LE(debugger->m_Scroll, 740);
        } else {
            EXPECT_EQ(debugger->m_Scroll, 0) << "the player's list moves by the finger only";
        }
        EXPECT_EQ(debugger->m_Phase, -1) << "no demo button was pressed";
    }
}

} // namespace
} // namespace Tovrin1::Duel
