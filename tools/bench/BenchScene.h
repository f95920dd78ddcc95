#pragma once

// Object set-up shared by the physics benchmarks: the engine started without graphics, and objects with a
// transform and components made the way the player makes them from code.
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/EngineStartup.h"

namespace bench {

template <typename T> T* Produce() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

inline GameObject* MakeObject(const Vector3f& position) {
    GameObject* go = Produce<GameObject>();
    go->Reset();
    go->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Transform* transform = Produce<Transform>();
    transform->Reset();
    go->AttachComponent(*transform);
    go->Activate();
    transform->SetPosition(position);
    return go;
}

template <typename T> T* Add(GameObject& go) {
    T* component = Produce<T>();
    component->Reset();
    go.AttachComponent(*component);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

// Starts the engine once per process; `startModules` starts the physics modules the benchmark needs.
template <typename F> void EnsureEngineOnce(F startModules) {
    static bool started = false;
    if (started)
        return;
    started = true;
    PlayerPreInitialize();
    InitializeEngineNoGraphics([] {});
    startModules();
}

} // namespace bench
