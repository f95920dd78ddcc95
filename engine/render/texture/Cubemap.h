#pragma once

#include <vector>

#include "engine/core/object/base/PPtr.h"
#include "engine/render/texture/Texture2D.h"

// Six square power-of-two faces kept as the six images of Texture2D's storage, uploaded as one cube texture.
// Cube maps are never padded or scaled and the master texture limit does not apply. Main thread only.
class Cubemap : public Texture2D {
    TAVRO_DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89, false)

    Cubemap(MemLabelId label, ObjectCreationMode mode);
    ~Cubemap() override;

    int GetDimension() const override { return 4; }
    // The image count is ignored: a cube map always has six faces.
    bool InitTexture(int width, int height, int format, int flags = 0, int imageCount = 6,
                     intptr_t nativeTexture = 0) override;
    void UploadTexture(bool firstUpload) override;
    void RebuildMipMap() override;

    // The textures the faces were made from (six null references at construction).
    std::vector<PPtr<Texture2D>> m_SourceTextures;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_SourceTextures, "m_SourceTextures");
        transfer.Align();
    }
};

// A volume of uncompressed pixels (formats 1 to 9) with its mip levels, uploaded as a 3D texture where the device
// has them; the CPU copy is always kept. Main thread only.
class Texture3D : public Texture {
    TAVRO_DECLARE_OBJECT_CLASS(Texture3D, Texture, 117, false)

    Texture3D(MemLabelId label, ObjectCreationMode mode);
    ~Texture3D() override;

    // False (logged) for sides that are not powers of two or above 1024, and for other formats.
    bool InitTexture(int width, int height, int depth, int format, bool mipMap);
    bool UploadTexture(bool firstUpload);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();

    int GetDimension() const override { return 3; }
    // The first slice, scaled into the destination; false without data.
    bool ExtractImage(const ImageReference& destination, int imageIndex = 0) override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetDepth() const { return m_Depth; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override { UploadTexture(true); }
    bool ReleaseResources() override;
    void Reset() override;
    int64_t GetDataSize() const { return m_DataSize; }
    size_t GetMemorySize() const override { return size_t(m_DataSize); }
    uint8_t* GetImageData() { return m_Data.get(); }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // Checks a header read from a file against the pixel block it names (sides, format, size); false leaves the
    // texture empty.
    bool AcceptReadVolume(uint32_t byteCount);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = 5;
    // The volume's block comes from the texture label, 32-byte aligned for the mip and upload loops.
    struct VolumeDataFree {
        void operator()(uint8_t* data) const;
    };
    static uint8_t* AllocateVolumeData(size_t bytes);
    std::unique_ptr<uint8_t, VolumeDataFree> m_Data;
    int64_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};

template <class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    uint32_t format = uint32_t(m_Format);
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(m_Depth, "m_Depth", 16);
    transfer.Transfer(format, "m_Format", 16);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Align();
    uint32_t dataSize = uint32_t(m_DataSize);
    transfer.Transfer(dataSize, "m_DataSize", 16);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    uint32_t byteCount = m_Data ? uint32_t(m_DataSize) : 0;
    transfer.TransferTypeless(&byteCount, "image data");
    if constexpr (TransferFunction::IsReading()) {
        m_Format = int32_t(format);
        m_DataSize = dataSize;
        if (AcceptReadVolume(byteCount)) {
            transfer.TransferTypelessData(byteCount, m_Data.get());
            return;
        }
        transfer.TransferTypelessData(byteCount, nullptr); // skipped: the header does not describe it
        return;
    }
    transfer.TransferTypelessData(byteCount, m_Data.get());
}
