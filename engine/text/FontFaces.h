#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object/base/PPtr.h"
#include "engine/text/Font.h"
#include "engine/text/FontMemory.h"

// The engine's layer over FreeType: one library per process (allocating under the font label), the faces a font
// opens from its own bytes, face choice per character by family names, style and fallbacks (with the device's
// installed fonts), synthesised bold and italic, and rendering one glyph into 8-bit coverage. Main thread only:
// FreeType faces are not safe to share between threads.

struct FontFaceKey {
    std::string family;
    int32_t style = 0;
    bool operator<(const FontFaceKey& o) const {
        const int c = family.compare(o.family); // byte order, case-sensitive
        return c != 0 ? c < 0 : style < o.style;
    }
};

// The faces one font has opened, by family and style. A stored null means the face's file could not be opened:
// it counts as absent without another attempt. Closes every face when destroyed, in key order.
class FontFaceCache {
public:
    FontFaceCache() = default;
    ~FontFaceCache();
    FontFaceCache(const FontFaceCache&) = delete;
    FontFaceCache& operator=(const FontFaceCache&) = delete;

    // Whether the key is held (its face may be null).
    bool Find(const FontFaceKey& key, void*& face) const;
    // Replaces what the key held (closing a face it replaces).
    void Store(const FontFaceKey& key, void* face);
    void CloseAll();
    size_t Size() const { return m_Faces.size(); }

private:
    std::map<FontFaceKey, void*> m_Faces; // FT_Face
};

// Module start and stop (the Font class callbacks).
void InitializeFontModule();
void CleanupFontModule();
bool IsFreeTypeStarted();

// Opens the faces of a dynamic font's own bytes (face 0, and a second regular copy of a styled face).
void LoadFacesFromFontData(Font& font);

// Every code of 32 or more counts as present in a dynamic font, without asking any face.
bool DynamicFontHasCharacter(uint32_t code);

// FreeType load flags of a rendering mode (0 to 3; anything else is logged and drawn as 0).
int32_t GetLoadFlagsForRenderingMode(int32_t mode);

// Face choice (the family names, the font's fallback fonts, the device's fonts, the OS fallback families).
void* FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                           const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t code);
void* GetFaceWithCharacter(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks,
                           uint32_t code);
void* GetFaceForKey(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks);

// Renders one glyph: true with a bitmap (pixels null for a blank glyph such as a space, whose sizes and advance
// are still set); false when no face has it or FreeType fails. The pixels are rows of `pitch` bytes (always
// positive: a bottom-up bitmap is copied into top-down rows) and stay valid until the next call.
bool RenderGlyphBitmap(Font& font, int code, int size, int style, Font::GlyphBitmap& out);

// The font of last resort ("Arial.ttf" of the built-in resources); tests may provide their own.
Font* GetBuiltinFallbackFont();
void SetBuiltinFallbackFontOverride(Font* font);
// The override in force, or null.
Font* GetBuiltinFallbackFontOverride();

// The device's installed fonts.
// The font directories are the shell's answer (a null-ended list, installed with the shell's services), else the
// platform's setting (`ios::Device::FontDirectories`, the option `font-dirs`); a list given here replaces either
// until cleared. Listing is one level.
using SystemFontFoldersQuery = const char* const* (*)();
void SetSystemFontFoldersQuery(SystemFontFoldersQuery query);
void SetOSFontDirectories(std::vector<std::string> directories);
void ClearOSFontDirectoriesOverride();
std::vector<std::string> GetOSFontDirectories();
void ListOSFontFiles(std::vector<std::string>& out);
bool GetFontFileInfo(const std::string& path, int faceIndex, std::string& family, std::string& style,
                     int32_t& styleFlags, int32_t& faceFlags, int32_t& faceCount);
// Looks a family and style up among the device's fonts (built once per process); false when absent.
bool LookupOSFont(const FontFaceKey& key, std::string& path, int32_t& faceIndex);
// Drops the built table, so tests can list another fixture folder.
void ResetOSFontTable();
// The eleven families tried when no name of a font has a character (filled on first use).
const FontStringList& GetOSFallbackFamilies();
