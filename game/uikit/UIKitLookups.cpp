#include "game/uikit/UIKitLookups.h"
#include "engine/script/api/Bounds.h"

#include "engine/script/api/Mathf.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Physics2D.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/Array.h"

// The script API's value types by their short names (the engine's own classes of the same names stay qualified).
using TavroEngine::Bounds;
using TavroEngine::Mathf;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace UIKitLookups {

void UpdateWidgetCollider(const Obj<TavroEngine::GameObject>& go, bool considerInactive) {
    if (!go)
        return;
    Obj<UIWidget> w = go->GetComponent<UIWidget>();
    Vector3 center, size;
    const auto fromCorners = [&](UIWidget& widget) {
        Vector3* corners = widget.localCorners();
        center = Vector3::Lerp(corners[0], corners[2], 0.5f);
        size = corners[2] - corners[0];
    };
    if (Obj<TavroEngine::BoxCollider> box = go->GetComponent<TavroEngine::Collider>().As<TavroEngine::BoxCollider>()) {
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
    if (Obj<TavroEngine::BoxCollider2D> box2 = go->GetComponent<TavroEngine::BoxCollider2D>()) {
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
