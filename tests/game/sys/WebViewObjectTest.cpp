// The game's web view object: the plug-in's messages reach their callbacks by name (the fail message split at "|"),
// the remembered visibility, and every operation doing nothing while there is no native view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Plugins/PluginMessages.h"
#include "Classes/Plugins/WebViewPlugin.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/sys/mbWebViewObject.h"
#include "platform/ios/AlertView.h"
#include "platform/ios/WebView.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace WebViewObjectTestCases {

class WebViewObjectTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        // Engine objects get their script wrappers through the script runtime manager.
        m_Manager = StartTestScriptRuntime(true);
    }
    void TearDown() override {
        ScriptLoopTest::TearDown();
        DestroySingleObject(m_Manager);
        FillCommonScriptingClasses(false);
    }
    mbWebViewObject* NewWebView() {
        ::ScriptBehaviour* native = AddScript(mbWebViewObject::StaticClass(), "WebView");
        return native != nullptr ? dynamic_cast<mbWebViewObject*>(native->GetInstance()) : nullptr;
    }
    ScriptRuntimeManager* m_Manager = nullptr;
};

TEST_F(WebViewObjectTest, FinishAndFailMessagesReachTheCallbacksOfTheSecondInit) {
    mbWebViewObject* web = NewWebView();
    ASSERT_NE(web, nullptr);
    std::vector<std::string> heard;
    web->Init([&](const std::string& text) { heard.push_back("js " + text); }, [&] { heard.push_back("finish"); },
              [&](int32_t code, const std::string& a, const std::string& b) {
                  heard.push_back("fail " + std::to_string(code) + " " + a + " " + b);
              },
              "unused");
    ASSERT_NE(web->nativeView(), nullptr);
    Obj<TavroEngine::GameObject> object = web->gameObject();
    object->SendMessage(u"CallFromJS", System::String(u"hello"));
    object->SendMessage(u"CallOnFinish", System::String(u""));
    object->SendMessage(u"CallOnFail", System::String(u"-1009|offline|http://x/a|b"));
    EXPECT_EQ(heard, (std::vector<std::string>{"js hello", "finish", "fail -1009 offline http://x/a"}));

    EXPECT_THROW(web->CallOnFail(u"-1009|offline"), System::IndexOutOfRangeException);
    EXPECT_THROW(web->CallOnFail(u"code|a|b"), System::FormatException);

    // The one-argument Init keeps the view and drops the finish and fail callbacks.
    void* view = web->nativeView();
    web->Init(nullptr);
    EXPECT_EQ(web->nativeView(), view);
    heard.clear();
    web->CallOnFinish(u"");
    web->CallOnFail(u"1|a|b");
    web->CallFromJS(u"ignored");
    EXPECT_TRUE(heard.empty());
    // The message is split before the callback is looked at: a short one raises with no fail callback too.
    EXPECT_THROW(web->CallOnFail(u"1|a"), System::IndexOutOfRangeException);
}

// The game's alert class forwards both forms to the shell's alert plug-in (showAlertInfo, showAlertConfirm), whose
// alert object sends the tapped button's index to the receiver.
TEST_F(WebViewObjectTest, TheGamesAlertsOpenThroughTheAlertPlugin) {
    RegisterAlertPluginCalls();
    std::vector<std::string> sent;
    SetPluginMessageSink([&](const std::string& object, const std::string& method, const std::string& message) {
        sent.push_back(object + "." + method + ":" + message);
    });
    cAlertView::Open("Title", "Body", "OK", "Target", "OnButton");
    cAlertView::Open("Second", "Body", "No", "Yes", "Target", "OnConfirm");
    ASSERT_EQ(ios::ShownAlertCount(), 2u);
    EXPECT_TRUE(ios::TapAlertButton(0));
    EXPECT_EQ(ios::FrontAlert()->buttonTitles, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_TRUE(ios::TapAlertButton(1));
    SetPluginMessageSink(nullptr);
    ios::DismissAllAlerts();
    EXPECT_EQ(sent, (std::vector<std::string>{"Target.OnButton:0", "Target.OnConfirm:1"}));
}

TEST_F(WebViewObjectTest, VisibilityIsRememberedOnlyOnceThereIsAView) {
    mbWebViewObject* web = NewWebView();
    ASSERT_NE(web, nullptr);
    web->SetVisibility(true); // no view yet: nothing
    EXPECT_FALSE(web->GetVisibility());
    web->LoadURL("http://127.0.0.1/a");
    web->SetMargins(1, 2, 3, 4);
    web->Init(nullptr);
    EXPECT_FALSE(web->GetVisibility());
    web->SetVisibility(true);
    EXPECT_TRUE(web->GetVisibility());
    EXPECT_FALSE(WebViewPluginView(web->nativeView())->IsHidden());
    web->SetVisibility(false);
    EXPECT_FALSE(web->GetVisibility());
    EXPECT_TRUE(WebViewPluginView(web->nativeView())->IsHidden());
    // Operations the plug-in does not offer here change nothing.
    web->SetScrollable(false);
    web->ReloadURL();
    web->ClearContent();
    web->EvaluateJS("x()");
    EXPECT_FALSE(web->GetVisibility());
}

} // namespace WebViewObjectTestCases
