// The GUI alert window: its layout on the screen, and the button index sent to the receiver by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/mbAlertView.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"

namespace AlertViewTestCases {

// Stands in for the script that asked the question. It writes what it receives into the shared
// event list, where the test reads it back.
class AlertReceiver : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(AlertReceiver, TavroEngine::ScriptBehaviour)
public:
    // The index arrives as text, not as a number, so button 1 is recorded as "OnButton:1".
    void OnButton(System::String index) { ScriptEvents().push_back("OnButton:" + index.ToUTF8()); }
};
// The method is registered under its own name because the alert knows its receiver just by two
// strings, the object's name and the method's name.
TAVRO_REGISTER_SCRIPT_CLASS(AlertReceiver, "AlertViewTestCases", "Tovrin1.dll") {
    klass.Method<&AlertReceiver::OnButton>();
}

// A screen with a size chosen by the test, so the expected layout can be worked out by hand.
class FixedScreen : public ScreenManager {
public:
    FixedScreen(int32_t width, int32_t height) : m_Width(width), m_Height(height) {}
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }

private:
    int32_t m_Width, m_Height;
};

class AlertViewTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        // The comma expression runs the registration and yields true. As a static initialiser it
        // runs once per process, however many tests use the fixture.
        static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
        (void)s_Bindings;
    }
    void TearDown() override {
        ScriptLoopTest::TearDown();
        InitScreenManager(nullptr);
    }
    // Returns null when the script could not be added or its instance is of another type, so
    // callers assert on the result before they use it.
    mbAlertView* NewAlert() {
        ::ScriptBehaviour* native = AddScript(mbAlertView::StaticClass(), "Alert");
        return native != nullptr ? dynamic_cast<mbAlertView*>(native->GetInstance()) : nullptr;
    }
};

TEST_F(AlertViewTest, TheWindowIsScaledToTheScreenHeightAndCentred) {
    // The screen is installed before the alert is made, because the matrix is read straight after
    // creation without a frame in between.
    InitScreenManager(TAVRO_NEW(FixedScreen, kMemManager)(1136, 640));
    mbAlertView* alert = NewAlert();
    ASSERT_NE(alert, nullptr);
    // The height sets the scale: 640 / 433 is about 1.478. The 568 wide layout then covers about
    // 839.5 of 1136 pixels, which leaves an offset of about 148.2 on the left.
    const float s = 640.0f / 433.0f;
    EXPECT_FLOAT_EQ(alert->guiMatrix().m00, s);
    EXPECT_FLOAT_EQ(alert->guiMatrix().m11, s);
    EXPECT_FLOAT_EQ(alert->guiMatrix().m22, 1.0f);
    EXPECT_FLOAT_EQ(alert->guiMatrix().m03, (1136.0f - 568.0f * s) / 2.0f);
    EXPECT_FLOAT_EQ(alert->guiMatrix().m13, 0.0f);
    // The window rectangle stays in layout units, before scaling. 57 + 454 leaves 57 on the right
    // of 568, so it is centred there too.
    EXPECT_EQ(alert->rect().x(), 57.0f);
    EXPECT_EQ(alert->rect().y(), 166.0f);
    EXPECT_EQ(alert->rect().width(), 454.0f);
    EXPECT_EQ(alert->rect().height(), 10.0f);
}

TEST_F(AlertViewTest, AButtonIndexReachesTheReceiverByNameAndNobodyElse) {
    mbAlertView* alert = NewAlert();
    ASSERT_NE(alert, nullptr);
    Obj<TavroEngine::GameObject> receiver =
        TavroEngine::GameObject::Create(u"Receiver", {&AlertReceiver::StaticClass()});
    created.push_back(receiver.GetInstanceID());
    // The order of adding gives the index: "No" is 0 and "Yes" is 1, so the answer 1 below means
    // "Yes".
    alert->AddButton(u"No");
    alert->AddButton(u"Yes");
    EXPECT_EQ(alert->buttons().size(), 2u);
    alert->SetCallback(u"Receiver", u"OnButton");
    alert->set_title(u"Quit");
    alert->set_message(u"Really?");
    LogCapture log;
    alert->logShown();
    alert->logShown(); // once per alert
    alert->callback(1);
    EXPECT_EQ(ScriptEventsOf("OnButton"), std::vector<std::string>{"OnButton:1"});
    EXPECT_TRUE(log.Contains(R"(Alert: "Quit" "Really?" buttons: [0] "No" [1] "Yes")")) << log.Text();
    // Two entries in all: one for the two logShown calls together and one for the answer.
    EXPECT_EQ(log.Entries().size(), 2u) << log.Text();
    EXPECT_TRUE(log.Contains(R"(Alert: "Quit" answered with button 1)")) << log.Text();
    alert->SetCallback(u"Nobody", u"OnButton");
    alert->callback(0); // no object of that name: nothing happens
    EXPECT_EQ(ScriptEventsOf("OnButton").size(), 1u);
    alert->ClearButton();
    EXPECT_TRUE(alert->buttons().empty());
}

} // namespace AlertViewTestCases
