/*
 * These tests drive the text module's face handling: loading faces out of a font's own bytes,
 * rendering glyphs from them, and finding faces among font files on the device. The fixture cases
 * need the DejaVu files and a started FreeType, while the plain tests at the end work on the
 * built-in tables alone. The OS font directory list and the table built from it are global, so a
 * test sets the directories first and resets the table around its use. Two tests also count
 * allocations under the font memory label.
 */
#include "engine/text/FontFaces.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/memory/MemoryManager.h"
#include "engine/text/SystemFontTable.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PlatformOptions.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace {

// Starts a test with an empty directory list, so a face can come only from the font's own data
// until the test names folders itself.
class FontFaces : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, but gtest still
        // calls TearDown, which therefore must not rely on anything done here.
        if (ReadDejaVu("DejaVuSans.ttf").empty())
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(IsFreeTypeStarted());
        SetOSFontDirectories({});
        // The table is kept between look-ups, so changing the directories is paired with a reset;
        // otherwise entries from an earlier test's folders could still answer.
        ResetOSFontTable();
    }
    void TearDown() override {
        SetOSFontDirectories({});
        ResetOSFontTable();
    }
    // Makes a dynamic font of size 16 from a DejaVu file. Names and data must be in place before
    // LoadFacesFromFontData, which fills the face cache from the bytes and puts the family it
    // reads there in front of the given names. The default name matches no family.
    Font* LoadDynamic(const char* file, std::vector<std::string> names = {"Unlisted"}) {
        auto* font =
            static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
        font->Reset();
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(16);
        font->GetFontNames() = std::move(names);
        font->SetFontData(ReadDejaVu(file));
        LoadFacesFromFontData(*font);
        return m_Owner.Keep(font);
    }
    ObjectOwner m_Owner;
};

TEST_F(FontFaces, StyledFontDataAlsoAnswersTheRegularStyle) {
    Font* font = LoadDynamic("DejaVuSans-Bold.ttf", {"Other"});
    // The single name "Other" has become two, with the family read from the bold file placed
    // first.
    ASSERT_EQ(font->GetFontNames().size(), 2u);
    EXPECT_EQ(font->GetFontNames()[0], "DejaVu Sans");
    void* bold = nullptr;
    void* regular = nullptr;
    EXPECT_TRUE(font->GetFaceCache().Find({"DejaVu Sans", kStyleBold}, bold));
    EXPECT_TRUE(font->GetFaceCache().Find({"DejaVu Sans", kStyleNormal}, regular));
    EXPECT_NE(bold, nullptr);
    // One bold file gives two cache entries, and they hold different face pointers, so a caller
    // cannot treat the regular entry as an alias of the bold one.
    EXPECT_NE(regular, bold);
    // An italic request for the family uses the regular entry (the file's face, slanted).
    EXPECT_EQ(FindFaceForCharacter(font->GetFaceCache(), font->GetFontNames(), {}, kStyleItalic, 'A'), regular);
    // The name's " Bold" is read as a style when the name itself finds nothing.
    EXPECT_EQ(FindFaceForCharacter(font->GetFaceCache(), {"DejaVu Sans Bold"}, {}, kStyleNormal, 'A'), bold);
}

