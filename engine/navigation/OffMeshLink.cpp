/*
 * Gives a link its place in the navmesh, either by claiming a baked connection or by adding a
 * runtime link between two transforms. Waking picks the route; the runtime route sets m_Dirty and
 * registers with the manager, and a later UpdateLink turns the flag into a Refresh. Refresh drops
 * the old runtime link before RegisterRuntimeLink runs, because a held m_RuntimeRef blocks the
 * addition.
 */
#include "engine/navigation/OffMeshLink.h"

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/runtime/NavGeometry.h"

OffMeshLink::OffMeshLink(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

OffMeshLink::~OffMeshLink() { Release(true); }

void OffMeshLink::AwakeFromLoad(AwakeFromLoadMode mode) {
    Behaviour::AwakeFromLoad(mode);
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions) {
        m_Dirty = true;
        if (m_ManagerIndex == -1)
            if (NavMeshManager* manager = GetNavMeshManager())
                manager->RegisterOffMeshLink(this, &m_ManagerIndex);
        return;
    }
    // Baked route with fixed ends: leaves the manager and drops any runtime link. Cost and active
    // state are written once the connection accepts this instance as owner; a refusal leaves both
    // untouched.
    Release(true);
    NavMeshSettings* settings = GetNavMeshSettings();
    if (settings == nullptr || !settings->SetConnectionOwner(m_DtPolyRef, static_cast<uint32_t>(GetInstanceID())))
        return;
    settings->SetConnectionCost(m_DtPolyRef, m_CostOverride);
    settings->SetConnectionActive(m_DtPolyRef, m_Activated ? 1 : 0);
}

void OffMeshLink::AddToManager() {
    if (m_DtPolyRef == 0) {
        Refresh();
    } else if (NavMeshSettings* settings = GetNavMeshSettings()) {
        settings->SetConnectionActive(m_DtPolyRef, m_Activated ? 1 : 0);
    }
}

void OffMeshLink::RemoveFromManager() {
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettings())
            settings->SetConnectionActive(m_DtPolyRef, m_Activated ? 1 : 0);
    Release(true);
}

void OffMeshLink::Release(bool unregister) {
    if (unregister && m_ManagerIndex != -1)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(&m_ManagerIndex);
    if (m_RuntimeRef != 0) {
        NavMeshSettings* settings = GetNavMeshSettings();
        if (dtNavMesh* mesh = settings != nullptr ? settings->GetTileMesh() : nullptr)
            mesh->removeRuntimeLink(m_RuntimeRef);
        m_RuntimeRef = 0;
    }
}

void OffMeshLink::Refresh() {
    GameObject* go = GetGameObject();
    // An inactive object returns before m_Dirty is cleared, so a dirty link tries again at the
    // next UpdateLink.
    if (go == nullptr || !go->IsActive())
        return;
    if (NavMeshSettings* settings = GetNavMeshSettings())
        settings->SetConnectionActive(m_DtPolyRef, 0);
    // Passing false keeps the manager registration and drops just the runtime link.
    Release(false);
    RegisterRuntimeLink();
    m_Dirty = false;
}

void OffMeshLink::RegisterRuntimeLink() {
    NavMeshManager* manager = GetNavMeshManager();
    if (manager != nullptr && m_ManagerIndex == -1)
        manager->RegisterOffMeshLink(this, &m_ManagerIndex);
    if (m_RuntimeRef != 0 || !m_Activated || m_NavMeshLayer == 1)
        return;
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    NavMeshSettings* settings = GetNavMeshSettings();
    dtNavMesh* mesh = settings != nullptr ? settings->GetTileMesh() : nullptr;
    if (start == nullptr || end == nullptr || mesh == nullptr)
        return;
    const Vector3f s = start->GetPosition(), e = end->GetPosition();
    const float sp[3] = {s.x, s.y, s.z}, ep[3] = {e.x, e.y, e.z};
    m_RuntimeRef = mesh->addRuntimeLink(sp, ep, static_cast<uint32_t>(GetInstanceID()), m_BiDirectional,
                                        static_cast<uint8_t>(m_NavMeshLayer));
    if (m_RuntimeRef != 0)
        settings->SetConnectionCost(m_RuntimeRef, m_CostOverride);
}

bool OffMeshLink::EndpointsMoved() const {
    Transform* start = m_Start.Get();
    Transform* end = m_End.Get();
    if (start == nullptr || end == nullptr)
        return false;
    NavMeshSettings* settings = GetNavMeshSettings();
    dtNavMesh* mesh = settings != nullptr ? settings->GetTileMesh() : nullptr;
    const dtDynamicConnection* link = (mesh != nullptr && m_RuntimeRef != 0) ? mesh->runtimeLink(m_RuntimeRef) : nullptr;
    // Without a live link this reports movement, so an auto-updating component retries at each
    // UpdateLink, for instance until a mesh is loaded.
    if (link == nullptr)
        return true;
    const Vector3f s = start->GetPosition(), e = end->GetPosition();
    const float sp[3] = {s.x, s.y, s.z}, ep[3] = {e.x, e.y, e.z};
    // Either end may drift within the link's radius before a rebuild. With radius 0.5 the squared
    // limit is 0.25: a shift of 0.3 (0.09) keeps the link, one of 0.5 replaces it.
    const float r2 = link->radius * link->radius;
    return navVdistSq(sp, link->start) >= r2 || navVdistSq(ep, link->end) >= r2;
}

void OffMeshLink::UpdateLink() {
    if (!m_Dirty) {
        if (!m_AutoUpdatePositions)
            return;
        m_Dirty = EndpointsMoved();
        if (!m_Dirty)
            return;
    }
    Refresh();
}
