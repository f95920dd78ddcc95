#include "tests/game/menu/widgets/MenuBoxFixture.h"

#include <fstream>
#include <sstream>

#include "engine/script/api/Transform.h"
#include "game/sys/cInput.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "tests/game/uikit/KitPrefsStore.h"

namespace MenuWidgetTests {

using TavroEngine::GameObject;

std::string ProjectLocalization() {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/text/Localization.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Obj<GameObject> MenuBoxTest::MakeGroup(const char* name, const Obj<GameObject>& parent) {
    Obj<GameObject> go = MakeObject(name);
    go->transform()->SetParent(parent != nullptr ? parent->transform() : m_Panel->transform(), false);
    return go;
}

Obj<UIButton> MenuBoxTest::AddButton(const char* name, const Obj<GameObject>& group, float x) {
    Obj<GameObject> go = MakeTarget(name, x - 568, kButtonY - 320, 120, 60);
    go->transform()->SetParent(group->transform(), true);
    return go->AddComponent<UIButton>();
}

void MenuBoxTest::SetUp() {
    UIInputTest::SetUp();
    UIKitTests::InstallMemoryPrefs();
    MakeEventCamera("Camera");
    ASSERT_TRUE(Localization::LoadCSV(ProjectLocalization()));
    Localization::set_language(u"English");

    Obj<GameObject> root = MakeGroup("MessageBox", Obj<GameObject>());
    box = root->AddComponent<MessageBox>();
    box->caption = MakeGroup("Caption", root)->AddComponent<UILabel>();
    box->message = MakeGroup("Message", root)->AddComponent<UILabel>();
    box->okLabel = MakeGroup("OkLabel", root)->AddComponent<UILabel>();
    box->yesLabel = MakeGroup("YesLabel", root)->AddComponent<UILabel>();
    box->noLabel = MakeGroup("NoLabel", root)->AddComponent<UILabel>();
    box->yesNoObject = MakeGroup("YesNo", root);
    box->confirmObject = MakeGroup("Confirm", root);
    MakeButton("Yes", box->yesNoObject, kYesX, box.Get(), &MessageBox::onClick_Yes);
    MakeButton("No", box->yesNoObject, kNoX, box.Get(), &MessageBox::onClick_No);
    MakeButton("Ok", box->confirmObject, kOkX, box.Get(), &MessageBox::onClick_Ok);
    // The menu controller's back key: the shown box answers its default.
    Tovrin1::Sys::cEscape::SetFunc([] {
        if (MessageBox::IsShowing())
            MessageBox::Instance()->onClick_Default();
        return true;
    });
    answers.clear();
    Step(); // Start: the box hides
}

void MenuBoxTest::TearDown() {
    Tovrin1::Sys::cEscape::SetFunc(nullptr);
    Localization::Clear();
    UIInputTest::TearDown();
    UIKitTests::RemoveMemoryPrefs();
}

void MenuBoxTest::Tap(float x, float y) {
    const int64_t frame = m_Input.frame();
    LoadScript(Touch(frame + 1, "began", x, y) + Touch(frame + 3, "ended", x, y));
    // Past the double-click window, so the next tap is a click of its own.
    Steps(30);
}

void MenuBoxTest::Back() {
    const int64_t frame = m_Input.frame();
    LoadScript(Key(frame + 1, "escape", true) + Key(frame + 2, "escape", false));
    for (int i = 0; i < 4; ++i) {
        Step();
        Tovrin1::Sys::cEscape::Update();
    }
}

MessageBox::ClickEventHandler MenuBoxTest::Record() {
    return [this](MessageBox::Selected selected) { answers.push_back(selected); };
}

} // namespace MenuWidgetTests
