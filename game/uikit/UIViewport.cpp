/*
 * Projects the two markers to pixels after each frame's updates, turns them into a viewport
 * rectangle and size for the camera cached in Start, and writes only values that differ.
 */
#include "game/uikit/UIViewport.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

void UIViewport::Start() {
    mCam = GetComponent<Camera>();
    if (sourceCamera == nullptr)
        sourceCamera = Camera::main();
}

void UIViewport::LateUpdate() {
    // With a marker or camera missing, the last rectangle and size stay.
    if (topLeft == nullptr || bottomRight == nullptr || sourceCamera == nullptr || mCam == nullptr)
        return;
    const Vector3 tl = sourceCamera->WorldToScreenPoint(topLeft->position());
    const Vector3 br = sourceCamera->WorldToScreenPoint(bottomRight->position());
    const float sw = float(Screen::width());
    const float sh = float(Screen::height());
    // Screen y grows upwards, so the bottom marker gives the origin: on 1000x500, corners
    // (100,400) and (600,150) give (0.1, 0.3, 0.5, 0.5).
    const Rect rect(tl.x / sw, br.y / sh, (br.x - tl.x) / sw, (tl.y - br.y) / sh);
    const Rect current = mCam->rect();
    if (current != rect)
        mCam->set_rect(rect);
    // A height of 0.5 halves `fullSize`, keeping the world scale on screen constant.
    const float size = fullSize * rect.height();
    if (mCam->orthographicSize() != size)
        mCam->set_orthographicSize(size);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIViewport, "", "Tovrin1.dll") {
    klass.Fields<&UIViewport::sourceCamera, &UIViewport::topLeft, &UIViewport::bottomRight, &UIViewport::fullSize>();
}
