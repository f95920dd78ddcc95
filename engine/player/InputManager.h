#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/managers/GameManager.h"
#include "engine/player/KeyNames.h"

class InputManager;

// One virtual input axis: keys, mouse movement or a joystick axis turned into a value that rises, falls and snaps
// over time. A value type (copied when the axis list grows).
class InputAxis {
public:
    enum Type : int32_t { kKeyOrMouseButton = 0, kMouseMovement = 1, kJoystickAxis = 2 };

    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // One frame of the axis with the frame's delta time. The axis's one virtual operation; axes are held by value
    // (never deleted through a base pointer), so the destructor is not virtual.
    virtual void Tick(const InputManager& input, float deltaTime);

    void MakeKeyAxis(int32_t positive, int32_t negative, int32_t altPositive, int32_t altNegative);
    void MakeButtonAxis(int32_t positive, int32_t altPositive);
    void MakeMouseAxis(int32_t axisIndex);
    void MakeJoystickAxis(int32_t axisIndex);

    const std::string& GetName() const { return m_Name; }
    // rawValue for a key axis, value for the others.
    float GetRawOrValue() const { return type == kKeyOrMouseButton ? rawValue : value; }

    static const char* GetTypeString() { return "InputAxis"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.SetVersion(3); })
            transfer.SetVersion(3);
        const int32_t kEditorDisplaysCharacter = 0x800;
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        transfer.Transfer(descriptiveName, "descriptiveName");
        transfer.Align();
        transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
        transfer.Align();
        TransferKey(transfer, negativeButton, "negativeButton");
        TransferKey(transfer, positiveButton, "positiveButton");
        TransferKey(transfer, altNegativeButton, "altNegativeButton");
        TransferKey(transfer, altPositiveButton, "altPositiveButton");
        transfer.Transfer(gravity, "gravity");
        transfer.Transfer(dead, "dead");
        transfer.Transfer(sensitivity, "sensitivity", kEditorDisplaysCharacter);
        transfer.Transfer(snap, "snap");
        transfer.Transfer(invert, "invert");
        transfer.Align();
        transfer.Transfer(type, "type", kEditorDisplaysCharacter);
        transfer.Transfer(axis, "axis");
        transfer.Transfer(joyNum, "joyNum");
    }

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveButton = 0;
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = kKeyOrMouseButton;
    float value = 0.0f;    // run time only
    float rawValue = 0.0f; // run time only
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

private:
    void ReturnToRest(float deltaTime);

    // Keys are stored by name, so data survives a change of code numbers; unknown names load as no key.
    template <class TransferFunction> static void TransferKey(TransferFunction& transfer, int32_t& code, const char* name) {
        std::string keyName;
        if constexpr (TransferFunction::IsWriting())
            keyName = KeyToString(code);
        transfer.Transfer(keyName, name, 0x800);
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            code = StringToKey(keyName);
    }
};

// The global manager (manager-context slot 1) holding this frame's keys, mouse and joystick state and the virtual
// axes. The platform layer feeds it during the frame; the player loop ticks the axes before the Update behaviours
// and clears the one-frame state at the end of the frame. Main thread only.
class InputManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13, false)

    static constexpr int32_t kJoystickRows = 12;
    static constexpr int32_t kJoystickAxesPerRow = 20;

    InputManager(MemLabelId label, ObjectCreationMode mode);
    ~InputManager() override;

    // Loading replaces every axis, so the run-time state is cleared afterwards.
    void CheckConsistency() override { ClearAllInput(); }
    void Reset() override;

    // The name tables' class start-up and clean-up.
    static void InitializeClass();
    static void CleanupClass();

    void AddDefaultAxes();
    void AddSubmitCancelAxes();

    // Builds the all-joysticks row and ticks every axis; the first form takes the delta from the time manager in
    // the manager context (0 when there is none).
    void ProcessAxes();
    void ProcessAxes(float deltaTime);
    void ClearFrameInput();
    void ClearAllInput();

    // Codes outside 0 to 569 are ignored.
    void SetKeyState(int32_t code, bool pressed);
    bool GetKey(int32_t code) const; // held, or went down this frame
    bool GetKeyDown(int32_t code) const;
    bool GetKeyUp(int32_t code) const;
    bool AnyKeyDown() const;

    void SetJoystickAxisValue(int32_t row, int32_t axisIndex, float value);
    float GetJoystickAxisValue(int32_t row, int32_t axisIndex) const;

    float GetAxisValue(const std::string& name) const;
    float GetAxisRawValue(const std::string& name) const;
    bool IsButtonDown(const std::string& name) const;

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    // The fields in their declared order: axes, the three key bit sets, the mouse, the joystick table, the texts,
    // the flags.
private:
    static constexpr int32_t kKeyWords = (kKeyCodeCount + 31) / 32;
    using KeyBits = uint32_t[kKeyWords];
    std::vector<InputAxis> m_Axes;
    KeyBits m_KeysHeld = {};
    KeyBits m_KeysDown = {};
    KeyBits m_KeysUp = {};

public:
    float mouseDelta[2] = {0.0f, 0.0f};
    float mouseScrollDelta[2] = {0.0f, 0.0f};
    float mousePosition[2] = {0.0f, 0.0f}; // screen pixels, origin bottom left

private:
    float m_JoystickAxes[kJoystickRows][kJoystickAxesPerRow] = {};

public:
    std::string inputString;
    std::string compositionString;
    float compositionCursorPos[2] = {0.0f, 0.0f};
    int32_t imeCompositionMode = 0;
    bool quitRequested = false;
    // A GUI text field takes the keyboard (set by the immediate-mode GUI); when it turns on during a frame the
    // loop releases all input at the end of that frame, so typed keys do not also act as game input.
    bool guiTextInput = false;
    bool emulateMouseFromTouches = true;

    static const char* GetTypeString() { return "InputManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        if constexpr (requires { transfer.SetVersion(2); })
            transfer.SetVersion(2);
        transfer.Transfer(m_Axes, "m_Axes", 0x800);
    }

private:
    static bool TestBit(const KeyBits& bits, int32_t code);
    static void SetBit(KeyBits& bits, int32_t code, bool on);
};

// The input manager in the manager context, or null while none is stored.
InputManager* GetInputManagerPtr();
