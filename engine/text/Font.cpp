/*
 * Stores a font's glyph records and answers lookups by character, size and style. Glyphs with an
 * index up to 255 in the default size and style sit in a direct table; all others are in a list
 * sorted by key. FindEntry is the shared way in for the queries, and InsertCharacterInfo must
 * place records by the same rule, or they would not be found. AwakeFromLoad converts loaded data
 * first and builds the lookups afterwards, because they hold copies of the records.
 */
#include "engine/text/Font.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/text/FontFaces.h"
#include "engine/text/StrokeFont.h"
#include "engine/text/TextMeshGenerator.h"

namespace {

// One callback serves all fonts; setting another replaces it, and null turns it off.
Font::TextureRebuiltCallback s_TextureRebuiltCallback = nullptr;

// The keyed list's order: index unsigned, then size signed, then style unsigned.
bool KeyLess(const CharacterInfo& a, uint32_t index, int32_t size, uint32_t style) {
    if (a.index != index)
        return a.index < index;
    if (a.size != size)
        return a.size < size;
    return uint32_t(a.style) < style;
}

bool SameKey(const CharacterInfo& a, uint32_t index, int32_t size, uint32_t style) {
    return a.index == index && a.size == size && uint32_t(a.style) == style;
}

} // namespace

Font::Font(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_CharacterTable(256), m_FaceCache(new FontFaceCache()) {
    m_FreePositions.insert({0, 0});
    m_NextFreePosition = m_FreePositions.begin();
}

Font::~Font() {
    delete m_FaceCache;
}

void Font::Reset() {
    Super::Reset();
    TouchGlyphs();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

int32_t Font::GetCurrentFrame() {
    return GetGameFrameCount();
}

void Font::SetTextureRebuiltCallback(TextureRebuiltCallback callback) {
    s_TextureRebuiltCallback = callback;
}

// Ordered by first, then second character, as a binary search needs. Equal pairs keep their given
// order.
void Font::SetKerningValues(std::vector<KerningEntry> values) {
    std::stable_sort(values.begin(), values.end(), [](const KerningEntry& a, const KerningEntry& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    m_KerningValues = std::move(values);
}

// Cached faces are closed first, so none stays tied to the bytes being replaced.
void Font::SetFontData(std::vector<char> data) {
    m_FaceCache->CloseAll();
    m_FontData = std::move(data);
}

int Font::CharacterToIndex(int code) const {
    if (m_ConvertCase == kLowerCase) {
        // The unsigned subtraction tests both ends of the range at once: 'A' (65) gives 0, while
        // 64 wraps to 255 and fails. Setting bit 32 turns 65 into 97.
        if (uint8_t((code & 0xFF) - 65) <= 25)
            code |= 32;
        code = int(int8_t(uint8_t(code & 0xFF)));
    } else if (m_ConvertCase == kUpperCase) {
        if (uint8_t((code & 0xFF) - 97) < 26)
            code &= ~32;
        code = int(int8_t(uint8_t(code & 0xFF)));
    }
    // With a start offset of 32, 'A' has index 33. A code below the offset turns negative, which
    // FindEntry reads as a large unsigned index and so looks up in the keyed list.
    return code - m_AsciiStartOffset;
}

void Font::NormaliseQuery(int& size, int& style) const {
    // The font's own size is stored as 0, so asking for it explicitly finds the same glyph. This
    // comes before the check below, so a static font accepts its own size without an error.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0)) {
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        size = 0;
        style = 0;
    }
}

// A table hit is never null, even for a blank slot, so callers that need to know whether the glyph
// exists must use fromTable and look at the width. The result points into the lookup itself and
// should be used before the next insert or rebuild.
CharacterInfo* Font::FindEntry(int code, int size, int style, bool& fromTable) {
    NormaliseQuery(size, style);
    const uint32_t index = uint32_t(CharacterToIndex(code));
    if (index <= 255 && size == 0 && style == 0) {
        fromTable = true;
        return &m_CharacterTable[index];
    }
    fromTable = false;
    // The 0 is a dummy value that the comparison ignores; the key comes from the captured
    // variables.
    auto it = std::lower_bound(m_KeyedCharacters.begin(), m_KeyedCharacters.end(), 0,
                               [&](const CharacterInfo& a, int) { return KeyLess(a, index, size, uint32_t(style)); });
    if (it != m_KeyedCharacters.end() && SameKey(*it, index, size, uint32_t(style)))
        return &*it;
    return nullptr;
}

bool Font::HasCharacterInTexture(int code, int size, int style) {
    bool fromTable = false;
    CharacterInfo* entry = FindEntry(code, size, style, fromTable);
    if (entry == nullptr || (fromTable && entry->width == 0.0f))
        return false;
    // The lookups hold the stamps; a texture rebuild reads them from there (CollectCharactersInUse).
    entry->lastUsedFrame = GetCurrentFrame();
    return true;
}

bool Font::HasCharacter(int code, int size, int style) {
    // A dynamic font is asked about the plain character, whatever the size and style, and no use
    // is stamped. A static font goes through the texture lookup, which stamps the current frame.
    if (IsDynamic())
        return DynamicFontHasCharacter(uint32_t(code));
    return HasCharacterInTexture(code, size, style);
}

void Font::GetCharacterRenderInfo(int code, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) {
    bool fromTable = false;
    const CharacterInfo* entry = FindEntry(code, size, style, fromTable);
    if (entry == nullptr) {
        vert = Rectf();
        uv = Rectf();
        flipped = false;
        return;
    }
    vert = entry->vert;
    uv = entry->uv;
    flipped = entry->flipped;
}

float Font::GetCharacterAdvance(int code, int size, int style) {
    bool fromTable = false;
    const CharacterInfo* entry = FindEntry(code, size, style, fromTable);
    return entry == nullptr ? 0.0f : m_Kerning * entry->width;
}

// Scales the line spacing in proportion to the size: spacing 20 at font size 16 gives 40 for size
// 32. Size 0 means the font's own size. GetSizeForLineHeight goes the other way, from 40 back to
// 32.
float Font::GetLineHeightForSize(int size) const {
    if (size != 0 && m_FontSize != 0)
        return m_LineSpacing * float(size) / float(m_FontSize);
    return m_LineSpacing;
}

float Font::GetSizeForLineHeight(float height) const {
    return height * float(m_FontSize) / m_LineSpacing;
}

// Duplicates are treated differently: a table slot is overwritten by the later record, while the
// keyed list keeps the first one. Inserting at the lower bound keeps the list sorted.
void Font::InsertCharacterInfo(const CharacterInfo& info) {
    TouchGlyphs();
    if (info.index <= 255 && info.size == 0 && info.style == 0) {
        m_CharacterTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_KeyedCharacters.begin(), m_KeyedCharacters.end(), 0, [&](const CharacterInfo& a, int) {
        return KeyLess(a, info.index, info.size, uint32_t(info.style));
    });
    if (it != m_KeyedCharacters.end() && SameKey(*it, info.index, info.size, uint32_t(info.style)))
        return;
    m_KeyedCharacters.insert(it, info);
}

void Font::RebuildCharacterLookup() {
    TouchGlyphs();
    m_CharacterTable.assign(256, CharacterInfo());
    m_KeyedCharacters.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i) {
        // The largest index value means that none was given, so the record takes its position in
        // the list. It is written back, so a later rebuild finds the same index.
        if (m_CharacterRects[i].index == 0xFFFFFFFFu)
            m_CharacterRects[i].index = uint32_t(i);
        InsertCharacterInfo(m_CharacterRects[i]);
    }
}

void Font::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // A negative scale marks metrics still relative to the texture. With -1 and a texture 256 wide
    // the scale is 1/256, so a width of 0.0625 becomes 16 and a line spacing of 0.1 becomes 25.6.
    // The stored scale is then positive, so another awake does not convert twice.
    if (m_PixelScale < 0.0f) {
        Texture* texture = m_Texture.Get();
        // Without a texture of its own the font's material tells it (its main texture).
        if (texture == nullptr) {
            if (auto* material = dynamic_cast<Material*>(m_DefaultMaterial.Get()))
                texture =
                    dynamic_cast<Texture*>(material->GetTexture(Tincture::PropertyNameRegistry::Init("_MainTex")));
        }
        float scale = 1.0f;
        if (texture != nullptr && texture->GetDataWidth() != 0)
            scale = -m_PixelScale / float(texture->GetDataWidth());
        m_PixelScale = scale;
        for (CharacterInfo& info : m_CharacterRects) {
            info.vert = Rectf(0.0f, 0.0f, 1.0f / scale, -1.0f / scale);
            info.width /= scale;
        }
        m_LineSpacing /= scale;
    }
    // Loaded pairs may come unsorted; the layout bisects them.
    SetKerningValues(std::move(m_KerningValues));
    RebuildCharacterLookup();
    if (IsDynamic()) {
        // The name list must not be empty for the steps below, so a fallback name is added after
        // the error.
        if (m_FontNames.empty()) {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        // A glyph renderer that is already set stays; only a font without one is checked for the
        // stroke font.
        if (m_OwnGlyphRenderer == nullptr && NamesStrokeFont(*this))
            m_OwnGlyphRenderer = &RenderStrokeGlyph;
        LoadFacesFromFontData(*this);
        ResetDynamicTexture();
    }
}

void Font::InitializeClass() {
    InitializeFontModule();
}

void Font::CleanupClass() {
    // Cached text meshes go first: they are objects the shutdown would otherwise find still alive.
    TextMeshGenerator::FlushAll();
    CleanupFontModule();
}

void RegisterFontClasses() {
    RegisterClassCallbacksFor<Font>(&Font::InitializeClass, nullptr, &Font::CleanupClass);
}

void RegisterFontTransfers() {
    RegisterObjectTransfer<Font>();
}

void InvokeFontTextureRebuilt(Font& font) {
    if (s_TextureRebuiltCallback != nullptr)
        s_TextureRebuiltCallback(font);
}
