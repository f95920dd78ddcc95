#pragma once

// The placement helpers every view of the older customisation mode shares: a new empty object, a texture scrap,
// a design-point placement under a layout, hanging an object under a parent (world pose kept) and taking it off
// again, the layout's GUI scale. One definition for the folder: the unity build compiles it as one unit. Main
// thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/c2dResourceManager.h"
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

// The back plate of a list item's icon. The chase-and-duel atlas carries no "icon_bg1" in this content, so a frame of
// the icon's size stands in for it under that name.
inline Obj<TavroEngine::GameObject> IconBack(float size = 128) {
    const Obj<TavroEngine::GameObject> back = Common::cCommonWindow::GenerateObj(size, size, Sys::eOriginIs::LEFT_TOP);
    if (back != nullptr)
        back->set_name(System::String(u"icon_bg1"));
    return back;
}

} // namespace Tovrin1::Custom::Legacy2D