TEST_F(FontFaces, RenderingGivesCoverageSizesAndAdvance) {
    Font* font = LoadDynamic("DejaVuSans.ttf");
    Font::GlyphBitmap glyph;
    ASSERT_TRUE(RenderGlyphBitmap(*font, 'A', 16, 0, glyph));
    ASSERT_NE(glyph.pixels, nullptr);
    EXPECT_GT(glyph.width, 5);
    EXPECT_GT(glyph.rows, 5);
    EXPECT_GE(glyph.pitch, glyph.width);
    // The rectangle's height is negative: a glyph of 12 rows has height -12.
    EXPECT_FLOAT_EQ(glyph.vert.height, -float(glyph.rows));
    EXPECT_EQ(glyph.advance, std::floor(glyph.advance));
    // Kept aside because the next render overwrites the same GlyphBitmap.
    const float regularAdvance = glyph.advance;
    // Synthesised bold stretches the image but keeps the face's advance.
    ASSERT_TRUE(RenderGlyphBitmap(*font, 'A', 16, kStyleBold, glyph));
    EXPECT_FLOAT_EQ(glyph.advance, regularAdvance);

    // A space is a success without an image: null pixels and zero area, yet a positive advance.
    // That differs from a character no face has, for which the call returns false.
    ASSERT_TRUE(RenderGlyphBitmap(*font, ' ', 16, 0, glyph));
    EXPECT_EQ(glyph.pixels, nullptr);
    EXPECT_EQ(glyph.width * glyph.rows, 0);
    EXPECT_GT(glyph.advance, 0.0f);

    font->SetFontRenderingMode(2);
    ASSERT_TRUE(RenderGlyphBitmap(*font, 'W', 16, 0, glyph));
    // Rows are padded to a multiple of four bytes in this mode, so pixels are addressed through
    // the pitch and not the width. With width 15 and pitch 16, row 2, column 3 is byte 2 * 16 + 3
    // = 35.
    EXPECT_EQ(glyph.pitch % 4, 0);
    for (int r = 0; r < glyph.rows; ++r)
        for (int c = 0; c < glyph.width; ++c) {
            const uint8_t v = glyph.pixels[r * glyph.pitch + c];
            ASSERT_TRUE(v == 0 || v == 255) << int(v);
        }
    LogCapture log;
    // An unknown mode is reported but is not a failure: the glyph is still rendered.
    font->SetFontRenderingMode(5);
    EXPECT_TRUE(RenderGlyphBitmap(*font, 'A', 16, 0, glyph));
    EXPECT_TRUE(log.Contains("Unknown font rendering mode."));
    // A character no face has.
    font->SetFontRenderingMode(0);
    EXPECT_FALSE(RenderGlyphBitmap(*font, 0xE000, 16, 0, glyph));
}

TEST_F(FontFaces, UnreadableFontDataIsLoggedAndLeavesNoFace) {
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    m_Owner.Keep(font);
    font->Reset();
    font->SetFontData(std::vector<char>(64, 0x5A));
    // The capture has to exist before the load, since the message is logged during it.
    LogCapture log;
    LoadFacesFromFontData(*font);
    EXPECT_TRUE(log.Contains("Failed to load font from memory"));
    EXPECT_EQ(font->GetFaceCache().Size(), 0u);
}

// Without a list of its own the text module lists the platform's font folders (the option `font-dirs`,
// ':'-separated; empty entries and missing folders give nothing).
TEST_F(FontFaces, TheFontFoldersAreThePlatformsSetting) {
    TempDirectory dir;
    std::filesystem::copy_file(DejaVuDirectory() + "/DejaVuSans.ttf", dir.Path() + "/sans.ttf");
    ios::PlatformOptions options;
    options.backend = ios::BackendChoice::kHeadless;
    options.homeDirectory = dir.Path() + "/home";
    options.bundlePath = dir.Path();
    options.vendorIdentifier = "00000000-0000-4000-8000-000000000002";
    options.faults = "display"; // no GL here; the display stays open for other tests
    // With the folder as D this is "D/missing::D". Splitting at the colons gives "D/missing", an
    // empty entry and "D"; the empty one is dropped, while the missing folder stays in the
    // directory list and merely contributes no files.
    options.fontDirectories = dir.Path() + "/missing::" + dir.Path();
    ios::Platform::Shutdown();
    ASSERT_TRUE(ios::Platform::Start(options));
    // The empty list set in SetUp counts as a list of the module's own and would hide the
    // platform's folders, so the override has to be removed and not just emptied.
    ClearOSFontDirectoriesOverride();
    EXPECT_EQ(GetOSFontDirectories(), (std::vector<std::string>{dir.Path() + "/missing", dir.Path()}));
    std::vector<std::string> files;
    ListOSFontFiles(files);
    EXPECT_EQ(files, std::vector<std::string>{dir.Path() + "/sans.ttf"});
    SetOSFontDirectories({dir.Path() + "/missing"});
    // The vector still holds the path from the previous call; the listing replaces its contents
    // and does not append.
    ListOSFontFiles(files);
    EXPECT_TRUE(files.empty()) << "a list given to the text module wins";
    ios::Platform::Shutdown();
}

