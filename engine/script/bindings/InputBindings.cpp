/*
 * Answers script queries about keys, mouse buttons, axes, touches, text composition and the
 * gyroscope from the engine's input state. Key and mouse button queries arrive as a key code, a
 * key name or a button number; each form is turned into one integer key code and ends in TestKey,
 * which picks the state to ask for. Axis, text and mouse position queries read the input manager
 * directly, while touch and gyroscope queries go through free functions of the engine.
 * RegisterInputBindings ties the functions to their script names and has to run before scripts can
 * reach them.
 */
#include <cstring>
#include <string>

#include "engine/player/InputManager.h"
#include "engine/player/KeyNames.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/api/Input.h"
#include "engine/script/bindings/Bindings.h"

// The native halves of TavroEngine.Input and TavroEngine.Gyroscope. They read the input manager of the manager
// context; while there is none (before the player's managers load, or in a program without them) every query
// answers "nothing pressed" instead of failing.

namespace {

using TavroEngine::IMECompositionMode;
using TavroEngine::KeyCode;
using TavroEngine::Quaternion;
using TavroEngine::Touch;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// Input_GetTouch copies raw bytes between the two types. This compares their sizes only, so the
// fields must also be kept in the same order on both sides.
static_assert(sizeof(Touch) == sizeof(::Touch), "script touches are plain copies of the engine's");

// Selects which of the input manager's three key queries TestKey makes, so the code, name and
// mouse button paths can share one lookup.
enum class KeySet { HeldOrDown, Down, Up };

// Expects a code the caller has already validated or resolved from a name; no range check happens
// here.
bool TestKey(int32_t code, KeySet set) {
    const InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return false;
    switch (set) {
    case KeySet::HeldOrDown:
        return input->GetKey(code);
    case KeySet::Down:
        return input->GetKeyDown(code);
    case KeySet::Up:
        return input->GetKeyUp(code);
    }
    // Reached only if set holds none of the three enumerators, since each case returns.
    return false;
}

// Code 0 counts as "no key" and answers false, while a code outside the range raises. Both checks
// come before TestKey looks for the manager, so a bad code raises even while there is none. For
// example, -1 becomes 4294967295 when compared unsigned and is rejected.
bool TestKeyCode(KeyCode key, KeySet set) {
    const int32_t code = static_cast<int32_t>(key);
    if (code == 0)
        return false;
    // Compared unsigned, so a negative code counts as a large one.
    if (static_cast<uint32_t>(code) >= static_cast<uint32_t>(kKeyCodeCount))
        RaiseTavroException("Invalid KeyCode enum.");
    return TestKey(code, set);
}

// The name is resolved before the manager is looked up, so an unknown name raises even while there
// is no manager. Here 0 from StringToKey means "not found", unlike the code path, where 0 is
// quietly false.
bool TestKeyName(const System::String& name, KeySet set) {
    // Kept in a local because the error message below points into it.
    const std::string utf8 = ScriptingStringToUTF8(name);
    const int32_t code = StringToKey(utf8);
    if (code == 0)
        RaiseTavroException("Input Key named: %s is unknown", utf8.c_str());
    return TestKey(code, set);
}

// The button number is not range-checked by the script API; a number whose key code falls outside the bit sets
// answers false (computed in 64 bits, so a huge number cannot wrap into range).
bool TestMouseButton(int32_t button, KeySet set) {
    // Mouse buttons share the key code space: button 0 is kMouseButtonKeyBase itself, button 2 is
    // two codes later. A negative button lands on a code below the base, and is tested as that key
    // if the code is not negative.
    const int64_t code = int64_t(kMouseButtonKeyBase) + button;
    if (code < 0 || code >= kKeyCodeCount)
        return false;
    return TestKey(static_cast<int32_t>(code), set);
}

// The integer and string forms have separate names rather than being overloads, so taking their
// addresses for registration is unambiguous.
bool GetKeyInt(KeyCode key) {
    return TestKeyCode(key, KeySet::HeldOrDown);
}
bool GetKeyDownInt(KeyCode key) {
    return TestKeyCode(key, KeySet::Down);
}
bool GetKeyUpInt(KeyCode key) {
    return TestKeyCode(key, KeySet::Up);
}
bool GetKeyString(System::String name) {
    return TestKeyName(name, KeySet::HeldOrDown);
}
bool GetKeyDownString(System::String name) {
    return TestKeyName(name, KeySet::Down);
}

bool GetMouseButton(int32_t button) {
    return TestMouseButton(button, KeySet::HeldOrDown);
}
bool GetMouseButtonDown(int32_t button) {
    return TestMouseButton(button, KeySet::Down);
}
bool GetMouseButtonUp(int32_t button) {
    return TestMouseButton(button, KeySet::Up);
}

Vector3 get_mousePosition() {
    const InputManager* input = GetInputManagerPtr();
    // The engine keeps two coordinates; z is filled with 0 because the script type has three.
    return input != nullptr ? Vector3(input->mousePosition[0], input->mousePosition[1], 0.0f) : Vector3();
}
Vector3 get_mouseScrollDelta() {
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? Vector3(input->mouseScrollDelta[0], input->mouseScrollDelta[1], 0.0f) : Vector3();
}
bool get_anyKeyDown() {
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->AnyKeyDown();
}
System::String get_inputString() {
    const InputManager* input = GetInputManagerPtr();
    // The size is passed along with the pointer, and both arguments test the same manager pointer,
    // so text and length stay a matching pair.
    return ScriptingStringNewLength(input != nullptr ? input->inputString.data() : "",
                                    input != nullptr ? input->inputString.size() : 0);
}

float GetAxis(System::String name) {
    const InputManager* input = GetInputManagerPtr();
    // The name is converted only when a manager exists. No exception is raised here for an unknown
    // axis; the answer is whatever GetAxisValue gives.
    return input != nullptr ? input->GetAxisValue(ScriptingStringToUTF8(name)) : 0.0f;
}
float GetAxisRaw(System::String name) {
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetAxisRawValue(ScriptingStringToUTF8(name)) : 0.0f;
}
bool GetButtonDown(System::String name) {
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->IsButtonDown(ScriptingStringToUTF8(name));
}

// Valid indices run from 0 to the touch count minus 1: with two touches, 0 and 1 pass and 2
// raises. With no touches, no index is valid.
Touch Input_GetTouch(int32_t index) {
    Touch result; // the vectors start cleared
    if (index < 0 || index >= GetTouchCount())
        RaiseTavroException("Index out of bounds.");
    ::Touch touch;
    // The range check does not replace this one: the engine's own lookup can still report failure,
    // and touch must not be copied out unfilled.
    if (!::GetTouch(index, touch))
        RaiseTavroException("Internal error.");
    // The cast to void* tells the compiler that overwriting a class object byte by byte is
    // intended.
    std::memcpy(static_cast<void*>(&result), &touch, sizeof(result));
    return result;
}
int32_t get_touchCount() {
    return GetTouchCount();
}
void set_multiTouchEnabled(bool enabled) {
    SetMultiTouchEnabled(enabled);
}

void set_imeCompositionMode(IMECompositionMode mode) {
    if (InputManager* input = GetInputManagerPtr())
        input->imeCompositionMode = static_cast<int32_t>(mode);
}
System::String get_compositionString() {
    const InputManager* input = GetInputManagerPtr();
    return ScriptingStringNewLength(input != nullptr ? input->compositionString.data() : "",
                                    input != nullptr ? input->compositionString.size() : 0);
}
void INTERNAL_set_compositionCursorPos(Vector2* position) {
    // Checked before the manager is looked up, so the argument is tested whether or not there is
    // one to store the position in.
    NullCheckArgument(position);
    if (InputManager* input = GetInputManagerPtr()) {
        input->compositionCursorPos[0] = position->x;
        input->compositionCursorPos[1] = position->y;
    }
}

// There is a single gyroscope index, 0, and attitude_Internal ignores the index it is given.
int32_t mainGyroIndex_Internal() {
    return 0;
}

Quaternion attitude_Internal(int32_t) {
    // Starts uninitialised, so GetGyroAttitude has to fill all four elements.
    float attitude[4];
    GetGyroAttitude(attitude);
    return Quaternion(attitude[0], attitude[1], attitude[2], attitude[3]);
}

} // namespace

