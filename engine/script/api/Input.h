#pragma once

#include <cstdint>

#include "engine/script/api/Gyroscope.h"
#include "engine/script/api/Touch.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

namespace System {
template <class T> class Array;
}

namespace TavroEngine {

enum class IMECompositionMode : int32_t {
    Auto = 0,
    On = 1,
    Off = 2,
};

// The engine's key codes: 0 is no key, 1 to 569 are valid; mouse button n is 323 + n, joystick button b of "any
// joystick" is 330 + b and of joystick j (1 to 11) 330 + 20 * j + b. Codes without a name here are still valid.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Exclaim = 33,
    DoubleQuote = 34,
    Hash = 35,
    Dollar = 36,
    Ampersand = 38,
    Quote = 39,
    LeftParen = 40,
    RightParen = 41,
    Asterisk = 42,
    Plus = 43,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    Colon = 58,
    Semicolon = 59,
    Less = 60,
    Equals = 61,
    Greater = 62,
    Question = 63,
    At = 64,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Caret = 94,
    Underscore = 95,
    BackQuote = 96,
    A = 97,
    B = 98,
    C = 99,
    D = 100,
    E = 101,
    F = 102,
    G = 103,
    H = 104,
    I = 105,
    J = 106,
    K = 107,
    L = 108,
    M = 109,
    N = 110,
    O = 111,
    P = 112,
    Q = 113,
    R = 114,
    S = 115,
    T = 116,
    U = 117,
    V = 118,
    W = 119,
    X = 120,
    Y = 121,
    Z = 122,
    Delete = 127,
    Keypad0 = 256,
    Keypad1 = 257,
    Keypad2 = 258,
    Keypad3 = 259,
    Keypad4 = 260,
    Keypad5 = 261,
    Keypad6 = 262,
    Keypad7 = 263,
    Keypad8 = 264,
    Keypad9 = 265,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2 = 283,
    F3 = 284,
    F4 = 285,
    F5 = 286,
    F6 = 287,
    F7 = 288,
    F8 = 289,
    F9 = 290,
    F10 = 291,
    F11 = 292,
    F12 = 293,
    F13 = 294,
    F14 = 295,
    F15 = 296,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    RightCommand = 309,
    LeftCommand = 310,
    LeftWindows = 311,
    RightWindows = 312,
    AltGr = 313,
    Help = 315,
    Print = 316,
    SysReq = 317,
    Break = 318,
    Menu = 319,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
    Mouse3 = 326,
    Mouse4 = 327,
    Mouse5 = 328,
    Mouse6 = 329,
    JoystickButton0 = 330,
    JoystickButton1 = 331,
    JoystickButton2 = 332,
    JoystickButton3 = 333,
    JoystickButton4 = 334,
    JoystickButton5 = 335,
    JoystickButton6 = 336,
    JoystickButton7 = 337,
    JoystickButton8 = 338,
    JoystickButton9 = 339,
    JoystickButton10 = 340,
    JoystickButton11 = 341,
    JoystickButton12 = 342,
    JoystickButton13 = 343,
    JoystickButton14 = 344,
    JoystickButton15 = 345,
    JoystickButton16 = 346,
    JoystickButton17 = 347,
    JoystickButton18 = 348,
    JoystickButton19 = 349,
};

// Polls the engine's input of the current frame: touches, keys, mouse buttons, virtual axes, the gyroscope and
// the text-input composition. A static class; everything reads the state the platform fed in before the frame.
class Input final : public System::Object {
    TAVRO_SCRIPT_CLASS(Input, System::Object)
    Input() = delete;

    static int32_t touchCount();
    // Raises TavroException "Index out of bounds." for an index outside 0 to touchCount - 1.
    static Touch GetTouch(int32_t index);
    // A new array of this frame's touches (empty, never null, without touches).
    static Ref<System::Array<Touch>> touches();
    static bool touchSupported() { return true; }
    static void set_multiTouchEnabled(bool value);

    // The same object on every call.
    static Ref<Gyroscope> gyro();

    // Held, or went down this frame. The names are the engine's key names ("a", "left shift"); an unknown name
    // raises TavroException. A code outside 1 to 569 raises TavroException "Invalid KeyCode enum."; 0 is false.
    static bool GetKey(System::String name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(System::String name);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Mouse button n is key code 323 + n.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // Pixels, origin bottom left; z is 0.
    static Vector3 mousePosition();
    static Vector3 mouseScrollDelta();
    static bool mousePresent() { return false; }
    static bool anyKeyDown();
    static System::String inputString();

    // Among the virtual axes of that name, the value of largest magnitude (the first on a tie); 0 for none.
    static float GetAxis(System::String axisName);
    static float GetAxisRaw(System::String axisName);
    static bool GetButtonDown(System::String buttonName);

    static void set_imeCompositionMode(IMECompositionMode value);
    static System::String compositionString();
    static void set_compositionCursorPos(const Vector2& value);

private:
    static int32_t mainGyroIndex_Internal();
    // The static m_MainGyro: null until the first Input.gyro. Kept in a slot that is never destroyed, so no
    // release runs during the process's static destruction.
    static Ref<Gyroscope>& MainGyro();
};

} // namespace TavroEngine
