/*
 * Moves the selection from object to object on arrow keys, Tab and clicks. Enabled components
 * enter themselves in a static list shared by the program. OnKey maps a key to a direction; the
 * getter for it prefers the hand-set link and otherwise lets Get search the list for the best
 * neighbour, which then becomes the camera's selected object. UIButtonKeys converts its component
 * links to object links before joining the list.
 */
#include "game/uikit/UIKeyNavigation.h"

#include <limits>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::KeyCode;
using TavroEngine::Vector3;

BetterList<Obj<UIKeyNavigation>> UIKeyNavigation::list;

// Takes the selection only when nothing active holds it, so among several components with
// startsSelected the first one enabled normally wins.
void UIKeyNavigation::OnEnable() {
    list.Add(Obj<UIKeyNavigation>(this));
    if (startsSelected) {
        Obj<GameObject> sel = UICamera::selectedObject();
        if (sel == nullptr || !sel->activeInHierarchy()) {
            UICamera::currentScheme = UICamera::ControlScheme::Controller;
            UICamera::set_selectedObject(gameObject());
        }
    }
}

void UIKeyNavigation::OnDisable() { list.Remove(Obj<UIKeyNavigation>(this)); }

// An active linked object wins even over the constraint, which restricts just the automatic
// search. The other three getters follow the same pattern, with Horizontal blocking up and down.
Obj<GameObject> UIKeyNavigation::GetLeft() {
    if (LoomTools::GetActive(onLeft))
        return onLeft;
    if (constraint == Constraint::Vertical || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3::left(), true);
}

Obj<GameObject> UIKeyNavigation::GetRight() {
    if (LoomTools::GetActive(onRight))
        return onRight;
    if (constraint == Constraint::Vertical || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3::right(), true);
}

Obj<GameObject> UIKeyNavigation::GetUp() {
    if (LoomTools::GetActive(onUp))
        return onUp;
    if (constraint == Constraint::Horizontal || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3::up(), false);
}

Obj<GameObject> UIKeyNavigation::GetDown() {
    if (LoomTools::GetActive(onDown))
        return onDown;
    if (constraint == Constraint::Horizontal || constraint == Constraint::Explicit)
        return nullptr;
    return Get(Vector3::down(), false);
}

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the widget's centre wherever its
// pivot is. Objects without a widget use their position. `go` must not be null.
Vector3 UIKeyNavigation::GetCenter(const Obj<GameObject>& go) {
    if (Obj<UIWidget> w = go->GetComponent<UIWidget>()) {
        Vector3* corners = w->worldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return go->transform()->position();
}

// Finds the nearest listed object lying roughly in `direction`, which is given in this object's
// local axes. Returns null when nothing qualifies, and then the selection stays where it is.
Obj<GameObject> UIKeyNavigation::Get(const Vector3& direction, bool horizontal) {
    Obj<TavroEngine::Transform> t = transform();
    const Vector3 dir = t->TransformDirection(direction);
    const Vector3 center = GetCenter(gameObject());
    float best = std::numeric_limits<float>::max();
    Obj<GameObject> bestGo;
    for (int32_t i = 0; i < list.size; ++i) {
        Obj<UIKeyNavigation> nav = list.buffer->Data()[i];
        if (nav.Get() == this || nav == nullptr)
            continue;
        // Disabled buttons are passed over; objects without a button remain candidates.
        if (Obj<UIButton> btn = nav->GetComponent<UIButton>(); btn != nullptr && !btn->isEnabled())
            continue;
        Vector3 d = GetCenter(nav->gameObject()) - center;
        // 0.707 is about the cosine of 45 degrees, so a candidate must lie within that angle of
        // the direction.
        if (Vector3::Dot(dir, d.normalized()) < 0.707f)
            continue;
        // Back in local axes, the sideways part is doubled so that aligned objects beat closer
        // diagonal ones. Searching right, an offset of (100, 0) scores 10000, while (80, 40)
        // becomes (80, 80) and scores 12800, so the first wins despite being farther away.
        d = t->InverseTransformDirection(d);
        if (horizontal)
            d.y *= 2.0f;
        else
            d.x *= 2.0f;
        const float mag = d.sqrMagnitude();
        // A tie is not skipped, so of two equal scores the later list entry is taken.
        if (mag > best)
            continue;
        bestGo = nav->gameObject();
        best = mag;
    }
    return bestGo;
}

void UIKeyNavigation::OnKey(KeyCode key) {
    if (!LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)))
        return;
    Obj<GameObject> go;
    switch (key) {
    case KeyCode::LeftArrow:
        go = GetLeft();
        break;
    case KeyCode::RightArrow:
        go = GetRight();
        break;
    case KeyCode::UpArrow:
        go = GetUp();
        break;
    case KeyCode::DownArrow:
        go = GetDown();
        break;
    // Tab tries right, down, up, left and takes the first hit; with Shift the order is exactly
    // reversed.
    case KeyCode::Tab:
        if (TavroEngine::Input::GetKey(KeyCode::LeftShift) || TavroEngine::Input::GetKey(KeyCode::RightShift)) {
            go = GetLeft();
            if (go == nullptr)
                go = GetUp();
            if (go == nullptr)
                go = GetDown();
            if (go == nullptr)
                go = GetRight();
        } else {
            go = GetRight();
            if (go == nullptr)
                go = GetDown();
            if (go == nullptr)
                go = GetUp();
            if (go == nullptr)
                go = GetLeft();
        }
        break;
    default:
        break;
    }
    if (go != nullptr)
        UICamera::set_selectedObject(go);
}

