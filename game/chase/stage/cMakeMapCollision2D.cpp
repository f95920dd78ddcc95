#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/stage/cMakeMap.h"

// The 2D body of a chase object: a dynamic body without gravity under the stage's "Collision2D" root, one circle
// for a flat object or two circles capping a box for a long one, and a mover bound to the stage.
Obj<TavroEngine::GameObject> cMakeMap::AddCollision2D(Obj<TavroEngine::Rigidbody2D>& body,
                                                      std::vector<Obj<TavroEngine::Collider2D>>& colliders,
                                                      Obj<cChaseMove2D>& move, float radius, float height,
                                                      const std::string& name) {
    using namespace TavroEngine;
    // The layer is the caller's: the player and the bosses put theirs on 18, each enemy type on its own.
    const Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(name));
    if (m_Collision2DObj != nullptr)
        obj->transform()->set_parent(m_Collision2DObj->transform());
    body = obj->AddComponent<Rigidbody2D>();
    body->set_mass(1);
    body->set_drag(1);
    body->set_angularDrag(1);
    body->set_gravityScale(0);
    body->set_fixedAngle(false);
    body->set_isKinematic(false);
    body->set_interpolation(RigidbodyInterpolation2D::Interpolate);
    body->set_sleepMode(RigidbodySleepMode2D::NeverSleep);
    body->set_collisionDetectionMode(CollisionDetectionMode2D::Continuous);
    colliders.clear();
    const auto circle = [&](float y) {
        const Obj<CircleCollider2D> c = obj->AddComponent<CircleCollider2D>();
        c->set_radius(radius);
        c->set_center(Vector2(0, y));
        colliders.push_back(c);
    };
    if (height <= 0) {
        circle(0);
    } else {
        circle(-height * 0.5f);
        const Obj<BoxCollider2D> box = obj->AddComponent<BoxCollider2D>();
        box->set_size(Vector2(2 * radius, height));
        colliders.push_back(box);
        circle(height * 0.5f);
    }
    move = obj->AddComponent<cChaseMove2D>();
    // A long body keeps upright: contacts would turn the capsule off the course's depth axis, and its ends would
    // then reach into the lanes beside it.
    move->m_LockRot = height > 0;
    move->m_MakeMap = this;
    return obj;
}
