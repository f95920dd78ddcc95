/*
 * Connects agents, obstacles and off-mesh links to one crowd and drives them every frame.
 * LoadNavMesh creates or rebinds the crowd and then notifies the registered components;
 * UnloadNavMesh takes them out before deleting it, and a null m_Crowd means that no mesh is in
 * use. Update saves link references, carves, re-registers links, restores the references and only
 * then calls Step, because carving and re-registration can change those references. The remaining
 * functions register the classes and create the single manager, which the player loop reaches
 * through a callback slot.
 */
#include "engine/navigation/NavMeshManager.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/navigation/carving/NavMeshCarving.h"
#include "engine/navigation/crowd/CrowdManager.h"
#include "engine/player/PlayerLoop.h"
#include "engine/player/TimeManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

NavMeshManager* s_NavMeshManager = nullptr;

// The callback slot takes a plain function, so this forwards to the manager; the null test covers
// calls before creation and after destruction.
void NavigationUpdateEntry() {
    if (s_NavMeshManager != nullptr)
        s_NavMeshManager->Update();
}

// Serves as the setup argument of DeclareBuiltinModule below; this module has nothing to do at
// that point.
void NoNavigationSetup() {}

// Stores the item and the address of its index field at the same position of two parallel vectors.
// The field must stay at that address while registered, because SwapRemove writes through it when
// the item moves.
template <class T> void AppendRegistered(std::vector<T*>& list, std::vector<int*>& fields, T* item, int* index) {
    *index = static_cast<int>(list.size());
    list.push_back(item);
    fields.push_back(index);
}

// Removes in constant time without keeping order. With A, B, C registered, removing index 0 moves
// C into slot 0, writes 0 into C's index field, shortens both vectors and sets A's field to -1.
// The index must be a current one: -1 would turn into a huge size_t, so callers test for it first.
template <class T> void SwapRemove(std::vector<T*>& list, std::vector<int*>& fields, int* index) {
    const size_t i = static_cast<size_t>(*index);
    const size_t last = list.size() - 1;
    // The last item needs no move; it is just popped.
    if (i != last) {
        list[i] = list[last];
        fields[i] = fields[last];
        *fields[i] = static_cast<int>(i);
    }
    list.pop_back();
    fields.pop_back();
    *index = -1;
}

} // namespace

NavMeshManager::NavMeshManager() : m_Profiler(new CrowdProfiler()) {}

NavMeshManager::~NavMeshManager() {
    if (m_Crowd != nullptr) {
        m_Crowd->clearCrowd();
        delete m_Crowd;
    }
    delete m_Profiler;
    delete m_Carving;
}

void NavMeshManager::RegisterAgent(NavMeshAgent* agent, int* index) { AppendRegistered(m_Agents, m_AgentIndexFields, agent, index); }
void NavMeshManager::UnregisterAgent(int* index) { SwapRemove(m_Agents, m_AgentIndexFields, index); }
void NavMeshManager::RegisterObstacle(NavMeshObstacle* obstacle, int* index) {
    AppendRegistered(m_Obstacles, m_ObstacleIndexFields, obstacle, index);
}
void NavMeshManager::UnregisterObstacle(int* index) { SwapRemove(m_Obstacles, m_ObstacleIndexFields, index); }
void NavMeshManager::RegisterOffMeshLink(OffMeshLink* link, int* index) {
    AppendRegistered(m_OffMeshLinks, m_OffMeshLinkIndexFields, link, index);
}
void NavMeshManager::UnregisterOffMeshLink(int* index) { SwapRemove(m_OffMeshLinks, m_OffMeshLinkIndexFields, index); }

// Null when there is no crowd, so callers such as NavMeshObstacle::joinCrowd can use it to ask
// whether joining is possible.
dtNavMeshQuery* NavMeshManager::GetCrowdQuery() const { return m_Crowd ? m_Crowd->query() : nullptr; }

const dtNavMesh* NavMeshManager::GetTileMesh() const { return m_Crowd ? m_Crowd->tileMesh() : nullptr; }

