#include "game/chase/hud/cBuffIconPanel.h"

#include "engine/script/api/GameObject.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cBuffIconPanel::cBuffIconPanel(int32_t id, float xpos, float timer_, float maxTimer, int32_t posType,
                               const Obj<mbChaseBuff>& buff)
    : timer(timer_), m_Id(id), m_XPos(xpos), m_MaxTimer(maxTimer), m_PosType(posType), m_Buff(buff) {
    obj = TavroEngine::GameObject::Create("BuffIcon");
}

void cBuffIconPanel::Destroy() {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(cBuffIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
