#pragma once

// Templates for the skill kinds' in-process tests: a prefab registered under its content path (its "control" node,
// and for a hurting one a "playerBomb" child with the chase collision, as the content's are), and the kinds'
// cached templates dropped so each test loads what it registered.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/effects/Barriers.h"
#include "game/sys/cResources.h"

#include <string>

namespace ChaseStageTests {

inline Obj<TavroEngine::GameObject> RegisterSkillTemplate(const std::string& path, bool hurts = false) {
    const Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Create("template");
    TavroEngine::GameObject::Create("control")->transform()->set_parent(prefab->transform());
    if (hurts) {
        const Obj<TavroEngine::GameObject> bomb = TavroEngine::GameObject::Create("playerBomb");
        bomb->AddComponent<cChaseCollision>();
        bomb->transform()->set_parent(prefab->transform());
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_" + path, {{path, prefab}});
    return prefab;
}

// The two barriers' tier prefabs, each with its effect on a child as the content's carry it.
inline void RegisterBarrierTemplates() {
    for (const auto* paths : {&Tovrin1::Chase::cChaseOrbium0012010::PATHS, &Tovrin1::Chase::cChaseOrbium0013010::PATHS})
        for (const char* path : *paths) {
            const Obj<TavroEngine::GameObject> prefab = RegisterSkillTemplate(path);
            const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create("effect");
            effect->AddComponent<Eff_MagicBarrierPara2>();
            effect->transform()->set_parent(prefab->transform());
        }
    Tovrin1::Chase::cChaseOrbium0012010::unload();
    Tovrin1::Chase::cChaseOrbium0013010::unload();
}

} // namespace ChaseStageTests