// Ends either with a crowd bound to the mesh or, on an empty mesh or any failed step, with
// everything unloaded. An existing crowd is kept and rebound. The carving object is created before
// the mesh is checked and survives unloading; only the destructor deletes it.
void NavMeshManager::LoadNavMesh(dtNavMesh* tileMesh, const dtHeightQuery* heightQuery) {
    if (m_Carving == nullptr)
        m_Carving = new NavMeshCarving();
    // The header of tile 0 is read further down for the agent radius, so a mesh without one is
    // treated as no mesh.
    if (tileMesh == nullptr || tileMesh->tilesInUse() == 0 || tileMesh->tileCapacity() == 0 ||
        tileMesh->tileSlot(0)->header == nullptr) {
        UnloadNavMesh();
        return;
    }
    if (m_Crowd == nullptr) {
        m_Crowd = new CrowdManager();
        if (!m_Crowd->initCrowd(4, 100)) {
            UnloadNavMesh();
            return;
        }
    }
    // The second argument scales with the agent radius the mesh was built for: a radius of 0.5
    // gives 5.
    if (!m_Crowd->bindNavMesh(tileMesh, 10.0f * tileMesh->tileSlot(0)->header->agentRadius)) {
        UnloadNavMesh();
        return;
    }
    m_Crowd->setHeightQuery(heightQuery);
    // Preset 0 stays as it is and serves as the template; slots 1 to 4 differ from it only in
    // divisions, rings and depth. For example, i = 2 writes 7, 2 and 3 into slot 3.
    const AvoidancePreset base = m_Crowd->getAvoidancePreset(0);
    const uint8_t shapes[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        AvoidancePreset preset = base;
        preset.divisions = shapes[i][0];
        preset.rings = shapes[i][1];
        preset.depth = shapes[i][2];
        m_Crowd->setAvoidancePreset(i + 1, preset);
    }
    // Components are notified last, since they look up the crowd through this manager and need it
    // bound to the new mesh.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->onNavMeshChanged();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->afterNavMeshLoad();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->MarkForRegistration();
}

// Components leave while the crowd still exists, because leaving goes through it (see
// NavMeshObstacle::leaveCrowd). They stay registered here, so a later LoadNavMesh can bring them
// back. Also works when there is no crowd.
void NavMeshManager::UnloadNavMesh() {
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->leaveCrowd();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->leaveCrowd();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->ClearRuntimeRef();
    if (m_Crowd != nullptr) {
        m_Crowd->clearCrowd();
        delete m_Crowd;
        m_Crowd = nullptr;
    }
}

// Unloads only if the crowd is using this very mesh. The null test matters because GetTileMesh
// returns null without a crowd, which would equal a null argument.
void NavMeshManager::OnTileMeshDestroyed(const dtNavMesh* tileMesh) {
    if (tileMesh != nullptr && GetTileMesh() == tileMesh)
        UnloadNavMesh();
}

