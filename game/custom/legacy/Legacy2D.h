#pragma once

// The placement helpers every view of the older customisation mode shares: a new empty object, a texture scrap,
// a design-point placement under a layout, hanging an object under a parent (world pose kept) and taking it off
// again, the layout's GUI scale. One definition for the folder: the unity build compiles it as one unit. Main
// thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/c2dResourceManager.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cLayout.h"

#include <string>

namespace Tovrin1::Custom::Legacy2D {

inline Obj<TavroEngine::GameObject> Empty(const std::string& name) {
    return TavroEngine::GameObject::Create(System::String::FromUTF8(name));
}

inline Obj<TavroEngine::GameObject> Tex(Duel::eTexScrap scrap) {
    return Duel::c2dResourceManager::createTexObj(scrap);
}

inline void Place(const Obj<TavroEngine::GameObject>& obj, Sys::eLayout layout, float x, float y, float z) {
    if (obj != nullptr)
        Sys::cLayout::SetPosition(obj->transform(), layout, x, y, z);
}

inline void Attach(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& parent) {
    if (obj != nullptr && parent != nullptr)
        obj->transform()->SetParent(parent->transform(), true);
}

inline void Detach(const Obj<TavroEngine::GameObject>& obj) {
    if (obj != nullptr)
        obj->transform()->set_parent(nullptr);
}

inline void Scale(const Obj<TavroEngine::GameObject>& obj) {
    if (obj != nullptr)
        Sys::cLayout::SetScale(obj->transform());
}

// A sprite of the chase-and-duel atlas at its own size, anchored at its top-left corner and named after the sprite.
// Without the atlas (or the sprite in it) an empty object of that name holds the place, so the placements that
// follow still find their part.
inline Obj<TavroEngine::GameObject> AtlasSprite(const std::string& name) {
    Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    // An atlas read in an earlier scene whose bundle has gone since is read again from the bundles loaded now.
    if (atlas != nullptr && atlas->script() == nullptr) {
        Common::cChaseDuelAtlas::Destroy();
        atlas = Common::cChaseDuelAtlas::instance();
    }
    if (atlas != nullptr && atlas->GetInfo(name) != nullptr)
        if (Obj<TavroEngine::GameObject> obj = atlas->GenerateObj(name, Sys::eOriginIs::LEFT_TOP, 0.0f, 0.0f, false))
            return obj;
    return Empty(name);
}

// The customisation scenes read the chase-and-duel atlas from the bundles their scene loads; a scene ending drops
// it, so no later scene (a mission above all) draws from this scene's copy.
inline void DropAtlas() {
    Common::cChaseDuelAtlas::Destroy();
}

// The back plate of a list item's icon: the atlas sprite "icon_bg1", as large as an icon.
inline Obj<TavroEngine::GameObject> IconBack() {
    return AtlasSprite("icon_bg1");
}

} // namespace Tovrin1::Custom::Legacy2D
