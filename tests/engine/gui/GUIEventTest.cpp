// The script Event's text, equality and hash code, read through the type the GUI state lets scripts see.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gui/api/Event.h"
#include "engine/player/InputEvent.h"
#include "tests/engine/gui/GUITestSupport.h"

// A named namespace: test files are compiled together, and the using-directive stays in here.
namespace GUITests::EventTests {

using namespace TavroEngine;

namespace {

struct EventFields {
    int32_t type = InputEvent::kIgnore;
    float x = 0, y = 0;
    int32_t modifiers = 0;
    uint16_t character = 0, keyCode = 0;
    const char* command = nullptr;
};

Ref<Event> MakeEvent(const EventFields& fields) {
    auto event = MakeRef<Event>();
    InputEvent& record = *reinterpret_cast<InputEvent*>(event->m_Ptr);
    record.type = fields.type;
    record.mousePositionX = fields.x;
    record.mousePositionY = fields.y;
    record.modifiers = fields.modifiers;
    record.character = fields.character;
    record.keyCode = fields.keyCode;
    record.SetCommandName(fields.command);
    return event;
}

constexpr int32_t kKeyDown = 4, kKeyUp = 5, kLayout = 8, kValidate = 13, kExecute = 14;

// Mouse presses read as Ignore when the mouse is outside the current clip, so the checks run inside a GUI pass of a
// press on the screen.
class EventTest : public GUITest {
protected:
    void WithTheMouseInside(const std::function<void()>& checks) {
        bool ran = false;
        AddGUIScript("Checks", [&](GUIScript&) {
            if (!ran && Event::current()->type() == EventType::MouseDown) {
                ran = true;
                checks();
            }
        });
        Send(kDown, 5, 5);
        EXPECT_TRUE(ran);
    }
};

TEST_F(EventTest, EventsPrintByTypeWithTheNamesOfTheirEnums) {
    const struct {
        EventFields fields;
        const char* text;
    } cases[] = {
        // Character 0 leaves a literal backslash and 0 in the text.
        {{kKeyDown, 0, 0, 0, 0, 97}, "Event:KeyDown   Character:\\0   Modifiers:None   KeyCode:A"},
        // A character prints as its code; a key code without a name as its number.
        {{kKeyUp, 0, 0, Shift | Control, u'a', 97},
         "Event:KeyUp   Character:97   Modifiers:Shift, Control   KeyCode:A"},
        {{kKeyDown, 0, 0, CapsLock | FunctionKey, u'Z', 400},
         "Event:KeyDown   Character:90   Modifiers:CapsLock, FunctionKey   KeyCode:400"},
        {{kDown, 12.5f, 3, Alt}, "Event: MouseDown   Position: (12.5, 3.0) Modifiers: Alt"},
        {{kDrag, -1, 0.5f, 0}, "Event: MouseDrag   Position: (-1.0, 0.5) Modifiers: None"},
        // Bits without a name make the whole modifier value a number.
        {{kUp, 0, 0, Shift | 128}, "Event: MouseUp   Position: (0.0, 0.0) Modifiers: 129"},
        {{kValidate, 0, 0, 0, 0, 0, "Copy"}, "Event: ValidateCommand  \"Copy\""},
        {{kExecute}, "Event: ExecuteCommand  \"\""},
        {{InputEvent::kRepaint, 5, 5, Shift}, "Repaint"},
        {{kLayout}, "Layout"},
        {{40}, "40"},
    };
    WithTheMouseInside([&] {
        for (const auto& c : cases)
            EXPECT_EQ(MakeEvent(c.fields)->ToString().ToUTF8(), c.text) << c.text;
    });
}

// Scripts may name the lower-case twins; a value still prints by its capitalised name.
TEST(EventTypeNames, TheLowerCaseTwinsShareTheirValuesAndPrintCapitalised) {
    const ScriptClass& type = ScriptClassOf<EventType>();
    const char* twins[] = {"mouseDown", "mouseUp", "mouseMove", "mouseDrag", "keyDown", "keyUp", "scrollWheel",
                           "repaint", "layout", "dragUpdated", "dragPerform", "ignore", "used"};
    for (const char* twin : twins) {
        std::string capitalised = twin;
        capitalised[0] = char(capitalised[0] - 'a' + 'A');
        const ScriptEnumValue* lower = nullptr;
        const ScriptEnumValue* upper = nullptr;
        for (const ScriptEnumValue& entry : type.enumValues) {
            if (entry.name == twin)
                lower = &entry;
            if (entry.name == capitalised)
                upper = &entry;
        }
        ASSERT_NE(lower, nullptr) << twin;
        ASSERT_NE(upper, nullptr) << capitalised;
        EXPECT_EQ(lower->value, upper->value) << twin;
        EXPECT_EQ(EventTypeName(int32_t(lower->value)), capitalised);
    }
}

TEST_F(EventTest, EventsCompareOnlyKeysAndMousePositionsAndHashByTheirFields) {
    WithTheMouseInside([&] {
        auto repaint = MakeEvent({InputEvent::kRepaint, 1, 1, Shift});
        EXPECT_FALSE(repaint->Equals(Ref<System::Object>(MakeEvent({InputEvent::kRepaint, 1, 1, Shift}))));
        EXPECT_TRUE(repaint->Equals(Ref<System::Object>(repaint)));
        EXPECT_FALSE(repaint->Equals(Ref<System::Object>()));

        auto down = MakeEvent({kDown, 10, 20});
        EXPECT_TRUE(down->Equals(Ref<System::Object>(MakeEvent({kDown, 10.000001f, 20}))));
        EXPECT_FALSE(down->Equals(Ref<System::Object>(MakeEvent({kDown, 10.01f, 20}))));
        EXPECT_FALSE(down->Equals(Ref<System::Object>(MakeEvent({kDown, 10, 20, CapsLock}))));
        EXPECT_FALSE(down->Equals(Ref<System::Object>(MakeEvent({kUp, 10, 20}))));

        auto key = MakeEvent({kKeyDown, 0, 0, 0, u'a', 97});
        EXPECT_TRUE(key->Equals(Ref<System::Object>(MakeEvent({kKeyDown, 5, 5, 0, u'b', 97}))));
        EXPECT_FALSE(key->Equals(Ref<System::Object>(MakeEvent({kKeyDown, 0, 0, 0, u'a', 98}))));

        // 1, the key code or the position's hash, times 37 (wrapping), OR the modifier bits.
        EXPECT_EQ(MakeEvent({InputEvent::kRepaint, 4, 4, Control})->GetHashCode(), 39);
        EXPECT_EQ(MakeEvent({kKeyDown, 0, 0, Control, 0, 97})->GetHashCode(), 3591);
        EXPECT_EQ(MakeEvent({kDown, 1.5f, 3})->GetHashCode(), 297795584);
        EXPECT_EQ(MakeEvent({kDrag, -1.5f, 0, Shift})->GetHashCode(), -1228931071);
    });
}

TEST_F(EventTest, AMouseDownOutsideTheClipPrintsAsIgnore) {
    std::string text;
    AddGUIScript("Group", [&](GUIScript&) {
        GUI::BeginGroup(Rect(100, 50, 200, 100));
        if (Event::current()->rawType() == EventType::MouseDown)
            text = Event::current()->ToString().ToUTF8();
        GUI::EndGroup();
    });
    Send(kDown, 150, 60);
    EXPECT_EQ(text, "Event: MouseDown   Position: (50.0, 10.0) Modifiers: None");
    Send(kDown, 10, 10);
    EXPECT_EQ(text, "Ignore");
}

} // namespace
} // namespace GUITests::EventTests
