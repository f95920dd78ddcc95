/*
 * Builds small font files in memory and checks how they are read, looked up and refused. FontFile
 * holds a file's fields as plain values, and Bytes lays them out in file order, so a test can
 * change a field and leave the layout alone. ThreeGlyphs is the good file: the reading tests use
 * it as it is, and the refusal test spoils a copy of it for each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/gui3d/bitmapfont/Data.h"

using BitmapFont::Data;

namespace {

// A font file written field by field: the header, 256 index entries, the records and the sheet name.
struct FontFile {
    int16_t fontSize = 24, ascent = 20, sheetW = 64, sheetH = 32;
    std::optional<int16_t> count; // none: the number of records
    // Each pair is a group's first record and its number of records. The group is the high byte of
    // the character code, so 0x6F22 is looked up through index[0x6F].
    std::vector<std::pair<int16_t, int16_t>> index = std::vector<std::pair<int16_t, int16_t>>(256, {0, 0});
    std::vector<std::vector<uint8_t>> records;
    std::string name = "sheet";
    bool terminate = true;

    // One record of 12 bytes: code, advance, u = 1 and v = 2 as 16-bit values with the low byte
    // first, then the x bearing, y bearing 5, width 6 and height 7 as single bytes. The fixed
    // values all differ, so a reader that swaps two fields is caught.
    static std::vector<uint8_t> Record(uint16_t code, int16_t advance, int8_t bearingX = 0) {
        return {uint8_t(code),
                uint8_t(code >> 8),
                uint8_t(advance),
                uint8_t(advance >> 8),
                1,
                0,
                2,
                0,
                uint8_t(bearingX),
                5,
                6,
                7};
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b;
        auto put = [&](int16_t v) {
            b.push_back(uint8_t(v));
            // Cast to unsigned before the shift, so a negative value moves as plain bits: -24 is
            // 0xFFE8 and is written as E8 FF.
            b.push_back(uint8_t(uint16_t(v) >> 8));
        };
        put(0x4246);
        put(1);
        put(0);
        put(fontSize);
        put(ascent);
        // A case can state a count that disagrees with the records actually written.
        put(count.value_or(int16_t(records.size())));
        put(sheetW);
        put(sheetH);
        for (auto [offset, size] : index) {
            put(offset);
            put(size);
        }
        for (const auto& r : records)
            b.insert(b.end(), r.begin(), r.end());
        b.insert(b.end(), name.begin(), name.end());
        if (terminate)
            b.push_back(0);
        return b;
    }
};

// "A" and "B" in group 0, one kanji alone in group 0x6F.
FontFile ThreeGlyphs() {
    FontFile f;
    // Within a group the records stand in ascending order of code; the refusal test swaps the
    // first two and expects an error.
    f.records = {FontFile::Record(u'A', 4096, -2), FontFile::Record(u'B', 2048), FontFile::Record(0x6F22, 4096)};
    f.index[0] = {0, 2};
    f.index[0x6F] = {2, 1};
    return f;
}

} // namespace

TEST(BitmapFontDataTest, ReadsTheFileAndFindsGlyphsByGroup) {
    std::string error;
    Ref<Data> data = Data::Read(ThreeGlyphs().Bytes(), "font", error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->header.fontSize, 24);
    EXPECT_EQ(data->header.fontAscent, 20);
    EXPECT_EQ(data->header.metricCount, 3);
    EXPECT_EQ(data->textureName, "sheet");
    const BitmapFont::Metric* a = data->SearchMetric(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 4096);
    EXPECT_EQ(a->bearingX, -2);
    EXPECT_EQ(a->bearingY, 5);
    EXPECT_EQ(a->width, 6);
    EXPECT_EQ(a->height, 7);
    EXPECT_EQ(a->u, 1);
    EXPECT_EQ(a->v, 2);
    ASSERT_NE(data->SearchMetric(u'B'), nullptr);
    EXPECT_EQ(data->SearchMetric(u'B')->advance, 2048);
    EXPECT_EQ(data->SearchMetric(u'C'), nullptr) << "not in its group";
    EXPECT_NE(data->SearchMetric(0x6F22), nullptr) << "a group of one";
    EXPECT_EQ(data->SearchMetric(0x6F23), nullptr);
    EXPECT_EQ(data->SearchMetric(0x3042), nullptr) << "a group of size 0";

    // A file without records is still valid: its groups all have size 0, so the search finds
    // nothing.
    FontFile empty;
    Ref<Data> none = Data::Read(empty.Bytes(), "font", error);
    ASSERT_NE(none, nullptr) << error;
    EXPECT_EQ(none->SearchMetric(u'A'), nullptr);
}

// A file whose counts, groups or sizes do not fit is refused, naming the field; nothing is kept.
TEST(BitmapFontDataTest, RefusesCountsGroupsAndSizesThatDoNotFit) {
    // The field is the name the error has to give for that case. A count of 400, for example,
    // would need 400 * 12 = 4800 bytes of records, where the file has 36 and a short name.
    struct Case {
        const char* field;
        void (*spoil)(FontFile&);
    } cases[] = {
        {"fontSize", [](FontFile& f) { f.fontSize = 0; }},
        {"fontSize", [](FontFile& f) { f.fontSize = -24; }},
        {"sheetWidth", [](FontFile& f) { f.sheetW = 0; }},
        {"sheetHeight", [](FontFile& f) { f.sheetH = -1; }},
        {"metricCount", [](FontFile& f) { f.count = -3; }},
        {"metricCount", [](FontFile& f) { f.count = 400; }},
        {"indecies[0]",
         [](FontFile& f) {
             f.index[0] = {-1, 2};
         }},
        {"indecies[0]",
         [](FontFile& f) {
             f.index[0] = {0, -2};
         }},
        {"indecies[111]",
         [](FontFile& f) {
             // Claims records 2 and 3, but the last record is 2. The index 0x6F is 111 in decimal,
             // as the error writes it.
             f.index[0x6F] = {2, 2};
         }},
        {"metrics[0].kanjicode",
         [](FontFile& f) {
             // Gives group 1 the record of "A", whose code 0x0041 belongs to group 0.
             f.index[1] = {0, 1};
         }},
        {"metrics[1].kanjicode", [](FontFile& f) { std::swap(f.records[0], f.records[1]); }},
        {"textureName", [](FontFile& f) { f.terminate = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh copy for each case, so the faults do not add up.
        FontFile f = ThreeGlyphs();
        c.spoil(f);
        std::string error;
        EXPECT_EQ(Data::Read(f.Bytes(), "Font/x", error), nullptr);
        // Searching backwards from position 0 can match only at the start, so the error has to
        // begin with the file name and the field.
        EXPECT_EQ(error.rfind(std::string("Font/x: ") + c.field + " ", 0), 0u) << error;
    }
    std::string error;
    std::vector<uint8_t> bytes = ThreeGlyphs().Bytes();
    // The header values and the index take 16 + 256 * 4 = 1040 bytes, so 100 bytes end inside the
    // index.
    bytes.resize(100);
    EXPECT_EQ(Data::Read(bytes, "Font/x", error), nullptr);
    EXPECT_NE(error.find("header"), std::string::npos) << error;
}

// The records read themselves from a little-endian reader and leave it after their last byte; a read past the end
// takes nothing and marks the end of data.
TEST(BitmapFontDataTest, RecordsReadFromALittleEndianReader) {
    const std::vector<uint8_t> file = ThreeGlyphs().Bytes();
    BitmapFont::ByteReader reader(file.data(), file.size());
    const BitmapFont::Header header(reader);
    EXPECT_EQ(reader.position(), Data::kHeaderSize);
    EXPECT_EQ(header.fontSize, 24);
    EXPECT_EQ(header.fontAscent, 20);
    EXPECT_EQ(header.metricCount, 3);
    EXPECT_EQ(header.sheetWidth, 64);
    EXPECT_EQ(header.sheetHeight, 32);

    // Negative values check the sign: the advance bytes 00 F0 have to read as -4096 and not 61440,
    // and the bearing byte FE as -2 and not 254.
    const std::vector<uint8_t> record = FontFile::Record(0x6F22, -4096, -2);
    BitmapFont::ByteReader one(record.data(), record.size());
    const BitmapFont::Metric m(one);
    EXPECT_EQ(one.position(), Data::kMetricSize);
    // Reading exactly up to the last byte does not count as the end; only a read past it sets the
    // mark.
    EXPECT_FALSE(one.atEnd());
    EXPECT_EQ(m.kanjicode, 0x6F22);
    EXPECT_EQ(m.advance, -4096);
    EXPECT_EQ(m.bearingX, -2);
    EXPECT_EQ(m.bearingY, 5);
    EXPECT_EQ(m.width, 6);
    EXPECT_EQ(m.height, 7);

    // Eleven of the twelve bytes, so only the height, the last field, is cut off.
    BitmapFont::ByteReader shortOne(record.data(), 11);
    const BitmapFont::Metric cut(shortOne);
    EXPECT_TRUE(shortOne.atEnd());
    EXPECT_EQ(cut.height, 0) << "the byte that is not there reads as 0";
    EXPECT_EQ(Data(file).textureName, "sheet");
    EXPECT_TRUE(Data(file).error().empty());
}
