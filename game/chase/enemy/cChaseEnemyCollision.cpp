// Collisions, shadow, body node and rendering of a chase object.

#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseReflect.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

// Switches the 3D colliders under the object whatever their layer. SetCollisionOn is the narrower
// call for attack nodes, and the 2D body has its own SetCollision2D.
void cChaseEnemy::SetCollision(bool val) {
    ForEachInChildren<TavroEngine::Collider>(m_Object,
                                             [val](const Obj<TavroEngine::Collider>& c) { c->set_enabled(val); });
}

// Destroys the node that carries each cChaseCollision, not just the component, so a later
// SetCollision(true) can't bring these back.
void cChaseEnemy::RemoveCollision() {
    ForEachInChildren<cChaseCollision>(
        m_Object, [](const Obj<cChaseCollision>& c) { TavroEngine::Object::Destroy(c->gameObject()); });
}

// Turns the body's colliders into attack colliders by name and layer without enabling them. Nodes
// that also carry a cChaseCollision are then picked up by SetCollisionOn, which selects by this
// layer.
void cChaseEnemy::SetCollisionAttack() {
    ForEachInChildren<TavroEngine::Collider>(m_Object, [](const Obj<TavroEngine::Collider>& c) {
        c->gameObject()->set_name(u"bomb");
        c->gameObject()->set_layer(LAYER_ATTACK);
    });
}

void cChaseEnemy::SetCollisionOn() {
    ForEachInChildren<cChaseCollision>(m_Object, [](const Obj<cChaseCollision>& c) {
        if (c->gameObject()->layer() != LAYER_ATTACK)
            return;
        if (const Obj<TavroEngine::Collider> collider = c->GetComponent<TavroEngine::Collider>(); collider != nullptr)
            collider->set_enabled(true);
    });
}

// Switches off the colliders of the nodes already marked as hit and tells whether there were any;
// nodes not hit stay active. m_Hit isn't cleared here, so the result stays true on later calls
// while the flag is set.
bool cChaseEnemy::CheckCollisionOff() {
    bool found = false;
    ForEachInChildren<cChaseCollision>(m_Object, [&](const Obj<cChaseCollision>& c) {
        if (!c->m_Hit)
            return;
        found = true;
        const auto colliders = c->gameObject()->GetComponents<TavroEngine::Collider>();
        for (int32_t i = 0; i < colliders->Length(); ++i)
            (*colliders)[i]->set_enabled(false);
    });
    return found;
}

void cChaseEnemy::SetScanCollision() {
    std::vector<Obj<cChaseCollision>> scans;
    ForEachInChildren<cChaseCollision>(m_Object, [&](const Obj<cChaseCollision>& c) {
        if (c->gameObject()->layer() == LAYER_SCAN)
            scans.push_back(c);
    });
    // A search that finds nothing keeps the earlier list instead of emptying it.
    if (!scans.empty())
        m_ScanCollision = std::move(scans);
}

// Climbs from obj through its parents, so the enemy's own object counts as its child too. obj must
// not be null; without an m_Object the answer is false.
bool cChaseEnemy::IsChild(const Obj<GameObject>& obj) const {
    for (Obj<Transform> t = obj->transform(); t != nullptr; t = t->parent())
        if (m_Object != nullptr && t->gameObject() == m_Object)
            return true;
    return false;
}

void cChaseEnemy::SetCollision2D(bool val) {
    ForEachInChildren<TavroEngine::Collider2D>(m_Collision2D,
                                               [val](const Obj<TavroEngine::Collider2D>& c) { c->set_enabled(val); });
}

int32_t cChaseEnemy::CountCollision2D() const {
    int32_t n = 0;
    ForEachInChildren<TavroEngine::Collider2D>(
        m_Collision2D, [&](const Obj<TavroEngine::Collider2D>& c) { n += c->enabled() ? 1 : 0; });
    return n;
}

// Narrower than CountCollision2D: with three enabled colliders, one of them on another layer, that
// returns 3 and this returns 2.
int32_t cChaseEnemy::CountCollision2D0() const {
    int32_t n = 0;
    ForEachInChildren<TavroEngine::Collider2D>(m_Collision2D, [&](const Obj<TavroEngine::Collider2D>& c) {
        n += c->enabled() && c->gameObject()->layer() == LAYER_COLLISION2D ? 1 : 0;
    });
    return n;
}

