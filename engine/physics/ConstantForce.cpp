/*
 * Once linked into the fixed-step manager's list through m_FixedUpdateNode, the component looks up
 * its game object's Rigidbody on each step and hands it the four stored vectors; RemoveFromManager
 * and the destructor both unlink the node.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/physics/Rigidbody.h"

ConstantForce::ConstantForce(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_FixedUpdateNode(this) {}

ConstantForce::~ConstantForce() {
    // The node is a member, so it must leave the list before its memory goes.
    m_FixedUpdateNode.RemoveFromList();
}

void ConstantForce::Reset() {
    Behaviour::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::FixedUpdate() {
    GameObject* gameObject = GetGameObject();
    Rigidbody* body = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    // Nothing is cached between steps, so while no body is found the error is logged on every
    // call.
    if (body == nullptr) {
        TAVRO_LOG_AT("ConstantForce requires a Rigidbody component, but non is present.", kError, GetInstanceID());
        return;
    }
    body->AddForce(m_Force);
    body->AddRelativeForce(m_RelativeForce);
    body->AddTorque(m_Torque);
    body->AddRelativeTorque(m_RelativeTorque);
}

void ConstantForce::AddToManager() {
    if (FixedBehaviourManager* manager = GetFixedBehaviourManager())
        manager->AddBehaviour(m_FixedUpdateNode, -1);
}

void ConstantForce::RemoveFromManager() {
    m_FixedUpdateNode.RemoveFromList();
}
