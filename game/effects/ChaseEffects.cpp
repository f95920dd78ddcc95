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

TAVRO_REGISTER_SCRIPT_CLASS(Eff_EnemyEffFade, "", "Tovrin1.dll") {
    klass.Fields<&Eff_EnemyEffFade::m_EffStop>();
}