// The body, colliders and mover were handed out together with m_Collision2D, so they are cleared
// together. Code that tests m_Move2D for null, such as the Arrive methods, then skips its movement
// calls.
void cChaseEnemy::DestroyCollision() {
    if (m_Collision2D != nullptr)
        TavroEngine::Object::Destroy(m_Collision2D);
    m_Collision2D = nullptr;
    m_Rigidbody2D = nullptr;
    m_Collider2D.clear();
    m_Move2D = nullptr;
}

// Builds the 2D body, the scan list and the lock-on marks for a boss, then finishes the entry.
// Without a map there is no new 2D body, and without a target no mark, but the remaining steps
// still run.
void cChaseEnemy::SetupBossCollision(const Obj<GameObject>& targetObj, float radius, float length,
                                     const Vector3& offset, int32_t slot) {
    m_Collision2DRadius = radius;
    m_Collision2DHeight = length;
    if (m_MakeMap != nullptr) {
        m_Collision2D = m_MakeMap->AddCollision2D(m_Rigidbody2D, m_Collider2D, m_Move2D, radius, length,
                                                  std::string(Chase::ToString(m_Kind)));
        // Depth along the track becomes Y in the 2D world: m_X 1 with a lane size of 2, and a boss
        // Z of 10 with a scale of 0.5, give (2, 5, 0).
        m_Collision2D->transform()->set_position(
            Vector3(m_X * cMakeMap::GetLaneSize(), m_MakeMap->GetBossZ() * cMakeMap::GetCollision2DScaleY(), 0));
        m_Collision2D->set_layer(LAYER_COLLISION2D);
    }
    SetScanCollision();
    if (targetObj != nullptr) {
        const Ref<cChaseRaceView> view = m_MakeMap != nullptr ? m_MakeMap->get_raceView() : nullptr;
        if (view != nullptr) {
            m_LockOnObj = view->CreateTargetMark(targetObj->transform(), offset, true, slot);
            m_LockOnBossObj = view->CreateTargetMark(targetObj->transform(), offset, false, true, slot);
        }
        AttachMark(targetObj->transform(), offset, true);
        if (m_LockOnObj != nullptr)
            Send(m_LockOnBossObj, u"SetVisible", m_LockOnVis);
    }
    if (m_Object != nullptr)
        FinishEntry();
}

void cChaseEnemy::SetupShadow(const Obj<GameObject>& obj) {
    m_ShadowObj = obj;
    m_Shadow = obj->GetComponent<cChaseShadow>();
    if (m_Shadow != nullptr) {
        // These starting rates are the base for SetShadowRate and must be read before it changes
        // the shadow.
        m_ShadowRateYmin = m_Shadow->m_RateYmin;
        m_ShadowRateYmax = m_Shadow->m_RateYmax;
    }
}

// Scales the stored base, not the current value, so calls don't build up: a base of 0.8 at rate
// 0.5 gives 0.4 however often it is called, and rate 1 restores 0.8.
void cChaseEnemy::SetShadowRate(float rate) {
    if (m_Shadow == nullptr)
        return;
    m_Shadow->m_RateYmin = rate * m_ShadowRateYmin;
    m_Shadow->m_RateYmax = rate * m_ShadowRateYmax;
}

// With a zero offset the body's own node is used directly; otherwise an extra child node holds the
// offset and follows the body.
void cChaseEnemy::SetBodyObject(const Obj<Transform>& body, const Vector3& offset) {
    if (offset.x == 0 && offset.y == 0 && offset.z == 0) {
        m_Body = body->gameObject();
        return;
    }
    m_Body = GameObject::Create(u"LockonBody");
    const Obj<Transform> t = m_Body->transform();
    // The parent comes first, because the local values below are meant relative to it.
    t->set_parent(body);
    t->set_localPosition(offset);
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localScale(Vector3(1, 1, 1));
}

// Covers each kind of renderer and records the state in m_IsVisible. MeshDisp switches only the
// mesh kinds and leaves that flag as it was.
void cChaseEnemy::SetRenderer(bool val) {
    ForEachInChildren<TavroEngine::Renderer>(m_Object,
                                             [val](const Obj<TavroEngine::Renderer>& r) { r->set_enabled(val); });
    m_IsVisible = val;
}

