/*
 * Holds the steps of an option window that do not depend on its value type: Clear retires the old
 * buttons before Build adds new ones, Lay arranges the finished column, and ShowFavorite writes a
 * switch's caption.
 */
#include "game/menu/grids/OptionWindow.h"

#include "engine/script/api/Transform.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"

using TavroEngine::GameObject;

namespace OptionWindow {

void Clear(const Obj<GameObject>& parent) {
    if (parent == nullptr)
        return;
    Obj<TavroEngine::Transform> t = parent->transform();
    const int32_t count = t->childCount();
    // Destruction waits for the end of the frame, so the children keep their indexes and the count
    // taken beforehand stays valid.
    for (int32_t i = 0; i < count; ++i) {
        Obj<GameObject> child = t->GetChild(i)->gameObject();
        child->SetActive(false);
        DelayedDestroy::destroy(child, 0);
    }
}

void Lay(const Obj<GameObject>& parent, Layout layout) {
    if (layout == Layout::ResetScroll)
        TavroLibs::LoomUtils::resetScroll(parent, parent);
    else
        TavroLibs::LoomUtils::reposition(parent);
}

void ShowFavorite(const Obj<UILabel>& caption, bool on) {
    if (caption != nullptr)
        caption->set_text(MenuHelper::getFavoriteString(on));
}

} // namespace OptionWindow
