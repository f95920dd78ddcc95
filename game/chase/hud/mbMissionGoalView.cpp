#include "game/chase/hud/mbMissionGoalView.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

Obj<mbMissionGoalView> mbMissionGoalView::createObj(const Obj<TavroEngine::GameObject>& parent,
                                                    GM::eMissionGoal goal,
                                                    const std::vector<Ref<cChaseGoalEnemy>>& target_list,
                                                    Model::eDuelBoss boss_id, float offset_z) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("MissionGoalView");
    if (parent != nullptr)
        obj->transform()->set_parent(parent->transform());
    obj->transform()->set_localPosition(TavroEngine::Vector3(0, 0, offset_z));
    const Obj<mbMissionGoalView> view = obj->AddComponent<mbMissionGoalView>();
    view->m_Goal = goal;
    view->m_Targets = target_list;
    view->m_Boss = boss_id;
    return view;
}

Obj<mbAutoPlayButton> mbAutoPlayButton::createObj() {
    return TavroEngine::GameObject::Create("AutoPlayButton")->AddComponent<mbAutoPlayButton>();
}

void mbAutoPlayButton::destroy() { TavroEngine::Object::Destroy(gameObject()); }

TAVRO_REGISTER_SCRIPT_CLASS(mbMissionGoalView, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbAutoPlayButton, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
