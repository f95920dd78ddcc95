#pragma once

// The base of the game's singleton behaviours (its global services): Awake stores the component as the static
// Instance, keeps its game object across scene loads and calls the virtual initialize. Instance is null before
// Awake and again once the component is destroyed.

#include "game/data/util/GameObjectUtils.h"

namespace Tovrin1::Sys {

template <typename T> class UniqueComponent : public MyScriptBehaviour {
public:
    static T* Instance() { return s_Instance; }
    virtual void initialize() {}

protected:
    void Awake() {
        s_Instance = static_cast<T*>(this);
        immortal();
        initialize();
    }
    void OnDestroy() {
        if (s_Instance == static_cast<T*>(this))
            s_Instance = nullptr;
    }
    ~UniqueComponent() override {
        if (s_Instance == static_cast<T*>(this))
            s_Instance = nullptr;
    }

private:
    static inline T* s_Instance = nullptr;
};

} // namespace Tovrin1::Sys
