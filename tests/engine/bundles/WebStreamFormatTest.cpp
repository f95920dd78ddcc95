/*
 * Checks the web stream format from its checksums up to whole streams: the header and directory
 * parsers, writing and reading back, the error texts, the limits on unpacking, and the listing of
 * files while data still arrives. Write makes valid bytes in memory, and most failure cases cut,
 * extend or overwrite such bytes, while others are put together field by field with PutU32. The
 * size and expansion limits and the shared LZMA dictionary outlive a single stream, so the tests
 * that touch them put them back before they end.
 */
#include "engine/bundles/FileStream.h"
#include "engine/bundles/WebStreamFormat.h"
#include "engine/bundles/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <zlib.h>

#include <random>

#include "tests/support/LogCapture.h"

namespace {

// Goes by the string's length, so zero bytes inside a string built with an explicit length are
// kept.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    // The output of mt19937 is fixed by the C++ standard, so a seed gives the same bytes on every
    // platform.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random() % 7); // compressible, but not trivially
    return bytes;
}

std::vector<WebStreamFile> SampleFiles() {
    // One file that spans several read pieces, an empty one between two with data, and one of a
    // few bytes.
    return {{"CAB-one", RandomBytes(250000, 1)}, {"CAB-one.resS", {}}, {"two", Bytes("hello")}};
}

std::vector<uint8_t> Write(const std::vector<WebStreamFile>& files, bool compressed, uint32_t version = 3) {
    WebStreamWriteOptions options;
    options.compressed = compressed;
    options.formatVersion = version;
    std::vector<uint8_t> out;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(WriteWebStream(files, options, out, &error)) << error;
    return out;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first, the byte order of the format's numbers: 40 is stored as 0, 0, 0, 0x28.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

} // namespace

TEST(WebStreamFormat, Crc32MatchesTheStandardValue) {
    EXPECT_EQ(Crc32Final(Crc32Update(Crc32Init(), "abc", 3)), 0x352441C2u);
    EXPECT_EQ(Crc32Final(Crc32Init()), 0u);
    const std::vector<uint8_t> data = RandomBytes(10000, 3);
    // The running value is carried from one piece to the next and finalised once at the end, so
    // 4000 and then 6000 bytes must give what zlib gives for all 10000.
    uint32_t pieces = Crc32Update(Crc32Update(Crc32Init(), data.data(), 4000), data.data() + 4000, 6000);
    EXPECT_EQ(Crc32Final(pieces), uint32_t(crc32(0, data.data(), uInt(data.size()))));
    EXPECT_EQ(Sha1HexDigest("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(WebStreamFormat, HeaderParserResults) {
    const std::vector<uint8_t> raw = Write(SampleFiles(), false);
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, raw.data(), raw.data() + raw.size()), kWebStreamHeaderOK);
    EXPECT_FALSE(header.compressed);
    EXPECT_TRUE(header.complete);
    EXPECT_EQ(header.completeFileSize, raw.size());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
    };
    // The explicit length keeps the zero byte. The resize below adds enough bytes that the
    // signature, and not a shortage of data, decides the result.
    std::vector<uint8_t> notWeb = Bytes(std::string("TavroWe\0", 8));
    notWeb.resize(64, 0);
    // A header written by hand up to its level count: signature, version, two zero-terminated
    // strings, a number, then the three values named below.
    std::vector<uint8_t> tooManyNeeded = Bytes(std::string("TavroRaw\0", 9));
    PutU32(tooManyNeeded, 1);
    tooManyNeeded.insert(tooManyNeeded.end(), {'a', 0, 'b', 0});
    PutU32(tooManyNeeded, 0);
    PutU32(tooManyNeeded, 40);  // header size
    PutU32(tooManyNeeded, 2);   // levels needed
    PutU32(tooManyNeeded, 1);   // level count
    // Copied before the padding is added, so the last eight bytes are still the two level fields
    // and can be addressed from the end.
    std::vector<uint8_t> hugeLevelCount = tooManyNeeded;
    hugeLevelCount[hugeLevelCount.size() - 5] = 0; // levels needed 0
    hugeLevelCount[hugeLevelCount.size() - 4] = 0xFF; // level count 0xFF000001: more rows than bytes
    // With bytes left after the counts, the refusal has to come from 2 levels needed against a
    // count of 1.
    tooManyNeeded.resize(64, 0);
    // The results differ in what more data could change: input that merely stops too early is
    // incomplete, while a wrong signature or contradictory counts can never become a web stream.
    const std::vector<Case> cases = {
        {"inside the signature", std::vector<uint8_t>(raw.begin(), raw.begin() + 5), kWebStreamHeaderIncomplete},
        {"other signature", notWeb, kWebStreamNotAWebStream},
        {"levels needed above count", tooManyNeeded, kWebStreamNotAWebStream},
        {"rows past the bytes", hugeLevelCount, kWebStreamHeaderIncomplete},
        {"header size past the range", std::vector<uint8_t>(raw.begin(), raw.begin() + header.headerSize - 1),
         kWebStreamHeaderIncomplete},
    };
    for (const Case& c : cases) {
        WebStreamHeader parsed;
        EXPECT_EQ(ParseWebStreamHeader(parsed, c.bytes.data(), c.bytes.data() + c.bytes.size()), c.expected)
            << c.what;
    }
    // Version 1 has no complete size; version 2 has it; both round trip.
    for (uint32_t version : {1u, 2u}) {
        const std::vector<uint8_t> bytes = Write(SampleFiles(), true, version);
        WebStreamHeader parsed;
        ASSERT_EQ(ParseWebStreamHeader(parsed, bytes.data(), bytes.data() + bytes.size()), kWebStreamHeaderOK);
        EXPECT_EQ(parsed.completeFileSize, version == 1 ? 0u : bytes.size());
    }
}

