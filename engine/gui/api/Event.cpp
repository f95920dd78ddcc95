/*
 * Wraps a native input event as a script object: the accessors here fetch a function pointer by
 * its internal-call name and pass the object itself. The constructor and destructor bracket the
 * native record through Init and Cleanup. One master event, created on first demand, is made
 * current by Internal_MakeMasterEventCurrent, and current() then hands it out. Comparison, hashing
 * and text all start from type(), so an event that changes type also changes how it compares and
 * prints. The registrations at the end publish the class and its two enums to script.
 */
#include "engine/gui/api/Event.h"

#include <string>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/FormatArg.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// Null until Internal_MakeMasterEventCurrent has run for the first time, so a caller of current()
// before that gets no event.
Ref<Event> Event::s_Current;
// Created once and then reused for the rest of the run, so script code that keeps the current
// event keeps this same object.
Ref<Event> Event::s_MasterEvent;

Event::Event() {
    Init();
}

// A destructor is noexcept by default, so an exception leaving Cleanup would end the process; it
// is swallowed here instead.
Event::~Event() {
    try {
        Cleanup();
    } catch (...) {
        // The finalizer goes on whatever the release did.
    }
}

// The pattern of the wrappers below: a function-local static is built from the call's full
// signature on first use and reused afterwards. The function type in the template argument is not
// checked against the name, so the two must be changed together with the native side.
void Event::Init() {
    static InternalCall<void (*)(Event*)> s_Call("TavroEngine.Event::Init()");
    s_Call.Get()(this);
}
void Event::Cleanup() {
    static InternalCall<void (*)(Event*)> s_Call("TavroEngine.Event::Cleanup()");
    s_Call.Get()(this);
}
// A number with no registered name comes back as digits: 0 gives "MouseDown", while 99 gives "99".
std::string EventTypeName(int32_t type) {
    return System::Enum::ToString(EventType(type)).ToUTF8();
}

EventType Event::rawType() {
    static InternalCall<int32_t (*)(Event*)> s_Call("TavroEngine.Event::get_rawType()");
    return EventType(s_Call.Get()(this));
}
EventType Event::type() {
    static InternalCall<int32_t (*)(Event*)> s_Call("TavroEngine.Event::get_type()");
    return EventType(s_Call.Get()(this));
}
EventType Event::GetTypeForControl(int32_t controlID) {
    static InternalCall<int32_t (*)(Event*, int32_t)> s_Call("TavroEngine.Event::GetTypeForControl(System.Int32)");
    return EventType(s_Call.Get()(this, controlID));
}
// The vector comes back through an out pointer rather than as a return value, so a local is filled
// and then copied out; delta() works the same way.
Vector2 Event::mousePosition() {
    static InternalCall<void (*)(Event*, Vector2*)> s_Call(
        "TavroEngine.Event::Internal_GetMousePosition(TavroEngine.Vector2&)");
    Vector2 value;
    s_Call.Get()(this, &value);
    return value;
}
Vector2 Event::delta() {
    static InternalCall<void (*)(Event*, Vector2*)> s_Call(
        "TavroEngine.Event::Internal_GetMouseDelta(TavroEngine.Vector2&)");
    Vector2 value;
    s_Call.Get()(this, &value);
    return value;
}
int32_t Event::modifiers() {
    static InternalCall<int32_t (*)(Event*)> s_Call("TavroEngine.Event::get_modifiers()");
    return s_Call.Get()(this);
}
int32_t Event::button() {
    static InternalCall<int32_t (*)(Event*)> s_Call("TavroEngine.Event::get_button()");
    return s_Call.Get()(this);
}
int32_t Event::clickCount() {
    static InternalCall<int32_t (*)(Event*)> s_Call("TavroEngine.Event::get_clickCount()");
    return s_Call.Get()(this);
}
char16_t Event::character() {
    static InternalCall<char16_t (*)(Event*)> s_Call("TavroEngine.Event::get_character()");
    return s_Call.Get()(this);
}
System::String Event::commandName() {
    static InternalCall<System::String (*)(Event*)> s_Call("TavroEngine.Event::get_commandName()");
    return s_Call.Get()(this);
}
int32_t Event::keyCode() {
    static InternalCall<int32_t (*)(Event*)> s_Call("TavroEngine.Event::get_keyCode()");
    return s_Call.Get()(this);
}
void Event::Use() {
    static InternalCall<void (*)(Event*)> s_Call("TavroEngine.Event::Use()");
    s_Call.Get()(this);
}
bool Event::PopEvent(Event* outEvent) {
    static InternalCall<bool (*)(Event*)> s_Call("TavroEngine.Event::PopEvent(TavroEngine.Event)");
    return s_Call.Get()(outEvent);
}
void Event::Internal_SetNativeEvent(intptr_t ptr) {
    static InternalCall<void (*)(intptr_t)> s_Call("TavroEngine.Event::Internal_SetNativeEvent(System.IntPtr)");
    s_Call.Get()(ptr);
}

