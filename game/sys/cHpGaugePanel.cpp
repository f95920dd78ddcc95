#include "game/sys/cHpGaugePanel.h"

#include "engine/script/api/GameObject.h"
#include "game/sys/cMisc.h"

namespace Tovrin1::Chase {

bool cHpGaugePanel::Regist(const Obj<TavroEngine::GameObject>& obj) {
    if (obj == nullptr)
        return false;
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

} // namespace Tovrin1::Chase
