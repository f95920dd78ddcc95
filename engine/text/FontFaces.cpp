/*
 * Finds a FreeType face that has a given character and draws the glyph as an 8-bit bitmap.
 * RenderGlyphBitmap tries the font's family names, then the system fallback families, then
 * searches again through the built-in font. For each name and style the face cache is asked first,
 * then the caches of the fallback fonts, then a table of the device's fonts that the first look-up
 * builds from the font files. All of it hangs on one FreeType library in module state: stopping it
 * destroys its faces, so the caches test for it before closing theirs.
 */
#include "engine/text/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_BITMAP_H

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include "engine/core/files/FileSystem.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/BuiltinResourceManager.h"
#include "engine/text/SystemFontTable.h"
#include "platform/ios/Device.h"

namespace {

// The library pointer, not started, tells whether FreeType can be used: started is set even when
// the library could not be made.
struct FontModuleState {
    FT_Library library = nullptr;
    FT_Memory memory = nullptr; // the record the library allocates through; freed after the library
    bool started = false;
    FT_Bitmap conversion;
    bool conversionInitialised = false;
    std::vector<uint8_t> rowCopy; // bottom-up bitmaps copied into top-down rows
};

FontModuleState s_Font;
Font* s_BuiltinFontOverride = nullptr;
// Set by SetOSFontDirectories; otherwise the shell is asked, or without one the platform's setting is read, at each
// listing.
std::optional<std::vector<std::string>> s_FontDirectories;
SystemFontFoldersQuery s_SystemFontFoldersQuery = nullptr;

// The device's fonts by (family, style): file path and face index. Found by a FontFaceKey without a copy.
struct OSFontKey {
    FontString family;
    int32_t style = 0;
};
// All overloads go through Less, so a look-up by FontFaceKey sees the very order the map was
// sorted in; a differing order would make find miss entries.
struct OSFontKeyLess {
    using is_transparent = void;
    static bool Less(std::string_view a, int32_t aStyle, std::string_view b, int32_t bStyle) {
        const int c = a.compare(b); // byte order, case-sensitive, as FontFaceKey
        return c != 0 ? c < 0 : aStyle < bStyle;
    }
    bool operator()(const OSFontKey& a, const OSFontKey& b) const { return Less(a.family, a.style, b.family, b.style); }
    bool operator()(const OSFontKey& a, const FontFaceKey& b) const {
        return Less(a.family, a.style, b.family, b.style);
    }
    bool operator()(const FontFaceKey& a, const OSFontKey& b) const {
        return Less(a.family, a.style, b.family, b.style);
    }
};
struct OSFontEntry {
    FontString path;
    int32_t faceIndex = 0;
};
using OSFontTable =
    std::map<OSFontKey, OSFontEntry, OSFontKeyLess, FontAllocator<std::pair<const OSFontKey, OSFontEntry>>>;

// The font module's lists, made empty by the module's start (or by their first use before it) and destroyed by its
// clean-up. Plain pointers: the clean-up may run from an exit handler queued before any static here was made.
struct FontModuleLists {
    FontStringList fontDirectories;  // refilled from the platform's list at each listing
    FontStringList fallbackFamilies; // filled on first use, then never changed
};
FontModuleLists* s_Lists = nullptr;
OSFontTable* s_OSFontTable = nullptr; // made by the first look-up

FontModuleLists& Lists() {
    if (s_Lists == nullptr)
        s_Lists = TAVRO_NEW(FontModuleLists, kMemFont)();
    return *s_Lists;
}

void DestroyOSFontTable() {
    TAVRO_DELETE(s_OSFontTable, kMemFont);
    s_OSFontTable = nullptr;
}

void* FreeTypeAllocate(FT_Memory, long size) {
    return TAVRO_MALLOC_ALIGNED(kMemFont, size_t(size), 16);
}
void FreeTypeFree(FT_Memory, void* block) {
    TAVRO_FREE(kMemFont, block);
}
void* FreeTypeReallocate(FT_Memory, long, long newSize, void* block) {
    return TAVRO_REALLOC(kMemFont, block, size_t(newSize));
}

// Does the work of FT_Init_FreeType by hand so that FreeType allocates through the engine's
// kMemFont label. The memory record is kept only if the library was made.
FT_Error StartFreeTypeLibrary(FT_Library& library) {
    auto* memory = static_cast<FT_MemoryRec_*>(TAVRO_MALLOC_ALIGNED(kMemFont, sizeof(FT_MemoryRec_), 16));
    if (memory == nullptr) {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Unimplemented_Feature;
    }
    memory->user = nullptr;
    memory->alloc = &FreeTypeAllocate;
    memory->free = &FreeTypeFree;
    memory->realloc = &FreeTypeReallocate;
    const FT_Error error = FT_New_Library(memory, &library);
    if (error != 0) {
        TAVRO_FREE(kMemFont, memory);
        library = nullptr;
        return error;
    }
    s_Font.memory = memory;
    // FT_New_Library makes a library without modules; without this step there would be no drivers
    // to open a font with.
    FT_Add_Default_Modules(library);
    return 0;
}

void StopFreeTypeLibrary(FT_Library library) {
    if (library == nullptr)
        return;
    // The library frees its blocks, open faces included, through the memory record, so the record
    // has to go last.
    FT_Done_Library(library);
    TAVRO_FREE(kMemFont, s_Font.memory);
    s_Font.memory = nullptr;
}

int32_t FaceStyle(FT_Face face) {
    int32_t style = 0;
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        style |= kStyleBold;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        style |= kStyleItalic;
    return style;
}

// FreeType reads the bytes in place, so data must stay unmoved and unchanged until the face is
// closed. Only the first face of a collection is opened.
FT_Face OpenMemoryFace(const std::vector<char>& data) {
    if (s_Font.library == nullptr || data.empty())
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(s_Font.library, reinterpret_cast<const FT_Byte*>(data.data()), FT_Long(data.size()), 0,
                           &face) != 0)
        return nullptr;
    return face;
}

