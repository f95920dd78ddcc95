/*
 * Each frame turns the viewport's share of the screen height into the camera's orthographic size,
 * through the camera and transform that Start caches.
 */
#include "game/uikit/UIOrthoCamera.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

void UIOrthoCamera::Start() {
    mCam = GetComponent<Camera>();
    mTrans = transform();
    if (mCam != nullptr)
        mCam->set_orthographic(true);
}

void UIOrthoCamera::Update() {
    if (mCam == nullptr || mTrans == nullptr)
        return;
    const Rect viewport = mCam->rect();
    const float y0 = viewport.yMin() * float(Screen::height());
    const float y1 = viewport.yMax() * float(Screen::height());
    // A full-height viewport on a screen 1080 pixels high, at y scale 1, gives (1080 - 0) * 0.5 *
    // 1 = 540.
    const float size = (y1 - y0) * 0.5f * mTrans->lossyScale().y;
    if (!Mathf::Approximately(mCam->orthographicSize(), size))
        mCam->set_orthographicSize(size);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIOrthoCamera, "", "Tovrin1.dll") {}
