/*
 * Moves a texture's device image between three states: a placeholder pixel, baked pixels and
 * generated pixels. Each of these goes through Upload, which sends the data, makes the texture
 * findable by its ID and sets the uploaded flag that UnloadFromGfxDevice later checks. Unloading
 * resets the upload state, so the upload methods record their own state only afterwards. The
 * parameters of the last baked or generated upload decide whether the next generated image can
 * reuse the device storage. A clone starts on the placeholder and takes over its source's place in
 * the material when its first generated image arrives.
 */
#include "engine/render/material/ProceduralTexture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/image/Image.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/SubstanceArchive.h"
#include "engine/render/material/SubstanceSystem.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/shaders/PropertySheet.h"

namespace {

const uint8_t kProceduralPlaceholderPixel[4] = {0xFF, 0x00, 0x00, 0xFF};

} // namespace

ProceduralTexture::ProceduralTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture() {
    if (GetSubstanceMaterial() == nullptr) {
        // Only an object already in memory, and only a procedural material.
        Object* object = Object::IDToPointer(m_SubstanceMaterial.GetInstanceID());
        // An instance ID can resolve to an object of another class, so the class ID is checked
        // before the static cast.
        if (object != nullptr && object->GetClassID() == ProceduralMaterial::kClassID)
            BindMaterial(static_cast<ProceduralMaterial*>(object));
    }
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RemoveTexture(this); // every material that lists the texture forgets it there
    else
        ForgetTextureInAllMaterials(this);
    UnloadFromGfxDevice(false);
}

void ProceduralTexture::BindMaterial(ProceduralMaterial* material) {
    // The pointer and the ID are set as a pair, because GetSubstanceMaterial hands both to the
    // liveness test. A null material is recorded as ID 0.
    m_Material = material;
    m_MaterialID = material != nullptr ? material->GetInstanceID() : 0;
}

ProceduralMaterial* ProceduralTexture::GetSubstanceMaterial() const {
    // A destroyed object leaves the registry before its destructor runs, so a dead material never answers here.
    return m_Material != nullptr && Object::IsAlive(m_Material, m_MaterialID) ? m_Material : nullptr;
}

