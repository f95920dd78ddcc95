/*
 * Keeps a material's inputs, texture references and linked kit data in step, and hands the
 * generation work to SubstanceSystem. Loading or cloning resolves references first, then queues
 * the material. A changed input is queued by SetInputValue and reaches m_Inputs later through
 * ApplyInput, which may link the material again. RebuildTextures is the common way to ask for new
 * pictures, and it turns a fresh clone's borrowed textures into its own first. Linked data is
 * shared by count between materials, so the code here that changes that count does so under the
 * input-value lock.
 */
#include "engine/render/material/ProceduralMaterial.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/PPtrResolveForLoad.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/threads/Mutex.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/material/SubstanceArchive.h"
#include "engine/render/material/SubstanceSystem.h"
#include "engine/render/texture/Texture2D.h"
#include "platform/proctex/ProcTexKit.h"

// Built on the first call, so it is ready whatever order other files initialise their statics in;
// C++ lets only one of several concurrent first calls construct it.
Mutex& GetSubstanceInputLock() {
    static Mutex lock;
    return lock;
}

namespace {

// The inputs covered by kFlagConstantSizeAndSeed. A change to either makes ApplyInput link again
// while that bit is set; other names leave the linked data alone.
bool IsFixedSubstanceInput(const std::string& name) {
    return name == "$outputsize" || name == "$randomseed";
}

} // namespace

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Material(label, mode) {
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_LoadBatch = system->GetLoadBatch();
}

ProceduralMaterial::~ProceduralMaterial() {
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RemoveMaterial(this);
    {
        // The holder's count is shared with the materials linked together with this one, which the worker may
        // release or relink (ApplyInput) under this lock.
        Mutex::AutoLock lock(GetSubstanceInputLock());
        ReleaseSubstanceData();
    }
    // Textures that outlive the material see that it is gone through its instance ID (GetSubstanceMaterial).
}

// The entry is nulled, not erased, because ResolveReferences pairs m_PingedTextures with
// m_Textures by index. Loops over the resolved list must therefore test for null.
void ProceduralMaterial::ForgetTexture(ProceduralTexture* texture) {
    std::replace(m_PingedTextures.begin(), m_PingedTextures.end(), texture, static_cast<ProceduralTexture*>(nullptr));
}

void ForgetTextureInAllMaterials(ProceduralTexture* texture) {
    // Listed before the lock is taken: the loading thread can hold the registry while it queues materials under
    // the input-value lock. Generation runs under that lock, so none uses the texture once this returns.
    std::vector<Object*> materials;
    Object::FindObjectsOfType(ProceduralMaterial::kClassID, &materials, false);
    Mutex::AutoLock lock(GetSubstanceInputLock());
    for (Object* material : materials)
        static_cast<ProceduralMaterial*>(material)->ForgetTexture(texture);
}

