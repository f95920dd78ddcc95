#include "engine/gui/GUIDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIShaders.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/text/Font.h"
#include "engine/text/TextMeshGenerator.h"

namespace {

// Position, colour, uv0: the layout of the text meshes, so both kinds of draw share one vertex form.
struct GUIVertex {
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUIVertex) == 24, "matches the text vertex");
constexpr uint32_t kGUIDrawChannels = 0x1 | 0x4 | 0x8;

Rectf gGUIClipRect(-100000.0f, -100000.0f, 200000.0f, 200000.0f);
int gGUIDrawnQuads = 0;
Material* gGUIMaterials[4] = {nullptr, nullptr, nullptr, nullptr};
Texture2D* gGUIWhiteTexture = nullptr;
Texture2D* gGUIClipTexture = nullptr;

// The clip texture's pixels: opaque inside, a transparent one-pixel frame.
void ClipTexturePixel(Texture2D*, uint8_t* pixel, int x, int y, int width, int height) {
    *pixel = x >= 1 && x <= width - 2 && y >= 1 && y <= height - 2 ? 255 : 0;
}

const char* const kGUIShaderSources[4] = {kGUITextureShaderSource, kGUITextureBlitShaderSource,
                                          kGUITextureClipShaderSource, kGUITextureClipTextShaderSource};

// The shader of the built-in resources (the default resource file holds the same text); when the file lacks it (the
// lookup reports that) or there is no table, one made from the text here.
Material* GUIMaterial(int index) {
    if (gGUIMaterials[index] != nullptr)
        return gGUIMaterials[index];
    if (BuiltinResourceManager* resources = GetBuiltinResourceManager())
        if (auto* shader =
                dynamic_object_cast<Shader>(resources->GetResource(Shader::kClassID, kGUIShaderNames[index])))
            gGUIMaterials[index] = Material::CreateMaterial(shader, 13);
    if (gGUIMaterials[index] == nullptr)
        gGUIMaterials[index] = Material::CreateMaterialFromShaderText(kGUIShaderSources[index], 13);
    // Every material but the plain texture one clips with the clip texture.
    if (index != 0)
        InitGUIClipTexture();
    return gGUIMaterials[index];
}

Texture2D* WhiteTexture() {
    if (gGUIWhiteTexture != nullptr)
        return gGUIWhiteTexture;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    texture->Apply(false, false);
    gGUIWhiteTexture = texture;
    return texture;
}

// Looked up once, not per draw; again only after the shader runtime forgot its names (a restart in one process).
Tincture::CachedPropertyID gMainTex("_MainTex");

int32_t GUIMainTexID() {
    return gMainTex.Get();
}

// Draws the vertices and 16-bit indices with every pass of the material, the texture as its _MainTex.
void DrawChunk(const GUIVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
               Material* material, Texture* texture) {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || vertexCount == 0 || material == nullptr || texture == nullptr)
        return;
    gGUIDrawnQuads += indexCount / 6;
    // One chunk, filled once and drawn by every pass; a refused chunk draws nothing and leaves the material as it
    // was.
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    if (!vbo.GetChunk(kGUIDrawChannels, vertexCount, indexCount, kMeshTriangles, vertexOut, indexOut))
        return;
    std::memcpy(vertexOut, vertices, size_t(vertexCount) * sizeof(GUIVertex));
    std::memcpy(indexOut, indices, size_t(indexCount) * sizeof(uint16_t));
    vbo.ReleaseChunk(vertexCount, indexCount);
    // The texture goes on the live sheet (built when missing), which is marked changed on every draw: the same
    // material is shared by every GUI draw of the frame, each with its own texture and UV scale.
    if (material->GetPropertySheet() == nullptr)
        material->BuildProperties();
    material->SetPropertiesChanged();
    if (Tincture::PropertySheet* sheet = material->GetPropertySheet())
        SetGUITextureOnMaterial(*sheet, texture);
    for (int pass = 0, passes = material->GetPassCount(); pass < passes; ++pass)
        if (const VertexChannelBindings* channels = material->SetPass(pass))
            vbo.DrawChunk(*channels);
}