bool ReplaceFirst(std::string& name, const char* part) {
    const size_t at = name.find(part);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::strlen(part));
    return true;
}

void BuildOSFontTable() {
    DestroyOSFontTable();
    // Made before the listing, so even a device without font files leaves a table and LookupOSFont
    // does not list again at each call.
    s_OSFontTable = TAVRO_NEW(OSFontTable, kMemFont)();
    std::vector<std::string> files;
    ListOSFontFiles(files);
    // Indexed by keyStyle, so the order of the names must follow the style bits.
    static const char* const kCanonical[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    for (const std::string& path : files) {
        // GetFontFileInfo can raise the count from 1 to the file's number of faces, so a
        // collection is walked whole; when FreeType cannot open the file it leaves the count
        // alone.
        int32_t faceCount = 1;
        for (int32_t face = 0; face < faceCount; ++face) {
            std::string family, style;
            int32_t styleFlags = 0, faceFlags = 0;
            if (!GetFontFileInfo(path, face, family, style, styleFlags, faceFlags, faceCount))
                continue;
            if (!(faceFlags & FT_FACE_FLAG_SCALABLE))
                continue;
            int32_t keyStyle = 0;
            if (styleFlags & FT_STYLE_FLAG_BOLD)
                keyStyle |= kStyleBold;
            if (styleFlags & FT_STYLE_FLAG_ITALIC)
                keyStyle |= kStyleItalic;
            OSFontEntry entry{FontString(path.data(), path.size()), face};
            auto [it, added] =
                s_OSFontTable->try_emplace(OSFontKey{FontString(family.data(), family.size()), keyStyle}, entry);
            if (added || (it->second.path == entry.path && it->second.faceIndex == face))
                continue;
            // The first face found for a key stays unless a later one bears the plain style name:
            // "Condensed Bold" and "Bold" of one family may both carry the bold flag, and "Bold"
            // then wins in either order.
            if (style == kCanonical[keyStyle])
                it->second = std::move(entry);
        }
    }
}

} // namespace

FontFaceCache::~FontFaceCache() {
    CloseAll();
}

