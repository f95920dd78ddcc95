#pragma once

// Resizes `target` by dragging the corner or edge named by `pivot`, between the minimum and maximum sizes. Each drag
// event recomputes the size from the state at the drag start and the total travel, so no error builds up.
// Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Plane.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/UIWidget.h"

class UIDragResize : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragResize, TavroEngine::ScriptBehaviour)
public:
    Obj<UIWidget> target;
    UIWidget::Pivot pivot = UIWidget::Pivot::BottomRight;
    int32_t minWidth = 100;
    int32_t minHeight = 100;
    int32_t maxWidth = 100000;
    int32_t maxHeight = 100000;

    void OnDragStart();
    void OnDrag(TavroEngine::Vector2 delta);
    void OnDragEnd() { mDragging = false; }

    TavroEngine::Plane mPlane;
    TavroEngine::Vector3 mRayPos;
    TavroEngine::Vector3 mLocalPos;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mDragging = false;
};