// The rectangle lies wholly outside the clip: none of it could show.
bool OutsideClip(float x0, float y0, float x1, float y1) {
    const Rectf& c = gGUIClipRect;
    return x1 <= c.x || y1 <= c.y || x0 >= c.x + c.width || y0 >= c.y + c.height;
}

// GUI rounding to a whole pixel: floor(v + 0.5), computed as v + 0.5 (less just under one when negative) truncated.
float RoundGUI(float v) {
    float t = v + 0.5f;
    if (t < 0)
        t -= 0.99999994f;
    return float(int(t));
}

} // namespace

Texture* GetGUIWhiteTexture() {
    return WhiteTexture();
}

void SetGUIClipRect(const Rectf& rect) {
    gGUIClipRect = rect;
    // GUI points inside the rectangle map to 0.0625..0.9375 of the clip texture, its opaque inside; the frame and
    // the clamped space beyond it are transparent. The shaders reach the texture through the eye-space position
    // (the GUI draws with identity view and world matrices), so this matrix is in local GUI coordinates.
    Matrix4x4f m;
    m.SetIdentity();
    const float sx = rect.width > 0 ? 0.875f / rect.width : std::numeric_limits<float>::infinity();
    const float sy = rect.height > 0 ? 0.875f / rect.height : std::numeric_limits<float>::infinity();
    m.Get(0, 0) = sx;
    m.Get(1, 1) = sy;
    m.Get(2, 2) = 0;
    m.Get(0, 3) = 0.0625f - sx * rect.x;
    m.Get(1, 3) = 0.0625f - sy * rect.y;
    m.Get(2, 3) = 1;
    m.Get(3, 3) = 1;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GetBuiltinParamValues().SetMatrix(kShaderMatGUIClip, m);
}

const Rectf& GetGUIClipRect() {
    return gGUIClipRect;
}

Material* LoadGUITextureMaterial() {
    return GUIMaterial(0);
}
Material* GetGUIBlendMaterial() {
    return GUIMaterial(2);
}
Material* GetGUIBlitMaterial() {
    return GUIMaterial(1);
}
Material* GetGUIClipTextMaterial() {
    return GUIMaterial(3);
}

Texture2D* CreateTextureFromPixelFunction(int width, int height, int format, GUIPixelFunction function,
                                          bool mipMaps) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(13);
    if (!texture->InitTexture(width, height, format, mipMaps ? Texture2D::kMipmapMask : 0, 1)) {
        DestroySingleObject(texture);
        return nullptr;
    }
    uint8_t* pixel = texture->GetRawImageData(0);
    const int bytes = GetBytesPerPixel(format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += bytes)
            function(texture, pixel, x, y, width, height);
    if (mipMaps)
        texture->RebuildMipMap();
    texture->UploadTexture(true);
    return texture;
}

void InitGUIClipTexture() {
    if (gGUIClipTexture != nullptr)
        return;
    gGUIClipTexture = CreateTextureFromPixelFunction(16, 16, kTexFormatAlpha8, &ClipTexturePixel, false);
    if (gGUIClipTexture == nullptr)
        return;
    gGUIClipTexture->SetFilterMode(0);
    gGUIClipTexture->SetWrapMode(kTexWrapClamp);
    Tincture::TexEnv* binding = Tincture::GetGlobalProperties().SetTexture(
        Tincture::PropertyNameRegistry::Init("_GUIClipTexture"), gGUIClipTexture);
    if (binding != nullptr) {
        binding->SetMatrixProperty(Tincture::PropertyNameRegistry::Init("_GUIClipTextureMatrix"));
        binding->SetTexGenMode(3); // eye linear: the position, through the matrix, is the coordinate
    }
}

Texture2D* GetGUIClipTexture() {
    return gGUIClipTexture;
}

