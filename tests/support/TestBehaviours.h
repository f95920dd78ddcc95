#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "tests/support/TestClassIDs.h"

// A behaviour for tests (class ID TestClassIDs::kTestBehaviour) that joins the managers chosen in `managers` with
// `executionOrder` and writes every call into TestBehaviourLog(): "add <tag>", "remove <tag>", "update <tag>", "fixed
// <tag>", "late <tag>" (the UpdateManager pass calls Update too).
class TestBehaviour : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(TestBehaviour, Behaviour, TestClassIDs::kTestBehaviour, false)
    TestBehaviour(MemLabelId label, ObjectCreationMode mode);
    ~TestBehaviour() override;

    enum Managers : uint32_t { kUpdate = 1, kFixed = 2, kLate = 4, kUpdateManager = 8, kAll = 15 };

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    std::string tag;
    int32_t executionOrder = 0;
    uint32_t managers = kUpdate;
    // Run inside Update after the call is logged.
    std::function<void(TestBehaviour&)> onUpdate;
    // IsAddedToManager() as seen inside the last AddToManager / RemoveFromManager.
    bool addedFlagInAdd = false;
    bool addedFlagInRemove = true;

private:
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedNode;
    BehaviourListNode m_LateNode;
    BehaviourListNode m_ManagerNode;
};

std::vector<std::string>& TestBehaviourLog();
void EnsureTestBehaviourClassRegistered();
// A detached test behaviour (no game object).
TestBehaviour* NewTestBehaviour(const char* tag, int32_t executionOrder = 0,
                                uint32_t managers = TestBehaviour::kUpdate);
// A test behaviour attached to the game object and awakened as created by code (so it joins its managers when
// the game object is active).
TestBehaviour* AttachTestBehaviour(GameObject& gameObject, const char* tag, int32_t executionOrder = 0,
                                   uint32_t managers = TestBehaviour::kUpdate);