ProceduralMaterial* ProceduralMaterial::CreateFromCode() {
    auto* material = static_cast<ProceduralMaterial*>(
        Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (material == nullptr)
        return nullptr;
    material->Reset();
    material->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return material;
}

// Copies settings and references but not m_SubstanceData, so no share of the source's holder is
// taken here. The texture references still name the source's textures until RebuildClonedTextures
// replaces them.
ProceduralMaterial* ProceduralMaterial::Clone(ProceduralMaterial& source) {
    ProceduralMaterial* clone = CreateFromCode(); // finds no textures: broken until the copy below
    if (clone == nullptr)
        return nullptr;
    clone->m_SubstancePackage = source.m_SubstancePackage;
    clone->m_PrototypeName = source.m_PrototypeName;
    clone->m_Width = source.m_Width;
    clone->m_Height = source.m_Height;
    clone->m_Textures = source.m_Textures;
    clone->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    clone->m_Inputs = source.m_Inputs;
    clone->m_LoadingBehavior = source.m_LoadingBehavior;
    // Replaces all flags, including the broken bit set while the clone had no textures. Source
    // flags 0x24 lose 0x20 and gain 0x88, giving 0x8C. A broken source passes its broken bit on.
    clone->m_Flags = (source.m_Flags & ~(kFlagCloneNeedsTextures | kFlagConstantSizeAndSeed | kFlagSharedLinkedData)) |
                     kFlagCloneNeedsTextures | kFlagSharedLinkedData;
    clone->ResolveReferences(false);
    return clone;
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    // After a threaded load, resolving and queueing belong to AfterLoadOnLoadingThread, so both
    // are skipped here. That path queues only behaviours 1 and 4, while this one queues everything
    // except 0 and 5.
    if ((mode & kDidLoadThreaded) == 0) {
        ResolveReferences(false);
        ResolveAlphaSources();
        if (m_LoadingBehavior != 0 && m_LoadingBehavior != 5 && system != nullptr)
            system->QueueRebuild(this);
    }
    if (system != nullptr)
        system->AddAnimated(this);
}

void ProceduralMaterial::AfterLoadOnLoadingThread() {
    ResolveReferences(true);
    ResolveAlphaSources();
    if (m_LoadingBehavior == 1 || m_LoadingBehavior == 4)
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueueLoading(this);
}

ProcTexHandle* ProceduralMaterial::GetSubstanceHandle() const {
    return m_SubstanceData != nullptr ? m_SubstanceData->handle : nullptr;
}

// Overwrites the pointer without giving up an earlier share, so a material that already holds data
// must call ReleaseSubstanceData first, as ApplyInput does.
void ProceduralMaterial::TakeSubstanceData(SubstanceData* data) {
    m_SubstanceData = data;
    ++data->count;
}

// The last holder frees everything: with two materials the count goes from 2 to 1, and the second
// release finds 1 and deletes. The handle goes before the bytes it was made from.
void ProceduralMaterial::ReleaseSubstanceData() {
    if (SubstanceData* data = m_SubstanceData) {
        if (data->count == 1) {
            KitReleaseHandle(data->handle);
            if (data->ownsData)
                std::free(data->data);
            TAVRO_DELETE(data, kMemSubstance);
        } else {
            --data->count;
        }
    }
    m_SubstanceData = nullptr;
    // A handle linked later has not been given this material's values, so each input is marked to
    // be sent again. This happens even when no data was held.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputSendToKit;
}

// Sets kFlagBroken on failure but does not clear it on success, so an earlier mark survives a
// later good resolution.
void ProceduralMaterial::ResolveReferences(bool loadingThread) {
    if (m_Textures.empty()) {
        m_Flags |= kFlagBroken;
        return;
    }
    ResolveForLoad(m_SubstancePackage, m_Package, loadingThread ? 1 : 0);
    // Loading behaviour 3 may go on without a package; for the others a missing one ends the
    // resolution here.
    if (m_Package == nullptr && m_LoadingBehavior != 3) {
        m_Flags |= kFlagBroken;
        return;
    }
    // Counts image inputs only. For inputs float, image, float, image, the records used are 0 and
    // 1. The index grows by one at a time, so adding a single record is enough.
    size_t image = 0;
    for (SubstanceInput& input : m_Inputs) {
        if (input.internalType != kSubstanceInternalTypeImage)
            continue;
        if (m_ImageInputRecords.size() <= image)
            m_ImageInputRecords.emplace_back();
        ResolveForLoad(input.value.texture, m_ImageInputRecords[image++].texture, loadingThread ? 1 : 0);
    }
    // Entries past an unresolved reference keep what the previous resolution found; only new entries start null.
    m_PingedTextures.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i) {
        ProceduralTexture* texture = nullptr;
        ResolveForLoad(m_Textures[i], texture, loadingThread ? 1 : 0);
        m_PingedTextures[i] = texture;
        if (texture == nullptr) {
            m_Flags |= kFlagBroken;
            return;
        }
        texture->SetSubstanceMaterial(this);
    }
}

// Finds, for a texture that names an alpha source type but has no graph UID for it yet, the first
// texture of that type in the same material. Without a match the UID stays as it was.
void ProceduralMaterial::ResolveAlphaSources() {
    for (ProceduralTexture* texture : m_PingedTextures) {
        if (texture == nullptr || texture->GetAlphaSource() == 0 || texture->GetGraphAlphaSourceUID() != 0)
            continue;
        for (ProceduralTexture* source : m_PingedTextures)
            if (source != nullptr && source->GetType() == texture->GetAlphaSource()) {
                // The source's output UID goes in the upper 32 bits beside the linked UID: 5 and 7
                // give 0x0000000500000007. Widening before the shift keeps the upper half from
                // being lost.
                texture->SetAlphaSourceUID((uint64_t(source->GetGraphOutputUID()) << 32) |
                                           texture->GetLinkedAlphaSourceUID());
                break;
            }
    }
}

