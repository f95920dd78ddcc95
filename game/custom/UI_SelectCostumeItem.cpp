/*
 * Builds a costume entry from its prefab and turns a tap into a message to the object stored at
 * creation. Whatever creates an entry must check for null before using it.
 */
#include "game/custom/UI_SelectCostumeItem.h"

#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_SelectCostumeItem, "", "Tovrin1.dll") {
    using S = UI_SelectCostumeItem;
    // Target is not in this list: create sets it from code.
    klass.Fields<&S::icon, &S::name, &S::newObject>();
    klass.Method<&S::onClick_SelectCostumeItem>();
}

Obj<UI_SelectCostumeItem> UI_SelectCostumeItem::create(const Obj<GameObject>& parent, const Obj<GameObject>& target) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_SelectCostumeItem"),
                                                     String(u"UI_SelectCostumeItem"), parent, true);
    if (go == nullptr)
        return {};
    Obj<UI_SelectCostumeItem> item = go->GetComponent<UI_SelectCostumeItem>();
    if (item == nullptr)
        return item;
    item->Target = target;
    // The mark goes off whatever state the prefab saved it in; an entry without one is accepted.
    if (item->newObject != nullptr)
        item->newObject->SetActive(false);
    return item;
}

void UI_SelectCostumeItem::onClick_SelectCostumeItem() {
    Logger::info("Click => SelectCostumeItem");
    if (Target == nullptr)
        return;
    // With DontRequireReceiver, a target that has no such method ignores the tap without an error.
    Target->SendMessage(String(u"onClick_SelectCostumeItem"), Ref<System::Object>(this),
                        TavroEngine::SendMessageOptions::DontRequireReceiver);
}
