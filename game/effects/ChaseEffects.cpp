#include "game/effects/ChaseEffects.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

void Eff_EnemyEffFade::Update() {
    if (!m_EffStop || m_Faded)
        return;
    m_Faded = true;
    Tovrin1::Sys::cMisc::SetEnableRenderer(gameObject(), false);
}

void Eff_MagicBarrierPara2::Update() {
    m_barrierLifeTime -= TavroEngine::Time::deltaTime();
    if (m_barrierLifeTime <= 0)
        TavroEngine::Object::Destroy(gameObject());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyEffFade, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyEffFade::m_EffStop>();
}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_MagicBarrierPara2, "", "Tovrin1.dll") {
    klass.Fields<&Eff_MagicBarrierPara2::m_barrierLifeTime>();
}
