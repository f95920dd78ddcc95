/*
 * Builds the on-screen stick from two placeholder objects and turns a touch into steering steps.
 * createObj makes the pad and its view; after that, updatePosition converts the touch's start and
 * current points to layout points, has StickValue work out displacement and answer, and places
 * both objects. No touch state is kept between calls, so the caller passes the start point each
 * time.
 */
#include "game/chase/hud/mbVirtualPad.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

TAVRO_REGISTER_SCRIPT_CLASS(mbVirtualPad, "Tovrin1.Chase", "Tovrin1.dll") {
    using S = mbVirtualPad;
    klass.Fields<&S::m_Frame, &S::m_Stick>();
}

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

Obj<mbVirtualPad> mbVirtualPad::createObj() {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("mbVirtualPad");
    const Obj<mbVirtualPad> pad = obj->AddComponent<mbVirtualPad>();
    pad->createView();
    if (cLayout::instance() != nullptr)
        cLayout::SetScale(obj->transform());
    return pad;
}

void mbVirtualPad::createView() {
    const auto make = [this](Obj<TavroEngine::GameObject>& slot, const char* name) {
        // A slot that is already filled is kept, so a repeated call adds no second frame or stick.
        if (slot != nullptr)
            return;
        slot = TavroEngine::GameObject::Create(name);
        slot->transform()->set_parent(transform());
        slot->transform()->set_localScale(Vector3(1, 1, 1));
    };
    make(m_Frame, "dummy_pad");
    make(m_Stick, "dummy_stick");
}

Vector2 mbVirtualPad::StickValue(Vector2 v, Vector2* stick) {
    // Along x, an offset of 200 is clamped to 112 and answers 1, 110 puts the stick at 70 and also
    // answers 1, and 88 puts it at 56, inside the dead zone, so 0. The clamp keeps the direction:
    // 30 degrees off an axis at full travel gives 97 and 56, so one axis answers.
    if (v.magnitude() > FULL_TRAVEL)
        v = v.normalized() * STICK_TRAVEL;
    else
        v = v * TRAVEL_SCALE;
    if (stick != nullptr)
        *stick = v;
    // Exactly the dead zone still counts as centred.
    const auto axis = [](float a) { return std::fabs(a) <= DEAD_ZONE ? 0.0f : a > 0 ? 1.0f : -1.0f; };
    return Vector2(axis(v.x), axis(v.y));
}

Vector2 mbVirtualPad::updatePosition(const Vector2& start, const Vector2& current) {
    // Without a layout the screen pixels stand for layout points.
    const auto toLayout = [](const Vector2& p) {
        if (cLayout::instance() == nullptr)
            return p;
        const Vector3 l = cLayout::ConvertMousePosition(eLayout::CENTER, Vector3(p.x, p.y, 0));
        return Vector2(l.x, l.y);
    };
    const Vector2 b = toLayout(start), c = toLayout(current);
    Vector2 v;
    const Vector2 r = StickValue(c - b, &v);
    const auto place = [](const Obj<TavroEngine::GameObject>& o, float x, float y, float z) {
        if (o == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = o->transform();
        if (cLayout::instance() != nullptr)
            cLayout::SetPosition(t, eLayout::CENTER, x, y, z);
        else
            t->set_localPosition(Vector3(x, y, z));
        // The local numbers are copied into the world position, so the pad's own position and
        // scale do not shift the pieces.
        t->set_position(t->localPosition());
    };
    place(m_Frame, b.x, b.y, FRAME_Z);
    place(m_Stick, b.x + v.x, b.y + v.y, STICK_Z);
    return r;
}

} // namespace Tovrin1::Chase
