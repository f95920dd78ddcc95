#pragma once

// The base of the customisation grids' list items: an item may carry its own cover, which the grid's filter pass
// shows over the items its filter excludes. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"

class ListItemBase : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ListItemBase, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> filterObject; // the item's own cover; may be absent

    // Shows or hides the cover; nothing for an item without one.
    void enableFilter(bool enable) {
        if (filterObject != nullptr)
            filterObject->SetActive(enable);
    }
};
