#pragma once

// Classes for the loading and unloading tests (IDs from tests/support/TestClassIDs.h): an asset
// that references another object (the material shape), a component that references an asset (the renderer
// shape) and a script behaviour with one serialized reference.

#include <cstdint>

#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/transform/Transform.h"
#include "tests/support/TestClassIDs.h"

class LTAsset : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(LTAsset, NamedObject, TestClassIDs::kLTAsset, false)
    LTAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~LTAsset() override;

    static const char* GetTypeString() { return "LTAsset"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Ref, "m_Ref");
    }
    PPtr<Object> m_Ref;
};

class LTHolder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(LTHolder, Component, TestClassIDs::kLTHolder, false)
    LTHolder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~LTHolder() override;

    static const char* GetTypeString() { return "LTHolder"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Ref, "m_Ref");
    }
    PPtr<Object> m_Ref;
};

class LTScript : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(LTScript, Behaviour, TestClassIDs::kLTScript, false)
    LTScript(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~LTScript() override;
    bool IsScriptBehaviour() const override { return true; }
    void AddToManager() override {}
    void RemoveFromManager() override {}

    static const char* GetTypeString() { return "LTScript"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Field, "m_Field");
    }
    PPtr<Object> m_Field;       // serialized
    int32_t m_InstanceHeld = 0; // what its script instance holds (the fake liveness walk reads it)
};

// A transform of a class of its own (as RectTransform is), with one more reference.
class LTRectTransform : public Transform {
    TAVRO_DECLARE_OBJECT_CLASS(LTRectTransform, Transform, TestClassIDs::kLTRectTransform, false)
    LTRectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode) {}
    ~LTRectTransform() override;

    static const char* GetTypeString() { return "LTRectTransform"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_Ref, "m_Ref");
    }
    PPtr<Object> m_Ref;
};

void EnsureLevelTestClasses();

template <typename T> T* MakeLevelTestObject() {
    EnsureLevelTestClasses();
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

// A scene game object with a transform and, optionally, a component of T attached.
GameObject* MakeSceneGameObject(const char* name);
template <typename T> T* AddTestComponent(GameObject& gameObject) {
    T* component = MakeLevelTestObject<T>();
    gameObject.AttachComponent(*component);
    return component;
}

// Destroys what the IDs name if it still exists (game objects with their hierarchies).
void DestroyIfAlive(std::initializer_list<int32_t> ids);
