#pragma once

// The UI kit's event camera. It sits beside a `Camera` whose view takes UI input and turns the touch screen, the
// mouse, the keyboard and controllers into named events ("OnHover", "OnPress", "OnClick", "OnDrag", ...) that it
// sends by name (`Notify`) to the object under the finger, the pressed, dragged or selected object. Interactive
// components never poll input themselves: they answer these messages and read the static state below while they do.
//
// Every enabled event camera is in `list` (highest camera depth first) and takes part in `Raycast`; only the first
// enabled and active one (`eventHandler`) polls input. Its `Update` processes the touches (or the mouse), the
// custom input hook, the keyboard and controller while something is selected, the scroll wheel and tooltips; its
// `LateUpdate` broadcasts "UpdateAnchors" when the screen size changed; a selection change asked for during the frame
// is delivered at the end of the frame by a coroutine on the camera that renders the new selection. A pointer
// (`MouseOrTouch`: a mouse button, a finger, or the keyboard/controller pointer) goes through `ProcessTouch` once per
// frame: press, drag past a threshold, release with click, double click or drop.
//
// Main thread only. All times are the kit's real time (`RealTime`), so input keeps working at time scale 0.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/LayerMask.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Camera;
class GameObject;
} // namespace TavroEngine

class UICamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UICamera, TavroEngine::ScriptBehaviour)
public:
    using Camera = TavroEngine::Camera;
    using GameObject = TavroEngine::GameObject;
    using Input = TavroEngine::Input;
    using KeyCode = TavroEngine::KeyCode;
    using Vector2 = TavroEngine::Vector2;
    using Vector3 = TavroEngine::Vector3;

    enum class ControlScheme : int32_t { Mouse = 0, Touch = 1, Controller = 2 };
    enum class ClickNotification : int32_t { None = 0, Always = 1, BasedOnDelta = 2 };
    enum class EventType : int32_t { World_3D = 0, UI_3D = 1, World_2D = 2, UI_2D = 3 };

    // The state of one pointer. A new one counts its next processing as a press.
    class MouseOrTouch : public System::Object {
        TAVRO_SCRIPT_CLASS(MouseOrTouch, System::Object)
    public:
        Vector2 pos;
        Vector2 lastPos;
        Vector2 delta;
        Vector2 totalDelta;
        Obj<TavroEngine::Camera> pressedCam;
        Obj<GameObject> last;
        Obj<GameObject> current;
        Obj<GameObject> pressed;
        Obj<GameObject> dragged;
        float clickTime = 0;
        ClickNotification clickNotification = ClickNotification::Always;
        bool touchBegan = true;
        bool pressStarted = false;
        bool dragStarted = false;
    };

    // One raycast candidate.
    struct DepthEntry {
        int32_t depth = 0;
        TavroEngine::RaycastHit hit;
        Vector3 point;
        Obj<GameObject> go;

        static const ScriptClass& StaticClass();
    };

    using OnScreenResize = System::Delegate<void()>;
    using OnCustomInput = System::Delegate<void()>;

    // ---- settings (stored)
    EventType eventType = EventType::UI_3D;
    TavroEngine::LayerMask eventReceiverMask = -1;
    bool debug = false;
    bool useMouse = true;
    bool useTouch = true;
    bool allowMultiTouch = true;
    bool useKeyboard = true;
    bool useController = true;
    bool stickyTooltip = true;
    float tooltipDelay = 1;
    float mouseDragThreshold = 4;
    float mouseClickThreshold = 10;
    float touchDragThreshold = 40;
    float touchClickThreshold = 40;
    float rangeDistance = -1;
    System::String scrollAxisName = System::String(u"Mouse ScrollWheel");
    System::String verticalAxisName = System::String(u"Vertical");
    System::String horizontalAxisName = System::String(u"Horizontal");
    KeyCode submitKey0 = KeyCode::Return;
    KeyCode submitKey1 = KeyCode::JoystickButton0;
    KeyCode cancelKey0 = KeyCode::Escape;
    KeyCode cancelKey1 = KeyCode::JoystickButton1;

    // ---- shared state
    static BetterList<Obj<UICamera>> list;
    static OnScreenResize onScreenResize;
    static OnCustomInput onCustomInput;
    static bool showTooltips;
    static Vector2 lastTouchPosition;
    static Vector3 lastWorldPosition;
    static TavroEngine::RaycastHit lastHit;
    static Obj<UICamera> current;
    static Obj<TavroEngine::Camera> currentCamera;
    static ControlScheme currentScheme;
    static int32_t currentTouchID;
    static KeyCode currentKey;
    static Ref<MouseOrTouch> currentTouch;
    static bool inputHasFocus;
    static Obj<GameObject> genericEventHandler;
    static Obj<GameObject> fallThrough;
    static Ref<MouseOrTouch> controller;
    static bool isDragging;
    static Obj<GameObject> hoveredObject;

    // ---- registry and queries
    Obj<TavroEngine::Camera> cachedCamera();
    bool stickyPress() const { return true; }
    static Obj<UICamera> eventHandler();
    static Obj<TavroEngine::Camera> mainCamera();
    static Obj<UICamera> FindCameraForLayer(int32_t layer);
    static bool IsHighlighted(const Obj<GameObject>& go);
    static bool IsPressed(const Obj<GameObject>& go);
    static int32_t touchCount();
    static int32_t dragCount();
    static TavroEngine::Ray currentRay();
    // Button 0, 1 or 2; any other index is out of range (IndexOutOfRangeException).
    static Ref<MouseOrTouch> GetMouse(int32_t button);
    // -1 to -3: the mouse pointers of buttons 0 to 2; otherwise the touch of that id, made on first use.
    static Ref<MouseOrTouch> GetTouch(int32_t id);
    static void RemoveTouch(int32_t id);
    static bool Raycast(const Vector3& inPos);

    // The one delivery rule of every event: `funcName` with `obj` (null: no argument) to `go` when it is active,
    // then to `genericEventHandler`; dropped while another delivery runs.
    static void Notify(const Obj<GameObject>& go, const System::String& funcName, const Ref<System::Object>& obj);
    template <class V> static void Notify(const Obj<GameObject>& go, const System::String& funcName, const V& value) {
        Notify(go, funcName, TavroEngine::BoxMessageValue(value));
    }
    static void Notify(const Obj<GameObject>& go, const System::String& funcName) { Notify(go, funcName, nullptr); }

    // ---- press, drag, click, selection
    void ProcessTouch(bool pressed, bool unpressed);
    static Obj<GameObject> selectedObject() { return mCurrentSelection; }
    static void set_selectedObject(const Obj<GameObject>& value) { SetSelection(value, currentScheme); }
    void ShowTooltip(bool val);

    // ---- input polling
    void ProcessTouches();
    void ProcessWheelOverTouches();
    void ProcessMouse();
    void ProcessOthers();

    // ---- engine messages
    void Awake();
    void OnEnable();
    void OnDisable();
    void Start();
    void Update();
    void LateUpdate();
    void OnApplicationPause();

    // Forgets every pointer, the selection, the hovered object and the handlers: the class's start-up state
    // (tests; the engine never calls it).
    static void ResetStaticState();

