#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

Ref<cChaseEnemy> cChaseEnemy::CreateBoss(int32_t, const Obj<TavroEngine::GameObject>&) { return nullptr; }

void cChaseEnemy::UpdateEnemy(float, float) {
    ++m_UpdateCount;
    m_Age += TavroEngine::Time::deltaTime();
}

Obj<TavroEngine::GameObject> cChaseEnemy::EntryEnemy(const Obj<TavroEngine::Transform>& parent, int32_t, int32_t,
                                                     bool, int32_t, int32_t, int32_t) {
    m_Obj = TavroEngine::GameObject::Create("enemy");
    m_Obj->transform()->set_parent(parent);
    return m_Obj;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseBullet0000, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
