#include "engine/text/TextMeshGenerator.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/AABB.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/PlayerHooks.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextLayout.h"

namespace {

std::vector<TextMeshGenerator*>& Cache() {
    static std::vector<TextMeshGenerator*> cache;
    return cache;
}

constexpr uint32_t kTextChannels = 0x1 | 0x4 | 0x8; // position, colour, uv0
constexpr size_t kTextVertexSize = 24;

float SnapOrigin(float v, bool snap) {
    return snap ? std::floor(v + 0.5f) : v;
}

} // namespace

TextMeshGenerator::~TextMeshGenerator() {
    if (Mesh* mesh = GetMesh())
        DestroySingleObject(mesh);
}

Mesh* TextMeshGenerator::GetMesh() const {
    return m_MeshID != 0 ? dynamic_object_cast<Mesh>(Object::IDToPointer(m_MeshID)) : nullptr;
}

bool TextMeshGenerator::Matches(int fontID, int anchor, int alignment, float wrapWidth, float tabSize,
                                float lineSpacing, const UTF16String& text, int fontSize, int fontStyle, bool richText,
                                bool pixelCorrect, ColorRGBA32 color) const {
    if (m_FontID != fontID)
        return false;
    if (anchor != 9 && (m_Anchor != anchor || m_Alignment != alignment))
        return false;
    if (m_WrapWidth != wrapWidth || m_TabSize != tabSize || m_LineSpacing != lineSpacing)
        return false;
    if (m_Text != text)
        return false;
    return m_FontSize == fontSize && m_FontStyle == fontStyle && m_RichText == richText &&
           m_PixelCorrect == pixelCorrect && m_Color.r == color.r && m_Color.g == color.g && m_Color.b == color.b &&
           m_Color.a == color.a;
}

namespace {
// 16-byte blocks of material 0's index storage kept on the stack: 124 hold the indices of 165 characters.
constexpr size_t kStackIndexBlocks = 124;

// The default font, looked up the first time a text asks for it and remembered; the lookup is repeated while it has
// found none. Remembered by instance ID, so a font destroyed since (a shut-down, another built-in resource file) is
// looked up again rather than used.
int32_t g_DefaultFontID = 0;

Font* DefaultFont() {
    if (Font* remembered = PPtr<Font>::FromInstanceID(g_DefaultFontID).Get())
        return remembered;
    Font* font = GetBuiltinFallbackFont();
    g_DefaultFontID = font != nullptr ? font->GetInstanceID() : 0;
    return font;
}
} // namespace

TextMeshGenerator& TextMeshGenerator::Get(const UTF16String& text, Font* font, int anchor, int alignment,
                                          float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                          bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle) {
    if (font == nullptr)
        font = DefaultFont();
    const int32_t fontID = font != nullptr ? font->GetInstanceID() : 0;
    bool droppedOverride = false;
    if (font == nullptr || !font->IsDynamic()) {
        droppedOverride = fontSize != 0 || fontStyle != 0;
        fontSize = 0;
        fontStyle = 0;
    }
    if (alignment == 3)
        alignment = anchor == 9 ? 0 : anchor % 3;
    const int frame = GetGameFrameStamp();
    for (TextMeshGenerator* entry : Cache()) {
        if (entry->Matches(fontID, anchor, alignment, wrapWidth, tabSize, lineSpacing, text, fontSize, fontStyle,
                           richText, pixelCorrect, color)) {
            entry->m_LastUsedFrame = frame;
            if (entry->GetMesh() == nullptr)
                entry->Generate(); // its mesh was destroyed from outside
            return *entry;
        }
    }
    if (droppedOverride && font != nullptr)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    auto* entry = new TextMeshGenerator();
    entry->m_WrapWidth = wrapWidth;
    entry->m_Anchor = anchor == 9 ? 0 : anchor;
    entry->m_Alignment = alignment;
    entry->m_LineSpacing = lineSpacing;
    entry->m_TabSize = tabSize;
    entry->m_RichText = richText;
    entry->m_FontID = fontID;
    entry->m_FontSize = fontSize;
    entry->m_FontStyle = fontStyle;
    entry->m_Color = color;
    entry->m_PixelCorrect = pixelCorrect;
    entry->m_Text = text;
    entry->Generate();
    Cache().push_back(entry);
    entry->m_LastUsedFrame = frame;
    return *entry;
}