// The master event is made on the first call, since its constructor needs the internal calls to
// work. Its m_Ptr is then passed to the native side, so script's current event and the native
// current event are the same record.
void Event::Internal_MakeMasterEventCurrent() {
    if (s_MasterEvent == nullptr)
        s_MasterEvent = MakeRef<Event>();
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

// Goes by type() and not rawType(), so a key event that has been used no longer counts as one.
bool Event::isKey() {
    const EventType t = type();
    return t == EventType::KeyDown || t == EventType::KeyUp;
}

bool Event::isMouse() {
    const EventType t = type();
    return t == EventType::MouseDown || t == EventType::MouseUp || t == EventType::MouseMove ||
           t == EventType::MouseDrag;
}

// Null and objects of another class are unequal, and the same object is equal at once. Otherwise
// type and modifiers must match first; then key events compare key codes and mouse events compare
// positions.
bool Event::Equals(const Ref<System::Object>& other) {
    if (other == nullptr)
        return false;
    if (other.Get() == this)
        return true;
    auto* event = dynamic_cast<Event*>(other.Get());
    if (event == nullptr)
        return false;
    if (type() != event->type() || modifiers() != event->modifiers())
        return false;
    if (isKey())
        return keyCode() == event->keyCode();
    if (isMouse()) {
        const Vector2 a = mousePosition(), b = event->mousePosition();
        const float dx = a.x - b.x, dy = a.y - b.y;
        // The bound applies to the squared distance, so positions closer than about 0.00001 units
        // count as equal. No square root is needed.
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    // Two distinct events of other types, such as two repaints, are unequal even with the same
    // modifiers.
    return false;
}

// Mixes the key code or the mouse position with the modifiers; other types start from 1.
// Multiplication binds tighter than the bitwise or: key code 97 with Control (2) gives 97 * 37 =
// 3589, then 3589 | 2 = 3591.
int32_t Event::GetHashCode() {
    // Unsigned arithmetic: the runtime's product wraps around.
    uint32_t hash = 1;
    if (isKey())
        hash = uint16_t(keyCode());
    if (isMouse())
        hash = uint32_t(mousePosition().GetHashCode());
    return int32_t(hash * 37u | uint32_t(modifiers()));
}

System::String Event::ToString() const {
    using System::Enum;
    using System::String;
    // The members read the native record through internal calls, which take a mutable event.
    Event& self = const_cast<Event&>(*this);
    // Read once, so the branches below and the printed name agree on one type.
    const EventType t = self.type();
    if (t == EventType::KeyDown || t == EventType::KeyUp) {
        const String modifierNames = Enum::ToString(EventModifiers(self.modifiers()));
        const String keyName = Enum::ToString(KeyCode(self.keyCode()));
        const char16_t character = self.character();
        if (character == 0)
            return TavroString::Format(u"Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}", Enum::ToString(t),
                                       modifierNames, keyName);
        // The character is printed as its decimal code, not as a glyph: code 97 appears as
        // "Character:97".
        return String::Concat(u"Event:", Enum::ToString(t), u"   Character:",
                              String::FromUTF8(std::to_string(int32_t(character))), u"   Modifiers:", modifierNames,
                              u"   KeyCode:", keyName);
    }
    if (t == EventType::MouseDown || t == EventType::MouseUp || t == EventType::MouseMove || t == EventType::MouseDrag)
        return TavroString::Format(u"Event: {0}   Position: {1} Modifiers: {2}", Enum::ToString(t),
                                   self.mousePosition(), Enum::ToString(EventModifiers(self.modifiers())));
    if (t == EventType::ValidateCommand || t == EventType::ExecuteCommand)
        return TavroString::Format(u"Event: {0}  \"{1}\"", Enum::ToString(t), self.commandName());
    return Enum::ToString(t);
}

TAVRO_REGISTER_SCRIPT_CLASS(Event, "TavroEngine", kEngineAssembly) {
    // Registered by name so that it can be called from outside this class at the start of a GUI
    // pass.
    klass.Method<&Event::Internal_MakeMasterEventCurrent>();
}

} // namespace TavroEngine

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::EventType, "TavroEngine", "EventType", TavroEngine::kEngineAssembly) {
    using TavroEngine::EventType;
    klass.EnumValue("MouseDown", EventType::MouseDown).EnumValue("MouseUp", EventType::MouseUp);
    klass.EnumValue("MouseMove", EventType::MouseMove).EnumValue("MouseDrag", EventType::MouseDrag);
    klass.EnumValue("KeyDown", EventType::KeyDown).EnumValue("KeyUp", EventType::KeyUp);
    klass.EnumValue("ScrollWheel", EventType::ScrollWheel).EnumValue("Repaint", EventType::Repaint);
    klass.EnumValue("Layout", EventType::Layout).EnumValue("DragUpdated", EventType::DragUpdated);
    klass.EnumValue("DragPerform", EventType::DragPerform).EnumValue("Ignore", EventType::Ignore);
    klass.EnumValue("Used", EventType::Used).EnumValue("ValidateCommand", EventType::ValidateCommand);
    klass.EnumValue("ExecuteCommand", EventType::ExecuteCommand).EnumValue("DragExited", EventType::DragExited);
    klass.EnumValue("ContextClick", EventType::ContextClick);
    // After the capitalised names, so that a value's name is the capitalised one.
    klass.EnumValue("mouseDown", EventType::mouseDown).EnumValue("mouseUp", EventType::mouseUp);
    klass.EnumValue("mouseMove", EventType::mouseMove).EnumValue("mouseDrag", EventType::mouseDrag);
    klass.EnumValue("keyDown", EventType::keyDown).EnumValue("keyUp", EventType::keyUp);
    klass.EnumValue("scrollWheel", EventType::scrollWheel).EnumValue("repaint", EventType::repaint);
    klass.EnumValue("layout", EventType::layout).EnumValue("dragUpdated", EventType::dragUpdated);
    klass.EnumValue("dragPerform", EventType::dragPerform).EnumValue("ignore", EventType::ignore);
    klass.EnumValue("used", EventType::used);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::EventModifiers, "TavroEngine", "EventModifiers", TavroEngine::kEngineAssembly) {
    // The values are single bits that combine, so 3 means Shift together with Control; the
    // attribute marks the enum as such a set.
    klass.ClassAttribute("System.FlagsAttribute");
    klass.EnumValue("None", TavroEngine::None).EnumValue("Shift", TavroEngine::Shift);
    klass.EnumValue("Control", TavroEngine::Control).EnumValue("Alt", TavroEngine::Alt);
    klass.EnumValue("Command", TavroEngine::Command).EnumValue("Numeric", TavroEngine::Numeric);
    klass.EnumValue("CapsLock", TavroEngine::CapsLock).EnumValue("FunctionKey", TavroEngine::FunctionKey);
}
