/*
 * Creates the text's object and schedules its removal in the same call, so a caller that keeps the
 * returned object must expect it to be gone after SHOW_TIME.
 */
#include "game/chase/hud/cChaseNamePanel.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"

namespace Tovrin1::Common {

Obj<TavroEngine::GameObject> cChaseNamePanel::generateObj(TavroEngine::Vector3 pos, System::String panelName) {
    const Obj<TavroEngine::GameObject> panel = TavroEngine::GameObject::Create(panelName);
    panel->transform()->set_localPosition(pos);
    TavroEngine::Object::Destroy(panel, SHOW_TIME);
    ++s_Shown;
    s_LastText = panelName;
    return panel;
}

} // namespace Tovrin1::Common
