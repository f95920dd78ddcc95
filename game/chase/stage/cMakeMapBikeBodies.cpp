// The bike's bodies for the collision dispatch. The bike prefab is the rider's matter; until it brings its own, the
// stage gives the player the two bodies the dispatch tells apart by name, so course objects (pick-ups, fences,
// tunnel marks) see the player touch them.

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"

namespace {

bool HasBody(const Obj<TavroEngine::GameObject>& root, const System::String& name) {
    const auto collisions = root->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < collisions->Length(); ++i)
        if ((*collisions)[i]->gameObject()->name() == name)
            return true;
    return false;
}

} // namespace

void cMakeMap::AddBikeBodies() {
    if (m_ChasePlayer == nullptr || m_ChasePlayer->GetPlayerBody() == nullptr)
        return;
    const Obj<TavroEngine::GameObject> body = m_ChasePlayer->GetPlayerBody();
    const Obj<TavroEngine::GameObject> bike = GetPlayer() != nullptr ? GetPlayer() : body;
    // Below the rider's body (1 m over the road): the lower body the bike, the upper the rider.
    const struct {
        const char16_t* name;
        TavroEngine::Vector3 center, size;
    } parts[] = {
        {u"bikecollisionD", TavroEngine::Vector3(0, -0.45f, 0), TavroEngine::Vector3(0.8f, 0.9f, 2.0f)},
        {u"bikecollisionU", TavroEngine::Vector3(0, 0.35f, 0), TavroEngine::Vector3(0.7f, 0.7f, 1.0f)},
    };
    for (const auto& part : parts) {
        const System::String name(part.name);
        if (HasBody(bike, name))
            continue;
        const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(name);
        o->set_layer(LAYER_HIT_PLAYER);
        o->transform()->set_parent(body->transform());
        o->transform()->set_localPosition(TavroEngine::Vector3());
        const Obj<TavroEngine::BoxCollider> box = o->AddComponent<TavroEngine::BoxCollider>();
        box->set_center(part.center);
        box->set_size(part.size);
        // A body the physics moves not at all (the stage places the bike) but that still meets static colliders.
        const Obj<TavroEngine::Rigidbody> rigid = o->AddComponent<TavroEngine::Rigidbody>();
        rigid->set_useGravity(false);
        rigid->set_isKinematic(false);
        rigid->set_constraints(TavroEngine::RigidbodyConstraints::FreezeAll);
        o->AddComponent<cChaseCollision>();
    }
    SetCollisionLayer(bike, -1, TavroEngine::RigidbodyInterpolation::None,
                      TavroEngine::CollisionDetectionMode::Discrete);
}