// True with a null face means an earlier attempt to open this key failed; face is left alone when
// the key is unknown.
bool FontFaceCache::Find(const FontFaceKey& key, void*& face) const {
    auto it = m_Faces.find(key);
    if (it == m_Faces.end())
        return false;
    face = it->second;
    return true;
}

// The cache takes over the face and closes the one it replaces, except when the same face is
// stored again, which would otherwise leave a closed face in the map.
void FontFaceCache::Store(const FontFaceKey& key, void* face) {
    auto [it, added] = m_Faces.emplace(key, face);
    if (!added) {
        if (it->second != nullptr && it->second != face)
            FT_Done_Face(static_cast<FT_Face>(it->second));
        it->second = face;
    }
}

void FontFaceCache::CloseAll() {
    // Faces die with the library too; after the module stopped they must not be closed again.
    if (s_Font.library != nullptr)
        for (auto& [key, face] : m_Faces)
            if (face != nullptr)
                FT_Done_Face(static_cast<FT_Face>(face));
    m_Faces.clear();
}

void InitializeFontModule() {
    Lists();
    CreateSystemFontTable();
    if (StartFreeTypeLibrary(s_Font.library) != 0) {
        ErrorString("Could not initialize FreeType");
        s_Font.library = nullptr;
    }
    s_Font.started = true;
}

void CleanupFontModule() {
    // The conversion bitmap was allocated through the library, so it is released while the library
    // still exists.
    if (s_Font.conversionInitialised) {
        FT_Bitmap_Done(s_Font.library, &s_Font.conversion);
        s_Font.conversionInitialised = false;
    }
    if (s_Font.started) {
        StopFreeTypeLibrary(s_Font.library);
        s_Font.library = nullptr;
        s_Font.started = false;
    }
    DestroyOSFontTable();
    TAVRO_DELETE(s_Lists, kMemFont);
    s_Lists = nullptr;
    DestroySystemFontTable();
    s_Font.rowCopy.clear();
    s_Font.rowCopy.shrink_to_fit();
}

bool IsFreeTypeStarted() {
    return s_Font.library != nullptr;
}

