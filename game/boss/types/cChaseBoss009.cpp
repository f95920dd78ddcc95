/*
 * Adds boss 009's own steps to the plain boss entity. Named bones get fire-point nodes, whose
 * handles stay in the entity's fields. The rigid body setup finds the collision object that the
 * per-frame step later needs: until it is found, that step does nothing.
 */
#include "game/boss/types/cChaseBoss009.h"

#include "game/boss/cChaseBossPlainImpl.h"
#include "game/boss/types/cBoss009Behaviour.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

template class cChaseBossPlainOf<cChaseBoss009, cBoss009Behaviour>;

// Names must match exactly, and other parts are passed over; should a name occur twice, the later
// part's node replaces the earlier one in the field.
void cChaseBoss009::ExtraPart(const Obj<GameObject>& part) {
    const System::String name = part->name();
    if (name == u"tail_A")
        m_tail_End = MakeFirePoint(part, u"tail_End", Vector3(-0.22f, 0, 0));
    else if (name == u"L_hand")
        m_MuzzleL = MakeFirePoint(part, u"MuzzleL", Vector3(-0.2014384f, -0.01381563f, -0.0007924251f));
    else if (name == u"R_hand")
        m_MuzzleR = MakeFirePoint(part, u"MuzzleR", Vector3(-0.2014384f, -0.01381563f, 0.0005246662f));
}

void cChaseBoss009::RigidSetup() {
    // No interpolation of its own: the rigid body that carries the collision is kept for the sleep switch, and the
    // layers take the behaviour's settings.
    const auto bodies = m_Object->GetComponentsInChildren<TavroEngine::Rigidbody>(true);
    // The loop does not stop at a match, so with several bodies carrying a cChaseCollision the
    // last one is kept; with none, m_collision stays as it was.
    for (int32_t i = 0; i < bodies->Length(); ++i)
        if ((*bodies)[i]->gameObject()->GetComponent<cChaseCollision>() != nullptr)
            m_collision = (*bodies)[i]->gameObject();
    // Without a behaviour both settings fall back to 1.
    const int32_t interpolation = m_Beh != nullptr ? m_Beh->m_Interpolation : 1;
    const int32_t detection = m_Beh != nullptr ? m_Beh->m_DetectionMode : 1;
    m_MakeMap->SetCollisionLayer(m_Object, -1, TavroEngine::RigidbodyInterpolation(interpolation),
                                 TavroEngine::CollisionDetectionMode(detection));
}

// Copies the flag in both directions, so the collision wakes again once the behaviour clears
// m_CollisionSleep.
void cChaseBoss009::PerFrame() {
    if (m_collision != nullptr && m_Behaviour != nullptr)
        if (const Obj<cChaseCollision> cc = m_collision->GetComponent<cChaseCollision>(); cc != nullptr)
            cc->m_Sleep = m_Behaviour->m_CollisionSleep;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseBoss009, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseBoss009::preload>();
    klass.Method<&cChaseBoss009::unload>();
}

} // namespace Tovrin1::Chase
