#include "game/chase/hud/cBossGaugePanel.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cBossGaugePanel::cBossGaugePanel(int32_t slot)
    : obj(TavroEngine::GameObject::Create("BossGaugePanel")), hasBreakMarks(slot == 0),
      breakLevel(slot == 0 ? -1 : 0), m_Slot(slot) {}

void cBossGaugePanel::SetEscort(bool f) {
    escort = f;
    if (f)
        visible = true;
}

void cBossGaugePanel::SetHpGauge(float rate1, float rate2) {
    hpGauge = rate1;
    if (rate2 != -1.0f)
        subGauge = rate2;
}

void cBossGaugePanel::SetBreakLevel(int32_t lev) {
    if (escort || lev == breakLevel)
        return;
    breakLevel = lev;
    ++breakChanges;
}

void cBossGaugePanel::SetIsBreak(bool f) {
    if (escort || f == isBreak)
        return;
    isBreak = f;
    ++breakChanges;
}

void cBossGaugePanel::Destroy() {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

cLimitLink::cLimitLink(const Obj<TavroEngine::GameObject>& s, const Obj<TavroEngine::GameObject>& d)
    : obj{TavroEngine::GameObject::Create("LimitLink")}, src(s), dst(d) {}

TAVRO_REGISTER_SCRIPT_CLASS(cBossGaugePanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cLimitLink, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
