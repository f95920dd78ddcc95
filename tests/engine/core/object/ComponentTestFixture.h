/*
 * Makes game objects for component tests, remembers them by instance ID and destroys the survivors
 * in TearDown. Tests build through Make and MakeChild, then inspect components by class name.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "tests/engine/core/object/EngineClassStandIns.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestComponents.h"

// Game objects made from component names with the engine's stand-in classes; whatever a test leaves alive is
// destroyed afterwards.
class ComponentTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureEngineClassStandInsRegistered();
        TestEventLog().clear();
        StandInComponent::s_OnAnyAwake = nullptr;
    }
    void TearDown() override {
        StandInComponent::s_OnAnyAwake = nullptr;
        // Lifts a ban a test may have left in force, before the destruction below begins.
        SetImmediateDestructionForbidden(0);
        // Parentless objects go first and take their children along, whose IDs then no longer
        // resolve. An object without a Transform counts as parentless. The second loop takes what
        // is left, such as a child under a parent that Make did not record.
        for (int32_t id : m_Made) {
            if (GameObject* go = dynamic_object_cast<GameObject>(Object::IDToPointer(id))) {
                Transform* transform = go->GetTransform();
                if (transform == nullptr || transform->GetParent() == nullptr)
                    DestroyGameObjectHierarchy(*go);
            }
        }
        for (int32_t id : m_Made) {
            if (GameObject* go = dynamic_object_cast<GameObject>(Object::IDToPointer(id)))
                DestroyGameObjectHierarchy(*go);
        }
    }

    // Keeps the ID, not the pointer, because a test may destroy the object itself. A failed
    // creation returns null and is not recorded.
    GameObject* Make(const char* name, std::initializer_list<const char*> components = {"Transform"}) {
        GameObject* go = CreateGameObject(name, components);
        if (go != nullptr)
            m_Made.push_back(go->GetInstanceID());
        return go;
    }
    // The component list must include a Transform, since parenting goes through it.
    GameObject* MakeChild(GameObject* parent, const char* name,
                          std::initializer_list<const char*> components = {"Transform"}) {
        GameObject* go = Make(name, components);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }

    static std::vector<std::string> ClassNames(const GameObject& go) {
        std::vector<std::string> names;
        for (int i = 0; i < go.GetComponentCount(); ++i)
            names.push_back(Object::ClassIDToString(go.GetComponentClassIDAt(i)));
        return names;
    }
    // The pointer is compared but not dereferenced, so it may belong to a destroyed object. Read
    // the ID before destroying.
    static bool Alive(const Object* object, int32_t id) { return id != 0 && Object::IDToPointer(id) == object; }
    // Matches the exact class; a component of a derived class is not found.
    static StandInComponent* Find(GameObject& go, const char* className) {
        return AsStandIn(go.QueryComponentExactClassID(Object::StringToClassID(className)));
    }

    std::vector<int32_t> m_Made;
};
