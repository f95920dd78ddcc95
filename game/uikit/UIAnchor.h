#pragma once

// Places its own game object at one of nine points (a corner, the middle of a side, the centre) of a reference
// rectangle, shifted by a fraction of the rectangle's size and by pixels. The rectangle is, in this order, the
// bounds of the container's widget, the container panel's clip region (the whole screen when the panel does not
// clip), the bounds of the widgets under the container, or the screen area of `uiCamera`. It places the object at
// start and then switches itself off (`runOnlyOnce`), or every frame; a screen-size change from the event camera
// places it again, also while it is switched off. A playing animation on the object owns its position meanwhile.
// Independent of the edge anchors of rects and widgets. Main thread only.

#include <cstdint>

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"

class UIRoot;
class UIWidget;

class UIAnchor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIAnchor, TavroEngine::ScriptBehaviour)
public:
    enum class Side : int32_t {
        BottomLeft = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        Center = 8,
    };

    Obj<TavroEngine::Camera> uiCamera;
    Obj<TavroEngine::GameObject> container;
    Side side = Side::Center;
    bool runOnlyOnce = true;
    TavroEngine::Vector2 relativeOffset;
    TavroEngine::Vector2 pixelOffset;
    Obj<UIWidget> widgetContainer;

    Obj<TavroEngine::Transform> mTrans;
    Obj<TavroEngine::Animation> mAnim;
    TavroEngine::Rect mRect;
    Obj<UIRoot> mRoot;
    bool mStarted = false;

    // Places the object now (the per-frame step).
    void Update();

private:
    void Awake();
    void Start();
    void OnDestroy();
    void ScreenSizeChanged();
};

TAVRO_DECLARE_SCRIPT_TYPE(UIAnchor::Side)
