/*
 * Snaps one object's hierarchy onto another's joint by briefly swapping parent and child, and
 * toggles LOD groups from a polling coroutine. Start clears any pending request and launches the
 * coroutine, so m_Parent has to be assigned after Start has run. Update consumes the request;
 * setting it back to null is what stops the object from being attached again on the next frame.
 * The two jobs share no state.
 */
#include "game/chase/runtime/cChaseLink.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/stage/cMakeMap.h"

// Depth first: a node is tested before its children and a child's whole subtree before the next
// sibling, so among several matches the earliest in that order wins.
Obj<TavroEngine::Transform> cChaseLink::FindJoint(const Obj<TavroEngine::Transform>& root, const char16_t* prefix) {
    if (root == nullptr)
        return nullptr;
    const System::String name = root->gameObject()->name();
    if (name != nullptr && name.StartsWith(System::String(prefix)))
        return root;
    const int32_t count = root->childCount();
    for (int32_t i = 0; i < count; ++i)
        if (const auto found = FindJoint(root->GetChild(i), prefix))
            return found;
    return nullptr;
}

void cChaseLink::Start() {
    m_Parent = nullptr;
    m_LastParent = nullptr;
    StartCoroutine(CheckLOD());
}

void cChaseLink::Update() {
    if (m_Parent == m_LastParent)
        return;
    m_Parent2 = m_Parent;
    const Obj<TavroEngine::Transform> self = transform();
    const Obj<TavroEngine::Transform> start = FindJoint(self, u"joint_start");
    const Obj<TavroEngine::Transform> end = m_Parent != nullptr ? FindJoint(m_Parent->transform(), u"joint_end")
                                                                : Obj<TavroEngine::Transform>();
    if (start == nullptr || end == nullptr)
        return;
    // Hang the object from its own joint, put the joint on the other object's joint, then restore the hierarchy;
    // every change of parent keeps the world pose.
    start->set_parent(end);
    // Self must already hang from the joint when the joint's local pose is reset below, because
    // that reset is what carries self to its new place.
    self->set_parent(start);
    start->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    start->set_localRotation(TavroEngine::Quaternion::identity());
    start->set_localScale(TavroEngine::Vector3(1, 1, 1));
    // Self leaves the joint before the joint goes back under self; the other order would make each
    // the parent of the other.
    self->set_parent(m_Parent->transform()->parent());
    start->set_parent(self);
    m_Parent = nullptr;
    m_LastParent = nullptr;
}

IEnumerator cChaseLink::CheckLOD() {
    co_yield nullptr;
    Obj<TavroEngine::GameObject> root = cMakeMap::GetMapRoot();
    while (root == nullptr) {
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.1f);
        root = cMakeMap::GetMapRoot();
    }
    // A root without a stage manager (never the case in a stage) is taken as a stage without a culling length,
    // rather than retried in a loop.
    const Obj<cMakeMap> makeMap = root->GetComponent<cMakeMap>();
    if (makeMap == nullptr || makeMap->m_CullingLength <= 0)
        co_return;
    for (;;) {
        if (const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main()) {
            const float distance =
                TavroEngine::Vector3::Distance(transform()->position(), camera->transform()->position());
            // At exactly the culling length the groups go off: with a length of 100, a distance of
            // 100 gives 1 and 99.9 gives 0. m_Lod starts at 0, so an object that begins near
            // leaves its groups alone.
            const int32_t lod = distance >= makeMap->m_CullingLength ? 1 : 0;
            if (lod != m_Lod) {
                m_Lod = lod;
                const auto groups = GetComponentsInChildren<TavroEngine::LODGroup>(true);
                for (const auto& group : *groups)
                    group->set_enabled(lod == 0);
            }
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseLink, "", "Tovrin1.dll") {
    klass.Fields<&cChaseLink::m_Parent, &cChaseLink::m_Parent2, &cChaseLink::m_Lod, &cChaseLink::m_LastParent>();
}