void TextMeshGenerator::Generate() {
    Font* font = PPtr<Font>::FromInstanceID(m_FontID).Get();
    m_Bounds = Rectf();
    m_CursorPositions.assign(1, Vector2f());
    if (font == nullptr) {
        // Without a font (not even the built-in one) the entry holds no text and draws nothing.
        BuildMesh({}, nullptr);
        return;
    }
    std::vector<UIVertex> vertices(4 * (m_Text.size() + 1));
    const float tab = std::isfinite(m_TabSize) ? m_TabSize : 0.0f;
    const int tabSize = tab >= 2147483647.0f ? 2147483647 : tab <= -2147483648.0f ? int(-2147483647 - 1) : int(tab);
    TextLayout layout(m_Text, *font, m_Color, m_FontSize, 1.0f, Vector2f(m_WrapWidth, 3.4028235e38f), m_RichText,
                      m_FontStyle, m_LineSpacing, m_Alignment, tabSize, m_PixelCorrect, 1.0f, false, vertices);
    layout.Prepare();
    // Material 0's indices (6 per character) go into storage lent for the layout: on the stack for texts of up to
    // 165 characters, else one 16-byte aligned block.
    const size_t indexCount = 6 * size_t(layout.GetCharacterCount());
    alignas(16) uint16_t stackIndices[kStackIndexBlocks * 8];
    std::unique_ptr<uint16_t, decltype(&std::free)> heapIndices(nullptr, &std::free);
    uint16_t* storage = stackIndices;
    if ((12 * size_t(layout.GetCharacterCount()) + 15) / 16 > kStackIndexBlocks) {
        heapIndices.reset(static_cast<uint16_t*>(std::aligned_alloc(16, (indexCount * 2 + 15) / 16 * 16)));
        storage = heapIndices.get();
    }
    if (storage != nullptr)
        layout.GetIndicesForWriting(0).UseStorage(storage, indexCount);
    layout.Layout();
    m_Bounds = layout.GetBounds();
    // Built while the lent index storage is still alive: the mesh copies the lists out of it.
    BuildMesh(vertices, &layout);
    m_CursorPositions = layout.GetCursorPositions();
}

void TextMeshGenerator::BuildMesh(const std::vector<UIVertex>& vertices, const TextLayout* layout) {
    Mesh* mesh = GetMesh();
    if (mesh == nullptr) {
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
        if (mesh == nullptr)
            return;
        m_MeshID = mesh->GetInstanceID();
        mesh->Reset();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        mesh->SetHideFlags(13);
        mesh->SetBufferFlag(true);
    } else {
        mesh->Clear(false);
    }
    // The vertices go straight into the mesh's own data: a text past 16382 characters still gets its
    // 4 x (length + 1) vertices (the quads past the limit stay empty), which the editing setters would refuse.
    const size_t count = vertices.size();
    mesh->ResizeVertices(uint32_t(count), kVertexChannelPosition | kVertexChannelColor | kVertexChannelUV);
    mesh->MatchDeviceColorOrder();
    const VertexData& data = mesh->GetVertexData();
    if (count > 0) {
        StrideIterator<Vector3f> positions = data.MakeChannelIterator<Vector3f>(kShaderChannelVertex);
        StrideIterator<ColorRGBA32> colors = data.MakeChannelIterator<ColorRGBA32>(kShaderChannelColor);
        StrideIterator<Vector2f> uvs = data.MakeChannelIterator<Vector2f>(kShaderChannelTexCoord0);
        for (size_t k = 0; k < count; ++k) {
            positions[k] = vertices[k].position;
            colors[k] = vertices[k].color;
            uvs[k] = vertices[k].uv0;
        }
    }
    const int materials = layout != nullptr ? layout->GetMaterialCount() : 0;
    mesh->SetSubMeshCount(materials > 0 ? size_t(materials) : 1, false);
    for (int m = 0; m < materials; ++m) {
        const TextIndexList& list = layout->GetIndices(m);
        if (!list.empty())
            mesh->SetIndices(list.data(), list.size(), size_t(m), kMeshTriangles, kIndices16Bit);
    }
    AABB box{Vector3f(), Vector3f()};
    box.Encapsulate(Vector3f(m_Bounds.x, m_Bounds.y, 0.0f));
    box.Encapsulate(Vector3f(m_Bounds.x + m_Bounds.width, m_Bounds.y + m_Bounds.height, 0.0f));
    mesh->SetBounds(box);
    mesh->SetChannelsDirty(mesh->GetAvailableChannels(), false);
}

