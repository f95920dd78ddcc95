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
    LoomTools::UpdateWidgetCollider(go, considerInactive);
}

} // namespace UIKitLookups
