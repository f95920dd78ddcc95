#include "engine/gui/GUIDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

const char* const kGUIShaderSources[4] = {kGUITextureShaderSource, kGUITextureBlitShaderSource,
                                          kGUITextureClipShaderSource, kGUITextureClipTextShaderSource};

// The shader of the built-in resources when they hold it (the content builder writes the same text), else one made
// from the text here.
Material* GUIMaterial(int index) {
    if (gGUIMaterials[index] != nullptr)
        return gGUIMaterials[index];
    // Older data folders lack them: resolved quietly rather than through GetResource, which reports a missing row.
    if (const BuiltinResourceManager* resources = GetBuiltinResourceManager())
        if (const int32_t id = resources->GetResourceInstanceID(Shader::kClassID, kGUIShaderNames[index]))
            if (auto* shader = dynamic_object_cast<Shader>(PPtrResolveOfClass(id, Shader::kClassID)))
                gGUIMaterials[index] = Material::CreateMaterial(shader, 13);
    if (gGUIMaterials[index] == nullptr)
        gGUIMaterials[index] = Material::CreateMaterialFromShaderText(kGUIShaderSources[index], 13);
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

int32_t GUIMainTexID() {
    return Tincture::PropertyNameRegistry::Init("_MainTex");
}

// Draws the vertices (quads of four) with the material's passes and the texture as its _MainTex.
void DrawQuads(const std::vector<GUIVertex>& vertices, Material* material, Texture* texture) {
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || vertices.empty() || material == nullptr)
        return;
    const int quadCount = int(vertices.size() / 4);
    gGUIDrawnQuads += quadCount;
    if (texture == nullptr)
        texture = WhiteTexture();
    // The texture goes through the material: the pass binds its samplers when it draws.
    if (texture != nullptr && material->GetTexture(GUIMainTexID()) != texture)
        material->SetTexture(GUIMainTexID(), texture);
    for (int pass = 0, passes = material->GetPassCount(); pass < passes; ++pass) {
        const VertexChannelBindings* channels = material->SetPass(pass);
        if (channels == nullptr)
            continue;
        // A chunk holds 16-bit indices: draw in batches the index type can address.
        for (int first = 0; first < quadCount; first += 8000) {
            const int count = std::min(8000, quadCount - first);
            DynamicVBO& vbo = device->GetDynamicVBO();
            void* vertexOut = nullptr;
            void* indexOut = nullptr;
            if (!vbo.LockChunk(kGUIDrawChannels, count * 4, count * 6, kMeshTriangles, vertexOut, indexOut))
                return;
            std::memcpy(vertexOut, &vertices[size_t(first) * 4], size_t(count) * 4 * sizeof(GUIVertex));
            auto* indices = static_cast<uint16_t*>(indexOut);
            for (int q = 0; q < count; ++q) {
                const uint16_t base = uint16_t(q * 4);
                const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                          base, uint16_t(base + 2), uint16_t(base + 3)};
                std::memcpy(indices + q * 6, quad, sizeof(quad));
            }
            vbo.UnlockChunk(count * 4, count * 6);
            vbo.DrawLastChunk(*channels);
        }
    }
}

// Appends the part of the rectangle inside the clip, with texture coordinates following the same affine map.
// `uv0` belongs to the rectangle's top-left corner, `uv1` to its bottom-right.
void AddClippedQuad(std::vector<GUIVertex>& out, Rectf r, Vector2f uv0, Vector2f uv1, ColorRGBA32 color) {
    const Rectf& c = gGUIClipRect;
    const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    const float x1 = std::min(r.x + r.width, c.x + c.width), y1 = std::min(r.y + r.height, c.y + c.height);
    if (!(x1 > x0) || !(y1 > y0) || !(r.width > 0.0f) || !(r.height > 0.0f))
        return;
    auto u = [&](float x) { return uv0.x + (x - r.x) / r.width * (uv1.x - uv0.x); };
    auto v = [&](float y) { return uv0.y + (y - r.y) / r.height * (uv1.y - uv0.y); };
    out.push_back(GUIVertex{x0, y0, 0.0f, color, u(x0), v(y0)});
    out.push_back(GUIVertex{x1, y0, 0.0f, color, u(x1), v(y0)});
    out.push_back(GUIVertex{x1, y1, 0.0f, color, u(x1), v(y1)});
    out.push_back(GUIVertex{x0, y1, 0.0f, color, u(x0), v(y1)});
}

} // namespace

Texture* GetGUIWhiteTexture() {
    return WhiteTexture();
}

void SetGUIClipRect(const Rectf& rect) {
    gGUIClipRect = rect;
}

const Rectf& GetGUIClipRect() {
    return gGUIClipRect;
}

Material* GetGUIBlendMaterial() {
    return GUIMaterial(0);
}
Material* GetGUIBlitMaterial() {
    return GUIMaterial(1);
}
Material* GetGUIClipMaterial() {
    return GUIMaterial(2);
}
Material* GetGUIClipTextMaterial() {
    return GUIMaterial(3);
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
}