void UIKeyNavigation::OnClick() {
    if (LoomTools::GetActive(Obj<TavroEngine::Behaviour>(this)) && LoomTools::GetActive(onClick))
        UICamera::set_selectedObject(onClick);
}

// Upgrade comes first because the base call may make this object the selection at once, and its
// links should be in place by then.
void UIButtonKeys::OnEnable() {
    Upgrade();
    UIKeyNavigation::OnEnable();
}

// A link that is already set is kept. A moved one clears its old field, so running this again on
// the next enable changes nothing.
void UIButtonKeys::Upgrade() {
    auto move = [](Obj<GameObject>& link, Obj<UIButtonKeys>& legacy) {
        if (link == nullptr && legacy != nullptr) {
            link = legacy->gameObject();
            legacy = nullptr;
        }
    };
    move(onClick, selectOnClick);
    move(onLeft, selectOnLeft);
    move(onRight, selectOnRight);
    move(onUp, selectOnUp);
    move(onDown, selectOnDown);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIKeyNavigation::Constraint, "", "UIKeyNavigation/Constraint", "Tovrin1.dll") {
    klass.EnumValue("None", UIKeyNavigation::Constraint::None);
    klass.EnumValue("Vertical", UIKeyNavigation::Constraint::Vertical);
    klass.EnumValue("Horizontal", UIKeyNavigation::Constraint::Horizontal);
    klass.EnumValue("Explicit", UIKeyNavigation::Constraint::Explicit);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIKeyNavigation, "", "Tovrin1.dll") {
    klass.Fields<&UIKeyNavigation::constraint, &UIKeyNavigation::onUp, &UIKeyNavigation::onDown,
                 &UIKeyNavigation::onLeft, &UIKeyNavigation::onRight, &UIKeyNavigation::onClick,
                 &UIKeyNavigation::startsSelected>();
    klass.Method<&UIKeyNavigation::OnKey>();
    klass.Method<&UIKeyNavigation::OnClick>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UIButtonKeys, "", "Tovrin1.dll") {
    klass.Fields<&UIButtonKeys::selectOnClick, &UIButtonKeys::selectOnUp, &UIButtonKeys::selectOnDown,
                 &UIButtonKeys::selectOnLeft, &UIButtonKeys::selectOnRight>();
}
