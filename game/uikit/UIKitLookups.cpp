#include "game/uikit/UIKitLookups.h"

#include "engine/script/api/Mathf.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Physics2D.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/Array.h"

using namespace TavroEngine;

namespace UIKitLookups {

Obj<Camera> FindCameraForLayer(int32_t layer) {
    const int32_t mask = int32_t(1u << (uint32_t(layer) & 31u));
    Obj<Camera> main = Camera::main();
    if (main && (main->cullingMask() & mask) != 0)
        return main;
    const int32_t count = Camera::allCamerasCount();
    if (count <= 0)
        return nullptr;
    auto cameras = MakeRef<System::Array<Obj<Camera>>>(count);
    const int32_t filled = Camera::GetAllCameras(cameras);
    for (int32_t i = 0; i < filled && i < count; ++i) {
        Obj<Camera> cam = (*cameras)[i];
        if (cam && cam->enabled() && (cam->cullingMask() & mask) != 0)
            return cam;
    }
    return nullptr;
}

Vector3* GetSides(const Obj<Camera>& cam, const Obj<Transform>& relativeTo) {
    static Vector3 sides[4];
    const float depth = Mathf::Lerp(cam->nearClipPlane(), cam->farClipPlane(), 0.5f);
    const Rect viewport = cam->rect();
    const float aspect = viewport.height() != 0 ? viewport.width() / viewport.height() : 1.0f;
    const float hx = 0.5f * float(Screen::width()) * aspect;
    const float hy = 0.5f * float(Screen::height());
    Obj<Transform> t = cam->transform();
    sides[0] = t->TransformPoint(Vector3(-hx, 0, depth));
    sides[1] = t->TransformPoint(Vector3(0, hy, depth));
    sides[2] = t->TransformPoint(Vector3(hx, 0, depth));
    sides[3] = t->TransformPoint(Vector3(0, -hy, depth));
    if (relativeTo)
        for (Vector3& side : sides)
            side = relativeTo->InverseTransformPoint(side);
    return sides;
}

void UpdateWidgetCollider(const Obj<GameObject>& go, bool considerInactive) {
    if (!go)
        return;
    Obj<UIWidget> w = go->GetComponent<UIWidget>();
    Vector3 center, size;
    const auto fromCorners = [&](UIWidget& widget) {
        Vector3* corners = widget.localCorners();
        center = Vector3::Lerp(corners[0], corners[2], 0.5f);
        size = corners[2] - corners[0];
    };
    if (Obj<BoxCollider> box = go->GetComponent<Collider>().As<BoxCollider>()) {
        if (w && w->drawRegion().x == 0 && w->drawRegion().y == 0 && w->drawRegion().z == 1 &&
            w->drawRegion().w == 1) {
            fromCorners(*w);
        } else if (w) {
            const Vector4 d = w->drawingDimensions();
            center = Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0);
            size = Vector3(d.z - d.x, d.w - d.y, 0);
        } else {
            const Bounds b = LoomMath::CalculateRelativeWidgetBounds(go->transform(), go->transform(), considerInactive);
            center = b.center();
            size = Vector3(b.size().x, b.size().y, 0);
        }
        box->set_center(center);
        box->set_size(Vector3(size.x, size.y, 0));
        return;
    }
    if (Obj<BoxCollider2D> box2 = go->GetComponent<BoxCollider2D>()) {
        if (w) {
            fromCorners(*w);
        } else {
            const Bounds b = LoomMath::CalculateRelativeWidgetBounds(go->transform(), go->transform(), considerInactive);
            center = b.center();
            size = b.size();
        }
        box2->set_center(Vector2(center.x, center.y));
        box2->set_size(Vector2(size.x, size.y));
    }
}

} // namespace UIKitLookups
