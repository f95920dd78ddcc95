#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/base/PPtr.h"
#include "engine/render/texture/Texture.h"

class ProceduralMaterial;

// One generated image handed from the processing system's worker to the main thread: pixels of the whole mip chain
// (owned by the job until integration), size, and the mip count (0: not given, the texture computes the chain).
struct GeneratedTextureData {
    uint8_t* pixels = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t mipCount = 0;
};

// The size and format of a texture's device image or of its baked pixels.
struct ProceduralTextureParameters {
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 60; // 60: no format

    bool operator==(const ProceduralTextureParameters&) const = default;
    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// One output texture of a procedural material. Its device image starts as a 1x1 placeholder, then shows baked
// pixels stored with it or the images the procedural-texture kit generates (delivered by SubstanceSystem::Update on
// the main thread). It records which kit output it shows: the 64-bit UIDs hold the output's UID in the package graph
// (high half) and in the current link (low half, reassigned by PackSubstances). Main thread only, except
// AfterLoadOnLoadingThread. Not produced by any stored file in this configuration; RegisterProceduralClasses makes
// the classes known for code that creates them.
class ProceduralTexture : public Texture {
    TAVRO_DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186, false)
public:
    enum { kUploadNone = 0, kUploadPlaceholder = 1, kUploadBaked = 3, kUploadGenerated = 4 };
    enum : uint32_t { kRuntimeUploaded = 0x2, kRuntimeReplaceReferences = 0x4 };

    ProceduralTexture(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    static ProceduralTexture* CreateFromCode();
    static ProceduralTexture* CloneForMaterial(ProceduralTexture& source, ProceduralMaterial* material);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AfterLoadOnLoadingThread() override;

    // Unlike other textures it references an object, its material, which the unused-asset scan must reach.
    bool SkipInGarbageScan() const override { return false; }
    int GetDimension() const override { return 2; }
    int GetDataWidth() const override { return m_UploadedParameters.width; }
    int GetDataHeight() const override { return m_UploadedParameters.height; }
    bool HasMipMap() const override { return m_UploadedParameters.mipLevels != 1; }
    int CountMipmaps() const override { return m_UploadedParameters.mipLevels; }
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;
    // The generated pixels live on the device only.
    bool ExtractImage(const ImageReference&, int = 0) override { return false; }

    void UploadGeneratedData(GeneratedTextureData& data);
    void UploadBakedData();
    void UploadPlaceholder();
    void ReplaceMaterialTextureReferences();

    // The material pointer, or null once that material is gone: several materials can resolve one texture (a read
    // replaces a material's references, a clone shares its source's), but only the first is recorded, so a material
    // cannot reliably clear every texture that points at it when it is destroyed.
    ProceduralMaterial* GetSubstanceMaterial() const;
    void SetSubstanceMaterial(ProceduralMaterial* material);
    void ForgetSubstanceMaterial(ProceduralMaterial* material) {
        if (m_Material == material) {
            m_Material = nullptr;
            m_MaterialID = 0;
        }
    }
    PPtr<ProceduralMaterial>& GetSubstanceMaterialPPtr() { return m_SubstanceMaterial; }

    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID; }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    uint32_t GetGraphOutputUID() const { return uint32_t(m_SubstanceTextureUID >> 32); }
    uint32_t GetLinkedOutputUID() const { return uint32_t(m_SubstanceTextureUID); }
    void SetSubstanceTextureUIDLow(uint32_t value) {
        m_SubstanceTextureUID = (m_SubstanceTextureUID & 0xFFFFFFFF00000000ull) | value;
    }
    uint64_t GetAlphaSourceUID() const { return m_AlphaSourceUID; }
    void SetAlphaSourceUID(uint64_t uid) { m_AlphaSourceUID = uid; }
    uint32_t GetGraphAlphaSourceUID() const { return uint32_t(m_AlphaSourceUID >> 32); }
    uint32_t GetLinkedAlphaSourceUID() const { return uint32_t(m_AlphaSourceUID); }
    void SetLinkedAlphaSourceUID(uint32_t value) {
        m_AlphaSourceUID = (m_AlphaSourceUID & 0xFFFFFFFF00000000ull) | value;
    }
    uint32_t GetSelectionUID() const { return m_SelectionUID; }
    void SetSelectionUID(uint32_t uid) { m_SelectionUID = uid; }

    int32_t GetType() const { return m_Type; }
    void SetType(int32_t type) { m_Type = type; }
    int32_t GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int32_t type) { m_AlphaSource = type; }
    bool GetAlphaSourceIsGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool value) { m_AlphaSourceIsGrayscale = value; }
    int32_t GetMipmaps() const { return m_Mipmaps; }
    void SetMipmaps(int32_t count) { m_Mipmaps = count; }
    int32_t GetFormat() const { return m_Format; }
    // A choice above 3 is read as 0.
    void SetFormat(int32_t format) { m_Format = format > 3 ? 0 : format; }
    int32_t GetOutputFormat() const { return m_OutputFormat; }
    // The texture format of generated data from "Format" (0: 33, 2: 32, else 4); usage mode 3 becomes 4.
    void ComputeOutputFormat();

    std::vector<uint8_t>& GetBakedData() { return m_BakedData; }
    ProceduralTextureParameters& GetBakedParameters() { return m_BakedParameters; }
    const ProceduralTextureParameters& GetUploadedParameters() const { return m_UploadedParameters; }
    void ResetUploadedParameters() { m_UploadedParameters = ProceduralTextureParameters(); }
    int GetUploadState() const { return m_UploadState; }
    uint32_t GetRuntimeFlags() const { return m_RuntimeFlags; }
    TextureID GetReplacedTextureID() const { return m_ReplacedTextureID; }

    // The stored fields (ProceduralMaterialTransfer.cpp); a "Format" above 3 reads as 0.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void Upload(const uint8_t* data, int64_t size, int width, int height, int format, int mipCount, bool newStorage,
                int skip, int colorSpace);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    uint64_t m_SubstanceTextureUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    int32_t m_Format = 0;
    std::vector<uint8_t> m_BakedData;
    ProceduralTextureParameters m_BakedParameters;

    void BindMaterial(ProceduralMaterial* material);

    ProceduralMaterial* m_Material = nullptr;
    int32_t m_MaterialID = 0; // the instance ID m_Material had when it was recorded
    uint32_t m_SelectionUID = 0;
    uint32_t m_RuntimeFlags = 0;
    int m_UploadState = kUploadNone;
    int32_t m_OutputFormat = 4;
    ProceduralTextureParameters m_UploadedParameters;
    TextureID m_ReplacedTextureID;
};

// Makes the procedural classes (package 184, material 185, texture 186) known to the class registry. The player
// does not call it: nothing it loads creates procedural objects.
void RegisterProceduralClasses();
