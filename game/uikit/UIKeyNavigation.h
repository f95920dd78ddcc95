#pragma once

// Keyboard and controller navigation. `UIKeyNavigation` marks an object as reachable by keys: when the selected
// object hears an arrow key or Tab ("OnKey" from the event camera), it selects an explicitly linked neighbour when
// that one is active, else (unless `constraint` forbids the direction) the nearest enabled navigation object inside
// a 45-degree cone of the direction, the cross-axis offset counting double. `UIButtonKeys` is the older form whose
// links it moves into the new fields when enabled. Every enabled component is in `list`, in enable order (ties in the
// search go to the later one). Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/BetterList.h"

namespace TavroEngine {
class GameObject;
} // namespace TavroEngine

class UIKeyNavigation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIKeyNavigation, TavroEngine::ScriptBehaviour)
public:
    enum class Constraint : int32_t { None = 0, Vertical = 1, Horizontal = 2, Explicit = 3 };

    static BetterList<Obj<UIKeyNavigation>> list;

    Constraint constraint = Constraint::None;
    Obj<TavroEngine::GameObject> onUp;
    Obj<TavroEngine::GameObject> onDown;
    Obj<TavroEngine::GameObject> onLeft;
    Obj<TavroEngine::GameObject> onRight;
    Obj<TavroEngine::GameObject> onClick;
    bool startsSelected = false;

    virtual void OnEnable();
    virtual void OnDisable();
    virtual void OnKey(TavroEngine::KeyCode key);
    virtual void OnClick();

    // The navigation target in each direction (link, else search), none when there is nothing.
    Obj<TavroEngine::GameObject> GetLeft();
    Obj<TavroEngine::GameObject> GetRight();
    Obj<TavroEngine::GameObject> GetUp();
    Obj<TavroEngine::GameObject> GetDown();

protected:
    Obj<TavroEngine::GameObject> Get(const TavroEngine::Vector3& direction, bool horizontal);
    static TavroEngine::Vector3 GetCenter(const Obj<TavroEngine::GameObject>& go);
};

class UIButtonKeys : public UIKeyNavigation {
    TAVRO_SCRIPT_CLASS(UIButtonKeys, UIKeyNavigation)
public:
    Obj<UIButtonKeys> selectOnClick;
    Obj<UIButtonKeys> selectOnUp;
    Obj<UIButtonKeys> selectOnDown;
    Obj<UIButtonKeys> selectOnLeft;
    Obj<UIButtonKeys> selectOnRight;

    void OnEnable() override;
    void Upgrade();
};

TAVRO_DECLARE_SCRIPT_TYPE(UIKeyNavigation::Constraint)
