#include "game/chase/hud/cDebuffIconPanel.h"

#include "engine/script/api/GameObject.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

namespace Tovrin1::Chase {

std::string cDebuffIconPanel::PrefabPath(int32_t id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", id);
    return std::string("Assets/ABResources/ChaseUI4c/DebuffIconPanel/DebuffIconPanel") + digits + ".prefab";
}

cDebuffIconPanel::cDebuffIconPanel(int32_t id, float timer, float maxTimer, const Obj<TavroEngine::GameObject>&)
    : m_Timer(timer), m_TimerMax(maxTimer) {
    const std::string path = PrefabPath(id);
    const Obj<TavroEngine::GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<TavroEngine::GameObject>();
    if (prefab != nullptr) {
        obj = TavroEngine::Object::Instantiate(prefab);
    } else {
        const size_t slash = path.rfind('/');
        obj =
            TavroEngine::GameObject::Create(System::String::FromUTF8(path.substr(slash + 1, path.size() - slash - 8)));
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cDebuffIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