int GetGUIDrawnQuadCount() {
    return gGUIDrawnQuads;
}

void ResetGUIDrawnQuadCount() {
    gGUIDrawnQuads = 0;
}

void DrawGUITexture(const Rectf& given, Texture* texture, const Rectf& source, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Material* material) {
    if (GetGfxDevicePtr() == nullptr)
        return;
    if (texture == nullptr) {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    // Edges on whole GUI pixels (halves up), so a rectangle at a fractional place covers whole pixels.
    const auto snap = [](float v) { return std::floor(v + 0.5f); };
    const float x0 = snap(given.x), x1 = snap(given.x + given.width);
    const float y0 = snap(given.y), y1 = snap(given.y + given.height);
    const Rectf rect(x0, y0, x1 - x0, y1 - y0);
    std::vector<GUIVertex> vertices;
    // Texture coordinates have y up; GUI rectangles have y down, so the top edge takes the source's top.
    const float u0 = source.x, u1 = source.x + source.width;
    const float vTop = source.y + source.height, vBottom = source.y;
    if ((left | right | top | bottom) == 0) {
        AddClippedQuad(vertices, rect, Vector2f(u0, vTop), Vector2f(u1, vBottom), color);
    } else {
        const float tw = float(std::max(1, texture->GetDataWidth()));
        const float th = float(std::max(1, texture->GetDataHeight()));
        // Borders keep their pixel size even in a rectangle narrower (or lower) than the two together: the border
        // columns then overlap, the later drawn on top, and the middle has no room.
        const float l = float(left), r = float(right), t = float(top), b = float(bottom);
        const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
        const float ys[4] = {rect.y, rect.y + t, rect.y + rect.height - b, rect.y + rect.height};
        // Borders are texture pixels: their coordinates are measured on the whole texture, so a border of an atlas
        // cell keeps its pixel size whatever part of the texture the source names.
        const float us[4] = {u0, u0 + float(left) / tw, u1 - float(right) / tw, u1};
        const float vs[4] = {vTop, vTop - float(top) / th, vBottom + float(bottom) / th, vBottom};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                AddClippedQuad(vertices, Rectf(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                               Vector2f(us[i], vs[j]), Vector2f(us[i + 1], vs[j + 1]), color);
    }
    DrawQuads(vertices, material != nullptr ? material : GetGUIBlendMaterial(), texture);
}

void DrawGUIText(TextMeshGenerator& layout, Vector2f origin, Font* font) {
    if (GetGfxDevicePtr() == nullptr)
        return;
    const std::vector<TextMeshGenerator::Vertex>& source = layout.GetVertices();
    std::vector<GUIVertex> vertices;
    // Glyphs are axis-aligned quads of two triangles; each is cut to the clip with its own texture mapping.
    for (int m = 0; m < layout.GetSubMeshCount(); ++m) {
        const std::vector<uint16_t>& indices = layout.GetSubMeshIndices(m);
        for (size_t k = 0; k + 6 <= indices.size(); k += 6) {
            float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
            bool valid = true;
            for (size_t i = 0; i < 6; ++i) {
                if (indices[k + i] >= source.size()) {
                    valid = false;
                    break;
                }
                const auto& p = source[indices[k + i]];
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            if (!valid || !(maxX > minX) || !(maxY > minY))
                continue;
            // The affine texture map of the first triangle: uv = a + bx * (x - x0) + by * (y - y0).
            const auto& p0 = source[indices[k]];
            const auto& p1 = source[indices[k + 1]];
            const auto& p2 = source[indices[k + 2]];
            const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
            if (std::fabs(det) < 1e-12f)
                continue;
            auto map = [&](float x, float y, float& u, float& v) {
                const float dx = x - p0.x, dy = y - p0.y;
                const float s = (dx * (p2.y - p0.y) - dy * (p2.x - p0.x)) / det;
                const float t = ((p1.x - p0.x) * dy - (p1.y - p0.y) * dx) / det;
                u = p0.u + s * (p1.u - p0.u) + t * (p2.u - p0.u);
                v = p0.v + s * (p1.v - p0.v) + t * (p2.v - p0.v);
            };
            const Rectf glyph(minX + origin.x, minY + origin.y, maxX - minX, maxY - minY);
            const Rectf& c = gGUIClipRect;
            const float x0 = std::max(glyph.x, c.x), y0 = std::max(glyph.y, c.y);
            const float x1 = std::min(glyph.x + glyph.width, c.x + c.width);
            const float y1 = std::min(glyph.y + glyph.height, c.y + c.height);
            if (!(x1 > x0) || !(y1 > y0))
                continue;
            const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (const auto& corner : corners) {
                GUIVertex out{corner[0], corner[1], 0.0f, p0.color, 0.0f, 0.0f};
                map(corner[0] - origin.x, corner[1] - origin.y, out.u, out.v);
                vertices.push_back(out);
            }
        }
    }
    Texture* texture = font != nullptr ? font->GetTexture() : nullptr;
    DrawQuads(vertices, GetGUIClipTextMaterial(), texture);
}
