#include "game/chase/hud/mbActionPanel.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

Obj<TavroEngine::GameObject> mbActionPanel::create(const System::String& text,
                                                   const Ref<System::Array<int32_t>>& table) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(u"ActionPanel");
    const Obj<mbActionPanel> panel = obj->AddComponent<mbActionPanel>();
    panel->m_Text = text;
    panel->m_Table = table;
    ++s_Created;
    return obj;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbActionPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
