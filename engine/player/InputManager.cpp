/*
 * Turns key, mouse and joystick state into named axis values. Setters store the raw state in bit
 * sets and a joystick table; once a frame ProcessAxes merges the joysticks into row 0 and ticks
 * each axis, which reads that state back through the manager and updates its own value. Queries by
 * name then scan the axis list, where several axes may share a name and the strongest one wins.
 * ClearFrameInput has to run after the frame's queries, because it erases the down and up bits and
 * the mouse movement they depend on.
 */
#include "engine/player/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/TimeManager.h"

// --- InputAxis ---------------------------------------------------------------------------------------------------

void InputAxis::MakeKeyAxis(int32_t positive, int32_t negative, int32_t altPositive, int32_t altNegative) {
    positiveButton = positive;
    negativeButton = negative;
    altPositiveButton = altPositive;
    altNegativeButton = altNegative;
    type = kKeyOrMouseButton;
    // At 3 units per second a held key takes a third of a second to go from 0 to 1, and gravity
    // takes as long to bring it back.
    sensitivity = 3.0f;
    gravity = 3.0f;
    snap = true;
}

void InputAxis::MakeButtonAxis(int32_t positive, int32_t altPositive) {
    positiveButton = positive;
    altPositiveButton = altPositive;
    negativeButton = 0;
    altNegativeButton = 0;
    type = kKeyOrMouseButton;
    // High enough to act as a switch: at 0.02 s a frame the press adds 20, which Tick clamps to 1,
    // and the release falls to 0 just as fast.
    sensitivity = 1000.0f;
    gravity = 1000.0f;
    snap = false;
}

void InputAxis::MakeMouseAxis(int32_t axisIndex) {
    type = kMouseMovement;
    axis = axisIndex;
    dead = 0.0f;
    sensitivity = 0.1f;
}

void InputAxis::MakeJoystickAxis(int32_t axisIndex) {
    type = kJoystickAxis;
    axis = axisIndex;
    gravity = 0.0f;
    dead = 0.19f;
    sensitivity = 1.0f;
    snap = false;
    invert = false;
}

// Moves the value towards 0 by gravity times the frame time and stops there. With gravity 3 and a
// 0.02 s frame the step is 0.06, so 0.5 becomes 0.44 and 0.04 becomes 0 instead of crossing to the
// other sign. Zero gravity means the value stays where it was when the keys were released.
void InputAxis::ReturnToRest(float deltaTime) {
    if (gravity == 0.0f)
        return;
    if (value > 0.0f)
        value = std::max(0.0f, value - gravity * deltaTime);
    else if (value < 0.0f)
        value = std::min(0.0f, value + gravity * deltaTime);
}

// Advances the axis by one frame. Mouse and joystick axes compute the value afresh, while a key
// axis builds on last frame's value, which is why the stored inversion has to be undone first and
// applied again at the end.
void InputAxis::Tick(const InputManager& input, float deltaTime) {
    // Undo last frame's inversion so the steps below work on the plain value.
    if (invert)
        value = -value;

    switch (type) {
    case kJoystickAxis: {
        rawValue = input.GetJoystickAxisValue(joyNum, axis);
        // Sensitivity is applied before the clamp and the dead zone, so the dead zone is measured
        // on the scaled reading. With sensitivity 1 and dead 0.19, a reading of 0.1 gives 0 and
        // 0.5 gives 0.31 / 0.81, about 0.38. The output therefore starts from 0 at the edge of the
        // dead zone and does not jump.
        const float v = rawValue * sensitivity;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (v > -dead && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead); // cut the dead zone out and stretch the rest to full range
        else
            value = -((-v - dead) / (1.0f - dead));
        break;
    }
    case kMouseMovement:
        switch (axis) {
        case 0: rawValue = input.mouseDelta[0]; break;
        case 1: rawValue = input.mouseDelta[1]; break;
        case 3: rawValue = input.mouseScrollDelta[0]; break;
        // Axis 2, which the default scroll wheel axis uses, lands here along with any other index.
        default: rawValue = input.mouseScrollDelta[1]; break;
        }
        // Movement is already an amount per frame, so it is not multiplied by the frame time, and
        // it is not clamped to 1.
        value = rawValue * sensitivity;
        break;
    case kKeyOrMouseButton: {
        // Unused slots hold code 0, which SetKeyState refuses to set, so they never count as
        // pressed.
        const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        rawValue = 0.0f;
        if (positive && negative) {
            // Both directions cancel; the value holds.
        } else if (positive) {
            // With snap, a reversal spends one frame at exactly 0 and starts rising on the next.
            if (snap && value < 0.0f) {
                value = 0.0f;
            } else {
                // Without snap, a reversal is sped up by gravity until the value crosses 0: from
                // -0.5 with both rates at 3 and a 0.02 s frame, it gains 0.06 twice and reaches
                // -0.38.
                value += sensitivity * deltaTime;
                if (value < 0.0f)
                    value += gravity * deltaTime;
            }
            value = std::min(value, 1.0f);
            rawValue = 1.0f;
        } else if (negative) {
            if (snap && value > 0.0f) {
                value = 0.0f;
            } else {
                value -= sensitivity * deltaTime;
                if (value > 0.0f)
                    value -= gravity * deltaTime;
            }
            value = std::max(value, -1.0f);
            rawValue = -1.0f;
        } else {
            ReturnToRest(deltaTime);
        }
        break;
    }
    default:
        break;
    }

    if (invert) {
        value = -value;
        rawValue = -rawValue;
    }
}