TEST(WebStreamFormat, DirectoryRejectsUnsafeAndMalformedEntries) {
    // Lays out a directory as a count, then for each entry a zero-terminated name, an offset and a
    // size. The default ~0u stands for the real number of entries; another value makes the count
    // disagree with the bytes that follow.
    auto directory = [](std::vector<std::tuple<std::string, uint32_t, uint32_t>> entries, uint32_t count = ~0u) {
        std::vector<uint8_t> out;
        PutU32(out, count == ~0u ? uint32_t(entries.size()) : count);
        for (auto& [name, offset, size] : entries) {
            out.insert(out.end(), name.begin(), name.end());
            out.push_back(0);
            PutU32(out, offset);
            PutU32(out, size);
        }
        return out;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    // The cases are judged against 1000 bytes of data. A file at 100 with size 1000 ends at 1100
    // and is refused; "a" covers 100 to 110, so "b" at 105 overlaps it. 0xFFFFFFF0 + 0x20 is
    // 0x100000010, which would wrap to 0x10 in 32 bits and seem to fit. An empty file may share
    // its offset with the next one.
    const std::vector<Case> cases = {
        {"empty directory", directory({}), true},
        {"two files", directory({{"CAB-a", 100, 10}, {"b", 110, 0}, {"c", 110, 5}}), true},
        {"slash", directory({{"a/b", 100, 1}}), false},
        {"dot dot", directory({{"..", 100, 1}}), false},
        {"empty name", directory({{"", 100, 1}}), false},
        {"line feed", directory({{"a\nb", 100, 1}}), false},
        {"info file", directory({{"__info", 100, 1}}), false},
        {"lock file", directory({{"__lock", 100, 1}}), false},
        {"duplicate", directory({{"a", 100, 1}, {"a", 200, 1}}), false},
        {"overlap", directory({{"a", 100, 10}, {"b", 105, 10}}), false},
        {"past 4 GiB", directory({{"a", 0xFFFFFFF0u, 0x20}}), false},
        {"past the data", directory({{"a", 100, 1000}}), false},
        {"count past the bytes", directory({}, 0x10000000), false},
        {"truncated entry", std::vector<uint8_t>{0, 0, 0, 1, 'a', 0, 0, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        std::vector<WebStreamDirectoryEntry> entries;
        EXPECT_EQ(ParseWebStreamDirectory(c.bytes.data(), c.bytes.size(), 1000, entries), c.ok) << c.what;
        // A refusal must not leave behind entries that were read before the bad one, such as the
        // first "a" of the duplicate case.
        if (!c.ok) {
            EXPECT_TRUE(entries.empty()) << c.what;
        }
    }
}

TEST(WebStreamFormat, RoundTripsAreByteIdentical) {
    const std::vector<WebStreamFile> files = SampleFiles();
    for (bool compressed : {true, false}) {
        const std::vector<uint8_t> bytes = Write(files, compressed);
        EXPECT_EQ(bytes, Write(files, compressed)) << "deterministic";
        // The first size takes the whole stream at once, the second splits the raw one in two, and
        // 4099 is odd, so its cuts fall at shifting places within fields and blocks.
        for (size_t piece : {size_t(1) << 20, size_t(131072), size_t(4099)}) {
            WebStreamHeader header;
            std::vector<WebStreamFile> read;
            std::string error;
            ASSERT_TRUE(ReadWebStream(bytes.data(), bytes.size(), ComputeWebStreamFilesCrc(files), header, read,
                                      error, piece))
                << error;
            EXPECT_EQ(header.compressed, compressed);
            ASSERT_EQ(read.size(), files.size());
            for (size_t i = 0; i < files.size(); ++i) {
                EXPECT_EQ(read[i].name, files[i].name);
                EXPECT_EQ(read[i].data, files[i].data);
            }
            // Writing the files just read must give the same bytes again, which shows that names,
            // order and contents all survive. The format version is left at its default here, so
            // that default has to match the 3 used by Write.
            std::vector<uint8_t> again;
            WebStreamWriteOptions options;
            options.compressed = compressed;
            ASSERT_TRUE(WriteWebStream(read, options, again));
            EXPECT_EQ(again, bytes);
        }
    }
    // An empty bundle round trips too.
    const std::vector<uint8_t> empty = Write({}, true);
    WebStreamHeader header;
    std::vector<WebStreamFile> read;
    std::string error;
    EXPECT_TRUE(ReadWebStream(empty.data(), empty.size(), 0, header, read, error)) << error;
    EXPECT_TRUE(read.empty());
}

TEST(WebStreamFormat, BrokenStreamsReportTheirError) {
    const std::vector<WebStreamFile> files = SampleFiles();
    const std::vector<uint8_t> lzma = Write(files, true);
    const std::vector<uint8_t> raw = Write(files, false);
    WebStreamHeader header;
    ParseWebStreamHeader(header, lzma.data(), lzma.data() + lzma.size());
    // The LZMA header starts here: one properties byte, four bytes of dictionary size and eight of
    // unpacked size, 13 in all.
    const size_t dataStart = header.headerSize;

    // A CRC of 0 asks for no comparison, so the cases that leave it out fail for their own reason
    // and not for a mismatch.
    auto read = [](const std::vector<uint8_t>& bytes, uint32_t crc = 0) {
        WebStreamHeader parsed;
        std::vector<WebStreamFile> files;
        std::string error;
        EXPECT_FALSE(ReadWebStream(bytes.data(), bytes.size(), crc, parsed, files, error));
        EXPECT_TRUE(files.empty());
        return error;
    };
    LogCapture log;
    EXPECT_EQ(read(std::vector<uint8_t>(lzma.begin(), lzma.end() - 100)), kWebStreamErrorLength);
    EXPECT_EQ(read(std::vector<uint8_t>(raw.begin(), raw.end() - 1)), kWebStreamErrorLength);
    std::vector<uint8_t> longer = raw;
    // A single byte too many is a length error as well, but this direction also leaves a message
    // in the log.
    longer.push_back(0);
    EXPECT_EQ(read(longer), kWebStreamErrorLength);
    EXPECT_TRUE(log.Contains("Processing more than expected"));
    EXPECT_EQ(read(lzma, 0x1234),
              "CRC Mismatch. Provided 1234, calculated " +
                  [&] {
                      // The message gives both values as plain hex without leading zeros; 16
                      // characters hold eight digits and the terminator.
                      char text[16];
                      std::snprintf(text, sizeof text, "%x", ComputeWebStreamFilesCrc(files));
                      return std::string(text);
                  }() +
                  " from downloaded data. Will not load AssetBundle");
    std::vector<uint8_t> badProps = lzma;
    // The properties byte packs three small settings and must be below 9 * 5 * 5 = 225, so 255
    // cannot be decoded.
    badProps[dataStart] = 0xFF;
    EXPECT_EQ(read(badProps), "Invalid Tavro Web File (Couldn't Decode LZMA Header, Error 8, props: ff" +
                                  [&] {
                                      char text[16];
                                      std::snprintf(text, sizeof text, "%02x%02x%02x%02x", lzma[dataStart + 1],
                                                    lzma[dataStart + 2], lzma[dataStart + 3], lzma[dataStart + 4]);
                                      return std::string(text);
                                  }() + ")");
    std::vector<uint8_t> corrupt = lzma;
    // Starts 20 bytes in, past the 13-byte LZMA header, so the decoder starts normally and meets
    // the damage in the packed data.
    for (size_t i = dataStart + 20; i < corrupt.size(); i += 97)
        corrupt[i] ^= 0x5A;
    const std::string corruptError = read(corrupt);
    // Damaged data may stop the decoder, unpack to the wrong length, or yield a bad directory or
    // other contents, so each of these errors is accepted.
    EXPECT_TRUE(corruptError == kWebStreamErrorDecompression || corruptError == kWebStreamErrorLength ||
                corruptError == kWebStreamErrorDirectory || corruptError.rfind("CRC", 0) == 0)
        << corruptError;
    EXPECT_EQ(read(std::vector<uint8_t>(lzma.begin(), lzma.begin() + long(dataStart) + 12)),
              "Invalid Tavro Web File (LZMA header to short, got 12, needed 13).");
    EXPECT_EQ(read(Bytes("nothing like it")), kWebStreamErrorHeader);

    // Exactly 13 bytes pass the LZMA header check (the stream then lacks its data).
    CompressedFileStreamMemory stream;
    stream.Feed(lzma.data() + dataStart, 13);
    EXPECT_FALSE(stream.HasError());
}

// A decoder for an 8 MiB dictionary borrows the one shared state block; a second decoder at the same time makes its
// own, and giving the block back lets the next decoder borrow it again.
TEST(WebStreamFormat, An8MiBDictionaryIsTheOneSharedBlockLentToOneDecoderAtATime) {
    // 0x5D is 93 = (2 * 5 + 0) * 9 + 3, which gives the pb, lp and lc named here. The dictionary
    // size is little-endian: 0, 0, 0x80, 0 is 0x00800000.
    uint8_t header[13] = {0x5D, 0, 0, 0x80, 0}; // lc 3, lp 0, pb 2; dictionary 8388608
    const uint32_t size = 8388608;
    // Fills the low half of the eight-byte unpacked size; the high half stays zero.
    std::memcpy(header + 5, &size, 4);
    EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
    // The second round shows that the block can be lent again after it was given back.
    for (int round = 0; round < 2; ++round) {
        CompressedFileStreamMemory first;
        // The limit equals the announced size, so the announcement is just within it and the
        // decoder gets set up.
        first.SetSizeLimit(size);
        first.Feed(header, sizeof(header));
        ASSERT_FALSE(first.HasError()) << first.GetError();
        EXPECT_TRUE(IsSharedLzmaDictionaryInUse());
        CompressedFileStreamMemory second;
        second.SetSizeLimit(size);
        second.Feed(header, sizeof(header));
        ASSERT_FALSE(second.HasError()) << second.GetError();
        // The second decoder goes first, while the block is still lent out: its end must not mark
        // the first one's block as free.
        second.Abort();
        EXPECT_TRUE(IsSharedLzmaDictionaryInUse()) << "the second decoder had its own";
        first.Abort();
        EXPECT_FALSE(IsSharedLzmaDictionaryInUse());
    }
}

// A little LZMA data may announce gigabytes: the announcement is held to the header's level table and to the ceiling
// before anything is reserved, and a stream within both reads as before.
TEST(WebStreamFormat, AnAnnouncedSizeBeyondTheLevelsOrTheCeilingIsRefused) {
    const std::vector<WebStreamFile> files = {{"zeros", std::vector<uint8_t>(4u << 20, 0)}};
    const std::vector<uint8_t> lzma = Write(files, true);
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, lzma.data(), lzma.data() + lzma.size()), kWebStreamHeaderOK);
    // The end of the last level is the size of the whole unpacked data area, directory included,
    // and so slightly more than the 4 MiB file.
    const uint32_t dataSize = header.levels.back().end;
    EXPECT_EQ(WebStreamDataAreaLimit(header), dataSize);
    auto read = [](const std::vector<uint8_t>& bytes) {
        WebStreamHeader parsed;
        std::vector<WebStreamFile> out;
        std::string error;
        return ReadWebStream(bytes.data(), bytes.size(), 0, parsed, out, error) ? std::string() : error;
    };
    EXPECT_EQ(read(lzma), "");

    std::vector<uint8_t> bomb = lzma;
    const uint32_t announced = 1u << 30;
    // Offset 5 skips the properties byte and the dictionary size; only the announced size changes,
    // to 1073741824, and the packed data stays as it was.
    std::memcpy(bomb.data() + header.headerSize + 5, &announced, 4);
    EXPECT_EQ(read(bomb), std::string(kWebStreamErrorLength) +
                              "\nInvalid Tavro Web File (LZMA data announces 1073741824 bytes, more than the " +
                              std::to_string(dataSize) + " allowed).");

    // 1 MiB is below the data size, so a stream that was just read without error is now refused by
    // the ceiling alone. The setting is global and is put back below; an EXPECT that fails still
    // gets there.
    SetWebStreamSizeLimit(1u << 20);
    EXPECT_EQ(read(lzma), std::string(kWebStreamErrorLength) + "\nInvalid Tavro Web File (LZMA data announces " +
                              std::to_string(dataSize) + " bytes, more than the 1048576 allowed).");
    SetWebStreamSizeLimit(kDefaultWebStreamSizeLimit);
}

// An announcement that agrees with the level table is still the sender's word: a few kilobytes of LZMA that truly
// unpack to tens of megabytes of zeros are refused as they unpack, once past the floor plus the ratio times what was
// consumed; so is LZMA data longer than the header's complete size. Ordinary data, and a small empty area within the
// floor, read as before.
TEST(WebStreamFormat, UnpackingIsBoundedByTheBytesItCameFrom) {
    auto read = [](const std::vector<uint8_t>& bytes) {
        WebStreamHeader parsed;
        std::vector<WebStreamFile> out;
        std::string error;
        return ReadWebStream(bytes.data(), bytes.size(), 0, parsed, out, error) ? std::string() : error;
    };
    const std::vector<uint8_t> bomb = Write({{"CAB-bomb", std::vector<uint8_t>(20u << 20, 0)}}, true);
    // Makes sure that the input really is tiny: 20 MiB of zeros from less than 8 KiB, with an
    // announcement that is true.
    ASSERT_LT(bomb.size(), 8192u);
    const std::string refused = read(bomb);
    // rfind with position 0 tests for a prefix; the byte counts in the message are left open.
    EXPECT_EQ(refused.rfind("Invalid Tavro Web File (LZMA data unpacks past the ", 0), 0u) << refused;
    EXPECT_NE(refused.find(" bytes allowed for "), std::string::npos) << refused;
    // Within the floor, and ordinary data well within the ratio.
    EXPECT_EQ(read(Write({{"CAB-empty", std::vector<uint8_t>(4u << 20, 0)}}, true)), "");
    EXPECT_EQ(read(Write(SampleFiles(), true)), "");

    // The ratio and floor are settable: a tighter floor refuses the empty area too.
    SetWebStreamExpansionLimit({64, 1u << 20});
    // Even 8192 consumed bytes would allow only 1048576 + 64 * 8192 = 1572864 bytes, well short of
    // the 4194304 zeros.
    EXPECT_NE(read(Write({{"CAB-empty", std::vector<uint8_t>(4u << 20, 0)}}, true)), "");
    SetWebStreamExpansionLimit(kDefaultWebStreamExpansionLimit);

    std::vector<uint8_t> longer = Write(SampleFiles(), true);
    // The complete size in the header still describes the shorter stream, so these 64 bytes are
    // surplus.
    longer.insert(longer.end(), 64, 0);
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, longer.data(), longer.data() + longer.size()), kWebStreamHeaderOK);
    EXPECT_EQ(read(longer), std::string(kWebStreamErrorLength) + "\nInvalid Tavro Web File (more than the " +
                                std::to_string(header.completeFileSize - header.headerSize) +
                                " bytes of LZMA data its header gives).");
}