TEST_F(FontFaces, DeviceFontsAreListedAndLookedUpByFamilyAndStyle) {
    TempDirectory dir;
    namespace fs = std::filesystem;
    fs::copy_file(DejaVuDirectory() + "/DejaVuSans.ttf", dir.Path() + "/b.TTF");
    // The bold face gets the name that sorts first and an extension unlike its source, so a
    // look-up can tell the two files apart only by the family and style in their data. The
    // capitals in "b.TTF" show that the extension is matched without regard to case.
    fs::copy_file(DejaVuDirectory() + "/DejaVuSans-Bold.ttf", dir.Path() + "/a.otf");
    // Not fonts by their names (hidden and backup names are left out of listings); a control character in a name is
    // no reason to leave a font out (e\x01.ttf holds no font: the look-ups below pass over it).
    for (const char* other : {"c.txt", ".hidden.ttf", "d.ttf~", "e\x01.ttf"})
        std::ofstream(dir.Path() + "/" + other) << "x";
    // Named like fonts but no files: a FIFO (opening it waited for a writer for ever) and a folder.
    ASSERT_EQ(mkfifo((dir.Path() + "/pipe.ttf").c_str(), 0600), 0);
    fs::create_directory(dir.Path() + "/folder.otf");
    SetOSFontDirectories({dir.Path(), dir.Path() + "/missing"});
    std::vector<std::string> files;
    ListOSFontFiles(files);
    // The whole vector is compared, so the order counts too: by name, although b.TTF was created
    // first.
    EXPECT_EQ(files,
              (std::vector<std::string>{dir.Path() + "/a.otf", dir.Path() + "/b.TTF", dir.Path() + "/e\x01.ttf"}));

    std::string path;
    int32_t face = -1;
    EXPECT_TRUE(LookupOSFont({"DejaVu Sans", kStyleBold}, path, face));
    EXPECT_EQ(path, dir.Path() + "/a.otf");
    EXPECT_TRUE(LookupOSFont({"DejaVu Sans", kStyleNormal}, path, face));
    EXPECT_EQ(path, dir.Path() + "/b.TTF");
    EXPECT_FALSE(LookupOSFont({"dejavu sans", kStyleNormal}, path, face)); // names match exactly

    // A font whose names are not its own data's finds its faces among the device's fonts.
    Font* font = LoadDynamic("DejaVuSans.ttf");
    // Emptying the data and replacing the names leaves the font with only a family name, which the
    // device's a.otf and b.TTF both carry; the bold request needs a.otf.
    font->SetFontData({});
    font->GetFontNames() = {"DejaVu Sans"};
    Font::GlyphBitmap glyph;
    EXPECT_TRUE(RenderGlyphBitmap(*font, 'A', 12, kStyleBold, glyph));
    void* opened = nullptr;
    // Rendering leaves the opened face in the font's cache under the family and style that were
    // asked for.
    EXPECT_TRUE(font->GetFaceCache().Find({"DejaVu Sans", kStyleBold}, opened));
    EXPECT_NE(opened, nullptr);
}

// The OS font table, its paths and the font-directory list are charged to the font label. The files are named like
// files the system font table knows, so their faces come from its rows and FreeType opens nothing here.
TEST_F(FontFaces, TheOSFontTableIsChargedToTheFontLabel) {
    TempDirectory dir;
    for (const char* name : {"Arial.ttf", "ArialBold.ttf"})
        std::ofstream(dir.Path() + "/" + name) << "x";
    SetOSFontDirectories({dir.Path()});
    std::string family, style;
    int32_t styleFlags = 0, faceFlags = 0, faceCount = 0;
    bool found = false;
    // Done before the first count, so that what the system font table allocates under the same
    // label is not mistaken for the OS font table's share.
    ASSERT_TRUE(LookupSystemFont("Arial", family, style, styleFlags, faceFlags, 0, faceCount, found));
    BaseAllocator* fontMemory = GetMemoryManager().GetAllocator(kMemFont);
    const int32_t before = fontMemory->GetNumberOfAllocations();
    std::string path;
    int32_t face = -1;
    // The first look-up after the reset builds the table, so the growth between the two counts is
    // its cost: two files of one face each give at least two entries.
    ASSERT_TRUE(LookupOSFont({"Arial", kStyleBold}, path, face));
    EXPECT_EQ(path, dir.Path() + "/ArialBold.ttf");
    EXPECT_EQ(face, 0);
    const int32_t built = fontMemory->GetNumberOfAllocations();
    EXPECT_GE(built - before, 2) << "an entry per face at least";
    ResetOSFontTable();
    EXPECT_LT(fontMemory->GetNumberOfAllocations(), built);
}

