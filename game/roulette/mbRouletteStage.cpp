#include "game/roulette/mbRouletteStage.h"

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/Common.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteStage, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbRouletteStage::m_ChargeMode>();
}

void mbRouletteStage::scan() {
    const Obj<GameObject> root = gameObject();
    m_StopButtonOn = Common::FindOffspring(root, System::String(u"Eff_Roulette_buttonON"));
    m_TurnTable = Common::FindOffspring(root, System::String(u"RouletteTurnTable"));
}

void mbRouletteStage::switchNeon(bool flag) {
    const Obj<GameObject> root = gameObject();
    if (const Obj<GameObject> lights = Common::FindOffspring(root, System::String(u"pos_Serchlight_ALL_00"));
        lights != nullptr)
        lights->SetActive(flag);
    const Obj<TavroEngine::Transform> t = root->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const Obj<GameObject> child = t->GetChild(i)->gameObject();
        if (child->name() == System::String(u"Eff_LaunchPad_01"))
            child->SetActive(flag);
    }
}

float mbRouletteStage::getTableTurn() {
    return m_TurnTable != nullptr ? m_TurnTable->transform()->eulerAngles().y : 0.0f;
}

void mbRouletteStage::setTableTurn(float rot_y) {
    if (m_TurnTable == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = m_TurnTable->transform();
    const TavroEngine::Vector3 e = t->eulerAngles();
    t->set_eulerAngles(TavroEngine::Vector3(e.x, rot_y, e.z));
}

void mbRouletteStage::setStoptButtonActive(bool flag) {
    m_ButtonActive = flag;
}

void mbRouletteStage::startStopButtonBlink() {
    m_ButtonBlink = true;
}

bool mbRouletteStage::isButtonStop() {
    // The set's button carries no animator yet, so its stop animation counts as ended.
    return true;
}

} // namespace Tovrin1::Duel
