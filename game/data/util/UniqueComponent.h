#pragma once

// The behaviour base of the game's global services and global screens: each class T deriving from
// UniqueComponent<T> has one live instance, T::Instance(), set when its object wakes and kept across scene loads.
// The instance is never created by code: it lives on a prefab or scene object that the boot loaders instantiate
// once. There is no duplicate check and no reset: a second copy's wake-up overwrites Instance, and a destroyed
// singleton's handle compares equal to null. Main thread only.

#include "game/data/util/GameObjectUtils.h"

//
// The template is no script class of its own (each closed type would need a record): the concrete class names
// MyScriptBehaviour as its parent and declares `void Awake() { UniqueAwake(); }`, since engine messages are found on
// the class that declares them.
template <class T> class UniqueComponent : public MyScriptBehaviour {
public:
    static Obj<T> Instance() { return s_Instance; }

protected:
    // Per-class set-up, run once from Awake after the object was made immortal.
    virtual void initialize() {}

    // The wake-up: Instance, immortal, initialize, in this order.
    void UniqueAwake() {
        s_Instance = GetComponent<T>();
        immortal();
        initialize();
    }

private:
    static inline Obj<T> s_Instance;
};
