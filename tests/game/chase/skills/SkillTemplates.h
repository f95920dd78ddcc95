#pragma once

// Templates for the skill kinds' in-process tests: a prefab registered under its content path (its "control" node,
// and for a hurting one a "playerBomb" child with the chase collision, as the content's are), and the kinds'
// cached templates dropped so each test loads what it registered.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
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

} // namespace ChaseStageTests
