// The kit's on-screen debug log: its line limit, the joined values of Log, the plain log outside play, the ray
// debugging switch and the outline DrawBounds draws.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomDebug.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/Exception.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace KitTests {

using TavroEngine::Vector3;

class LoomDebugTest : public UIKitTests::UIKitTest {
protected:
    // The lines, the ray switch and the playing flag are static and would carry over into the next
    // test, the flag above all when a test ends while play is switched off.
    void TearDown() override {
        LoomDebug::lines()->Clear();
        // Set on the field, because what the setter does depends on whether the world is playing.
        LoomDebug::mRayDebug = false;
        ::GameObject::SetWorldPlaying(true);
        UIKitTests::UIKitTest::TearDown();
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const System::String& line : *LoomDebug::lines())
            texts.push_back(line.ToUTF8());
        return texts;
    }
};

TEST_F(LoomDebugTest, KeepsTheLast21LinesInCallOrder) {
    for (int i = 0; i < 25; ++i)
        (LoomDebug::LogString)(System::String::FromUTF8(std::to_string(i)));
    std::vector<std::string> expected;
    for (int i = 4; i < 25; ++i)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(Shown(), expected);
    EXPECT_NE(TavroEngine::GameObject::Find(System::String(u"_Loom Debug")), nullptr) << "made on first use";
}

TEST_F(LoomDebugTest, LogJoinsItsValuesAndRefusesANullOne) {
    LoomDebug::Log({1, u'a', 2.5f});
    // An empty list still adds a line, with empty text.
    LoomDebug::Log({});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1, a, 2.5", ""}));
    // The null comes second, so the check has to finish before anything is appended.
    EXPECT_THROW(LoomDebug::Log({System::String(u"x"), System::String()}), System::NullReferenceException);
    EXPECT_EQ(Shown().size(), 2u) << "nothing is logged when a value is null";
}

TEST_F(LoomDebugTest, OutsidePlayLinesGoToThePlainLogAndRayDebuggingStaysOff) {
    ::GameObject::SetWorldPlaying(false);
    LogCapture log;
    (LoomDebug::LogString)(System::String(u"plain line"));
    EXPECT_TRUE(log.Contains("plain line"));
    EXPECT_TRUE(LoomDebug::lines()->Count() == 0);
    // Outside play the setter leaves the switch off; the same call below, with play on, turns it
    // on and makes the log object.
    LoomDebug::set_debugRaycast(true);
    EXPECT_FALSE(LoomDebug::debugRaycast());

    ::GameObject::SetWorldPlaying(true);
    LoomDebug::set_debugRaycast(true);
    EXPECT_TRUE(LoomDebug::debugRaycast());
    EXPECT_NE(TavroEngine::GameObject::Find(System::String(u"_Loom Debug")), nullptr);
}

TEST_F(LoomDebugTest, RayDebuggingNamesTheObjectUnderThePointer) {
    Obj<TavroEngine::GameObject> root = NewObject("UI Root");
    Obj<TavroEngine::GameObject> button = NewObject("\"Button\"");
    // The text lists names from the root down, joined by a backslash, so the button needs a parent
    // to show the path.
    button->transform()->set_parent(root->transform());
    UICamera::hoveredObject = button;
    EXPECT_TRUE(LoomDebug::HoverText().IsNull()) << "only while ray debugging is on";
    LoomDebug::set_debugRaycast(true);
    EXPECT_EQ(LoomDebug::HoverText().ToUTF8(), "Last Hit: UI Root\\Button") << "quotes removed";
    UICamera::hoveredObject = nullptr;
    EXPECT_TRUE(LoomDebug::HoverText().IsNull());
}

TEST(LoomDebugBounds, TheOutlineLiesAtTheCentresDepth) {
    // Bounds takes a centre and a full size, so 2 x 4 gives x from -1 to 1 and y from -2 to 2. The
    // depth of 6 is ignored and z stays 5.
    const auto edges = LoomDebug::BoundsEdges(TavroEngine::Bounds(Vector3(0, 0, 5), Vector3(2, 4, 6)));
    const Vector3 expected[4][2] = {
        {{-1, -2, 5}, {1, -2, 5}}, {{-1, -2, 5}, {-1, 2, 5}}, {{1, -2, 5}, {1, 2, 5}}, {{-1, 2, 5}, {1, 2, 5}}};
    // Compares by position, so the order bottom, left, right, top is fixed, and so is the
    // direction of each edge.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edges[size_t(i)].first, expected[i][0]) << i;
        EXPECT_EQ(edges[size_t(i)].second, expected[i][1]) << i;
    }
}

} // namespace KitTests