Vector2f TextMeshGenerator::GetTextOrigin(const TextMeshGenerator& entry, const Rectf& r) {
    const float height = entry.m_Bounds.height;
    const int anchor = entry.m_Anchor;
    if (anchor < 0 || anchor > 8)
        return Vector2f();
    const int column = anchor % 3, row = anchor / 3;
    // The middle row sums left to right (top, top again, height, less the block height): unsnapped text keeps the
    // last bit of that order, which the measured places of laid-out text are taken from.
    const float x = column == 0 ? r.x : column == 1 ? r.x + r.width / 2 : r.x + r.width;
    const float y = row == 0 ? r.y : row == 1 ? (r.y + r.y + r.height - height) / 2 : r.y + r.height - height;
    return Vector2f(SnapOrigin(x, entry.m_PixelCorrect), SnapOrigin(y, entry.m_PixelCorrect));
}

Vector2f TextMeshGenerator::GetCursorPosition(const TextMeshGenerator& entry, const Rectf& rect, int index) {
    if (index < 0)
        index = 0;
    index = std::min<int64_t>(index, int64_t(entry.m_Text.size()));
    if (4 + 4 * int64_t(index) >= 65536)
        index = TextLayout::kMaxCharacters;
    // Positions the layout did not reach read as its last one.
    if (entry.m_CursorPositions.empty())
        return GetTextOrigin(entry, rect);
    index = std::min<int>(index, int(entry.m_CursorPositions.size()) - 1);
    return GetTextOrigin(entry, rect) + entry.m_CursorPositions[size_t(index)];
}

void TextMeshGenerator::Render(TextMeshGenerator& entry, const VertexChannelBindings& channels) {
    entry.m_LastUsedFrame = GetGameFrameStamp();
    GfxDevice* device = GetGfxDevicePtr();
    const Mesh* mesh = entry.GetMesh();
    if (device == nullptr || mesh == nullptr || mesh->GetVertexCount() == 0)
        return;
    // The mesh's vertex data is one interleaved stream in the dynamic buffer's own layout for these channels, so both
    // the vertices and the sub-meshes' indices (stored one after another) go over as two block copies. A mesh whose
    // layout was changed behind the cache is not drawn rather than read past its data.
    const VertexData& data = mesh->GetVertexData();
    const StreamInfo& stream = data.GetStream(0);
    const size_t vertexCount = mesh->GetVertexCount();
    if (data.GetChannelMask() != kTextChannels || stream.channelMask != kTextChannels ||
        stream.stride != kTextVertexSize || data.GetDataPtr() == nullptr ||
        size_t(stream.offset) + vertexCount * kTextVertexSize > data.GetDataSize())
        return;
    const size_t indexCount = mesh->GetTotalIndexCount();
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kTextChannels, int(vertexCount), int(indexCount), kMeshTriangles, vertices, indices))
        return;
    std::memcpy(vertices, data.GetDataPtr() + stream.offset, vertexCount * kTextVertexSize);
    if (indices != nullptr && indexCount != 0)
        std::memcpy(indices, mesh->GetIndexBuffer().data(), indexCount * sizeof(uint16_t));
    vbo.ReleaseChunk(int(vertexCount), int(indexCount));
    vbo.DrawChunk(channels);
}

void TextMeshGenerator::GarbageCollect() {
    std::vector<TextMeshGenerator*>& cache = Cache();
    const int frame = GetGameFrameStamp();
    for (size_t k = cache.size(); k-- > 0;) {
        if (int64_t(frame) - cache[k]->m_LastUsedFrame > 5) {
            delete cache[k];
            cache.erase(cache.begin() + ptrdiff_t(k));
        }
    }
}

void TextMeshGenerator::FlushAll() {
    std::vector<TextMeshGenerator*>& cache = Cache();
    while (!cache.empty()) {
        delete cache.back();
        cache.pop_back();
    }
}

size_t TextMeshGenerator::GetCacheSize() {
    return Cache().size();
}

void TextMeshGenerator::InstallPlayerHooks() {
    PlayerHooks& hooks = GetPlayerHooks();
    hooks.trimTextMeshes = &TextMeshGenerator::GarbageCollect;
    hooks.flushTextMeshes = &TextMeshGenerator::FlushAll;
}