void LoadFacesFromFontData(Font& font) {
    const std::vector<char>& data = font.GetFontData();
    if (data.empty())
        return;
    FT_Face face = OpenMemoryFace(data);
    if (face == nullptr) {
        ErrorString("Failed to load font from memory");
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    std::vector<std::string>& names = font.GetFontNames();
    // Putting the file's own family first makes FindFaceForCharacter try it before other names;
    // the test keeps a second load from adding it twice.
    if (names.empty() || names.front() != family)
        names.insert(names.begin(), family);
    const int32_t style = FaceStyle(face);
    font.GetFaceCache().Store({family, style}, face);
    if (style != kStyleNormal) {
        // A file whose face is bold or italic also answers for the normal style. It is opened a
        // second time because the cache closes each entry by itself, and one face under two keys
        // would be closed twice.
        if (FT_Face regular = OpenMemoryFace(data))
            font.GetFaceCache().Store({family, kStyleNormal}, regular);
    }
}

bool DynamicFontHasCharacter(uint32_t code) {
    return code >= 32;
}

// The flags also choose the render mode later, through FT_LOAD_TARGET_MODE: mode 2 yields one-bit
// images, which RenderGlyphBitmap converts to 8 bits, the others smooth ones.
int32_t GetLoadFlagsForRenderingMode(int32_t mode) {
    switch (mode) {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

void* GetFaceForKey(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks) {
    void* face = nullptr;
    // A hit counts even with a null face: a file that failed to open is not tried again, nor are
    // the fallback fonts asked.
    if (cache.Find(key, face))
        return face;
    for (const PPtr<Font>& reference : fallbacks) {
        Font* fallback = reference.Get();
        // The face stays the property of the fallback font's cache; storing it here too would have
        // two caches close it.
        if (fallback != nullptr && fallback->GetFaceCache().Find(key, face))
            return face;
    }
    std::string path;
    int32_t faceIndex = 0;
    if (!LookupOSFont(key, path, faceIndex) || path.empty())
        return nullptr;
    FT_Face opened = nullptr;
    if (s_Font.library == nullptr || FT_New_Face(s_Font.library, path.c_str(), faceIndex, &opened) != 0)
        opened = nullptr;
    cache.Store(key, opened);
    return opened;
}

void* GetFaceWithCharacter(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks,
                           uint32_t code) {
    FT_Face face = static_cast<FT_Face>(GetFaceForKey(cache, key, fallbacks));
    if (face != nullptr && FT_Get_Char_Index(face, code) != 0)
        return face;
    if (key.style == kStyleNormal)
        return nullptr;
    // The normal face stands in for a bold or italic one that is missing or lacks the character;
    // RenderGlyphBitmap then stretches or slants it.
    face = static_cast<FT_Face>(GetFaceForKey(cache, {key.family, kStyleNormal}, fallbacks));
    if (face != nullptr && FT_Get_Char_Index(face, code) != 0)
        return face;
    return nullptr;
}

void* FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                           const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t code) {
    for (const std::string& name : names) {
        if (void* face = GetFaceWithCharacter(cache, {name, style}, fallbacks, code))
            return face;
        // Names may carry the style: "Foo Bold" asked for in normal style becomes family "Foo"
        // with bold set. The full name goes first, as a family may really be called that.
        std::string reduced = name;
        int32_t reducedStyle = style;
        if (ReplaceFirst(reduced, " Bold"))
            reducedStyle |= kStyleBold;
        if (ReplaceFirst(reduced, " Italic"))
            reducedStyle |= kStyleItalic;
        if (void* face = GetFaceWithCharacter(cache, {reduced, reducedStyle}, fallbacks, code))
            return face;
    }
    for (const FontString& family : GetOSFallbackFamilies())
        if (void* face =
                GetFaceWithCharacter(cache, {std::string(family.data(), family.size()), style}, fallbacks, code))
            return face;
    return nullptr;
}

void SetBuiltinFallbackFontOverride(Font* font) {
    s_BuiltinFontOverride = font;
}

Font* GetBuiltinFallbackFontOverride() {
    return s_BuiltinFontOverride;
}

Font* GetBuiltinFallbackFont() {
    if (s_BuiltinFontOverride != nullptr)
        return s_BuiltinFontOverride;
    BuiltinResourceManager* manager = GetBuiltinResourceManager();
    if (manager == nullptr)
        return nullptr;
    return dynamic_object_cast<Font>(manager->GetResource(Font::kClassID, "Arial.ttf"));
}

// On success out.pixels points into the glyph slot, the conversion bitmap or rowCopy, which the
// next glyph may overwrite, so the caller has to use it before rendering again. On failure out is
// left as it was.
bool RenderGlyphBitmap(Font& font, int code, int size, int style, Font::GlyphBitmap& out) {
    if (s_Font.library == nullptr)
        return false;
    if (size == 0)
        size = font.GetFontSize();
    const uint32_t character = uint32_t(code);
    FT_Face face = static_cast<FT_Face>(
        FindFaceForCharacter(font.GetFaceCache(), font.GetFontNames(), font.GetFallbackFonts(), style, character));
    if (face == nullptr) {
        // The built-in font lends its cache and fallback fonts, while the family names are still
        // this font's. The test against itself avoids repeating the search that just failed.
        Font* builtin = GetBuiltinFallbackFont();
        if (builtin != nullptr && builtin != &font)
            face = static_cast<FT_Face>(FindFaceForCharacter(builtin->GetFaceCache(), font.GetFontNames(),
                                                             builtin->GetFallbackFonts(), style, character));
        if (face == nullptr)
            return false;
    }
    FT_Matrix matrix;
    // In 16.16 fixed point 0x10000 is 1, so a missing bold is imitated by stretching the width to
    // 1.25 and a missing italic by a slant of 0.25.
    matrix.xx = ((style & kStyleBold) && !(face->style_flags & FT_STYLE_FLAG_BOLD)) ? 0x14000 : 0x10000;
    matrix.xy = ((style & kStyleItalic) && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    // Set for every glyph, even as the identity, because the face keeps its last transform and is
    // shared by requests of different styles.
    FT_Set_Transform(face, &matrix, nullptr);
    // Sizes are bounded by the callers; the 26.6 value is formed in 64 bits so no size can overflow it.
    const float sizeFloat = float(size);
    // 26.6 fixed point: size 16 gives 1024. At the 72 dpi passed below a point equals a pixel.
    const double height = double(sizeFloat) * 64.0;
    if (!(height >= 0.0 && height < 2147483647.0))
        return false;
    // A face of bitmaps alone that holds no strike of this size fails here: drawing on would load the glyph of the
    // strike chosen before, at a plainly wrong size.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(height), 72, 72) != 0)
        return false;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    if (glyph == 0)
        return false;
    const int32_t flags = GetLoadFlagsForRenderingMode(font.GetFontRenderingMode());
    if (FT_Load_Glyph(face, glyph, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        if (FT_Render_Glyph(slot, FT_Render_Mode(FT_LOAD_TARGET_MODE(flags))) != 0)
            return false;
    }
    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (!s_Font.conversionInitialised) {
            FT_Bitmap_New(&s_Font.conversion);
            s_Font.conversionInitialised = true;
        }
        if (FT_Bitmap_Convert(s_Font.library, bitmap, &s_Font.conversion, 4) != 0)
            return false;
        if (s_Font.conversion.num_grays != 256 && s_Font.conversion.num_grays > 1) {
            // Converted pixels hold levels from 0 to num_grays - 1 and are spread over 0 to 255:
            // with 2 levels the factor is 255, with 16 it is 17, so 15 becomes 255.
            const float factor = (1.0f / float(s_Font.conversion.num_grays - 1)) * 255.0f;
            const size_t bytes = size_t(s_Font.conversion.rows) * size_t(std::abs(s_Font.conversion.pitch));
            for (size_t k = 0; k < bytes; ++k)
                s_Font.conversion.buffer[k] = uint8_t(float(s_Font.conversion.buffer[k]) * factor);
        }
        bitmap = &s_Font.conversion;
    }
    out.width = int(bitmap->width);
    out.rows = int(bitmap->rows);
    out.pitch = bitmap->pitch;
    // The quad's top is measured from the ascent and its height runs down: a top of 12 with ascent
    // 14 and 10 rows gives y -2 and height -10.
    out.vert = Rectf(float(slot->bitmap_left), float(slot->bitmap_top) - font.GetAscent(), float(bitmap->width),
                     -float(bitmap->rows));
    // The advance comes in 1/64 pixels and is rounded to a whole one: 487 / 64 is 7.61, which
    // gives 8.
    out.advance = float(std::floor(double(slot->metrics.horiAdvance) * 0.015625 + 0.5));
    // A space ends with null pixels and a true result, so its advance survives in
    // AddCharacterToTexture.
    out.pixels = nullptr;
    if (bitmap->rows * bitmap->width != 0 && bitmap->buffer != nullptr) {
        if (bitmap->pitch < 0) {
            // An upward-flowing bitmap: the buffer starts with the bottom row. Copy it into top-down rows so the
            // texture upload reads forward from the start and never before the buffer.
            const int pitch = -bitmap->pitch;
            s_Font.rowCopy.resize(size_t(pitch) * bitmap->rows);
            const uint8_t* top = bitmap->buffer + size_t(bitmap->rows - 1) * size_t(pitch);
            for (unsigned r = 0; r < bitmap->rows; ++r)
                std::memcpy(&s_Font.rowCopy[size_t(r) * pitch], top - size_t(r) * size_t(pitch), size_t(pitch));
            out.pitch = pitch;
            out.pixels = s_Font.rowCopy.data();
        } else {
            out.pixels = bitmap->buffer;
        }
    }
    return true;
}

// An empty list is an override as well and means no directories. A table already built is kept, so
// ResetOSFontTable has to follow for the change to reach LookupOSFont.
void SetOSFontDirectories(std::vector<std::string> directories) {
    s_FontDirectories = std::move(directories);
}

void ClearOSFontDirectoriesOverride() {
    s_FontDirectories.reset();
}

void SetSystemFontFoldersQuery(SystemFontFoldersQuery query) {
    s_SystemFontFoldersQuery = query;
}

std::vector<std::string> GetOSFontDirectories() {
    if (s_FontDirectories)
        return *s_FontDirectories;
    // Once a query is installed its answer is final: a null list gives no folders rather than the
    // device's own setting. The list ends at a null entry.
    if (s_SystemFontFoldersQuery != nullptr) {
        std::vector<std::string> folders;
        if (const char* const* list = s_SystemFontFoldersQuery()) {
            for (; *list != nullptr; ++list) {
                if (**list != '\0')
                    folders.emplace_back(*list);
            }
        }
        return folders;
    }
    return ios::Device::Current().FontDirectories();
}

// Folder by folder in the platform's order, within a folder in byte order of the paths (the engine's directory
// listing leaves out hidden, backup, temporary and "cvs" names).
void ListOSFontFiles(std::vector<std::string>& out) {
    out.clear();
    FontStringList& directories = Lists().fontDirectories;
    directories.clear();
    for (const std::string& directory : GetOSFontDirectories())
        directories.emplace_back(directory.data(), directory.size());
    for (const FontString& directory : directories) {
        std::set<std::string> entries;
        if (!ListDirectoryEntries(std::string(directory.data(), directory.size()), entries))
            continue;
        for (const std::string& path : entries) {
            const std::string extension = ToLower(GetPathExtension(path));
            // Only regular files (links followed): opening a FIFO or a device named like a font would block the
            // text system, and a folder cannot be read as one.
            struct stat info {};
            if ((extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont") &&
                ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                out.push_back(path);
        }
    }
}

bool GetFontFileInfo(const std::string& path, int faceIndex, std::string& family, std::string& style,
                     int32_t& styleFlags, int32_t& faceFlags, int32_t& faceCount) {
    bool found = false;
    // A true return means the system font table settled the question, with found as the answer,
    // and the file is not opened.
    if (LookupSystemFont(RemovePathExtension(GetLastPathComponent(path)), family, style, styleFlags, faceFlags,
                         faceIndex, faceCount, found))
        return found;
    if (s_Font.library == nullptr)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(s_Font.library, path.c_str(), faceIndex, &face) != 0)
        return false;
    // Set before the name is checked, so a nameless first face does not hide the rest of a
    // collection from BuildOSFontTable.
    faceCount = int32_t(face->num_faces);
    bool result = false;
    if (face->family_name != nullptr) {
        family = face->family_name;
        style = face->style_name != nullptr ? face->style_name : "";
        styleFlags = int32_t(face->style_flags);
        faceFlags = int32_t(face->face_flags);
        result = true;
    }
    FT_Done_Face(face);
    return result;
}

// Matches family and style exactly; falling back to the normal style is up to
// GetFaceWithCharacter. The table is kept until reset, so fonts installed after it was built are
// not seen.
bool LookupOSFont(const FontFaceKey& key, std::string& path, int32_t& faceIndex) {
    if (s_OSFontTable == nullptr)
        BuildOSFontTable();
    if (s_OSFontTable == nullptr)
        return false;
    auto it = s_OSFontTable->find(key);
    if (it == s_OSFontTable->end())
        return false;
    path.assign(it->second.path.data(), it->second.path.size());
    faceIndex = it->second.faceIndex;
    return true;
}

// The next look-up lists the files again. Faces and failed openings already held by font caches
// stay.
void ResetOSFontTable() {
    DestroyOSFontTable();
}

// The order is the search order: FindFaceForCharacter takes the first family that has the
// character. The reference holds until CleanupFontModule.
const FontStringList& GetOSFallbackFamilies() {
    FontStringList& families = Lists().fallbackFamilies;
    if (families.empty())
        families = {"Arial",
                    "Arial Unicode MS",
                    "Microsoft Sans Serif",
                    "Microsoft YaHei",
                    "Gulim",
                    "MS Gothic",
                    "Hiragino Kaku Gothic ProN",
                    "Heiti TC",
                    "AppleGothic",
                    ".LastResort",
                    "LastResort"};
    return families;
}