TEST(OSFallbackFamilies, ElevenInOrder) {
    const auto& families = GetOSFallbackFamilies();
    ASSERT_EQ(families.size(), 11u);
    EXPECT_EQ(families.front(), "Arial");
    EXPECT_EQ(families[6], "Hiragino Kaku Gothic ProN");
    EXPECT_EQ(families.back(), "LastResort");
    // Equal addresses show that the list is one shared object and is not rebuilt for each call.
    EXPECT_EQ(&GetOSFallbackFamilies(), &families);
}

TEST(SystemFontTable, ItsKeysAndRecordsAreChargedToTheFontLabel) {
    BaseAllocator* fontMemory = GetMemoryManager().GetAllocator(kMemFont);
    const int32_t before = fontMemory->GetNumberOfAllocations();
    {
        // The table lives in its own block so that its destructor has run before the last count,
        // which must equal the first exactly.
        SystemFontTable table;
        BuildSystemFontTable(table, OSVersionFlags::FromVersion("8.2"));
        ASSERT_FALSE(table.empty());
        EXPECT_GE(fontMemory->GetNumberOfAllocations() - before, int32_t(table.size())) << "a node per file at least";
    }
    EXPECT_EQ(fontMemory->GetNumberOfAllocations(), before);
}

TEST(SystemFontTable, RowSetFollowsTheOSVersion) {
    struct Case {
        // `known` says whether this OS version has a row for the key, and `found` whether that row
        // has the requested face. Face 1 of "ArialBold" is known but not found, because the row
        // has a single face.
        const char* version;
        const char* key;
        int face;
        bool known;
        bool found;
        int faceFlags;
    };
    // Keys are exact file names without extension: another case, an added ".ttf" or an empty key
    // finds no row. The version decides both whether a row exists and what it holds: "Kohinoor" is
    // absent at 5.1.1, has flags 601 at 8.0 and 537 from 8.1.3 on.
    const Case cases[] = {
        {"8.4", "ArialBold", 0, true, true, 2137},
        {"8.4", "ArialBold", 1, true, false, 0},
        {"8.4", "ArialBold.ttf", 0, false, false, 0},
        {"8.4", "arialbold", 0, false, false, 0},
        {"8.4", "", 0, false, false, 0},
        {"8.0", "Kohinoor", 0, true, true, 601},
        {"8.1.3", "Kohinoor", 0, true, true, 537},
        {"10.0", "Kohinoor", 0, true, true, 537},
        {"5.1.1", "Kohinoor", 0, false, false, 0},
        {"8.0", "PhoneKeyCaps", 0, true, true, 2137},
        {"8.2", "SanFranciscoText-BoldItalic", 0, true, true, 537},
        {"8.1", "SanFranciscoText-BoldItalic", 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.key);
        SystemFontTable table;
        BuildSystemFontTable(table, OSVersionFlags::FromVersion(c.version));
        // Starting values that no row would give make it visible whether the look-up wrote to its
        // outputs; for an unknown key the family must stay as it was.
        std::string family = "untouched", style;
        int32_t styleFlags = -1, faceFlags = -1, faceCount = -1;
        bool found = false;
        EXPECT_EQ(LookupSystemFontIn(table, c.key, family, style, styleFlags, faceFlags, c.face, faceCount, found),
                  c.known);
        if (!c.known) {
            EXPECT_EQ(family, "untouched");
            continue;
        }
        // The face count is filled in for a known key even when the requested face does not exist.
        EXPECT_EQ(faceCount, 1);
        EXPECT_EQ(found, c.found);
        if (c.found) {
            EXPECT_EQ(faceFlags, c.faceFlags);
        }
        const size_t rows = table.size();
        BuildSystemFontTable(table, OSVersionFlags::FromVersion(c.version)); // a built table is left alone
        EXPECT_EQ(table.size(), rows);
    }
}

} // namespace
