/*
 * Answers a click by bringing the clicked item to the middle, choosing between two routes by what
 * it finds among the parents at that moment. Nothing is cached, so an item moved to another list
 * works without further setup.
 */
#include "game/uikit/UICenterOnClick.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/SpringPanel.h"
#include "game/uikit/UICenterOnChild.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(UICenterOnClick, "", "Tovrin1.dll") {
    klass.Method<&UICenterOnClick::OnClick>();
}

void UICenterOnClick::OnClick() {
    Obj<UICenterOnChild> center = LoomTools::FindInParents<UICenterOnChild>(gameObject());
    Obj<UIPanel> panel = LoomTools::FindInParents<UIPanel>(gameObject());
    if (center != nullptr) {
        // The return below also covers a disabled component, so the panel route is never tried
        // beneath one.
        if (center->enabled())
            center->CenterOn(transform());
        return;
    }
    if (panel == nullptr || panel->clipping() == UIDrawCall::Clipping::None)
        return;
    Obj<UIScrollView> sv = panel->GetComponent<UIScrollView>();
    if (sv == nullptr)
        return;
    Obj<Transform> panelTrans = panel->cachedTransform();
    // Moving the panel to the negated local point brings the item to where the panel's origin
    // would rest at zero: an item at (250, -40) gives (-250, 40). A locked axis then takes the
    // panel's present coordinate.
    Vector3 target = -panelTrans->InverseTransformPoint(transform()->position());
    if (!sv->canMoveHorizontally())
        target.x = panelTrans->localPosition().x;
    if (!sv->canMoveVertically())
        target.y = panelTrans->localPosition().y;
    SpringPanel::Begin(panel->cachedGameObject(), target, 6);
}
