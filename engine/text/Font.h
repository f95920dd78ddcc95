#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/texture/Texture.h"
#include "engine/text/FontTypes.h"

class FontFaceCache;
class Texture2D;

// A reference to the material that draws a font's text. Materials are not engine objects yet, so the reference is
// held untyped and resolves to whatever object its instance ID names; its stored form is "PPtr<Material>".
struct MaterialPPtr : PPtr<Object> {
    static const char* GetTypeString() { return "PPtr<Material>"; }
};

// A font asset: per character a rectangle in the font texture (`uv`), a quad relative to the pen (`vert`), an
// advance and a rotated flag, plus line spacing, kerning pairs, the texture and its default material.
//
// Fixed fonts load their characters ready-made and may convert the case of what is asked for. Dynamic fonts
// (m_ConvertCase -2) carry a font file and/or family names; their characters are rasterised by FreeType when text
// asks for them (CacheFontForText), packed into the font's own Alpha8 texture and entered into the same tables.
// Their character rectangles are run-time state: never saved, never loaded.
//
// Text layout, the text-mesh cache, the immediate-mode GUI and the script API call it, all on the main thread.
// Lookups stamp the frame a character was last used in; a texture rebuild keeps the characters used this frame.
class Font : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(Font, NamedObject, 128, false)

    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;

    static constexpr int32_t kDynamicFont = -2;
    static constexpr int32_t kUpperCase = 1;
    static constexpr int32_t kLowerCase = 2;

    // Class callbacks: start and stop the FreeType module and the process-wide font tables.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Character lookups (size 0 = the font's own size; fixed fonts refuse size and style overrides with an error).
    int CharacterToIndex(int code) const;
    bool HasCharacter(int code, int size = 0, int style = 0);
    // Also stamps the character as used in the current frame.
    bool HasCharacterInTexture(int code, int size, int style);
    void GetCharacterRenderInfo(int code, int size, int style, Rectf& vert, Rectf& uv, bool& flipped);
    float GetCharacterAdvance(int code, int size, int style);
    float GetLineHeightForSize(int size) const;
    float GetSizeForLineHeight(float height) const;

    // Rebuilds both lookups from m_CharacterRects (an index of -1 becomes the entry's position).
    void RebuildCharacterLookup();

    // Moves on whenever an answer of the character lookups above may change (an entry added or the lookups made
    // again, a load, the size, kerning, case rule or first code set), to a value no font had before: a text printed
    // with this font is the same while the stamp is (kit labels keep their printed glyphs by it). Last-used stamps
    // are not answers and leave it.
    uint64_t GetGlyphStamp() const { return m_GlyphStamp; }
    void InsertCharacterInfo(const CharacterInfo& info);

    // Dynamic texture: makes every character of the text present at its size and style (the format changes give
    // per-character sizes and styles). False when the needed glyphs do not fit the largest allowed texture or the
    // texture cannot be made. A glyph the rasteriser cannot draw (no face has it, or FreeType fails) is entered as an
    // empty image with advance 0, so it takes its place and is not asked for again.
    bool CacheFontForText(const char16_t* characters, int count, int size, int style,
                          const std::vector<TextFormatChange>& changes);
    bool ResetDynamicTexture();
    bool AddCharacterToTexture(int code, int size, int style);
    void GrowTexture(int largestSize);
    void ResetPacker();
    struct PackRect {
        int32_t x, y, width, height;
    };
    bool IsRectFree(const PackRect& rect) const;

    // The frame that stamps last-used entries: the time manager's frame count (0 while none is installed).
    static int32_t GetCurrentFrame();
    // Called after a texture rebuild (the script's texture-rebuilt callback); tests and the script host set it.
    using TextureRebuiltCallback = void (*)(Font& font);
    static void SetTextureRebuiltCallback(TextureRebuiltCallback callback);

    // Accessors.
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    int32_t GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int32_t value) {
        TouchGlyphs();
        m_ConvertCase = value;
    }
    Texture* GetTexture() const { return m_Texture.Get(); }
    void SetTexture(Texture* texture) { m_Texture = PPtr<Texture>(texture); }
    Object* GetMaterial() const { return m_DefaultMaterial.Get(); }
    void SetMaterialInstanceID(int32_t id) { m_DefaultMaterial.SetInstanceID(id); }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) {
        TouchGlyphs();
        m_FontSize = size;
    }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float kerning) {
        TouchGlyphs();
        m_Kerning = kerning;
    }
    int32_t GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int32_t offset) {
        TouchGlyphs();
        m_AsciiStartOffset = offset;
    }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    int32_t GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int32_t spacing) { m_CharacterSpacing = spacing; }
    int32_t GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int32_t padding) { m_CharacterPadding = padding; }
    uint32_t GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(uint32_t style) { m_DefaultStyle = style; }
    int32_t GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int32_t mode) { m_FontRenderingMode = mode; }
    const std::vector<KerningEntry>& GetKerningValues() const { return m_KerningValues; }
    // Sorted by (first, second) on the way in, since the layout bisects.
    void SetKerningValues(std::vector<KerningEntry> values);
    std::vector<std::string>& GetFontNames() { return m_FontNames; }
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    // The bytes of a font file, stored as a "vector" of "char".
    const std::vector<char>& GetFontData() const { return m_FontData; }
    // Replacing the bytes closes the faces opened over the old ones first (they read the bytes in place).
    void SetFontData(std::vector<char> data);
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    FontFaceCache& GetFaceCache() { return *m_FaceCache; }
    int32_t GetTexWidth() const { return m_TexWidth; }
    int32_t GetTexHeight() const { return m_TexHeight; }
    int32_t GetCellSize() const { return m_CellSize; }
    int32_t GetCellIndex() const { return m_CellIndex; }
    void SetTextureSize(int32_t width, int32_t height) {
        m_TexWidth = width;
        m_TexHeight = height;
    }

    // Glyph rasteriser used by the dynamic texture; tests replace it to pack known bitmaps.
    struct GlyphBitmap {
        const uint8_t* pixels = nullptr;
        int width = 0, rows = 0, pitch = 0;
        Rectf vert;
        float advance = 0.0f;
    };
    using GlyphRenderer = bool (*)(Font& font, int code, int size, int style, GlyphBitmap& out);
    static void SetGlyphRenderer(GlyphRenderer renderer); // null: FreeType
    // A rasteriser of this font alone (run-time state, never saved), before the process-wide one: the built-in
    // typeface draws its glyphs itself.
    void SetOwnGlyphRenderer(GlyphRenderer renderer) { m_OwnGlyphRenderer = renderer; }