protected:
    static void SetSelection(const Obj<GameObject>& go, ControlScheme scheme);

private:
    bool handlesEvents() { return eventHandler().Get() == this; }
    static int32_t CompareFunc(const Obj<UICamera>& a, const Obj<UICamera>& b);
    static int32_t CompareDepthEntries(const DepthEntry& a, const DepthEntry& b);
    static bool IsVisible(const DepthEntry& de) { return IsVisible(de.point, de.go); }
    static bool IsVisible(const Vector3& worldPoint, const Obj<GameObject>& go);
    static bool PassesWidgetFilter(const Obj<GameObject>& go, const Vector3& worldPoint);
    IEnumerator ChangeSelection();
    void ProcessFakeTouches();
    void ProcessPointerAfterRaycast(bool pressed);
    static int32_t GetDirection(KeyCode up, KeyCode down);
    static int32_t GetDirection(KeyCode up0, KeyCode up1, KeyCode down0, KeyCode down1);
    static int32_t GetDirection(const System::String& axis);

    Obj<TavroEngine::Camera> mCam;
    Obj<GameObject> mTooltip;
    float mTooltipTime = 0;
    float mNextRaycast = 0;

    static Obj<GameObject> mCurrentSelection;
    static Obj<GameObject> mNextSelection;
    static ControlScheme mNextScheme;
    static Ref<MouseOrTouch> mMouse[3];
    static Obj<GameObject> mHover;
    static float mNextEvent;
    static Ref<System::Collections::Generic::Dictionary<int32_t, Ref<MouseOrTouch>>> mTouches;
    static int32_t mWidth;
    static int32_t mHeight;
    // Scratch entry a raycast fills for each candidate before adding it to mHits.
    static DepthEntry mHit;
    static BetterList<DepthEntry> mHits;
    static TavroEngine::Plane m2DPlane;
    static bool mNotifying;
};

TAVRO_DECLARE_SCRIPT_TYPE(UICamera::ControlScheme)
TAVRO_DECLARE_SCRIPT_TYPE(UICamera::ClickNotification)
TAVRO_DECLARE_SCRIPT_TYPE(UICamera::EventType)
