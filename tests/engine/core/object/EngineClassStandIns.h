#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"

// The engine's component classes that the requirement table names, registered under their real names and class
// IDs for the core tests (the classes themselves belong to other modules, which the core test program does not
// link). A class already registered under its ID (the core's own Component, Transform, ...) keeps its record.
//
// Every concrete stand-in is a StandInComponent produced with its class's ID; RectTransform (224) is the shared
// test components' rectangle transform. Stand-ins record what they are told in TestEventLog() as
// "<what> <class name>" ("willDestroy Rigidbody", "deactivate Camera 2", "destroyed HingeJoint").
class StandInComponent : public Component {
public:
    StandInComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~StandInComponent() override;

    int32_t GetClassID() const override { return m_StandInClassID; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void WillDestroy() override;
    void Deactivate(DeactivateOperation mode) override;

    std::function<void(StandInComponent&)> onAwake;
    std::function<void(StandInComponent&)> onWillDestroy;
    std::function<void(StandInComponent&)> onDeactivate;
    // Run by the destructor.
    std::function<void()> onDestroyed;
    // Run for every stand-in awakened (after its own onAwake); for components made inside the code under test.
    static std::function<void(StandInComponent&)> s_OnAnyAwake;

    bool willDestroyCalled = false;

    int32_t m_StandInClassID = 0;
};

// Registers the stand-ins once per process and rebuilds the derivation bits.
void EnsureEngineClassStandInsRegistered();
// The stand-in of an object, or null when it is not one.
StandInComponent* AsStandIn(Object* object);