void SetGUITextureOnMaterial(Tincture::PropertySheet& sheet, Texture* texture) {
    const int32_t mainTex = GUIMainTexID();
    sheet.SetTexture(mainTex, texture);
    Tincture::TexEnv* binding = sheet.GetTexEnv(mainTex);
    if (binding == nullptr || texture == nullptr)
        return;
    float sx = texture->uvScale[0], sy = texture->uvScale[1];
    // A texture whose size is not a power of two may sit in a larger GPU texture: the part holding its pixels.
    const auto powerOfTwo = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    if (texture->GetDimension() == kTexDim2D && (!powerOfTwo(width) || !powerOfTwo(height)) &&
        texture->GetMipDropForQuality() == 0 && texture->GetLightmapFormat() != 6) {
        const int m = texture->HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
        const int gw = texture->GetGLWidth() >> m, gh = texture->GetGLHeight() >> m;
        if (gw >= 1)
            sx *= float(width >> m) / float(gw);
        if (gh >= 1)
            sy *= float(height >> m) / float(gh);
        binding->SetTextureInfo(texture->GetTextureID(), sx, sy);
    }
    // The GUI draws the whole source rectangle it names: no tiling of the material's own. The scale-and-offset
    // vector comes out as (sx, sy, 0, 0), the tiling times the binding's UV scale.
    sheet.SetTextureScale(mainTex, 1, 1);
    sheet.SetTextureOffset(mainTex, 0, 0);
}

