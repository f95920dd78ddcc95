/*
 * Turns input queries into calls on engine functions named by signature strings. Each such wrapper
 * holds a function-local static InternalCall, built when the wrapper first runs and reused
 * afterwards, so the C++ function type has to agree with the parameter types in its string. Two
 * queries do more: touches() assembles an array from single-touch calls, and gyro() creates one
 * Gyroscope and keeps it in the slot from MainGyro(). The class and its key codes are registered
 * at the end.
 */
#include "engine/script/api/Input.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

int32_t Input::touchCount() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Input::get_touchCount()");
    return s_Call.Get()();
}

Touch Input::GetTouch(int32_t index) {
    static InternalCall<Touch (*)(int32_t)> s_Call("TavroEngine.Input::GetTouch(System.Int32)");
    return s_Call.Get()(index);
}

Ref<System::Array<Touch>> Input::touches() {
    // The count is read once, so the array's length and the loop's bound agree. With a count of 3
    // the loop asks for touches 0, 1 and 2, the full range GetTouch accepts.
    const int32_t count = touchCount();
    // A count below 1 is turned into length 0, so a negative number never reaches the array's
    // constructor; the loop then does not run.
    Ref<System::Array<Touch>> result = MakeRef<System::Array<Touch>>(count < 1 ? 0 : count);
    for (int32_t i = 0; i < count; ++i)
        (*result)[i] = GetTouch(i);
    return result;
}

void Input::set_multiTouchEnabled(bool value) {
    static InternalCall<void (*)(bool)> s_Call("TavroEngine.Input::set_multiTouchEnabled(System.Boolean)");
    s_Call.Get()(value);
}

Ref<Gyroscope>& Input::MainGyro() {
    // The static holds a pointer, so only the pointer goes away at exit while the Ref it points to
    // stays allocated.
    static Ref<Gyroscope>* slot = new Ref<Gyroscope>();
    return *slot;
}

Ref<Gyroscope> Input::gyro() {
    // Bound by reference, because the assignment below must land in the shared slot; a copy would
    // make each call build a new object.
    Ref<Gyroscope>& slot = MainGyro();
    // The index is fetched from the engine only when the object is created; later calls return the
    // stored object without asking again.
    if (slot == nullptr)
        slot = Ref<Gyroscope>(new Gyroscope(mainGyroIndex_Internal()));
    return slot;
}

int32_t Input::mainGyroIndex_Internal() {
    static InternalCall<int32_t (*)()> s_Call("TavroEngine.Input::mainGyroIndex_Internal()");
    return s_Call.Get()();
}

bool Input::GetKey(System::String name) {
    // The two overloads use different engine names, GetKeyString and GetKeyInt, so the string and
    // the function type must be changed together. GetKeyDown is split the same way.
    static InternalCall<bool (*)(System::String)> s_Call("TavroEngine.Input::GetKeyString(System.String)");
    return s_Call.Get()(std::move(name));
}

bool Input::GetKey(KeyCode key) {
    static InternalCall<bool (*)(KeyCode)> s_Call("TavroEngine.Input::GetKeyInt(TavroEngine.KeyCode)");
    return s_Call.Get()(key);
}

bool Input::GetKeyDown(System::String name) {
    static InternalCall<bool (*)(System::String)> s_Call("TavroEngine.Input::GetKeyDownString(System.String)");
    return s_Call.Get()(std::move(name));
}

bool Input::GetKeyDown(KeyCode key) {
    static InternalCall<bool (*)(KeyCode)> s_Call("TavroEngine.Input::GetKeyDownInt(TavroEngine.KeyCode)");
    return s_Call.Get()(key);
}

bool Input::GetKeyUp(KeyCode key) {
    static InternalCall<bool (*)(KeyCode)> s_Call("TavroEngine.Input::GetKeyUpInt(TavroEngine.KeyCode)");
    return s_Call.Get()(key);
}

bool Input::GetMouseButton(int32_t button) {
    static InternalCall<bool (*)(int32_t)> s_Call("TavroEngine.Input::GetMouseButton(System.Int32)");
    return s_Call.Get()(button);
}

bool Input::GetMouseButtonDown(int32_t button) {
    static InternalCall<bool (*)(int32_t)> s_Call("TavroEngine.Input::GetMouseButtonDown(System.Int32)");
    return s_Call.Get()(button);
}

bool Input::GetMouseButtonUp(int32_t button) {
    static InternalCall<bool (*)(int32_t)> s_Call("TavroEngine.Input::GetMouseButtonUp(System.Int32)");
    return s_Call.Get()(button);
}

Vector3 Input::mousePosition() {
    static InternalCall<Vector3 (*)()> s_Call("TavroEngine.Input::get_mousePosition()");
    return s_Call.Get()();
}

Vector3 Input::mouseScrollDelta() {
    static InternalCall<Vector3 (*)()> s_Call("TavroEngine.Input::get_mouseScrollDelta()");
    return s_Call.Get()();
}

bool Input::anyKeyDown() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Input::get_anyKeyDown()");
    return s_Call.Get()();
}

System::String Input::inputString() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Input::get_inputString()");
    return s_Call.Get()();
}

float Input::GetAxis(System::String axisName) {
    static InternalCall<float (*)(System::String)> s_Call("TavroEngine.Input::GetAxis(System.String)");
    return s_Call.Get()(std::move(axisName));
}

float Input::GetAxisRaw(System::String axisName) {
    static InternalCall<float (*)(System::String)> s_Call("TavroEngine.Input::GetAxisRaw(System.String)");
    return s_Call.Get()(std::move(axisName));
}

bool Input::GetButtonDown(System::String buttonName) {
    static InternalCall<bool (*)(System::String)> s_Call("TavroEngine.Input::GetButtonDown(System.String)");
    return s_Call.Get()(std::move(buttonName));
}

void Input::set_imeCompositionMode(IMECompositionMode value) {
    static InternalCall<void (*)(IMECompositionMode)> s_Call(
        "TavroEngine.Input::set_imeCompositionMode(TavroEngine.IMECompositionMode)");
    s_Call.Get()(value);
}

System::String Input::compositionString() {
    static InternalCall<System::String (*)()> s_Call("TavroEngine.Input::get_compositionString()");
    return s_Call.Get()();
}

void Input::set_compositionCursorPos(const Vector2& value) {
    static InternalCall<void (*)(Vector2*)> s_Call(
        "TavroEngine.Input::INTERNAL_set_compositionCursorPos(TavroEngine.Vector2&)");
    // The engine function takes a non-const pointer, so it gets a local copy and the caller's
    // constant stays untouched. The copy lives only until this function returns.
    Vector2 copy = value;
    s_Call.Get()(&copy);
}

TAVRO_REGISTER_SCRIPT_CLASS(Input, "TavroEngine", kEngineAssembly) {
    // Abstract and sealed together are how .NET metadata expresses a static class, matching the
    // deleted constructor.
    klass.Abstract().Sealed();
}

} // namespace TavroEngine

// Stands outside the namespace, hence the fully qualified names.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::KeyCode, "TavroEngine", "KeyCode", TavroEngine::kEngineAssembly) {
// Each list entry becomes one registration: KEY(Space, 32) expands to klass.EnumValue("Space",
// TavroEngine::KeyCode::Space). The number is not used here because the enumerator already carries
// it.
#define TAVRO_KEY_CODE_NAME(name, value) klass.EnumValue(#name, TavroEngine::KeyCode::name);
    TAVRO_KEY_CODES(TAVRO_KEY_CODE_NAME)
#undef TAVRO_KEY_CODE_NAME
}
