/*
 * Keeps the item box panel's object and its two box counts, recording every set so that a reader
 * can tell a repeated number from no call.
 */
#include "game/chase/hud/ChaseHudPanels.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

namespace {

Obj<TavroEngine::GameObject> MakePanelObject(const char* name) {
    return TavroEngine::GameObject::Create(name);
}

void DestroyPanelObject(Obj<TavroEngine::GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    // Cleared after the destroy, so a second Destroy finds null and does nothing.
    obj = nullptr;
}

} // namespace

// ---- item boxes ----

cSupportTreasurePanel::cSupportTreasurePanel() : obj(MakePanelObject("SupportTreasurePanel")) {
    TavroEngine::GameObject::Create("Support")->transform()->set_parent(obj->transform());
}

// Two digits at least, held to 0 to 99: 7 gives "*07", 120 gives "*99".
System::String cSupportTreasurePanel::BoxText(int32_t num) {
    return System::String::Format(u"*{0:00}", std::clamp(num, 0, 99));
}

// The number is stored unclamped; only BoxText limits it.
void cSupportTreasurePanel::setBoxNum1(int32_t num) {
    boxNum1 = num;
    ++boxSets1;
}

void cSupportTreasurePanel::setBoxNum2(int32_t num) {
    boxNum2 = num;
    ++boxSets2;
}

void cSupportTreasurePanel::Destroy() {
    DestroyPanelObject(obj);
}

// ---- pop-ups ----

TAVRO_REGISTER_SCRIPT_CLASS(cSupportTreasurePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