ProceduralTexture* ProceduralTexture::CreateFromCode() {
    auto* texture = static_cast<ProceduralTexture*>(
        Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    // Reset comes before awakening, which works on the field values. A new texture has no baked
    // pixels, so awakening gives it the placeholder.
    texture->Reset();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

// Copies the description of the source but not its pixels. Returns null when the object cannot be
// produced.
ProceduralTexture* ProceduralTexture::CloneForMaterial(ProceduralTexture& source, ProceduralMaterial* material) {
    ProceduralTexture* texture = CreateFromCode();
    if (texture == nullptr)
        return nullptr;
    texture->m_SubstanceMaterial = PPtr<ProceduralMaterial>(material);
    texture->BindMaterial(material);
    // Both halves are copied. The graph half stays valid for the clone, while the link half holds
    // only until PackSubstances assigns a new one.
    texture->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    texture->m_Type = source.m_Type;
    texture->m_AlphaSource = source.m_AlphaSource;
    texture->m_AlphaSourceUID = source.m_AlphaSourceUID;
    texture->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    texture->m_Mipmaps = source.m_Mipmaps;
    texture->m_Format = source.m_Format;
    // Awakening has already derived 33 from the default format 0, so the source's result has to be
    // copied over it.
    texture->m_OutputFormat = source.m_OutputFormat;
    // Remembers which device texture the clone stands in for. With the flag set below, the first
    // generated upload replaces the material's references to this ID.
    texture->m_ReplacedTextureID = source.GetTextureID();
    texture->SetName(source.GetName());
    texture->m_RuntimeFlags |= kRuntimeReplaceReferences;
    texture->SetLightmapFormat(source.GetLightmapFormat());
    if (texture->GetStoredColorSpace() != source.GetStoredColorSpace()) {
        texture->SetStoredColorSpace(source.GetStoredColorSpace());
        texture->ApplySettings();
    }
    return texture;
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // The reference is resolved for its effect and the result is dropped. After a threaded load
    // this step is left out.
    if ((mode & kDidLoadThreaded) == 0)
        (void)m_SubstanceMaterial.Get();
    if (m_BakedParameters.width != 0 && !m_BakedData.empty()) {
        // States below 2 are none and placeholder, so baked pixels replace those but not a baked
        // or generated image already shown.
        if (m_UploadState < 2)
            UploadBakedData();
    } else if (m_UploadState == kUploadNone) {
        UploadPlaceholder();
    }
    ComputeOutputFormat();
}

void ProceduralTexture::AfterLoadOnLoadingThread() {
    ComputeOutputFormat();
}

// Running this again changes nothing, since usage mode 4 stays 4. That matters because both the
// loading thread hook and AwakeFromLoad call it.
void ProceduralTexture::ComputeOutputFormat() {
    m_OutputFormat = m_Format == 0 ? 33 : m_Format == 2 ? 32 : kTexFormatRGBA32;
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
}

void ProceduralTexture::SetSubstanceMaterial(ProceduralMaterial* material) {
    // The first living material keeps the texture. A later one is recorded only when the earlier
    // one is gone.
    if (GetSubstanceMaterial() == nullptr)
        BindMaterial(material);
}

void ProceduralTexture::Upload(const uint8_t* data, int64_t size, int width, int height, int format, int mipCount,
                               bool newStorage, int skip, int colorSpace) {
    // Without a device the uploaded flag stays clear, so a later unload has nothing to delete.
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    device->UploadTexture2D(GetTextureID(), 2, data, int(size), width, height, format, mipCount, newStorage ? 1u : 0u,
                            skip, m_LightmapFormat, colorSpace);
    if (FindTextureByID(GetTextureID()) == nullptr) // an existing entry for the ID is kept
        RegisterTextureID(GetTextureID(), this);
    m_RuntimeFlags |= kRuntimeUploaded;
}

void ProceduralTexture::UploadPlaceholder() {
    UnloadFromGfxDevice(false);
    Upload(kProceduralPlaceholderPixel, 4, 1, 1, kTexFormatARGB32, 1, true, 0, 0);
    m_UploadState = kUploadPlaceholder;
    m_TextureSettings.Apply(GetTextureID(), 2, false, 0);
}

void ProceduralTexture::UploadBakedData() {
    UnloadFromGfxDevice(false);
    const ProceduralTextureParameters& baked = m_BakedParameters;
    Upload(m_BakedData.data(), int64_t(m_BakedData.size()), baked.width, baked.height, baked.textureFormat,
           baked.mipLevels, true, 0, GetDeviceColorSpace());
    m_UploadState = kUploadBaked;
    m_TextureSettings.Apply(GetTextureID(), 2, baked.mipLevels != 1, GetDeviceColorSpace());
    // The baked parameters stay filled after the pixels are dropped. Their nonzero width tells
    // UploadToGfxDevice that there is an image to restore.
    m_UploadedParameters = baked;
    // The pixels now live on the device; a later upload reads them from disk again.
    std::vector<uint8_t>().swap(m_BakedData);
}

void ProceduralTexture::UploadGeneratedData(GeneratedTextureData& data) {
    // The computed count is written back into the data because the settings call at the end tests
    // it for mipmaps.
    if (data.mipCount == 0)
        data.mipCount = uint8_t(CalculateMipMapCount3D(data.width, data.height, 1));
    const ProceduralTextureParameters wanted{data.width, data.height, data.mipCount, m_OutputFormat};
    // An image with the same size, mip count and format overwrites the existing device storage. A
    // difference in one of them deletes the old texture first.
    const bool newStorage = !(wanted == m_UploadedParameters);
    if (newStorage)
        UnloadFromGfxDevice(false);
    const int64_t size = CalculateMipLevelsSize(wanted.width, wanted.height, wanted.textureFormat, wanted.mipLevels);
    // The limit may not skip the last level: with a limit of 2, a chain of 9 levels skips 2, while
    // a single level skips 0.
    const int skip = std::min(GetMasterTextureLimit(), wanted.mipLevels - 1);
    Upload(data.pixels, size, wanted.width, wanted.height, wanted.textureFormat, wanted.mipLevels, newStorage, skip,
           GetDeviceColorSpace());
    m_UploadedParameters = wanted;
    ProceduralMaterial* material = GetSubstanceMaterial();
    if (material != nullptr && (material->GetFlags() & ProceduralMaterial::kFlagKeepGeneratedPixels) != 0 &&
        (wanted.textureFormat == kTexFormatRGBA32 || wanted.textureFormat == kTexFormatARGB32)) {
        const size_t bytes = size_t(wanted.width) * size_t(wanted.height) * 4;
        m_BakedData.assign(data.pixels, data.pixels + bytes);
        m_BakedParameters = wanted;
    }
    // References are switched after the upload, so the material does not change from the source
    // texture to a clone still showing its placeholder.
    if (m_RuntimeFlags & kRuntimeReplaceReferences)
        ReplaceMaterialTextureReferences();
    m_TextureSettings.Apply(GetTextureID(), 2, data.mipCount != 1, GetDeviceColorSpace());
    m_UploadState = kUploadGenerated;
}

// The argument is ignored. The uploaded flag makes a repeated call harmless, and it is cleared
// even when the device no longer exists.
void ProceduralTexture::UnloadFromGfxDevice(bool) {
    if ((m_RuntimeFlags & kRuntimeUploaded) == 0)
        return;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteTexture(GetTextureID());
    m_RuntimeFlags &= ~kRuntimeUploaded;
    m_UploadState = kUploadNone;
}

void ProceduralTexture::UploadToGfxDevice() {
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty()) {
        UploadBakedData();
        return;
    }
    // Baked pixels go once to the device and are dropped: read the stored texture again, whose awakening uploads
    // them. A texture made at run time has no stored copy; it is reported and keeps what it shows.
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
    else
        ErrorString("Trying to reload asset from disk that is not stored on disk");
}

void ProceduralTexture::ReplaceMaterialTextureReferences() {
    if (ProceduralMaterial* material = GetSubstanceMaterial()) {
        if (material->GetPropertySheet() == nullptr)
            material->BuildProperties();
        if (Tincture::PropertySheet* sheet = material->GetPropertySheet()) {
            // Matching names are collected first because SetTexture works on the material whose
            // texture map is being walked, and changing a map during the walk could invalidate the
            // iterator.
            std::vector<int32_t> replaced;
            for (const auto& entry : sheet->GetTextures())
                if (entry.second.texEnv != nullptr && entry.second.texEnv->GetTextureID() == m_ReplacedTextureID)
                    replaced.push_back(entry.first);
            for (int32_t id : replaced)
                material->SetTexture(id, this);
        }
    }
    // Cleared even when no material was found, so the replacement is tried once and not at each
    // generated image.
    m_RuntimeFlags &= ~kRuntimeReplaceReferences;
}

void RegisterProceduralTransfers();

void RegisterProceduralClasses() {
    // The texture class stands for the whole group: once it is known, the registration has already
    // run.
    if (Object::ClassIDToRTTI(ProceduralTexture::kClassID) != nullptr)
        return;
    RegisterClassCallbacksFor<SubstanceArchive>();
    RegisterClassCallbacksFor<ProceduralMaterial>();
    RegisterClassCallbacksFor<ProceduralTexture>();
    Object::RegisterClassesFromCallbacks();
    RegisterProceduralTransfers();
}
