/*
 * Turns pointer travel on the plane of the widget into a new widget size. OnDragStart stores that
 * plane, the first hit point and the starting position and size, and OnDrag does nothing until it
 * has succeeded. Each OnDrag casts the current ray against the stored plane, not against the
 * widget as resized so far.
 */
#include "game/uikit/UIDragResize.h"

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UICamera.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(UIDragResize, "", "Tovrin1.dll") {
    klass.Fields<&UIDragResize::target, &UIDragResize::pivot, &UIDragResize::minWidth, &UIDragResize::minHeight,
                 &UIDragResize::maxWidth, &UIDragResize::maxHeight>();
    klass.Method<&UIDragResize::OnDragStart>();
    klass.Method<&UIDragResize::OnDrag>();
    klass.Method<&UIDragResize::OnDragEnd>();
}

void UIDragResize::OnDragStart() {
    if (target == nullptr)
        return;
    Vector3* corners = target->worldCorners();
    mPlane = TavroEngine::Plane(corners[0], corners[1], corners[3]);
    const TavroEngine::Ray ray = UICamera::currentRay();
    float dist = 0;
    if (!mPlane.Raycast(ray, dist))
        return;
    mRayPos = ray.GetPoint(dist);
    mLocalPos = target->cachedTransform()->localPosition();
    mWidth = target->width();
    mHeight = target->height();
    mDragging = true;
}

void UIDragResize::OnDrag(TavroEngine::Vector2) {
    if (!mDragging || target == nullptr)
        return;
    const TavroEngine::Ray ray = UICamera::currentRay();
    float dist = 0;
    if (!mPlane.Raycast(ray, dist))
        return;
    Obj<TavroEngine::Transform> t = target->cachedTransform();
    // The offset below is the whole travel since the start, so it must meet the starting size:
    // with hits 30 and then 50 units out, the second event resizes by 50, not by 80.
    t->set_localPosition(mLocalPos);
    target->set_width(mWidth);
    target->set_height(mHeight);
    // The world travel as a change of the local position, turned into the widget's own axes.
    t->set_position(t->position() + (ray.GetPoint(dist) - mRayPos));
    Vector3 offset = TavroEngine::Quaternion::Inverse(t->localRotation()) * (t->localPosition() - mLocalPos);
    // The move above served to convert the travel through the parent's transform, so it is undone
    // before the resize.
    t->set_localPosition(mLocalPos);
    LoomMath::ResizeWidget(target, pivot, offset.x, offset.y, minWidth, minHeight, maxWidth, maxHeight);
}