void NavMeshManager::Update() {
    if (m_Crowd == nullptr || m_Crowd->query() == nullptr)
        return;
    const dtNavMesh* mesh = m_Crowd->tileMesh();
    // Agents on off-mesh links: remembered so their link references survive the links' re-registration.
    struct OnLink {
        // A position in m_Agents, not a pointer; it is checked against the list size again before
        // use.
        size_t agent;
        int tile;
        int connection;
        uint32_t owner;
    };
    std::vector<OnLink> onLinks;
    for (size_t i = 0; i < m_Agents.size(); ++i) {
        const dtNavRef ref = m_Agents[i]->currentLinkRef();
        if (ref == 0)
            continue;
        // A link is remembered in one of two ways: by tile and connection index, or, when that
        // index is -1, by the ID of the owning object. The owner is asked for only in the second
        // case and otherwise stays 0. A reference with neither cannot be found again and is
        // dropped.
        const int connection = mesh->connectionIndex(ref);
        uint32_t owner = 0;
        if (connection == -1 && (navFailed(mesh->connectionOwner(ref, &owner)) || owner == 0))
            continue;
        onLinks.push_back({i, static_cast<int>(mesh->tileIndexOf(ref)), connection, owner});
    }
    // Carving rebuilt tiles: runtime links are gone and every agent re-places itself on the new polygons.
    if (m_Carving != nullptr && m_Carving->Carve() == 1) {
        if (NavMeshSettings* settings = GetNavMeshSettings())
            if (dtNavMesh* sceneMesh = settings->GetTileMesh())
                sceneMesh->resetRuntimeLinks();
        for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
            m_OffMeshLinks[i]->MarkForRegistration();
        for (size_t i = 0; i < m_Agents.size(); ++i)
            m_Agents[i]->onNavMeshChanged();
    }
    // Links re-register every frame outside play mode, and when their ends moved while playing.
    const bool playing = GameObject::IsWorldPlaying();
    // Has to come after carving, which marks the links for registration, and before the saved
    // references are resolved, which reads the links' new m_RuntimeRef.
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i) {
        if (playing)
            m_OffMeshLinks[i]->UpdateLink();
        else
            m_OffMeshLinks[i]->Refresh();
    }
    // An owner ID is looked up afresh, since the object may have changed or gone in the meantime.
    // If no new reference is found, now stays 0 and the agent's own reference is not overwritten.
    for (const OnLink& r : onLinks) {
        if (r.agent >= m_Agents.size())
            continue;
        dtNavRef now = 0;
        Object* owner = r.owner != 0 ? Object::IDToPointer(static_cast<int32_t>(r.owner)) : nullptr;
        if (OffMeshLink* link = dynamic_object_cast<OffMeshLink>(owner))
            now = link->m_RuntimeRef;
        else if (r.connection != -1)
            now = mesh->connectionRef(r.tile, r.connection);
        if (now != 0)
            m_Agents[r.agent]->setCurrentLinkRef(now);
    }
    // Without a time manager the delta is 0, which makes Step return at once.
    const TimeManager* time = GetTimeManagerPtr();
    Step(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void NavMeshManager::Step(float dt) {
    if (m_Crowd == nullptr || m_Crowd->query() == nullptr || dt == 0.0f)
        return;
    m_Crowd->stepCrowd(dt, m_Profiler);
    // Two separate loops, so that every agent has finished its post-step before the first
    // transform is written.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->afterCrowdStep();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->writeTransform(dt);
}

// May be called repeatedly: an existing manager is kept and the slot is simply set again.
void CreateNavMeshManager() {
    if (s_NavMeshManager == nullptr)
        s_NavMeshManager = new NavMeshManager();
    GetModuleCallbacks().slots[ModuleCallbacks::kNavigationUpdate] = &NavigationUpdateEntry;
}

// The slot is cleared before the delete so that the player loop no longer points at the entry
// function.
void DestroyNavMeshManager() {
    GetModuleCallbacks().slots[ModuleCallbacks::kNavigationUpdate] = nullptr;
    delete s_NavMeshManager;
    s_NavMeshManager = nullptr;
}

NavMeshManager* GetNavMeshManager() { return s_NavMeshManager; }

void RegisterNavigationClasses() {
    RegisterClassCallbacksFor<NavMeshLayers>();
    RegisterClassCallbacksFor<NavMesh>();
    RegisterClassCallbacksFor<NavMeshAgent>(&NavMeshAgent::InitializeClass);
    // The manager's lifetime hangs on this class: its callbacks create and destroy the manager, so
    // no component has to.
    RegisterClassCallbacksFor<NavMeshSettings>(&CreateNavMeshManager, nullptr, &DestroyNavMeshManager);
    RegisterClassCallbacksFor<OffMeshLink>();
    RegisterClassCallbacksFor<NavMeshObstacle>(&NavMeshObstacle::InitializeClass);
    RegisterObjectTransfer<NavMeshLayers>();
    RegisterObjectTransfer<NavMesh>();
    RegisterObjectTransfer<NavMeshAgent>();
    RegisterObjectTransfer<NavMeshSettings>();
    RegisterObjectTransfer<OffMeshLink>();
    RegisterObjectTransfer<NavMeshObstacle>();
}

// The class part runs at most once per process, but the manager is checked on every call, so one
// destroyed earlier is created again.
void EnsureNavigationModuleStarted() {
    static bool started = false;
    if (!started) {
        started = true;
        // A known class ID means that normal start-up has already registered the classes; doing it
        // twice is avoided.
        if (Object::ClassIDToRTTI(NavMeshSettings::kClassID) == nullptr) {
            RegisterNavigationClasses();
            Object::RegisterClassesFromCallbacks();
            // InitializeClass registers message handlers, so both calls have to come before
            // CloseMessageHandlers.
            NavMeshAgent::InitializeClass();
            NavMeshObstacle::InitializeClass();
            CloseMessageHandlers();
        }
    }
    if (s_NavMeshManager == nullptr)
        CreateNavMeshManager();
}

namespace {
// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by the program's class list, not through the table.
[[maybe_unused]] const bool gNavigationModuleDeclared =
    DeclareBuiltinModule(BuiltinModule::kNavigation, &RegisterNavigationClasses, &NoNavigationSetup);
} // namespace
