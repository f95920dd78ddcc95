#pragma once

// The customisation screens' placement helpers the 2D layer uses: place an object by design position for a screen
// anchor, attach it to a parent keeping its world pose, and set its scale; move an object to another parent keeping
// its local scale; put an object at a design position in world space under its own parent; turn a design offset
// into a world displacement; destroy an object and clear the handle.
// Header-only until the customisation subsystem has a library of its own. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cLayout.h"

namespace Tovrin1::Custom {

class Utility {
public:
    static void set2D(const Obj<TavroEngine::GameObject>& obj, Sys::eLayout layout, TavroEngine::Vector3 pos,
                      TavroEngine::Vector3 scale, const Obj<TavroEngine::GameObject>& parent) {
        if (obj == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = obj->transform();
        t->set_parent(nullptr);
        Sys::cLayout::SetPosition(t, layout, pos.x, pos.y, pos.z);
        if (parent != nullptr)
            t->set_parent(parent->transform());
        t->set_localScale(scale);
    }

    // Moves `child` under `newParent` (the scene root when empty) where it stands in the world, keeping its own
    // local scale, so it keeps its size relative to whatever it now hangs under.
    static void changeParent(const Obj<TavroEngine::GameObject>& child, const Obj<TavroEngine::GameObject>& newParent) {
        if (child == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = child->transform();
        const TavroEngine::Vector3 scale = t->localScale();
        t->set_parent(newParent != nullptr ? newParent->transform() : Obj<TavroEngine::Transform>());
        t->set_localScale(scale);
    }

    // Puts `target` at the design position of `layout` in world space and leaves it under the parent it had.
    static void setPosition(const Obj<TavroEngine::GameObject>& target, Sys::eLayout layout,
                            TavroEngine::Vector3 position) {
        if (target == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = target->transform();
        const Obj<TavroEngine::Transform> parent = t->parent();
        t->set_parent(nullptr);
        Sys::cLayout::SetPosition(t, layout, position.x, position.y, position.z);
        t->set_parent(parent);
    }

    // The world displacement of a design offset (measured at the centre anchor), added to `target`'s world
    // position when there is a target.
    static TavroEngine::Vector3 subPos(const Obj<TavroEngine::GameObject>& target, TavroEngine::Vector3 offset) {
        const Obj<TavroEngine::GameObject> a = TavroEngine::GameObject::Create();
        const Obj<TavroEngine::GameObject> b = TavroEngine::GameObject::Create();
        Sys::cLayout::SetPosition(a->transform(), Sys::eLayout::CENTER, 0, 0, 0);
        Sys::cLayout::SetPosition(b->transform(), Sys::eLayout::CENTER, offset.x, offset.y, offset.z);
        TavroEngine::Vector3 result = b->transform()->position() - a->transform()->position();
        if (target != nullptr)
            result = result + target->transform()->position();
        TavroEngine::Object::Destroy(a);
        TavroEngine::Object::Destroy(b);
        return result;
    }

    static void destroy(Obj<TavroEngine::GameObject>& obj) {
        if (obj != nullptr)
            TavroEngine::Object::Destroy(obj);
        obj = nullptr;
    }
};

} // namespace Tovrin1::Custom