ColorRGBA32 GUIColorToRGBA32(const ColorRGBAf& color) {
    const auto channel = [](float c) { return c > 1.0f ? uint8_t(255) : uint8_t(std::max(0.0f, c) * 255.0f + 0.5f); };
    return ColorRGBA32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

void DrawClippedGUITexture(const Rectf& rect, Texture* texture, const ColorRGBAf& color, float left, float right,
                           float top, float bottom) {
    DrawGUITexture(rect, texture, int(left), int(right), int(top), int(bottom), GUIColorToRGBA32(color),
                   GetGUIBlendMaterial());
}

void DrawGUITexture(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom, ColorRGBA32 color,
                    Material* material) {
    DrawGUITexture(rect, texture, Rectf(0, 0, 1, 1), left, right, top, bottom, color, material);
}

const char* GetBuiltinGUIShaderSource(const char* name) {
    for (int k = 0; k < 4; ++k)
        if (name != nullptr && std::strcmp(name, kGUIShaderNames[k]) == 0)
            return kGUIShaderSources[k];
    return "";
}

void CleanupGUIDrawing() {
    for (Material*& material : gGUIMaterials) {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
    if (gGUIWhiteTexture != nullptr)
        DestroySingleObject(gGUIWhiteTexture);
    gGUIWhiteTexture = nullptr;
    if (gGUIClipTexture != nullptr) {
        Tincture::GetGlobalProperties().SetTexture(Tincture::PropertyNameRegistry::Init("_GUIClipTexture"), nullptr);
        DestroySingleObject(gGUIClipTexture);
    }
    gGUIClipTexture = nullptr;
}

int GetGUIDrawnQuadCount() {
    return gGUIDrawnQuads;
}

void ResetGUIDrawnQuadCount() {
    gGUIDrawnQuads = 0;
}

void DrawGUITexture(const Rectf& given, Texture* texture, const Rectf& source, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Material* material) {
    Material* plain = LoadGUITextureMaterial();
    if (texture == nullptr) {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (GetGfxDevicePtr() == nullptr)
        return;
    // Edges on whole GUI pixels, so a rectangle at a fractional place covers whole pixels.
    const float x0 = RoundGUI(given.x), x1 = RoundGUI(given.x + given.width);
    const float y0 = RoundGUI(given.y), y1 = RoundGUI(given.y + given.height);
    // Clipping is the shaders' (through the clip texture), so every rectangle is handed to the device.
    Material* drawn = material != nullptr ? material : plain;
    // Texture coordinates have v up while GUI y points down: the bottom edge (y1) carries vMin.
    const float uMin = source.x, uMax = source.x + source.width;
    const float vMin = source.y, vMax = source.y + source.height;
    if ((left | right | top | bottom) == 0) {
        const GUIVertex vertices[4] = {{x0, y1, 0, color, uMin, vMin},
                                       {x1, y1, 0, color, uMax, vMin},
                                       {x0, y0, 0, color, uMin, vMax},
                                       {x1, y0, 0, color, uMax, vMax}};
        const uint16_t indices[6] = {0, 2, 1, 1, 2, 3};
        DrawChunk(vertices, 4, indices, 6, drawn, texture);
        return;
    }
    // Nine slices on a 4 x 4 grid (vertex 4 row + column, rows from the bottom edge up). Borders keep their pixel
    // size even in a rectangle narrower (or lower) than the two together: the border columns then overlap. They
    // are texture pixels, measured on the whole texture whatever part of it the source names.
    const float tw = float(std::max(1, texture->GetDataWidth()));
    const float th = float(std::max(1, texture->GetDataHeight()));
    const float xs[4] = {x0, x0 + float(left), x1 - float(right), x1};
    const float us[4] = {uMin, uMin + float(left) / tw, uMax - float(right) / tw, uMax};
    const float ys[4] = {y1, y1 - float(bottom), y0 + float(top), y0};
    const float vs[4] = {vMin, vMin + float(bottom) / th, vMax - float(top) / th, vMax};
    GUIVertex vertices[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[4 * row + column] = GUIVertex{xs[column], ys[row], 0, color, us[column], vs[row]};
    uint16_t indices[54];
    int n = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const uint16_t k = uint16_t(4 * r + c);
            for (const uint16_t i : {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4),
                                     uint16_t(k + 5)})
                indices[n++] = i;
        }
    }
    DrawChunk(vertices, 16, indices, 54, drawn, texture);
}

void DrawGUIText(TextMeshGenerator& layout, Vector2f origin, Font* font) {
    if (GetGfxDevicePtr() == nullptr)
        return;
    const Mesh* mesh = layout.GetMesh();
    if (mesh == nullptr || mesh->GetVertexCount() == 0)
        return;
    const VertexData& data = mesh->GetVertexData();
    const StrideIterator<Vector3f> positions = data.MakeChannelIterator<Vector3f>(kShaderChannelVertex);
    const StrideIterator<ColorRGBA32> colors = data.MakeChannelIterator<ColorRGBA32>(kShaderChannelColor);
    const StrideIterator<Vector2f> uvs = data.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord0);
    if (!positions || !colors || !uvs)
        return;
    // The glyphs as laid out, moved to the origin; the clip-text material cuts them with the clip texture.
    const size_t count = mesh->GetVertexCount();
    std::vector<GUIVertex> vertices(count);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t i = 0; i < count; ++i) {
        const Vector3f& p = positions[i];
        const Vector2f& uv = uvs[i];
        vertices[i] = GUIVertex{p.x + origin.x, p.y + origin.y, 0.0f, colors[i], uv.x, uv.y};
        minX = std::min(minX, vertices[i].x), maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y), maxY = std::max(maxY, vertices[i].y);
    }
    if (OutsideClip(minX, minY, maxX, maxY) || vertices.size() > 0xFFFF)
        return;
    // Every sub-mesh's triangles, stored one after another: one material (the clip-text one) draws them all.
    const std::vector<uint8_t>& stored = mesh->GetIndexBuffer();
    std::vector<uint16_t> indices;
    indices.reserve(stored.size() / 2);
    for (size_t k = 0; k + 1 < stored.size(); k += 2) {
        uint16_t index;
        std::memcpy(&index, stored.data() + k, sizeof index);
        if (index < count)
            indices.push_back(index);
    }
    indices.resize(indices.size() / 3 * 3);
    // The font's texture, else the one its own material shows; a font with neither (stroke fonts) draws its glyph
    // quads solid.
    Texture* texture = font != nullptr ? font->GetTexture() : nullptr;
    if (texture == nullptr && font != nullptr)
        if (auto* material = dynamic_cast<Material*>(font->GetMaterial()))
            texture = dynamic_cast<Texture*>(material->GetTexture(GUIMainTexID()));
    if (texture == nullptr)
        texture = WhiteTexture();
    if (indices.empty() || texture == nullptr)
        return;
    DrawChunk(vertices.data(), int(vertices.size()), indices.data(), int(indices.size()), GetGUIClipTextMaterial(),
              texture);
}