// --- InputManager ------------------------------------------------------------------------------------------------

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    AddDefaultAxes();
}

InputManager::~InputManager() = default;

void InputManager::InitializeClass() {
    BuildKeyNameTables();
}

void InputManager::CleanupClass() {
    DestroyKeyNameTables();
}

// Only the axes and the composition text are reset here; key bits, mouse and joystick readings
// stay as they are. The new axes start with a value of 0.
void InputManager::Reset() {
    GlobalGameManager::Reset();
    m_Axes.clear();
    compositionString.clear();
    AddDefaultAxes();
}

// Appends without clearing, so calling it on a filled list doubles the axes. It also works before
// InitializeClass has run, because StringToKey builds the name tables on demand.
void InputManager::AddDefaultAxes() {
    // The returned reference is valid only until the next add, since a growing vector relocates
    // its elements.
    auto add = [this](const char* name) -> InputAxis& { return m_Axes.emplace_back(name); };
    add("Horizontal").MakeKeyAxis(StringToKey("right"), StringToKey("left"), StringToKey("d"), StringToKey("a"));
    add("Vertical").MakeKeyAxis(StringToKey("up"), StringToKey("down"), StringToKey("w"), StringToKey("s"));
    add("Fire1").MakeButtonAxis(StringToKey("left ctrl"), StringToKey("mouse 0"));
    add("Fire2").MakeButtonAxis(StringToKey("left alt"), StringToKey("mouse 1"));
    add("Fire3").MakeButtonAxis(StringToKey("left cmd"), StringToKey("mouse 2"));
    add("Jump").MakeButtonAxis(StringToKey("space"), 0);
    add("Mouse X").MakeMouseAxis(0);
    add("Mouse Y").MakeMouseAxis(1);
    add("Mouse ScrollWheel").MakeMouseAxis(2);
    add("Horizontal").MakeJoystickAxis(0);
    InputAxis& vertical = add("Vertical");
    vertical.MakeJoystickAxis(1);
    vertical.invert = true;
    add("Fire1").MakeButtonAxis(StringToKey("joystick button 0"), 0);
    add("Fire2").MakeButtonAxis(StringToKey("joystick button 1"), 0);
    add("Fire3").MakeButtonAxis(StringToKey("joystick button 2"), 0);
    add("Jump").MakeButtonAxis(StringToKey("joystick button 3"), 0);
    AddSubmitCancelAxes();
}

void InputManager::AddSubmitCancelAxes() {
    m_Axes.emplace_back("Submit").MakeButtonAxis(StringToKey("return"), StringToKey("joystick button 0"));
    m_Axes.emplace_back("Submit").MakeButtonAxis(StringToKey("enter"), StringToKey("space"));
    m_Axes.emplace_back("Cancel").MakeButtonAxis(StringToKey("escape"), StringToKey("joystick button 1"));
}

