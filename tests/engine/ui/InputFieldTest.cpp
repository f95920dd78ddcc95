// The input field on a device with an on-screen keyboard (a stand-in for the shell's): a click opens the keyboard in
// the next frame, its text flows back every frame (validated, cut to the limit and written back), and done, cancel
// and a submitting new line end the edit with the end-edit event. Character validation by table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/scripts/EventSystem.h"
#include "engine/ui/scripts/InputField.h"
#include "tests/engine/ui/CanvasTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// The keyboard's internal calls: referencing the render bindings links their unit.
void (*volatile s_KeepKeyboardBindings)() = &RegisterRenderScriptBindings;
const bool s_InputFieldHostStarts = StartScriptHostForTestProgram();

using namespace TavroEngine::UI;

struct Keyboard {
    std::string text;
    bool shown = false, done = false, canceled = false;
    int shows = 0;
};
Keyboard& TheKeyboard() {
    static Keyboard s_Keyboard;
    return s_Keyboard;
}

void InstallKeyboard() {
    TheKeyboard() = Keyboard();
    DeviceFactsHooks hooks;
    hooks.keyboardShow = [](int32_t, bool, bool, bool, bool, const char* text, const char*) {
        Keyboard& k = TheKeyboard();
        k.text = text != nullptr ? text : "";
        k.shown = true;
        k.done = k.canceled = false;
        ++k.shows;
    };
    hooks.keyboardHide = [] { TheKeyboard().shown = false; };
    hooks.keyboardSetText = [](const char* text) { TheKeyboard().text = text != nullptr ? text : ""; };
    hooks.keyboardGetText = [] { return TheKeyboard().text; };
    hooks.keyboardIsActive = [] { return TheKeyboard().shown; };
    hooks.keyboardIsDone = [] { return TheKeyboard().done; };
    hooks.keyboardWasCanceled = [] { return TheKeyboard().canceled; };
    SetDeviceFactsHooks(hooks);
}

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)s_InputFieldHostStarts;
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
        LogCapture quiet;
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        InstallKeyboard();
        m_Font = canvastest::MakeFixedFont();
    }
    void TearDown() override {
        m_Scene.reset();
        DestroySingleObject(m_Font);
        SetDeviceFactsHooks(DeviceFactsHooks());
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    template <class T> static Obj<T> Add(GameObject* go) {
        return dynamic_cast<TavroEngine::GameObject*>(GetScriptingWrapper(go))->AddComponent<T>();
    }
    // A field with its label, recording its events.
    Obj<InputField> MakeField(const char16_t* text) {
        GameObject* fieldObject = m_Scene->Make("Field", nullptr, {});
        GameObject* labelObject = m_Scene->Make("Label", fieldObject, {"CanvasRenderer"});
        Obj<Text> label = Add<Text>(labelObject);
        label->set_font(Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(m_Font))));
        Obj<InputField> field = Add<InputField>(fieldObject);
        field->set_textComponent(label);
        field->set_text(System::String(text));
        field->onValueChange()->AddListener([this](System::String s) { changes.push_back(s.ToUTF8()); });
        field->onEndEdit()->AddListener([this](System::String s) { endEdits.push_back(s.ToUTF8()); });
        changes.clear();
        return field;
    }
    static void Click(InputField& field) {
        Ref<TavroEngine::EventSystems::PointerEventData> data(new TavroEngine::EventSystems::PointerEventData(nullptr));
        field.OnPointerClick(data);
    }

    std::vector<std::string> changes, endEdits;
    ScriptRuntimeManager* m_Scripts = nullptr;
    ::Font* m_Font = nullptr;
    std::unique_ptr<canvastest::Scene> m_Scene = std::make_unique<canvastest::Scene>();
};

TEST_F(InputFieldTest, AClickedFieldFollowsTheKeyboardUntilItIsDone) {
    Obj<InputField> field = MakeField(u"ab");
    Click(*field);
    EXPECT_EQ(TheKeyboard().shows, 0) << "focus comes in the next frame";
    field->LateUpdate();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(TheKeyboard().text, "ab");
    TheKeyboard().text = "hello";
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "hello");
    EXPECT_EQ(field->textComponent()->text().ToUTF8(), "hello");
    EXPECT_EQ(changes, std::vector<std::string>{"hello"});
    TheKeyboard().done = true;
    field->LateUpdate();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, std::vector<std::string>{"hello"});
    EXPECT_FALSE(InputField::keyboard());
    EXPECT_FALSE(TheKeyboard().shown) << "the keyboard is put away";
}

TEST_F(InputFieldTest, TheLimitCutsAndWritesBackAndCancelRestoresTheTextFromActivation) {
    Obj<InputField> field = MakeField(u"ab");
    field->set_characterLimit(3);
    Click(*field);
    field->LateUpdate();
    TheKeyboard().text = "abcdef";
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "abc");
    EXPECT_EQ(TheKeyboard().text, "abc") << "the keyboard shows what was accepted";
    TheKeyboard().shown = false;
    TheKeyboard().canceled = true;
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "ab");
    EXPECT_EQ(endEdits, std::vector<std::string>{"ab"}) << "the end-edit event also follows a cancel";
}

TEST_F(InputFieldTest, ANewLineEndsAMultiLineSubmitFieldAndValidationFiltersKeyboardText) {
    Obj<InputField> field = MakeField(u"");
    field->set_lineType(InputField::LineType::MultiLineSubmit);
    Click(*field);
    field->LateUpdate();
    TheKeyboard().text = "ab\ncd";
    field->LateUpdate();
    EXPECT_EQ(field->text().ToUTF8(), "ab");
    EXPECT_EQ(TheKeyboard().text, "ab");
    EXPECT_FALSE(field->isFocused());

    Obj<InputField> number = MakeField(u"");
    number->set_contentType(InputField::ContentType::IntegerNumber);
    Click(*number);
    number->LateUpdate();
    TheKeyboard().text = "-1a2.3";
    number->LateUpdate();
    EXPECT_EQ(number->text().ToUTF8(), "-123");
}

TEST_F(InputFieldTest, CharacterValidationByTable) {
    Obj<InputField> field = MakeField(u"");
    struct Case {
        InputField::CharacterValidation validation;
        const char16_t* text;
        int32_t pos;
        char16_t typed, expected;
    } cases[] = {
        {InputField::CharacterValidation::Integer, u"", 0, u'-', u'-'},
        {InputField::CharacterValidation::Integer, u"1", 1, u'-', 0},
        {InputField::CharacterValidation::Integer, u"-1", 0, u'5', 0},
        {InputField::CharacterValidation::Decimal, u"1", 1, u'.', u'.'},
        {InputField::CharacterValidation::Decimal, u"1.5", 3, u'.', 0},
        {InputField::CharacterValidation::Alphanumeric, u"", 0, u'_', 0},
        {InputField::CharacterValidation::Name, u"", 0, u'j', u'J'},
        {InputField::CharacterValidation::Name, u"Jo", 2, u'N', u'n'},
        {InputField::CharacterValidation::Name, u"Jo ", 3, u' ', 0},
        {InputField::CharacterValidation::EmailAddress, u"a@b", 3, u'@', 0},
        {InputField::CharacterValidation::EmailAddress, u"a.", 2, u'.', 0},
        {InputField::CharacterValidation::EmailAddress, u"a", 1, u'+', u'+'},
    };
    for (const Case& c : cases) {
        field->set_characterValidation(c.validation);
        EXPECT_EQ(int(field->Validate(System::String(c.text), c.pos, c.typed)), int(c.expected))
            << int(c.validation) << " " << int(c.typed);
    }
}

} // namespace