// Each string must match the name the script side looks up, and the function's signature must
// match what that side calls.
void RegisterInputBindings() {
    RegisterInternalCall("TavroEngine.Input::GetKeyInt", &GetKeyInt);
    RegisterInternalCall("TavroEngine.Input::GetKeyString", &GetKeyString);
    RegisterInternalCall("TavroEngine.Input::GetKeyUpInt", &GetKeyUpInt);
    RegisterInternalCall("TavroEngine.Input::GetKeyDownInt", &GetKeyDownInt);
    RegisterInternalCall("TavroEngine.Input::GetKeyDownString", &GetKeyDownString);
    RegisterInternalCall("TavroEngine.Input::GetAxis", &GetAxis);
    RegisterInternalCall("TavroEngine.Input::GetAxisRaw", &GetAxisRaw);
    RegisterInternalCall("TavroEngine.Input::GetButtonDown", &GetButtonDown);
    RegisterInternalCall("TavroEngine.Input::GetMouseButton", &GetMouseButton);
    RegisterInternalCall("TavroEngine.Input::GetMouseButtonDown", &GetMouseButtonDown);
    RegisterInternalCall("TavroEngine.Input::GetMouseButtonUp", &GetMouseButtonUp);
    RegisterInternalCall("TavroEngine.Input::get_mousePosition", &get_mousePosition);
    RegisterInternalCall("TavroEngine.Input::get_mouseScrollDelta", &get_mouseScrollDelta);
    RegisterInternalCall("TavroEngine.Input::get_anyKeyDown", &get_anyKeyDown);
    RegisterInternalCall("TavroEngine.Input::get_inputString", &get_inputString);
    // The native function carries a prefix that the script name lacks, which keeps it apart from
    // the engine's ::GetTouch that it calls.
    RegisterInternalCall("TavroEngine.Input::GetTouch", &Input_GetTouch);
    RegisterInternalCall("TavroEngine.Input::get_touchCount", &get_touchCount);
    RegisterInternalCall("TavroEngine.Input::set_multiTouchEnabled", &set_multiTouchEnabled);
    RegisterInternalCall("TavroEngine.Input::set_imeCompositionMode", &set_imeCompositionMode);
    RegisterInternalCall("TavroEngine.Input::get_compositionString", &get_compositionString);
    RegisterInternalCall("TavroEngine.Input::INTERNAL_set_compositionCursorPos", &INTERNAL_set_compositionCursorPos);
    RegisterInternalCall("TavroEngine.Input::mainGyroIndex_Internal", &mainGyroIndex_Internal);
    RegisterInternalCall("TavroEngine.Gyroscope::attitude_Internal", &attitude_Internal);
}
