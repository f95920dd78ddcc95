/*
 * Creates the two parent objects lazily and attaches 2D objects to them. Every add goes through
 * the getters, so callers need no setup order.
 */
#include "game/sys/cGUIRoot.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"

namespace Tovrin1::Sys {

using TavroEngine::GameObject;

namespace {
// The slot is a reference to the static handle, so the new object is remembered and later calls
// return it. A scene root destroyed with its scene reads as null and is made again.
Obj<GameObject> MakeGuiRoot(Obj<GameObject>& slot, const char* name, bool resident, const char* missing) {
    if (slot == nullptr) {
        slot = GameObject::Create(System::String::FromUTF8(name));
        Obj<TavroEngine::Transform> t = slot->transform();
        t->set_position({0, 0, 0});
        t->set_rotation(TavroEngine::Quaternion::identity());
        t->set_localScale({1, 1, 1});
        // Only the resident root is kept across loads, and its children stay with it.
        if (resident)
            TavroEngine::Object::DontDestroyOnLoad(slot);
    }
    if (slot == nullptr)
        Logger::error(missing);
    return slot;
}
} // namespace

Obj<GameObject> cGUIRoot::root() {
    return MakeGuiRoot(s_root, ROOT_NAME, false, "no root");
}
Obj<GameObject> cGUIRoot::residentRoot() {
    return MakeGuiRoot(s_resident, RESIDENT_NAME, true, "no residentRoot");
}

void cGUIRoot::Add(const Obj<GameObject>& obj) {
    if (obj != nullptr)
        obj->transform()->set_parent(root()->transform());
}

void cGUIRoot::Add(const std::vector<Obj<GameObject>>* objs) {
    if (objs == nullptr)
        return;
    for (const Obj<GameObject>& obj : *objs)
        Add(obj);
}

// Checks the object first, so a null one does not create the resident root.
void cGUIRoot::AddResident(const Obj<GameObject>& obj) {
    if (obj != nullptr)
        obj->transform()->set_parent(residentRoot()->transform());
}

} // namespace Tovrin1::Sys
