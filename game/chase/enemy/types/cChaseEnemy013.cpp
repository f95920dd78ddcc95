#include "game/chase/enemy/types/cChaseEnemy013.h"

#include "game/chase/enemy/types/cChaseEnemyBeastImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy013::cChaseEnemy013(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyBeastOf(obj) {
    preload();
    m_Anim = nullptr;
    m_EnemyId = 13;
    m_IllSize = 1;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy013::preload);
    klass.Method("unload", &cChaseEnemy013::unload);
}

} // namespace Tovrin1::Chase
