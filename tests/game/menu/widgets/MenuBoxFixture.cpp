/*
 * Builds a message box out of bare objects and drives it with scripted touches and keys. SetUp
 * loads the text table, makes the box and hooks the back key; Tap and Back then queue input
 * relative to the current frame and step past it. A handler from Record appends each answer to a
 * list that SetUp empties. The localisation table and the back-key function are static state, so
 * TearDown clears both.
 */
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

// Binary mode keeps the file's bytes unchanged; a file that cannot be opened yields an empty
// string.
std::string ProjectLocalization() {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/text/Localization.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A null parent puts the group under the fixture's panel.
Obj<GameObject> MenuBoxTest::MakeGroup(const char* name, const Obj<GameObject>& parent) {
    Obj<GameObject> go = MakeObject(name);
    go->transform()->SetParent(parent != nullptr ? parent->transform() : m_Panel->transform(), false);
    return go;
}

Obj<UIButton> MenuBoxTest::AddButton(const char* name, const Obj<GameObject>& group, float x) {
    // Offsets are taken from pixel (568, 320): kYesX 468 gives -100, kOkX 568 gives 0, and
    // kButtonY 260 gives -60.
    Obj<GameObject> go = MakeTarget(name, x - 568, kButtonY - 320, 120, 60);
    // Keeps the world position, so the button stays on its pixel whatever its group's transform.
    go->transform()->SetParent(group->transform(), true);
    return go->AddComponent<UIButton>();
}

Obj<MessageBox> MenuBoxTest::MakeBox(const char* name) {
    Obj<GameObject> root = MakeGroup(name, Obj<GameObject>());
    Obj<MessageBox> made = root->AddComponent<MessageBox>();
    made->caption = MakeGroup("Caption", root)->AddComponent<UILabel>();
    made->message = MakeGroup("Message", root)->AddComponent<UILabel>();
    made->okLabel = MakeGroup("OkLabel", root)->AddComponent<UILabel>();
    made->yesLabel = MakeGroup("YesLabel", root)->AddComponent<UILabel>();
    made->noLabel = MakeGroup("NoLabel", root)->AddComponent<UILabel>();
    made->yesNoObject = MakeGroup("YesNo", root);
    made->confirmObject = MakeGroup("Confirm", root);
    MakeButton("Yes", made->yesNoObject, kYesX, made.Get(), &MessageBox::onClick_Yes);
    MakeButton("No", made->yesNoObject, kNoX, made.Get(), &MessageBox::onClick_No);
    MakeButton("Ok", made->confirmObject, kOkX, made.Get(), &MessageBox::onClick_Ok);
    return made;
}

void MenuBoxTest::SetUp() {
    UIInputTest::SetUp();
    UIKitTests::InstallMemoryPrefs();
    MakeEventCamera("Camera");
    // A failed load ends SetUp here, leaving `box` null and the test body unrun.
    ASSERT_TRUE(Localization::LoadCSV(ProjectLocalization()));
    Localization::set_language(u"English");

    box = MakeBox("MessageBox");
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
    // From frame 10 the touch begins at 11 and ends at 13.
    const int64_t frame = m_Input.frame();
    LoadScript(Touch(frame + 1, "began", x, y) + Touch(frame + 3, "ended", x, y));
    // Past the double-click window, so the next tap is a click of its own.
    Steps(30);
}

void MenuBoxTest::Back() {
    const int64_t frame = m_Input.frame();
    LoadScript(Key(frame + 1, "escape", true) + Key(frame + 2, "escape", false));
    // Four frames cover the press at +1 and the release at +2.
    for (int i = 0; i < 4; ++i) {
        Step();
        Tovrin1::Sys::cEscape::Update();
    }
}

MessageBox::ClickEventHandler MenuBoxTest::Record() {
    // Captures the fixture, so the handler must not outlive it.
    return [this](MessageBox::Selected selected) { answers.push_back(selected); };
}

} // namespace MenuWidgetTests
