#pragma once

// Resizes the widget, panel or plain transform on its object to a rectangle: a container's widget bounds, a
// container panel's clip region (or the screen in virtual pixels when it does not clip), or the camera's pixel
// rectangle taken to the root's virtual height. `style` picks the stretched dimensions, `relativeSize` the share of
// the rectangle, `initialSize` the content's own proportions for the two ratio-keeping styles, and `borderPadding`
// what is taken off. With `runOnlyOnce` it stretches once at Start and again only when the event camera reports a
// new screen size; otherwise every frame. Nothing happens while the object's animation plays. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/ScriptTraits.h"

#include <cstdint>

namespace TavroEngine {
class Animation;
class Camera;
class GameObject;
class Transform;
} // namespace TavroEngine

class UIPanel;
class UIRoot;
class UISprite;
class UIWidget;

class UIStretch : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIStretch, TavroEngine::ScriptBehaviour)
public:
    enum class Style : int32_t {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Both = 3,
        BasedOnHeight = 4,
        FillKeepingRatio = 5,
        FitInternalKeepingRatio = 6
    };

    // Stretches again (registered with the event camera's screen-size notification).
    void ScreenSizeChanged();
    void Update();

    Obj<TavroEngine::Camera> uiCamera;
    Obj<TavroEngine::GameObject> container;
    Style style = Style::None;
    bool runOnlyOnce = true;
    TavroEngine::Vector2 relativeSize = TavroEngine::Vector2(1, 1);
    TavroEngine::Vector2 initialSize = TavroEngine::Vector2(1, 1);
    TavroEngine::Vector2 borderPadding = TavroEngine::Vector2(0, 0);
    // The older form of `container`, moved there at Start.
    Obj<UIWidget> widgetContainer;

    // The rectangle worked out by the last stretch.
    TavroEngine::Rect mRect;

private:
    void Awake();
    void Start();
    void OnDestroy();

    Obj<TavroEngine::Transform> mTrans;
    Obj<UIWidget> mWidget;
    Obj<UISprite> mSprite;
    Obj<UIPanel> mPanel;
    Obj<UIRoot> mRoot;
    Obj<TavroEngine::Animation> mAnim;
    bool mStarted = false;
};

TAVRO_DECLARE_SCRIPT_TYPE(UIStretch::Style)
