#pragma once

#include <map>
#include <vector>

#include "engine/script/api/Touch.h"
#include "engine/ui/scripts/EventSystem.h"

// Input modules turn the engine's raw input into canvas UI events. BaseInputModule attaches a module to the
// event system on its game object and offers the shared helpers (first hit, move direction, enter and exit);
// PointerInputModule keeps one PointerEventData per pointer across frames and does the drag start and drag; the
// standalone module drives the UI from the mouse and navigation axes, the touch module from touches (or a faked
// touch from the left mouse button where no touch exists). Press processing holds the click and drag rules.
namespace TavroEngine::EventSystems {

class BaseInputModule : public UIBehaviour {
    TAVRO_SCRIPT_CLASS(BaseInputModule, UIBehaviour)

    virtual void Process() = 0;
    virtual Ref<AxisEventData> GetAxisEventData(float x, float y, float moveDeadZone);
    virtual Ref<BaseEventData> GetBaseEventData();
    virtual bool IsPointerOverGameObject(int32_t) { return false; }
    virtual bool ShouldActivateModule();
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    Obj<EventSystem> eventSystem() const { return m_EventSystem; }
    static RaycastResult FindFirstRaycast(const RaycastResultList& candidates);
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    static Obj<GameObject> FindCommonRoot(const Obj<GameObject>& g1, const Obj<GameObject>& g2);
    void HandlePointerExitAndEnter(const Ref<PointerEventData>& currentPointerData, const Obj<GameObject>& newEnterTarget);

    void OnEnable() override;
    void OnDisable() override;

protected:
    RaycastResultList m_RaycastResultCache;
    Ref<AxisEventData> m_AxisEventData;
    Obj<EventSystem> m_EventSystem;
    Ref<BaseEventData> m_BaseEventData;
};

class PointerInputModule : public BaseInputModule {
    TAVRO_SCRIPT_CLASS(PointerInputModule, BaseInputModule)

    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    using FramePressState = PointerEventData::FramePressState;
    using InputButton = PointerEventData::InputButton;

    struct MouseButtonEventData {
        FramePressState buttonState = FramePressState::NotChanged;
        Ref<PointerEventData> buttonData;
        bool PressedThisFrame() const {
            return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
        }
    };
    struct ButtonState {
        InputButton button = InputButton::Left;
        MouseButtonEventData eventData;
    };
    class MouseState {
    public:
        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
        ButtonState& GetButtonState(InputButton button);
        void SetButtonState(InputButton button, FramePressState stateForMouseButton, const Ref<PointerEventData>& data);

    private:
        std::vector<ButtonState> m_TrackedButtons;
    };

    bool GetPointerData(int32_t id, Ref<PointerEventData>& data, bool create);
    void RemovePointerData(const Ref<PointerEventData>& data);
    Ref<PointerEventData> GetLastPointerEventData(int32_t id);
    Ref<PointerEventData> GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released);
    virtual MouseState& GetMousePointerEventData();
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);
    static FramePressState StateForMouseButton(int32_t buttonId);
    static bool ShouldStartDrag(const Vector2& pressPos, const Vector2& currentPos, float threshold,
                                bool useDragThreshold);
    virtual void ProcessMove(const Ref<PointerEventData>& pointerEvent);
    virtual void ProcessDrag(const Ref<PointerEventData>& pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId) override;
    void ClearSelection();
    void DeselectIfSelectionChanged(const Obj<GameObject>& currentOverGo, const Ref<BaseEventData>& pointerEvent);
    System::String ToString() const override;

protected:
    // The press and release of one pointer: the click, double-click and drag-target rules. A touch enters its
    // target as it lands and, when lifted, sends one exit to the nearest handler (touchRules); the mouse re-enters
    // the whole chain when it is released over another object.
    void ProcessPress(const Ref<PointerEventData>& pointerEvent, bool pressed, bool released, bool touchRules);

    std::map<int32_t, Ref<PointerEventData>> m_PointerData;
    MouseState m_MouseState;
};

class StandaloneInputModule : public PointerInputModule {
    TAVRO_SCRIPT_CLASS(StandaloneInputModule, PointerInputModule)

    System::String m_HorizontalAxis = u"Horizontal";
    System::String m_VerticalAxis = u"Vertical";
    System::String m_SubmitButton = u"Submit";
    System::String m_CancelButton = u"Cancel";
    float m_InputActionsPerSecond = 10.0f;
    bool m_AllowActivationOnMobileDevice = false;

    // Deprecated: "Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously."
    enum class InputMode : int32_t { Mouse = 0, Buttons = 1 };
    InputMode inputMode() const { return InputMode::Mouse; }
    bool allowActivationOnMobileDevice() const { return m_AllowActivationOnMobileDevice; }
    void set_allowActivationOnMobileDevice(bool value) { m_AllowActivationOnMobileDevice = value; }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    System::String horizontalAxis() const { return m_HorizontalAxis; }
    void set_horizontalAxis(const System::String& value) { m_HorizontalAxis = value; }
    System::String verticalAxis() const { return m_VerticalAxis; }
    void set_verticalAxis(const System::String& value) { m_VerticalAxis = value; }
    System::String submitButton() const { return m_SubmitButton; }
    void set_submitButton(const System::String& value) { m_SubmitButton = value; }
    System::String cancelButton() const { return m_CancelButton; }
    void set_cancelButton(const System::String& value) { m_CancelButton = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override { ClearSelection(); }
    void Process() override;
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessMouseEvent();
    bool AllowMoveEventProcessing(float time);
    Vector2 GetRawMoveVector();
    static bool UseMouse(bool pressed, bool released, const PointerEventData& pointerData);
    void ProcessMousePress(const MouseButtonEventData& data);

private:
    float m_NextAction = 0.0f;
    Vector2 m_LastMousePosition, m_MousePosition;
};

class TouchInputModule : public PointerInputModule {
    TAVRO_SCRIPT_CLASS(TouchInputModule, PointerInputModule)

    bool m_AllowActivationOnStandalone = false;
    bool allowActivationOnStandalone() const { return m_AllowActivationOnStandalone; }
    void set_allowActivationOnStandalone(bool value) { m_AllowActivationOnStandalone = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void Process() override;
    void DeactivateModule() override { ClearSelection(); }
    System::String ToString() const override;
    bool UseFakeInput() const;
    void FakeTouches();
    void ProcessTouchEvents();
    void ProcessTouchPress(const Ref<PointerEventData>& pointerEvent, bool pressed, bool released) {
        ProcessPress(pointerEvent, pressed, released, true);
    }

private:
    Vector2 m_LastMousePosition, m_MousePosition;
};

} // namespace TavroEngine::EventSystems
