/*
 * Keeps a scene's baked occlusion data, with the renderer and portal references it names, and
 * hands them to the renderer scene on request. Loading bytes replaces the owned data set; the
 * renderer scene only borrows the pointer, so it is made to let go before the set is freed. Waking
 * marks the scene's occlusion dirty, and the next camera render calls the hook, which resolves the
 * references and lets the scene rebuild.
 */
#include "engine/render/renderer/SceneSettings.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/render/renderer/OcclusionPortal.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "platform/occlusion/OcclusionKit.h"

namespace {

// The renderer scene's view of the current settings: every object reference resolved to a renderer and its handle,
// every portal reference to its portal component (null for an entry that names none, or an object of another class).
bool FillOcclusionSetupFromSceneSettings(OcclusionSetup& setup) {
    // The settings are looked up on each call, so the hook holds no pointer to settings that may
    // have been replaced. Returning false makes the scene clear its occlusion.
    SceneSettings* settings = GetSceneSettingsPtr();
    if (settings == nullptr || settings->GetOcclusionData() == nullptr)
        return false;
    setup.data = settings->GetOcclusionData();
    setup.dataExtra = settings->GetOcclusionDataExtra();
    const std::vector<PPtr<Renderer>>& objects = settings->GetObjects();
    // Sizing first keeps each entry at its stored index. With three references and the second
    // unresolved, entry 1 stays null with handle -1, and an object with user value 1 becomes a
    // hole.
    setup.objects.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        if (Renderer* renderer = objects[i].Get(); renderer != nullptr)
            setup.objects[i] = OcclusionObjectRef{renderer, renderer->GetSceneHandle()};
    // Portal user values continue after the objects: with 100 objects, value 102 names entry 2
    // here, so null entries must keep their place.
    const std::vector<PPtr<OcclusionPortal>>& portals = settings->GetPortals();
    setup.portals.resize(portals.size());
    for (size_t i = 0; i < portals.size(); ++i)
        setup.portals[i] = dynamic_object_cast<OcclusionPortal>(PPtrResolve(portals[i].GetInstanceID()));
    return true;
}

} // namespace

SceneSettings::SceneSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

SceneSettings::~SceneSettings() {
    RendererScene& scene = GetRendererScene();
    // Marking dirty also destroys the query built on this data, so it must come before the free.
    if (scene.UsesOcclusionData(m_OcclusionData))
        scene.SetOcclusionDirty();
    OcclusionFreeDataSet(m_OcclusionData);
}

void SceneSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    LevelGameManager::AwakeFromLoad(mode);
    // Only marks: handles are collected when the next camera render begins, not while objects are
    // still loading.
    GetRendererScene().SetOcclusionDirty();
}

bool SceneSettings::SetOcclusionBytes(const std::vector<uint8_t>& bytes) {
    RendererScene& scene = GetRendererScene();
    if (scene.UsesOcclusionData(m_OcclusionData))
        scene.SetOcclusionDirty();
    OcclusionFreeDataSet(m_OcclusionData);
    // The old set is gone whatever the new bytes hold; a failed load does not bring it back. Empty
    // bytes are a valid "no data" and return true.
    m_OcclusionData = nullptr;
    m_OcclusionDataExtra = 0;
    if (bytes.empty())
        return true;
    switch (OcclusionLoadDataSet(bytes.data(), bytes.size(), &m_OcclusionData)) {
    case kOcclusionLoaded:
        return true;
    case kOcclusionOldFormat:
        WarningString("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling "
                      "data.");
        return false;
    case kOcclusionBadData:
        break;
    }
    // Damaged data is no data: the scene culls with planes only.
    WarningString("The scene's occlusion culling data is damaged and is not used. Please rebake the occlusion "
                  "culling data.");
    return false;
}

template <class TransferFunction> void SceneSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    std::vector<uint8_t> bytes;
    if constexpr (!TransferFunction::IsReading())
        if (m_OcclusionData != nullptr) {
            // Written bytes come from the live data set; without one the array stays empty, which
            // reads back as no data.
            const uint8_t* data = OcclusionGetSerializedBytes(*m_OcclusionData);
            bytes.assign(data, data + OcclusionGetSerializedSize(*m_OcclusionData));
        }
    transfer.Transfer(bytes, "m_PVSData");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        SetOcclusionBytes(bytes);
    // These arrays are read after the data is replaced, which is fine because nothing is resolved
    // until the hook runs.
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

SceneSettings* GetSceneSettingsPtr() {
    return dynamic_object_cast<SceneSettings>(GetManagerPtrFromContext(kSceneSettingsSlot));
}

void RegisterSceneSettingsClass() {
    // The renderer scene lives from this class's initialisation to its clean-up. The hook is
    // stored outside the scene object, so it can be set before one exists.
    RegisterClassCallbacksFor<SceneSettings>(&CreateRendererScene, nullptr, &DestroyRendererScene);
    RendererScene::SetOcclusionSourceHook(&FillOcclusionSetupFromSceneSettings);
}

void RegisterSceneSettingsTransfer() { RegisterObjectTransfer<SceneSettings>(); }
