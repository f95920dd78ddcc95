#include "engine/render/lightmaps/LightmapSettings.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/hooks/LevelIntegrationHooks.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

// In files the reference is typed "PPtr<LightProbes>".
struct LightProbesReference {
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<LightProbes>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

// A lightmap reference resolves as any reference does (loaded from its file when it is not in memory yet); one
// that names no texture gives 0.
int32_t TextureIDOf(int32_t instanceID) {
    auto* texture = dynamic_object_cast<Texture2D>(PPtrResolve(instanceID));
    return texture != nullptr ? texture->GetTextureID().m_ID : 0;
}

} // namespace

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    RebuildTextureIDs();
}

LightProbes* LightmapSettings::GetLightProbes() const {
    return dynamic_object_cast<LightProbes>(PPtrResolve(m_LightProbes.GetInstanceID()));
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps) {
    m_Lightmaps = lightmaps;
    RebuildTextureIDs();
}

void LightmapSettings::RebuildTextureIDs() {
    m_LightmapTextureIDs.assign(m_Lightmaps.size(), LightmapEntry());
    for (size_t i = 0; i < m_Lightmaps.size(); ++i) {
        m_LightmapTextureIDs[i].main = TextureIDOf(m_Lightmaps[i].m_Lightmap.GetInstanceID());
        m_LightmapTextureIDs[i].second = TextureIDOf(m_Lightmaps[i].m_IndirectLightmap.GetInstanceID());
        m_LightmapTextureIDs[i].third = TextureIDOf(m_Lightmaps[i].m_ThirdLightmapID);
    }
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps) {
    const int present = int(m_Lightmaps.size());
    int count = int(std::min(lightmaps.size(), size_t(kMaxLightmaps) + 1));
    if (present + count > kMaxLightmaps) {
        const int allowed = present < kMaxLightmaps ? kMaxLightmaps - present : 0;
        ErrorString(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. "
                                 "Appending only %i lightmaps. Objects that use lightmaps past that limit won't get "
                                 "proper lightmaps.",
                                 int(lightmaps.size()), kMaxLightmaps, allowed)
                        .c_str());
        count = allowed;
    }
    if (count <= 0)
        return;
    m_Lightmaps.insert(m_Lightmaps.end(), lightmaps.begin(), lightmaps.begin() + count);
    RebuildTextureIDs();
}

LightmapSet LightmapSettings::GetLightmapSet() const {
    LightmapSet set;
    set.entries = m_LightmapTextureIDs.data();
    // A stored list may hold more lightmaps than an index can name: they are kept (and written back), but the loops
    // see only the first 254, so index 254 keeps meaning "no lightmap".
    set.count = int(std::min(m_LightmapTextureIDs.size(), size_t(kMaxLightmaps)));
    set.mode = m_LightmapsMode;
    return set;
}

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    LightProbesReference probes{m_LightProbes.GetInstanceID()};
    transfer.Transfer(probes, "m_LightProbes");
    m_LightProbes.SetInstanceID(probes.instanceID);
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

LightmapSettings* GetLightmapSettingsPtr() {
    return dynamic_object_cast<LightmapSettings>(GetManagerPtrFromContext(kLightmapSettingsSlot));
}

LightmapSet GetCurrentLightmapSet() {
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings != nullptr ? settings->GetLightmapSet() : LightmapSet();
}

// An additive level load appends its lightmaps to the current settings and shifts its renderers' indices; the
// level loader sits above this module and reaches it through these entries.
void InstallLightmapLevelHooks() {
    LevelIntegrationHooks hooks = GetLevelIntegrationHooks();
    hooks.getCurrentLightmapSettings = []() -> Object* { return GetLightmapSettingsPtr(); };
    hooks.getLightmapsMode = [](Object& settings) -> int32_t {
        auto* lightmaps = dynamic_object_cast<LightmapSettings>(&settings);
        return lightmaps != nullptr ? lightmaps->GetLightmapsMode() : 0;
    };
    hooks.getLightmapCount = [](Object& settings) -> int32_t {
        auto* lightmaps = dynamic_object_cast<LightmapSettings>(&settings);
        return lightmaps != nullptr ? int32_t(lightmaps->GetLightmaps().size()) : 0;
    };
    hooks.appendLightmaps = [](Object& current, Object& loaded) {
        auto* to = dynamic_object_cast<LightmapSettings>(&current);
        auto* from = dynamic_object_cast<LightmapSettings>(&loaded);
        if (to != nullptr && from != nullptr && to != from)
            to->AppendLightmaps(from->GetLightmaps());
    };
    hooks.shiftRendererLightmapIndex = [](Object& component, int32_t offset) {
        auto* renderer = dynamic_object_cast<Renderer>(&component);
        if (renderer == nullptr || !renderer->IsLightmapped())
            return false;
        // Indices past the limit mean "no lightmap" (AppendLightmaps drops those lightmaps with an error).
        const int shifted = renderer->GetLightmapIndexInt() + offset;
        renderer->SetLightmapIndexInt(shifted < LightmapSettings::kMaxLightmaps ? shifted : -1);
        return true;
    };
    SetLevelIntegrationHooks(&hooks);
}

// The level loader's entries are a start-up concern of the process, not of the class: the class registers with no
// callbacks, and the runtime start-up table installs the entries before any level loads.
const bool gLevelHooksRegistered = RuntimeInitCleanupRegistry::Register(0, &InstallLightmapLevelHooks, nullptr);

void RegisterLightmapSettingsClass() {
    (void)gLevelHooksRegistered;
    RegisterClassCallbacksFor<LightmapSettings>();
}

void RegisterLightmapSettingsTransfer() { RegisterObjectTransfer<LightmapSettings>(); }