TEST(WebStreamFormat, FilesAreListedOnlyOnceComplete) {
    const std::vector<WebStreamFile> files = {{"CAB-a", Bytes("0123456789")}, {"b", Bytes("xyz")}};
    const std::vector<uint8_t> raw = Write(files, false);
    WebStreamHeader header;
    ParseWebStreamHeader(header, raw.data(), raw.data() + raw.size());
    UncompressedFileStream stream;
    stream.SetExpectedSize(uint32_t(raw.size() - header.headerSize));
    std::vector<WebStreamDirectoryEntry> entries;
    // A data size of 0 turns off the check against the end of the data; only the entries' offsets
    // are wanted here.
    ParseWebStreamDirectory(raw.data() + header.headerSize, raw.size() - header.headerSize, 0, entries);
    ASSERT_EQ(entries.size(), 2u);
    // Up to one byte short of the first file's end: nothing listed, and the partial directory is no error.
    stream.Feed(raw.data() + header.headerSize, entries[0].end - 1);
    // Passing true is no error here, since the directory itself has arrived and only file data is
    // missing.
    EXPECT_TRUE(stream.RefreshDirectory(true));
    EXPECT_TRUE(stream.GetFiles().empty());
    stream.Feed(raw.data() + header.headerSize + entries[0].end - 1, 1);
    stream.RefreshDirectory(false);
    // The last byte of "CAB-a" completes that file, while "b" still lacks data and stays unlisted.
    ASSERT_EQ(stream.GetFiles().size(), 1u);
    EXPECT_EQ(stream.GetFiles()[0].name, "CAB-a");

    // A directory that is not complete yet is no error during the download.
    UncompressedFileStream partial;
    partial.SetExpectedSize(uint32_t(raw.size() - header.headerSize));
    // Six bytes are the four of the count and the first two of a name, so the directory breaks off
    // inside its first entry.
    partial.Feed(raw.data() + header.headerSize, 6);
    EXPECT_FALSE(partial.RefreshDirectory(false));
    EXPECT_FALSE(partial.HasError());
    // The same bytes become an error once the caller says that no more will come.
    EXPECT_FALSE(partial.RefreshDirectory(true));
    EXPECT_EQ(partial.GetError(), kWebStreamErrorDirectory);
}
