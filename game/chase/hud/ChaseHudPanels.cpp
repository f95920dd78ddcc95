#include "game/chase/hud/ChaseHudPanels.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

namespace {

Obj<TavroEngine::GameObject> MakePanelObject(const char* name) { return TavroEngine::GameObject::Create(name); }

void DestroyPanelObject(Obj<TavroEngine::GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

} // namespace

// ---- orbium slots ----

cOrbiumMountPanel::cOrbiumMountPanel() {
    for (int32_t i = 0; i < SLOT_COUNT; ++i)
        obj.push_back(MakePanelObject("OrbiumMountPanel"));
}

void cOrbiumMountPanel::update() { ++updates; }

float cOrbiumMountPanel::getSlotX(int32_t index) const { return SLOT_X0 + SLOT_WIDTH * float(index); }

void cOrbiumMountPanel::fullCharge() { ++fullCharges; }

void cOrbiumMountPanel::onButton(const std::shared_ptr<GM::cOrbiumAction>& action) {
    if (!mbChaseTextBox::isButtonAvailable(ePauseMode::PAUSE_ORBIUM))
        return;
    m_TapAction = action;
    isTap = true;
    isTouch = true;
    mbChaseTextBox::SetTap(ePauseMode::PAUSE_ORBIUM);
}

void cOrbiumMountPanel::Destroy() {
    for (Obj<TavroEngine::GameObject>& o : obj)
        DestroyPanelObject(o);
    obj.clear();
}

// ---- item boxes ----

cSupportTreasurePanel::cSupportTreasurePanel() : obj(MakePanelObject("SupportTreasurePanel")) {
    TavroEngine::GameObject::Create("Support")->transform()->set_parent(obj->transform());
}

System::String cSupportTreasurePanel::BoxText(int32_t num) {
    return System::String::Format(u"*{0:00}", std::clamp(num, 0, 99));
}

void cSupportTreasurePanel::setBoxNum1(int32_t num) {
    boxNum1 = num;
    ++boxSets1;
}

void cSupportTreasurePanel::setBoxNum2(int32_t num) {
    boxNum2 = num;
    ++boxSets2;
}

void cSupportTreasurePanel::Destroy() { DestroyPanelObject(obj); }

// ---- pop-ups ----

TAVRO_REGISTER_SCRIPT_CLASS(cOrbiumMountPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cSupportTreasurePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
