#include "engine/gui/api/Event.h"

#include <cstring>
#include <iterator>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Ref<Event> Event::s_Current;
Ref<Event> Event::s_MasterEvent;

Event::Event() {
    Init();
}

Event::~Event() {
    try {
        Cleanup();
    } catch (...) {
        // The finalizer goes on whatever the release did.
    }
}

void Event::Init() {
    static InternalCall<void (*)(Event*)> s_Call("TavroEngine.Event::Init()");
    s_Call.Get()(this);
}
void Event::Cleanup() {
    static InternalCall<void (*)(Event*)> s_Call("TavroEngine.Event::Cleanup()");
    s_Call.Get()(this);
}
std::string EventTypeName(int32_t type) {
    static const char* const kNames[] = {"MouseDown",   "MouseUp",        "MouseMove",      "MouseDrag",  "KeyDown",
                                         "KeyUp",       "ScrollWheel",    "Repaint",        "Layout",     "DragUpdated",
                                         "DragPerform", "Ignore",         "Used",           "ValidateCommand",
                                         "ExecuteCommand", "DragExited",  "ContextClick"};
    return type >= 0 && type < int32_t(std::size(kNames)) ? kNames[type] : std::to_string(type);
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

void Event::Internal_MakeMasterEventCurrent() {
    if (s_MasterEvent == nullptr)
        s_MasterEvent = MakeRef<Event>();
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

bool Event::isKey() {
    const EventType t = type();
    return t == EventType::KeyDown || t == EventType::KeyUp;
}

bool Event::isMouse() {
    const EventType t = type();
    return t == EventType::MouseDown || t == EventType::MouseUp || t == EventType::MouseMove ||
           t == EventType::MouseDrag;
}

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
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    return false;
}

int32_t Event::GetHashCode() {
    int32_t hash = 1;
    if (isKey())
        hash = int32_t(uint16_t(keyCode()));
    if (isMouse()) {
        const Vector2 p = mousePosition();
        int32_t hx, hy;
        std::memcpy(&hx, &p.x, 4);
        std::memcpy(&hy, &p.y, 4);
        hash = hx ^ int32_t(uint32_t(hy) << 2);
    }
    return (hash * 37) | modifiers();
}

TAVRO_REGISTER_SCRIPT_CLASS(Event, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