void cChaseEnemy::MeshDisp(bool val) {
    ForEachInChildren<TavroEngine::SkinnedMeshRenderer>(
        m_Object, [val](const Obj<TavroEngine::SkinnedMeshRenderer>& r) { r->set_enabled(val); });
    ForEachInChildren<TavroEngine::MeshRenderer>(
        m_Object, [val](const Obj<TavroEngine::MeshRenderer>& r) { r->set_enabled(val); });
}

// Only raises the stop flag on the fade effects; nothing is destroyed or disabled here.
void cChaseEnemy::EffStop() {
    ForEachInChildren<Eff_EnemyEffFade>(m_Object, [](const Obj<Eff_EnemyEffFade>& e) { e->m_EffStop = true; });
}

// Joins the renderers' boxes into one. With no object or no renderer both corners stay at zero,
// which a caller has to read as no result.
void cChaseEnemy::GetBounds(Vector3& min, Vector3& max) const {
    min = max = Vector3();
    if (m_Object == nullptr)
        return;
    bool any = false;
    TavroEngine::Bounds total;
    const auto add = [&](const TavroEngine::Bounds& b) {
        // The first box replaces the default one; joining it instead would pull in the origin, so
        // a mesh from 5 to 7 would give 0 to 7.
        if (!any)
            total = b;
        else
            total.Encapsulate(b);
        any = true;
    };
    ForEachInChildren<TavroEngine::SkinnedMeshRenderer>(
        m_Object, [&](const Obj<TavroEngine::SkinnedMeshRenderer>& r) { add(r->bounds()); });
    // Plain meshes count only when there is no skinned mesh, so they don't widen the box of a
    // skinned body.
    if (!any)
        ForEachInChildren<TavroEngine::MeshRenderer>(
            m_Object, [&](const Obj<TavroEngine::MeshRenderer>& r) { add(r->bounds()); });
    if (any) {
        min = total.min();
        max = total.max();
    }
}

// Takes the first node whose name starts with lower-case "control", so "control_01" matches and
// "Control" doesn't. If none matches, m_ObjControl keeps its value; ReflectBase does nothing while
// that is null.
void cChaseEnemy::GetObjControl() {
    if (m_Object == nullptr)
        return;
    const auto all = m_Object->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < all->Length(); ++i) {
        if ((*all)[i]->gameObject()->name().View().starts_with(u"control")) {
            m_ObjControl = (*all)[i]->gameObject();
            return;
        }
    }
}

void cChaseEnemy::SetCollisionSingleHit(bool val) {
    ForEachInChildren<cChaseCollision>(m_Object, [val](const Obj<cChaseCollision>& c) { c->m_SingleHit = val; });
}

// Looping sources are left out, since a running loop would otherwise keep the answer true.
bool cChaseEnemy::IsAudioPlaying() const {
    bool playing = false;
    ForEachInChildren<TavroEngine::AudioSource>(
        m_Object, [&](const Obj<TavroEngine::AudioSource>& s) { playing |= !s->loop() && s->isPlaying(); });
    return playing;
}

void cChaseEnemy::SetReflect(bool) {
    ReflectBase();
}

bool cChaseEnemy::ReflectBase() {
    const Obj<GameObject> player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    // Each of these is required; the call ends at the first one missing, before anything is made, and the object
    // keeps its reflector.
    if (m_ReflectHit_Org == nullptr || player == nullptr || m_ObjControl == nullptr || m_Object == nullptr)
        return false;
    const Obj<GameObject> flash =
        TavroEngine::Object::Instantiate(m_ReflectHit_Org, Vector3(), TavroEngine::Quaternion::identity());
    const Obj<Transform> t = flash->transform();
    t->set_parent(player->transform());
    t->set_localScale(Vector3(1, 1, 1));
    // The control node's position is taken into the player's space and pulled a tenth of the way
    // towards the player: a local distance of 10 becomes 9. The flash is already the player's
    // child, so it moves along with the player.
    t->set_localPosition(player->transform()->InverseTransformPoint(m_ObjControl->transform()->position()) * 0.9f);
    // Removes the component only, not its node, and still returns true if there was none.
    if (const Obj<cChaseReflect> reflect = m_Object->GetComponentInChildren<cChaseReflect>(); reflect != nullptr)
        TavroEngine::Object::Destroy(reflect);
    return true;
}

} // namespace Tovrin1::Chase