// The first match wins. The pointer leads into m_Inputs, so it must not be kept across a change to
// that vector's size.
SubstanceInput* ProceduralMaterial::FindInput(const std::string& name) {
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// Only queues the value: m_Inputs still shows the old one until ApplyInput runs. An unknown name
// is ignored.
void ProceduralMaterial::SetInputValue(const std::string& name, float x, float y, float z, float w) {
    Mutex::AutoLock lock(GetSubstanceInputLock());
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue value;
    value.scalar[0] = x;
    value.scalar[1] = y;
    value.scalar[2] = z;
    value.scalar[3] = w;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInput(this, name, value);
}

void ProceduralMaterial::ApplyInput(const std::string& name, SubstanceValue& value) {
    Mutex::AutoLock lock(GetSubstanceInputLock());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    NormalizeSubstanceValue(*input, value);
    // Under behaviours 4 and 5 a store that reports true is also noted in the flags; the next
    // Transfer clears that note.
    if (StoreSubstanceValue(*input, value) && (m_LoadingBehavior == 4 || m_LoadingBehavior == 5))
        m_Flags |= kFlagInputChangedDeferred;
    if ((m_Flags & kFlagConstantSizeAndSeed) != 0 && IsFixedSubstanceInput(name)) {
        // Both inputs were fixed in the linked data: link again with them as live inputs.
        m_Flags &= ~kFlagConstantSizeAndSeed;
        // The share must go before linking, since TakeSubstanceData would overwrite it uncounted.
        // Materials sharing the old holder keep it.
        ReleaseSubstanceData();
        PackSubstances({this});
    }
}

void ProceduralMaterial::UpdateAnimation(float time) {
    if (m_AnimationUpdateRate <= 0)
        return;
    // The rate is in milliseconds and time in seconds. With rate 42 and a last update at 10.0,
    // nothing happens up to about 10.042. A time earlier than the last one updates at once, so a
    // clock that restarts does not stall the animation.
    if (m_LastAnimationTime <= time && time <= m_LastAnimationTime + float(m_AnimationUpdateRate) / 1000.0f)
        return;
    m_LastAnimationTime = time;
    SetInputValue("$time", time, 0, 0, 0);
    RebuildTextures();
}

void ProceduralMaterial::RebuildTextures() {
    if (m_Flags & kFlagCloneNeedsTextures) {
        RebuildClonedTextures();
        return;
    }
    if (GameObject::IsWorldPlaying() && m_LoadingBehavior == 3)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueRebuild(this);
}

void ProceduralMaterial::RebuildClonedTextures() {
    // Cleared before the play check, so a clone with behaviour 3 in a playing world keeps the
    // source's textures, and later calls do not try again.
    m_Flags &= ~kFlagCloneNeedsTextures;
    if (GameObject::IsWorldPlaying() && m_LoadingBehavior == 3)
        return;
    for (PPtr<ProceduralTexture>& reference : m_Textures) {
        // A reference that does not resolve stays as it is; ResolveReferences then marks the material broken.
        if (ProceduralTexture* texture = reference.Get())
            reference = PPtr<ProceduralTexture>(ProceduralTexture::CloneForMaterial(*texture, this));
    }
    // The input flags were copied from the source and describe what its kit data had received, so
    // all are marked afresh.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputSendToKit;
    // Must follow the replacement above, so that the resolved list points at the clone's own
    // textures.
    ResolveReferences(false);
    if (m_LoadingBehavior == 0 || m_LoadingBehavior == 5)
        m_Flags |= kFlagRequestedWhileIdle;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueLoading(this);
}

void ProceduralMaterial::ReloadAll(bool unload, bool load) {
    std::vector<Object*> objects;
    Object::FindObjectsOfType(kClassID, &objects, true);
    if (objects.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    // Waits for queued work before touching texture state, and again at the end for the rebuilds
    // requested in the loop.
    if (system != nullptr)
        system->WaitFinished(nullptr);
    for (Object* object : objects) {
        auto* material = static_cast<ProceduralMaterial*>(object);
        bool rebuild = false;
        for (ProceduralTexture* texture : material->m_PingedTextures) {
            if (texture == nullptr)
                continue;
            const int state = texture->GetUploadState();
            if (state == ProceduralTexture::kUploadBaked || state == ProceduralTexture::kUploadGenerated) {
                texture->ResetUploadedParameters();
                rebuild = rebuild || load;
            }
        }
        // Behaviour 3 reloads its textures directly. Other materials come here only for a pure
        // unload; when loading, they depend on the rebuild below.
        if (material->m_LoadingBehavior == 3 || (unload && !load))
            for (ProceduralTexture* texture : material->m_PingedTextures) {
                if (texture == nullptr)
                    continue;
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (load)
                    texture->UploadToGfxDevice();
            }
        if (rebuild)
            material->RebuildTextures();
    }
    if (system != nullptr)
        system->WaitFinished(nullptr);
}
