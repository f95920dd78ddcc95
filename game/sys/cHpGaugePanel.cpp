/*
 * Keeps the gauge objects in a fixed table of slots and hands out two shared panels built on
 * demand. player and enemy both go through Shared, which creates the object, hands it to the GUI
 * root and enters it with Regist. Remove later empties the table, and the next request builds
 * again.
 */
#include "game/sys/cHpGaugePanel.h"

#include "engine/script/api/GameObject.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

bool cHpGaugePanel::Regist(const Obj<TavroEngine::GameObject>& obj) {
    if (obj == nullptr)
        return false;
    // The whole table is searched before a slot is filled: with slot 0 free and obj in slot 1, a
    // single pass would enter obj twice.
    for (Obj<TavroEngine::GameObject>& slot : s_panels)
        if (slot == obj)
            return true;
    for (Obj<TavroEngine::GameObject>& slot : s_panels) {
        if (slot == nullptr) {
            slot = obj;
            return true;
        }
    }
    return false;
}

void cHpGaugePanel::Remove() {
    for (Obj<TavroEngine::GameObject>& slot : s_panels)
        Sys::cMisc::DestroyObj(slot);
}

int32_t cHpGaugePanel::Count() {
    int32_t n = 0;
    for (const Obj<TavroEngine::GameObject>& slot : s_panels)
        n += slot != nullptr ? 1 : 0;
    return n;
}

Ref<cHpGaugePanel> cHpGaugePanel::Shared(Ref<cHpGaugePanel>& slot, const char* name) {
    // A panel left over from before Remove still exists but has lost its object, so both are
    // tested. The replacement starts with default position and damage count.
    if (slot == nullptr || slot->obj == nullptr) {
        slot = MakeRef<cHpGaugePanel>();
        slot->obj = TavroEngine::GameObject::Create(name);
        Sys::cGUIRoot::AddResident(slot->obj);
        Regist(slot->obj);
    }
    return slot;
}

Ref<cHpGaugePanel> cHpGaugePanel::player() { return Shared(s_player, "HpGaugePlayer"); }
Ref<cHpGaugePanel> cHpGaugePanel::enemy() { return Shared(s_enemy, "HpGaugeEnemy"); }

void cHpGaugePanel::Show(bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}

TAVRO_REGISTER_SCRIPT_CLASS(cHpGaugePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
