#include "game/chase/skills/cChaseOrbiumKinds.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

void cChaseOrbiumKindBeh::Start() {
    Logger::info(std::string(GetScriptClass().name) + ": the kind's shots are not built; nothing fired");
    TavroEngine::Object::Destroy(Obj<cChaseOrbiumKindBeh>(this));
}

namespace Tovrin1::Chase {

Obj<TavroEngine::GameObject> cChaseOrbiumAssist::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x,
                                                             float y, float z) {
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = TavroEngine::GameObject::Create(System::String::FromUTF8(GetScriptClass().name));
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbiumAssist::UpdateEnemy(float, float) {
    StepSkillLife(*this, m_OrbiumAction != nullptr ? m_OrbiumAction->get_Duration() : 0.0f);
}

} // namespace Tovrin1::Chase

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumKindBeh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0004Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0005Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0006Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0007Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0008Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0009Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0010Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0011Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbiumAssist, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium1001010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium1001010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium1003010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium1003010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium1004010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium1004010::unload>();
}
} // namespace Tovrin1::Chase
