#include "tests/support/terrain/TerrainFixtures.h"

#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/terrain/TerrainData.h"

namespace terrain_fixtures {

TerrainData* MakeTerrainData(const char* name, int levels, const Vector3f& scale, const HeightFunction& height) {
    auto* data = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    data->Reset();
    data->SetName(name);
    const int side = (16 << levels) + 1;
    std::vector<int16_t> heights(size_t(side) * size_t(side));
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            heights[size_t(z) + size_t(x) * size_t(side)] = height ? height(x, z) : int16_t(0);
    data->GetHeightmap().SetData(side, side, levels, scale, std::move(heights));
    data->AwakeFromLoad(kDefaultAwakeFromLoad);
    return data;
}

Texture2D* MakeSolidTexture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
    uint8_t* pixels = texture->GetRawImageData(0);
    for (int i = 0; i < width * height; ++i) {
        pixels[i * 4 + 0] = r;
        pixels[i * 4 + 1] = g;
        pixels[i * 4 + 2] = b;
        pixels[i * 4 + 3] = a;
    }
    return texture;
}

TerrainData* MakeTestTerrain(TestTerrainAssets& assets) {
    (void)assets;
    return nullptr;
}

} // namespace terrain_fixtures