void InputManager::ProcessAxes() {
    const TimeManager* time = GetTimeManagerPtr();
    // With a delta of 0, key axes neither ramp nor fall back, while mouse and joystick axes still
    // update, as they do not use the time.
    ProcessAxes(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void InputManager::ProcessAxes(float deltaTime) {
    // Row 0 is every joystick at once: per axis the strongest reading, the lower joystick on a tie.
    for (int32_t i = 0; i < kJoystickAxesPerRow; ++i) {
        float strongest = 0.0f;
        for (int32_t row = 1; row < kJoystickRows; ++row) {
            if (std::fabs(m_JoystickAxes[row][i]) > std::fabs(strongest))
                strongest = m_JoystickAxes[row][i];
        }
        // Must be complete before the ticks below, because axes with joyNum 0 read this row.
        // Anything a caller stored in row 0 is overwritten.
        m_JoystickAxes[0][i] = strongest;
    }
    for (InputAxis& inputAxis : m_Axes)
        inputAxis.Tick(*this, deltaTime);
}

// The held bits are left alone, so a key that stays down keeps answering GetKey in the next frame
// without a new down event.
void InputManager::ClearFrameInput() {
    std::fill(std::begin(m_KeysDown), std::end(m_KeysDown), 0u);
    std::fill(std::begin(m_KeysUp), std::end(m_KeysUp), 0u);
    mouseDelta[0] = mouseDelta[1] = 0.0f;
    mouseScrollDelta[0] = mouseScrollDelta[1] = 0.0f;
    inputString.clear();
}

void InputManager::ClearAllInput() {
    for (InputAxis& inputAxis : m_Axes)
        inputAxis.value = inputAxis.rawValue = 0.0f;
    // With the held bits gone, a later release of a key that is physically still down sets no up
    // bit, because SetKeyState sees it as already up.
    std::fill(std::begin(m_KeysHeld), std::end(m_KeysHeld), 0u);
    std::fill(std::begin(m_KeysDown), std::end(m_KeysDown), 0u);
    std::fill(std::begin(m_KeysUp), std::end(m_KeysUp), 0u);
    for (auto& row : m_JoystickAxes)
        std::fill(std::begin(row), std::end(row), 0.0f);
    mouseDelta[0] = mouseDelta[1] = 0.0f;
    mouseScrollDelta[0] = mouseScrollDelta[1] = 0.0f;
}

bool InputManager::TestBit(const KeyBits& bits, int32_t code) {
    if (code < 0 || code >= kKeyCodeCount)
        return false;
    // The upper bits of the code select the 32-bit word and the lower five the bit in it: code 323
    // is bit 3 of word 10.
    return (bits[code >> 5] >> (code & 31)) & 1u;
}

// Does no range check, unlike TestBit; the caller must have checked the code.
void InputManager::SetBit(KeyBits& bits, int32_t code, bool on) {
    const uint32_t mask = 1u << (code & 31);
    if (on)
        bits[code >> 5] |= mask;
    else
        bits[code >> 5] &= ~mask;
}

void InputManager::SetKeyState(int32_t code, bool pressed) {
    // Code 0 is "no key": every unused key slot of every axis holds it, so it must never read as pressed (an
    // unknown key name from the platform layer converts to 0).
    if (code <= 0 || code >= kKeyCodeCount)
        return;
    // Down and up bits record changes only, so a repeated press of a held key does not count as a
    // new one. A press and release within one frame leaves both bits set and the held bit clear,
    // and GetKey still reports the key through the down bit.
    if (pressed) {
        if (!TestBit(m_KeysHeld, code))
            SetBit(m_KeysDown, code, true);
        SetBit(m_KeysHeld, code, true);
    } else {
        if (TestBit(m_KeysHeld, code))
            SetBit(m_KeysUp, code, true);
        SetBit(m_KeysHeld, code, false);
    }
}

bool InputManager::GetKey(int32_t code) const {
    return TestBit(m_KeysHeld, code) || TestBit(m_KeysDown, code);
}

bool InputManager::GetKeyDown(int32_t code) const {
    return TestBit(m_KeysDown, code);
}

bool InputManager::GetKeyUp(int32_t code) const {
    return TestBit(m_KeysUp, code);
}

bool InputManager::AnyKeyDown() const {
    return std::any_of(std::begin(m_KeysDown), std::end(m_KeysDown), [](uint32_t word) { return word != 0; });
}

void InputManager::SetJoystickAxisValue(int32_t row, int32_t axisIndex, float value) {
    if (row < 0 || row >= kJoystickRows || axisIndex < 0 || axisIndex >= kJoystickAxesPerRow)
        return;
    m_JoystickAxes[row][axisIndex] = value;
}

float InputManager::GetJoystickAxisValue(int32_t row, int32_t axisIndex) const {
    if (row < 0 || row >= kJoystickRows || axisIndex < 0 || axisIndex >= kJoystickAxesPerRow)
        return 0.0f;
    return m_JoystickAxes[row][axisIndex];
}

// Compares magnitudes but returns the signed value: with -0.8 from the keys and 0.5 from a
// joystick the answer is -0.8. On a tie the earlier axis wins, and an unknown name gives 0.
float InputManager::GetAxisValue(const std::string& name) const {
    float result = 0.0f;
    for (const InputAxis& inputAxis : m_Axes) {
        if (inputAxis.m_Name == name && std::fabs(inputAxis.value) > std::fabs(result))
            result = inputAxis.value;
    }
    return result;
}

float InputManager::GetAxisRawValue(const std::string& name) const {
    float result = 0.0f;
    for (const InputAxis& inputAxis : m_Axes) {
        const float raw = inputAxis.GetRawOrValue();
        if (inputAxis.m_Name == name && std::fabs(raw) > std::fabs(result))
            result = raw;
    }
    return result;
}

bool InputManager::IsButtonDown(const std::string& name) const {
    bool down = false;
    for (const InputAxis& inputAxis : m_Axes) {
        if (inputAxis.type != InputAxis::kKeyOrMouseButton || inputAxis.m_Name != name)
            continue;
        // The negative keys count too, so a two-way axis reports a press in either direction.
        down |= GetKeyDown(inputAxis.positiveButton) || GetKeyDown(inputAxis.negativeButton) ||
                GetKeyDown(inputAxis.altPositiveButton) || GetKeyDown(inputAxis.altNegativeButton);
    }
    return down;
}

InputManager* GetInputManagerPtr() {
    return dynamic_object_cast<InputManager>(GetManagerPtrFromContext(kInputManagerSlot));
}
