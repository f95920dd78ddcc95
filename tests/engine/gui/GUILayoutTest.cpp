// Automatic layout: groups, spaces and options.
#include <gtest/gtest.h>

#include "tests/engine/gui/GUITestSupport.h"
#include "tests/support/LogCapture.h"

namespace GUITests {
namespace {

TEST_F(GUITest, AHorizontalGroupPushesControlsApartWithAFlexibleSpaceAndMarginsCollapse) {
    using namespace TavroEngine;
    Rect left, right, below, fixed;
    AddGUIScript("Layout", [&](GUIScript&) {
        GUILayout::BeginHorizontal();
        GUILayout::Button(System::String(u"L"), {GUILayout::Width(50)});
        left = GUILayoutUtility::GetLastRect();
        GUILayout::FlexibleSpace();
        GUILayout::Button(System::String(u"R"), {GUILayout::Width(50)});
        right = GUILayoutUtility::GetLastRect();
        GUILayout::EndHorizontal();
        GUILayout::Space(20);
        GUILayout::Button(System::String(u"B"), {GUILayout::Height(30), GUILayout::ExpandWidth(false)});
        below = GUILayoutUtility::GetLastRect();
        GUILayout::Box(System::String(u"F"), {GUILayout::Width(70), GUILayout::Height(40)});
        fixed = GUILayoutUtility::GetLastRect();
    });
    Repaint();
    // Groups without a style adopt their children's outer margins and hand them back to the children: the
    // buttons' outer margins (4) do not indent the top level, so the row spans the 320 pixels of the screen.
    EXPECT_FLOAT_EQ(left.m_XMin, 0.0f);
    EXPECT_FLOAT_EQ(left.m_Width, 50.0f);
    EXPECT_FLOAT_EQ(right.m_XMin + right.m_Width, 320.0f);
    EXPECT_FLOAT_EQ(below.m_Height, 30.0f);
    EXPECT_GE(below.m_YMin, left.m_YMin + left.m_Height + 20.0f);
    EXPECT_LT(below.m_Width, 300.0f); // does not stretch
    EXPECT_FLOAT_EQ(fixed.m_Width, 70.0f);
    EXPECT_FLOAT_EQ(fixed.m_Height, 40.0f);
    // Neighbours are separated by the larger facing margin (4), not the sum.
    EXPECT_FLOAT_EQ(fixed.m_YMin - (below.m_YMin + below.m_Height), 4.0f);
}

TEST_F(GUITest, CallsThatStopMatchingTheLayoutRaiseAnError) {
    using namespace TavroEngine;
    int extra = 0;
    AddGUIScript("Changing", [&](GUIScript&) {
        GUILayout::Label(System::String(u"one"));
        if (Event::current()->type() == EventType::Repaint)
            for (int k = 0; k < extra; ++k)
                GUILayout::Label(System::String(u"more"));
    });
    LogCapture log;
    extra = 1;
    Repaint();
    EXPECT_TRUE(log.Contains("Getting control 1's position in a group with only 1 controls"));
}

} // namespace
} // namespace GUITests
