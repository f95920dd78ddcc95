#pragma once

// The behaviours' effect and sound prefabs: some are asked for as game objects, the rest through the one-argument
// load with the result taken as a game object (for a prefab both give the same object). Null when no resource
// service is up or the asset is not a game object.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cResources.h"

#include <string>

inline Obj<TavroEngine::GameObject> LoadEnemyPrefab(const std::string& path) {
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    return Tovrin1::Sys::cResources::LoadGameObject(path);
}

inline Obj<TavroEngine::GameObject> LoadEnemyPrefabUntyped(const std::string& path) {
    if (Tovrin1::Sys::cResources::instance() == nullptr)
        return nullptr;
    return Tovrin1::Sys::cResources::Load(path).template As<TavroEngine::GameObject>();
}