private:
    void TouchGlyphs() { m_GlyphStamp = ++s_LastGlyphStamp; }
    // Normalises size and style; returns the entry or null.
    CharacterInfo* FindEntry(int code, int size, int style, bool& fromTable);
    void NormaliseQuery(int& size, int& style) const;
    void CollectCharactersInUse(std::vector<char16_t>& characters, std::vector<int32_t>& sizes,
                                std::vector<int32_t>& styles);
    void UploadSubImage(const uint8_t* pixels, int pitch, int x, int y, int width, int height);
    Texture2D* GetDynamicTexture() const;

    int32_t m_AsciiStartOffset = 0;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_ConvertCase = 0;
    MaterialPPtr m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    std::vector<KerningEntry> m_KerningValues;
    float m_PixelScale = 0.1f;
    std::vector<char> m_FontData;
    int32_t m_FontSize = 0;
    float m_Ascent = 0.0f;
    uint32_t m_DefaultStyle = 0;
    GlyphRenderer m_OwnGlyphRenderer = nullptr;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    int32_t m_FontRenderingMode = 0;

    std::vector<CharacterInfo> m_CharacterTable; // 256 entries
    std::vector<CharacterInfo> m_KeyedCharacters;

    struct PackPosition {
        int32_t x, y;
        bool operator<(const PackPosition& o) const { return (x + y) != (o.x + o.y) ? (x + y) < (o.x + o.y) : x < o.x; }
    };
    int32_t m_TexWidth = 256;
    int32_t m_TexHeight = 256;
    int32_t m_CellSize = 1;
    int32_t m_CellIndex = 0;
    std::vector<PackRect> m_UsedRects;
    std::set<PackPosition> m_FreePositions;
    std::set<PackPosition>::iterator m_NextFreePosition;

    FontFaceCache* m_FaceCache;
    uint64_t m_GlyphStamp = ++s_LastGlyphStamp;
    inline static uint64_t s_LastGlyphStamp = 0;
};

// Font stored-form helpers (kerning pairs travel as a map of character pairs).
using KerningMap = std::map<std::pair<uint16_t, uint16_t>, float>;

template <class TransferFunction> void Font::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
        TouchGlyphs();
    if constexpr (requires { transfer.SetVersion(4); })
        transfer.SetVersion(4);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    if (m_ConvertCase == kDynamicFont) {
        // Glyph rectangles of a dynamic font are run-time state: written empty, read and dropped.
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects");
    } else {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    transfer.Transfer(m_Texture, "m_Texture", 1);
    KerningMap kerning;
    if constexpr (TransferFunction::IsWriting())
        for (const KerningEntry& e : m_KerningValues)
            kerning[{e.first, e.second}] = e.amount;
    transfer.Transfer(kerning, "m_KerningValues", 1);
    if constexpr (TransferFunction::IsReading()) {
        m_KerningValues.clear();
        for (const auto& [pair, amount] : kerning)
            m_KerningValues.push_back({pair.first, pair.second, amount});
    }
    transfer.Transfer(m_PixelScale, "m_PixelScale", 1);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", 1);
    transfer.Align();
    float fontSize = float(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", 1);
    if constexpr (TransferFunction::IsReading()) {
        // Truncated toward zero; values outside the int range (or NaN) give 0 rather than undefined behaviour.
        m_FontSize = (fontSize > -2147483648.0f && fontSize < 2147483648.0f) ? int32_t(fontSize) : 0;
    }
    transfer.Transfer(m_Ascent, "m_Ascent", 1);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", 1);
    transfer.Transfer(m_FontNames, "m_FontNames", 1);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", 1);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

void RegisterFontClasses();
void RegisterFontTransfers();
