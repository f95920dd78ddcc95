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

// ---- limit gauge ----

cPlayerLimitPanel::cPlayerLimitPanel() : obj(MakePanelObject("PlayerLimitPanel")) {}

void cPlayerLimitPanel::setLimitGauge(float rate) { limitGauge = rate; }

void cPlayerLimitPanel::onButton() {
    if (!mbChaseTextBox::isButtonAvailable(ePauseMode::PAUSE_LIMIT_BURST))
        return;
    isTap = true;
    isTouch = true;
    mbChaseTextBox::SetTap(ePauseMode::PAUSE_LIMIT_BURST);
}

void cPlayerLimitPanel::Destroy() { DestroyPanelObject(obj); }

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

cChainKillPanel::cChainKillPanel() : obj(MakePanelObject("ChainKillPanel")) {}

void cChainKillPanel::launchObj(GM::eChainKill level, const Obj<TavroEngine::GameObject>&) {
    s_LastLevel = GM::eChainKill(std::clamp(int32_t(level), 1, 6));
    ++s_Launched;
}

void cChainKillPanel::Destroy() { DestroyPanelObject(obj); }

void cCoolActionPanel::launchObj(bool isCool, const Obj<TavroEngine::GameObject>&) {
    s_LastCool = isCool;
    ++s_Launched;
}

cActionGuidePanel::cActionGuidePanel() : obj(MakePanelObject("ActionGuidePanel")) {}

void cActionGuidePanel::play(eActionGuide id, bool isTutorial) {
    lastClip = std::clamp(int32_t(id), 0, 2) + (isTutorial ? 3 : 0);
    ++plays;
}

void cActionGuidePanel::Destroy() { DestroyPanelObject(obj); }

void cMessagePanel::launchMessage(int32_t id, float life) {
    messageId = id;
    messageLife = life;
}

cRareDropTopPanelView::cRareDropTopPanelView(int32_t val1, int32_t val2) : obj(MakePanelObject("RareDropTopPanel")) {
    value1 = val1;
    value2 = val2;
}

void cRareDropTopPanelView::SetValue(int32_t val1, int32_t val2) {
    value1 = val1;
    value2 = val2;
}

void cRareDropTopPanelView::Destroy() { DestroyPanelObject(obj); }

// ---- marks ----

Obj<TavroEngine::GameObject> cFollowMarkPanel::generateObj(const Obj<TavroEngine::Transform>& target,
                                                           const TavroEngine::Vector3& offset) {
    const Obj<TavroEngine::GameObject> mark = TavroEngine::GameObject::Create(m_MarkName);
    if (target != nullptr)
        mark->transform()->set_position(target->position() + offset);
    m_Marks.push_back(mark);
    return mark;
}

void cFollowMarkPanel::set_isDestroy(bool value) {
    m_isDestroy = value;
    if (!value)
        return;
    for (Obj<TavroEngine::GameObject>& mark : m_Marks)
        DestroyPanelObject(mark);
    m_Marks.clear();
}

TAVRO_REGISTER_SCRIPT_CLASS(cPlayerLimitPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cOrbiumMountPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cSupportTreasurePanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cMissionGoalPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChainKillPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cCoolActionPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cAttackUpPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cActionGuidePanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cMessagePanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cFollowMarkPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cGoalMarkPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cRarePopPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase

namespace Tovrin1::Common {

Obj<TavroEngine::GameObject> cTargetMarkPanel::generateObj(const Obj<TavroEngine::Transform>& target,
                                                           const TavroEngine::Vector3& offset, bool) {
    return cFollowMarkPanel::generateObj(target, offset);
}

void cTargetMarkPanel::SetDamage(int32_t damage, const TavroEngine::Vector3&, bool, GM::eEffectType) {
    lastDamage = damage;
    ++damages;
}

TAVRO_REGISTER_SCRIPT_CLASS(cTargetMarkPanel, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common
