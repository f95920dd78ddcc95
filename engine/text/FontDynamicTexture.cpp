// The dynamic font texture: packing rasterised glyphs into the font's Alpha8 texture, rebuilding and growing it.
#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextMeshGenerator.h"

void InvokeFontTextureRebuilt(Font& font);

namespace {

bool RenderWithFreeType(Font& font, int code, int size, int style, Font::GlyphBitmap& out) {
    return RenderGlyphBitmap(font, code, size, style, out);
}

// Never null: SetGlyphRenderer turns null back into the FreeType renderer, so
// AddCharacterToTexture calls it unchecked.
Font::GlyphRenderer s_GlyphRenderer = &RenderWithFreeType;
// Shared by all fonts; its contents count only until the upload in the same AddCharacterToTexture
// call.
std::vector<uint8_t> s_GlyphScratch;

// 100 gives 128 and 128 stays 128. The cap at 2^30 keeps the result inside an int.
int NextPowerOfTwoAtLeast(int64_t value) {
    int64_t p = 1;
    while (p < value && p < (int64_t(1) << 30))
        p <<= 1;
    return int(p);
}

} // namespace

void Font::SetGlyphRenderer(GlyphRenderer renderer) {
    s_GlyphRenderer = renderer != nullptr ? renderer : &RenderWithFreeType;
}

Texture2D* Font::GetDynamicTexture() const {
    // Only a 2D texture can be initialised and uploaded to; any other texture counts as missing.
    return dynamic_object_cast<Texture2D>(m_Texture.Get());
}

void Font::UploadSubImage(const uint8_t* pixels, int pitch, int x, int y, int width, int height) {
    Texture2D* texture = GetDynamicTexture();
    GfxDevice* device = GetGfxDevicePtr();
    if (texture == nullptr || device == nullptr || width <= 0 || height <= 0)
        return;
    const int colorSpace = GetActiveColorSpace() == 1 ? texture->GetStoredColorSpace() : 0;
    // The device gets a byte count and a rectangle but no row stride, so rows must come without
    // padding, pitch equal to width; AddCharacterToTexture repacks its bitmaps for that.
    device->UploadTextureSubData2D(texture->GetTextureID(), pixels, pitch * height, 0, x, y, width, height,
                                   kTexFormatAlpha8, colorSpace);
}

// Starts an empty cell with its corner as the one candidate position. The iterator is set again in
// the same step because clearing the set invalidates it.
void Font::ResetPacker() {
    m_UsedRects.clear();
    m_FreePositions.clear();
    m_FreePositions.insert({0, 0});
    m_NextFreePosition = m_FreePositions.begin();
}

// Coordinates are relative to the current cell. Edges are half-open: a rectangle at x 0 with width
// 7 leaves one starting at x 7 free.
bool Font::IsRectFree(const PackRect& r) const {
    if (r.x < 0 || r.y < 0 || r.x + r.width > m_CellSize || r.y + r.height > m_CellSize)
        return false;
    for (const PackRect& u : m_UsedRects)
        if (u.x < r.x + r.width && r.x < u.x + u.width && u.y < r.y + r.height && r.y < u.y + u.height)
            return false;
    return true;
}

