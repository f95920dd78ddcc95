// Stored forms of cube maps, 3D textures and render textures: written and read back, rewritten to the same bytes,
// and headers that do not describe their pixel blocks refused with an error, the texture left empty.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/render/texture/Cubemap.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test writes a texture to a byte buffer, reads it into a fresh one, compares chosen fields
// and then writes the copy again, so that a field without its own check still shows up as a byte
// difference. Textures come from the object factory and are Reset before use, and a small owner
// destroys them at the end of the scope. Two tests go on to bad input: a volume header that
// disagrees with its data, and render texture settings outside their range.
template <class T> T* MakeTexture() {
    auto* texture = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    return texture;
}

// Destroys its texture when the scope ends, including when a failed ASSERT returns early from the
// test. It must not be copied: both copies would destroy the same texture.
template <class T> struct Owned {
    T* texture = MakeTexture<T>();
    ~Owned() { DestroySingleObject(texture); }
    T* operator->() const { return texture; }
};

// The sizes are compared first, so memcmp never reads past the end of a shorter second buffer.
bool SameBytes(const DynamicArray<uint8_t>& a, const DynamicArray<uint8_t>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

TEST(TextureStoredFormTest, CubemapKeepsItsFacesAndSourceTextures) {
    Owned<Cubemap> cube;
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatARGB32));
    // Each face gets its own fill byte, 1, 11, 21 and so on up to 51 for face 5, so a swapped or
    // repeated face would be noticed. The check on the copy's last face expects that 51.
    for (int face = 0; face < 6; ++face)
        std::memset(cube->GetRawImageData(face), 10 * face + 1, size_t(cube->GetCompleteImageSize()));
    EXPECT_EQ(cube->m_SourceTextures.size(), 6u);
    cube->m_SourceTextures[2] = PPtr<Texture2D>(cube.texture); // any texture reference
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*cube.texture, buffer, 0));

    Owned<Cubemap> copy;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.texture, buffer, 0));
    EXPECT_EQ(copy->GetImageCount(), 6);
    EXPECT_EQ(copy->GetDataWidth(), 4);
    EXPECT_EQ(copy->GetRawImageData(5)[0], 51);
    EXPECT_EQ(copy->m_SourceTextures[2], PPtr<Texture2D>(cube.texture));
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy.texture, again, 0));
    EXPECT_TRUE(SameBytes(buffer, again));
}

TEST(TextureStoredFormTest, Texture3DRoundTripsAndRefusesDataOfAnotherSize) {
    Owned<Texture3D> volume;
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatAlpha8, true));
    // Alpha8 takes one byte per texel, so the full mip chain is 4*4*4 + 2*2*2 + 1 = 64 + 8 + 1 =
    // 73 bytes.
    ASSERT_EQ(volume->GetDataSize(), 73);
    // Every byte holds its own index. Byte 72 is the single texel of the smallest mip level, so
    // finding 72 there later shows that the data arrived through to the end of the chain.
    for (int i = 0; i < 73; ++i)
        volume->GetImageData()[i] = uint8_t(i);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*volume.texture, buffer, 0));

    Owned<Texture3D> copy;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.texture, buffer, 0));
    // Made and loaded volumes sit on 32-byte boundaries.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(volume->GetImageData()) % 32, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(copy->GetImageData()) % 32, 0u);
    EXPECT_EQ(copy->GetDepth(), 4);
    EXPECT_TRUE(copy->HasMipMap());
    ASSERT_EQ(copy->GetDataSize(), 73);
    EXPECT_EQ(copy->GetImageData()[72], 72);
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy.texture, again, 0));
    EXPECT_TRUE(SameBytes(buffer, again));

    // A header claiming a bigger volume (depth 8) than its block is refused before anything is read into it. The
    // depth word follows the width and height: found by its value in the written volume.
    DynamicArray<uint8_t> forged = buffer;
    bool patched = false;
    // Steps through the buffer in four-byte words and stops at the first run 4, 4, 4. Adding 12 to
    // i, rather than subtracting it from the size, keeps the unsigned arithmetic from wrapping on
    // a short buffer. The third word, 8 bytes in, becomes 8: the top level alone would then need
    // 4*4*8 = 128 bytes, against the 73 stored.
    for (size_t i = 0; i + 12 <= forged.size(); i += 4) {
        int32_t words[3];
        std::memcpy(words, forged.data() + i, 12);
        if (words[0] == 4 && words[1] == 4 && words[2] == 4) {
            const int32_t eight = 8;
            std::memcpy(forged.data() + i + 8, &eight, 4);
            patched = true;
            break;
        }
    }
    // Without a match the forged buffer would still be the valid one, and the refusal below would
    // be tested on good data.
    ASSERT_TRUE(patched);
    Owned<Texture3D> refused;
    LogCapture log;
    // The return value is not checked: the refusal is judged by the logged error and by the
    // texture having neither data nor depth.
    ReadObjectFromBuffer(*refused.texture, forged, 0);
    EXPECT_TRUE(log.Contains("Texture3D data does not match its size and format"));
    EXPECT_EQ(refused->GetImageData(), nullptr);
    EXPECT_EQ(refused->GetDepth(), 0);
}

