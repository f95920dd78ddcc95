#pragma once

#include <cstdint>
#include <string>

#include "engine/script/api/Vector2.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

// The script-side view of one immediate-mode GUI event. Each Event owns a native input event and reads and writes it
// through the internal calls of engine/gui/bindings. During a GUI pass Event::current() is the master event, whose
// native record is the GUI state's current event; outside the GUI scripts make their own and fill them with
// PopEvent. Main thread only.
namespace TavroEngine {

enum class EventType : int32_t {
    MouseDown = 0, MouseUp = 1, MouseMove = 2, MouseDrag = 3, KeyDown = 4, KeyUp = 5, ScrollWheel = 6, Repaint = 7,
    Layout = 8, DragUpdated = 9, DragPerform = 10, Ignore = 11, Used = 12, ValidateCommand = 13, ExecuteCommand = 14,
    DragExited = 15, ContextClick = 16,
    // Lower-case twins kept for scripts that spell the names so; names print as the capitalised ones.
    mouseDown = 0, mouseUp = 1, mouseMove = 2, mouseDrag = 3, keyDown = 4, keyUp = 5, scrollWheel = 6, repaint = 7,
    layout = 8, dragUpdated = 9, dragPerform = 10, ignore = 11, used = 12
};
// The registered name of an event type ("MouseDown", "Repaint" ...); the number as text for other values.
std::string EventTypeName(int32_t type);

enum EventModifiers : int32_t {
    None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8, Numeric = 16, CapsLock = 32, FunctionKey = 64
};

class Event : public System::Object {
    TAVRO_SCRIPT_CLASS(Event, System::Object)

    Event();
    ~Event() override;

    static Ref<Event> current() { return s_Current; }
    EventType rawType();
    EventType type();
    EventType GetTypeForControl(int32_t controlID);
    Vector2 mousePosition();
    Vector2 delta();
    int32_t modifiers();
    int32_t button();
    int32_t clickCount();
    char16_t character();
    System::String commandName();
    int32_t keyCode();
    void Use();
    bool isKey();
    bool isMouse();
    bool shift() { return (modifiers() & Shift) != 0; }
    static bool PopEvent(Event* outEvent);
    static void Internal_SetNativeEvent(intptr_t ptr);
    static void Internal_MakeMasterEventCurrent();

    // The object's own comparison and hash stay visible beside the event's.
    using System::Object::Equals;
    using System::Object::GetHashCode;
    bool Equals(const Ref<System::Object>& other);
    int32_t GetHashCode();
    // By filtered type: key events with their character code, modifiers and key code, mouse events with their
    // position and modifiers, commands with their quoted name, every other type its name.
    System::String ToString() const override;

    // Frees the native event and clears the pointer, so that a second release does nothing.
    void Cleanup();
    void Init();

    intptr_t m_Ptr = 0;

private:
    static Ref<Event> s_Current;
    static Ref<Event> s_MasterEvent;
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::EventType)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::EventModifiers)