bool Font::ResetDynamicTexture() {
    if (!IsDynamic())
        return true;
    // The characters go before anything can fail, so a false return leaves the font without placed
    // characters rather than with rectangles into an outdated texture.
    m_CharacterRects.clear();
    RebuildCharacterLookup();
    int limit = std::min(GetDeviceCaps().maxTextureSize, 4096);
    if (limit < 1)
        limit = 1;
    // This ends the growing in CacheFontForText: with a limit of 4096, a height doubled to 8192 is
    // refused. The size goes back to the limit so that the next request starts from an allowed
    // one.
    if (m_TexWidth > limit || m_TexHeight > limit) {
        ErrorString("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                    "single texture. Try using less text or a smaller font size.");
        m_TexWidth = limit;
        m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = GetDynamicTexture();
    if (texture == nullptr)
        return false;
    texture->MarkUnreloadable();
    if (!(texture->GetDataWidth() == m_TexWidth && texture->GetDataHeight() == m_TexHeight && texture->IsUploaded())) {
        if (!texture->InitTexture(m_TexWidth, m_TexHeight, kTexFormatAlpha8, 0, 1))
            return false;
        texture->UpdateImageDataDirty();
    }
    std::vector<uint8_t> zeros(size_t(m_TexWidth) * size_t(m_TexHeight), 0);
    UploadSubImage(zeros.data(), m_TexWidth, 0, 0, m_TexWidth, m_TexHeight);
    ResetPacker();
    m_CellIndex = 0;
    // A font size of 16 asks for cells of 128. The cell keeps an earlier larger size, which
    // GrowTexture may have set for big text, and is capped by the texture width.
    if (m_FontSize > 0)
        m_CellSize = std::min(m_TexWidth, std::max(m_CellSize, NextPowerOfTwoAtLeast(int64_t(8) * m_FontSize)));
    return true;
}

// Doubles the shorter side, the height on a tie: 256x256 becomes 256x512, then 512x512. Only the
// numbers change here; ResetDynamicTexture has to follow.
void Font::GrowTexture(int largestSize) {
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_CellSize = std::min(m_TexWidth, std::max(m_CellSize, NextPowerOfTwoAtLeast(int64_t(4) * largestSize)));
}

// Returns false only when no cell has room left, which tells CacheFontForText to rebuild. A glyph
// that fails to render still gets an entry.
bool Font::AddCharacterToTexture(int code, int size, int style) {
    GlyphBitmap glyph;
    const GlyphRenderer renderer = m_OwnGlyphRenderer != nullptr ? m_OwnGlyphRenderer : s_GlyphRenderer;
    const bool rendered = renderer(*this, code, size, style | int(m_DefaultStyle), glyph);
    int w = rendered ? glyph.width : 0;
    int h = rendered ? glyph.rows : 0;
    int pitch = rendered ? glyph.pitch : 0;
    Rectf vert = rendered ? glyph.vert : Rectf();
    float advance = rendered ? glyph.advance : 0.0f;
    const uint8_t* pixels = rendered ? glyph.pixels : nullptr;
    if (w < 0 || h < 0 || (pixels != nullptr && pitch < w)) {
        // A bitmap whose rows do not hold its width: treat it as a failed glyph rather than read past it.
        pixels = nullptr;
        w = h = 0;
        advance = 0.0f;
    }
    // A size without pixels is a failure, but an empty image such as a space has w * h of 0 and
    // keeps its advance.
    if (pixels == nullptr && w * h != 0) {
        w = h = 0;
        advance = 0.0f;
    }
    bool flipped = false;
    if (pixels != nullptr) {
        if (w > h) {
            // Glyphs wider than tall are stored turned. For 5 by 2 pixels the result is 2 wide and
            // 5 high, with the source's top left pixel in row 4, column 1. The quad keeps its
            // upright shape; the flipped flag records the turn.
            s_GlyphScratch.assign(size_t(w) * size_t(h), 0);
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c)
                    s_GlyphScratch[size_t(w - 1 - c) * size_t(h) + size_t(h - 1 - r)] = pixels[size_t(r) * pitch + c];
            std::swap(w, h);
            pitch = w;
            pixels = s_GlyphScratch.data();
            flipped = true;
        } else if (pitch > w) {
            s_GlyphScratch.resize(size_t(w) * size_t(h));
            for (int r = 0; r < h; ++r)
                std::memcpy(&s_GlyphScratch[size_t(r) * w], pixels + size_t(r) * pitch, size_t(w));
            pitch = w;
            pixels = s_GlyphScratch.data();
        }
    }
    // The quad's height is negative, running down from y, so enlarging it means subtracting: with
    // a padding of 1, -10 becomes -12.
    const int p = m_CharacterPadding;
    vert.x -= float(p);
    vert.y += float(p);
    vert.width += float(2 * p);
    vert.height -= float(2 * p);
    const int s = m_CharacterSpacing;
    // Padding counts on both sides, spacing once, at the right and bottom: a width of 6 with
    // spacing 1 and padding 2 takes 11.
    PackRect rect{0, 0, w + s + 2 * p, h + s + 2 * p};

    // Room is searched from where the last search ended; the cell moves on when the whole set has no room.
    bool searchFromStart = m_NextFreePosition == m_FreePositions.begin();
    for (;;) {
        auto it = m_NextFreePosition;
        for (; it != m_FreePositions.end(); ++it) {
            rect.x = it->x;
            rect.y = it->y;
            if (IsRectFree(rect))
                break;
        }
        if (it != m_FreePositions.end()) {
            m_NextFreePosition = it;
            break;
        }
        // A pass from the first position found nothing, so this cell is full for this rectangle.
        // Earlier cells are not searched again until the texture is reset.
        if (searchFromStart) {
            const int cellsX = m_CellSize > 0 ? m_TexWidth / m_CellSize : 0;
            const int cellsY = m_CellSize > 0 ? m_TexHeight / m_CellSize : 0;
            if (m_CellIndex + 1 >= cellsX * cellsY)
                return false;
            ++m_CellIndex;
            ResetPacker();
        } else {
            m_NextFreePosition = m_FreePositions.begin();
        }
        searchFromStart = true;
    }
    // Slides the rectangle left, then up, pixel by pixel to close gaps beside its neighbours.
    // Sliding stops at 1, so only a rectangle placed at 0 touches the left or top edge.
    while (true) {
        PackRect moved = rect;
        moved.x -= 1;
        if (moved.x < 1 || !IsRectFree(moved))
            break;
        rect = moved;
    }
    while (true) {
        PackRect moved = rect;
        moved.y -= 1;
        if (moved.y < 1 || !IsRectFree(moved))
            break;
        rect = moved;
    }
    m_UsedRects.push_back(rect);
    // Erasing yields the following position, where the next search resumes. The inserts below do
    // not disturb that iterator, but a new position sorting before it is tried only after a wrap.
    m_NextFreePosition = m_FreePositions.erase(m_NextFreePosition);
    m_FreePositions.insert({rect.x + rect.width, rect.y});
    m_FreePositions.insert({rect.x, rect.y + rect.height});
    if (m_NextFreePosition == m_FreePositions.end())
        m_NextFreePosition = m_FreePositions.begin();

    // Cells run left to right, then down: index 3 with cells of 128 in a width of 256 starts at
    // 384, giving x 128 and y 128.
    const int64_t cellStart = int64_t(m_CellSize) * m_CellIndex;
    const int X = rect.x + int(cellStart % m_TexWidth);
    const int Y = rect.y + m_CellSize * int(cellStart / m_TexWidth);
    if (pixels != nullptr)
        UploadSubImage(pixels, pitch, X + p, Y + p, pitch, h);

    CharacterInfo info;
    info.index = uint32_t(code - m_AsciiStartOffset);
    // Starts at the glyph's lower edge with a negative height, as the quad does: 10 unpadded rows
    // at Y 0 in a height of 256 give y 10/256 and height -10/256.
    info.uv = Rectf(float(X) / float(m_TexWidth), float(Y + h + 2 * p) / float(m_TexHeight),
                    float(w + 2 * p) / float(m_TexWidth), -float(h + 2 * p) / float(m_TexHeight));
    info.vert = vert;
    info.width = advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetCurrentFrame();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    InsertCharacterInfo(info);
    return true;
}

// Has to run before ResetDynamicTexture, which clears the entries read here. The three lists grow
// together, one element each per character.
void Font::CollectCharactersInUse(std::vector<char16_t>& characters, std::vector<int32_t>& sizes,
                                  std::vector<int32_t>& styles) {
    const int32_t frame = GetCurrentFrame();
    for (const CharacterInfo& stored : m_CharacterRects) {
        // The lookups hold the stamps (the stored entry keeps the one it was made with).
        int32_t stamp = stored.lastUsedFrame;
        if (stored.index <= 255 && stored.size == 0 && stored.style == 0) {
            stamp = std::max(stamp, m_CharacterTable[stored.index].lastUsedFrame);
        } else {
            for (const CharacterInfo& keyed : m_KeyedCharacters)
                if (keyed.index == stored.index && keyed.size == stored.size && keyed.style == stored.style)
                    stamp = std::max(stamp, keyed.lastUsedFrame);
        }
        if (stamp != frame)
            continue;
        characters.push_back(char16_t(stored.index + uint32_t(m_AsciiStartOffset)));
        sizes.push_back(stored.size);
        styles.push_back(stored.style);
    }
}

bool Font::CacheFontForText(const char16_t* text, int count, int size, int style,
                            const std::vector<TextFormatChange>& changes) {
    if (!IsDynamic())
        return true;
    if (m_Texture.Get() == nullptr && !ResetDynamicTexture())
        return false;
    // Most requests find every character placed already (text drawn again): that is decided in place, before the
    // copies the placing loop works on. The walk marks the characters used as that loop's first pass does, in the
    // same order; when one is missing the loop runs as ever (marking again changes nothing).
    if (changes.empty()) {
        const int charSize = size == 0 ? m_FontSize : size;
        bool missing = false;
        for (int i = 0; i < count && !missing; ++i) {
            const int code = text[i];
            missing = HasCharacter(code) && !HasCharacterInTexture(code, charSize, style);
        }
        if (!missing)
            return true;
    }
    std::vector<char16_t> characters(text, text + std::max(count, 0));
    // -1 marks the text's own characters, whose size and style follow the format changes;
    // characters collected later bring their own values.
    std::vector<int32_t> sizes(characters.size(), -1), styles(characters.size(), -1);
    bool collected = false;
    bool rebuilt = false;
    int largestSize = 0;
    // The first miss rebuilds at the same size with only this text and the characters in use; each
    // later miss doubles a side first. It ends when all fit or ResetDynamicTexture refuses.
    for (;;) {
        TextFormat base;
        base.size = size;
        base.style = style;
        TextFormatStack stack(base);
        size_t nextChange = 0;
        bool placedAll = true;
        const int n = int(characters.size());
        for (int i = 0; i < n; ++i) {
            while (nextChange < changes.size() && changes[nextChange].startPosition <= i) {
                // Tag characters are not requested; a tag reaching past the end ends the pass.
                const int64_t next = int64_t(i) + std::max(changes[nextChange].length, 0);
                stack.Apply(changes[nextChange]);
                ++nextChange;
                // Jumps over the tag: a change at 0 with length 3 sets i to 3, and a tag starting
                // right there is applied in the same inner loop.
                i = int(std::min<int64_t>(next, n));
            }
            if (i >= n)
                break;
            int charSize = stack.Top().size;
            int charStyle = stack.Top().style;
            if (sizes[i] != -1) {
                charSize = sizes[i];
                charStyle = styles[i];
            }
            if (charSize == 0)
                charSize = m_FontSize;
            largestSize = std::max(largestSize, charSize);
            const int code = characters[i];
            if (HasCharacter(code) && !HasCharacterInTexture(code, charSize, charStyle)) {
                if (!AddCharacterToTexture(code, charSize, charStyle)) {
                    placedAll = false;
                    break;
                }
            }
        }
        if (placedAll)
            break;
        if (!collected) {
            std::vector<char16_t> used;
            std::vector<int32_t> usedSizes, usedStyles;
            CollectCharactersInUse(used, usedSizes, usedStyles);
            characters.insert(characters.end(), used.begin(), used.end());
            sizes.insert(sizes.end(), usedSizes.begin(), usedSizes.end());
            styles.insert(styles.end(), usedStyles.begin(), usedStyles.end());
            collected = true;
        } else {
            GrowTexture(largestSize);
        }
        rebuilt = true;
        if (!ResetDynamicTexture()) {
            // Flushed on failure too: the reset has already dropped the character rectangles.
            TextMeshGenerator::FlushAll();
            return false;
        }
    }
    if (rebuilt) {
        TextMeshGenerator::FlushAll();
        InvokeFontTextureRebuilt(*this);
    }
    return true;
}
