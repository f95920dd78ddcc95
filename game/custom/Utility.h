#pragma once

// The customisation screens' placement helpers the 2D layer uses: place an object by design position for a screen
// anchor, attach it to a parent keeping its world pose, and set its scale; destroy an object and clear the handle.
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

    static void destroy(Obj<TavroEngine::GameObject>& obj) {
        if (obj != nullptr)
            TavroEngine::Object::Destroy(obj);
        obj = nullptr;
    }
};

} // namespace Tovrin1::Custom