TEST(TextureStoredFormTest, RenderTextureSettingsRoundTripAndAreBroughtIntoRange) {
    Owned<RenderTexture> target;
    target->SetWidth(128);
    target->SetHeight(64);
    target->SetAntiAliasing(4);
    target->SetDepthFormat(1);
    target->SetColorFormat(kRenderTexFormatARGBHalf);
    target->SetGenerateMips(false);
    target->SetSRGB(true);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*target.texture, buffer, 0));
    Owned<RenderTexture> copy;
    ASSERT_TRUE(ReadObjectFromBuffer(*copy.texture, buffer, 0));
    EXPECT_EQ(copy->GetDataWidth(), 128);
    EXPECT_EQ(copy->GetDataHeight(), 64);
    EXPECT_EQ(copy->GetAntiAliasing(), 4);
    EXPECT_EQ(copy->GetDepthFormat(), 1);
    EXPECT_EQ(copy->GetColorFormat(), int(kRenderTexFormatARGBHalf));
    EXPECT_FALSE(copy->GetGenerateMips());
    EXPECT_TRUE(copy->GetSRGB());
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectToBuffer(*copy.texture, again, 0));
    EXPECT_TRUE(SameBytes(buffer, again));

    // Out-of-range values from a file are fitted when the texture wakes.
    struct Case {
        int width, height, dimension;
        int expectedWidth, expectedHeight;
    };
    // A size of 0 x -3 is raised to 1 x 1, 100 x 60 passes unchanged, and a 64 x 32 cube becomes
    // square by taking its width as its height.
    for (const Case& c : {Case{0, -3, 2, 1, 1}, Case{100, 60, 2, 100, 60}, Case{64, 32, kTexDimCUBE, 64, 64}}) {
        Owned<RenderTexture> loaded;
        loaded->SetWidth(c.width);
        loaded->SetHeight(c.height);
        loaded->SetDimension(c.dimension);
        loaded->GetSettings().m_WrapMode = kTexWrapRepeat;
        loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(loaded->GetDataWidth(), c.expectedWidth);
        EXPECT_EQ(loaded->GetDataHeight(), c.expectedHeight);
        // A power of two shares no bit with the number below it: 64 & 63 is 0, while 100 & 99 is
        // 96. So the repeat mode set above survives for 1 x 1 and 64 x 64, and 100 x 60 falls back
        // to clamp. The test uses the fitted size, not the one that was set.
        const bool powerOfTwo =
            (c.expectedWidth & (c.expectedWidth - 1)) == 0 && (c.expectedHeight & (c.expectedHeight - 1)) == 0;
        EXPECT_EQ(loaded->GetSettings().m_WrapMode, powerOfTwo ? int(kTexWrapRepeat) : int(kTexWrapClamp));
    }
}

} // namespace
