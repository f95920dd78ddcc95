/*
 * Builds serialized files in memory with RawSerializedFile, opens them and checks which are
 * accepted, what their tables say and what object reads give. Tests start from OneManager, a valid
 * file with one object, change its description and open the built bytes through OpenedFile, so an
 * outcome can be traced to the change. The fixture gives each test a fresh persistent manager and
 * destroys leftover test objects. Where a message matters, LogCapture has to exist before the call
 * that logs it.
 */
#include "engine/serialize/SerializedFile.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/files/File.h"
#include "engine/serialize/SerializedFileFormat.h"
#include "tests/engine/serialize/RawSerializedFile.h"
#include "tests/engine/serialize/SerializedFileFixture.h"

namespace {

// A serialized file opened over a private copy of the bytes.
struct OpenedFile {
    // An empty source still gets one byte of storage, so block points at real memory, while the
    // size passed on stays source.size(), which is 0.
    explicit OpenedFile(const std::vector<uint8_t>& source, uint32_t options = 0, uint32_t readOffset = 0)
        : bytes(source.empty() ? std::vector<uint8_t>(1, 0) : source), block(bytes.data()) {
        ok = file.InitializeMemoryBlocks("raw", &block, source.size(), readOffset, options);
    }
    // Declaration order matters: block is initialized from bytes, so bytes has to come first. It
    // also means that file is destroyed before the memory it was opened over.
    std::vector<uint8_t> bytes;
    uint8_t* block;
    SerializedFile file;
    bool ok = false;
};

// One object with local ID 5, data start 0 and size 4, and the single word that SFTestManager
// reads into m_Value. Tests edit the description before Build() turns it into bytes.
RawSerializedFile OneManager(int32_t value = 42) {
    RawSerializedFile raw;
    raw.entries.push_back(RawEntry{5, 0, 4, SFTestManager::kClassID, SFTestManager::kClassID, 0});
    raw.data = Words({value});
    return raw;
}

class SerializedFileTest : public SerializedFileFixture {};

TEST_F(SerializedFileTest, ReadsTablesAndFillsAnObjectByClassID) {
    RawSerializedFile raw = OneManager(42);
    // Starts at 16 and takes 4 bytes, so the data has to reach 16 + 4 = 20 bytes; bytes 4 to 15
    // are a gap between the objects.
    raw.entries.push_back(RawEntry{9, 16, 4, 1012, 1012, 0});
    raw.data.resize(20, 0);
    raw.externals = {"sharedassets0.assets", "library/tavro default resources"};
    OpenedFile opened(raw.Build());
    ASSERT_TRUE(opened.ok);
    SerializedFile& file = opened.file;
    EXPECT_EQ(file.GetTargetPlatform(), 9);
    ASSERT_EQ(file.GetExternals().size(), 2u);
    EXPECT_EQ(file.GetExternals()[1].path, "library/tavro default resources");
    EXPECT_EQ(file.GetExternals()[0].type, 3);
    EXPECT_EQ(file.GetExternals()[0].guid[1], 0x22222222u);
    EXPECT_EQ(file.GetClassID(9), 1011); // 1012 is read as 1011
    EXPECT_EQ(file.GetObjectTable()[1].typeCode, 1011);
    EXPECT_EQ(file.GetHighestLocalID(), 9);

    Object* object = nullptr;
    // Starts as true so that the false expected below proves that ReadObject wrote it.
    bool changed = true;
    file.ReadObject(5, 100, false, true, nullptr, &changed, &object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassID(), SFTestManager::kClassID);
    EXPECT_EQ(static_cast<SFTestManager*>(object)->m_Value, 42);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_FALSE(changed);
    EXPECT_EQ(Object::IDToPointer(100), object);

    // Threaded: produced outside the instance-ID map.
    Object* threaded = nullptr;
    file.ReadObject(5, 102, true, false, nullptr, nullptr, &threaded);
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(Object::IDToPointer(102), nullptr);
    EXPECT_FALSE(threaded->IsPersistent());
    // IDToPointer cannot find this object, so the teardown, which works on instance IDs, cannot
    // reach it either; it has to be deleted by hand.
    DeleteObjectNoUnregister(threaded);

    // Absent and destroyed entries leave the pointer alone.
    Object* none = nullptr;
    file.ReadObject(6, 104, false, true, nullptr, nullptr, &none);
    EXPECT_EQ(none, nullptr);
    // True because the file held an entry for 5. From here on the same read that filled an object
    // above gives nothing.
    EXPECT_TRUE(file.MarkDestroyed(5));
    EXPECT_TRUE(file.IsDirty());
    file.ReadObject(5, 104, false, true, nullptr, nullptr, &none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(SerializedFileTest, HeaderRefusals) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"shorter than a header", std::vector<uint8_t>(19, 0)});
    // Starts from a new valid file on each call, so no change carries over from one case to the
    // next.
    auto variant = [](auto change) {
        RawSerializedFile raw = OneManager();
        change(raw);
        return raw.Build();
    };
    cases.push_back({"version 1", variant([](RawSerializedFile& r) { r.version = 1; })});
    cases.push_back({"version 10", variant([](RawSerializedFile& r) { r.version = 10; })});
    cases.push_back({"metadata size all ones", variant([](RawSerializedFile& r) { r.headerMetadataSize = 0xFFFFFFFF; })});
    cases.push_back({"endianness 2", variant([](RawSerializedFile& r) { r.endiannessByte = 2; })});
    cases.push_back({"file size past the stream", variant([](RawSerializedFile& r) { r.headerFileSize = 100000; })});
    cases.push_back({"data offset past the file", variant([](RawSerializedFile& r) { r.headerDataOffset = 100000; })});
    cases.push_back({"metadata past the file", variant([](RawSerializedFile& r) { r.headerMetadataSize = 60000; })});
    cases.push_back({"old layout, metadata size 0", variant([](RawSerializedFile& r) {
                         r.version = 8;
                         r.headerMetadataSize = 0;
                     })});
    LogCapture log;
    for (const Case& c : cases) {
        OpenedFile opened(c.bytes);
        EXPECT_FALSE(opened.ok) << c.what;
    }
}

TEST_F(SerializedFileTest, MetadataRefusalsNameTheirReason) {
    struct Case {
        const char* what;
        void (*change)(RawSerializedFile&);
        const char* message;
    };
    // The count overrides leave the entries as they are: 0xffffffff is -1 as a signed 32-bit
    // count, and 0x7fffffff is the largest positive one. Size 5 over 4 bytes of data ends one byte
    // past the file. The lambdas capture nothing, so they convert to the table's plain function
    // pointers.
    const Case cases[] = {
        {"another build target", [](RawSerializedFile& r) { r.platform = 13; },
         "created for another build target that is not compatible with this platform.\nPlease make sure to build "
         "asset bundles using the build target platform that it is used by.\nFile's Build target is: 13\n"},
        {"object count too large", [](RawSerializedFile& r) { r.objectCountOverride = 0x7fffffff; },
         "because it is corrupted"},
        {"negative object count", [](RawSerializedFile& r) { r.objectCountOverride = 0xffffffff; },
         "because it is corrupted"},
        {"externals count too large", [](RawSerializedFile& r) { r.externalsCountOverride = 100000; },
         "because it is corrupted"},
        {"version text 4.6.5f1 then 2", [](RawSerializedFile& r) { r.engineVersion = "4.6.5f1\n2"; },
         "Invalid serialized file version. File: \"none\". Expected version: 4.6.5f1. Actual version: 4.6.5f1\n2."},
        {"empty version text", [](RawSerializedFile& r) { r.engineVersion = ""; }, "Expected version: 4.6.5f1"},
        {"entry out of order",
         [](RawSerializedFile& r) {
             // 7 goes ahead of the existing 5, which gives the pair named in the message. Size 0
             // keeps the data range valid, so only the order is wrong.
             r.entries.insert(r.entries.begin(),
                              RawEntry{7, 0, 0, SFTestManager::kClassID, SFTestManager::kClassID, 0});
         },
         "not in ascending order of local ID (5 follows 7)"},
        {"duplicate local ID",
         [](RawSerializedFile& r) {
             // Puts a second 5 after the first: the order has to be strictly ascending, so equal
             // IDs are refused with the same message.
             r.entries.push_back(RawEntry{5, 0, 0, SFTestManager::kClassID, SFTestManager::kClassID, 0});
         },
         "not in ascending order"},
        {"data past the file", [](RawSerializedFile& r) { r.entries[0].size = 5; }, "because it is corrupted"},
        {"negative start", [](RawSerializedFile& r) { r.entries[0].start = -100000; }, "because it is corrupted"},
        {"truncated metadata", [](RawSerializedFile& r) { r.headerMetadataSize = 30; }, "because it is corrupted"},
        {"metadata past the file", [](RawSerializedFile& r) { r.headerMetadataSize = 60000; },
         "because it is corrupted"},
    };
    for (const Case& c : cases) {
        RawSerializedFile raw = OneManager();
        c.change(raw);
        // A new capture for each case, made before the file is opened, so that a message from an
        // earlier case cannot satisfy the checks.
        LogCapture log;
        OpenedFile opened(raw.Build());
        EXPECT_FALSE(opened.ok) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << ": " << log.Text();
        // Named as the cache reader names memory blocks, not by the path the opener gave.
        EXPECT_TRUE(log.Contains("Failed to read file 'none' because it is corrupted.")) << c.what;
        for (const char* extra : {"lies outside", "announces", "does not fit"})
            EXPECT_FALSE(log.Contains(extra)) << c.what << ": the corrupted-file message stands alone";
    }
}

// A file on disk is named by its cache reader's absolute path.
TEST_F(SerializedFileTest, ACorruptedFileOnDiskIsNamedByItsAbsolutePath) {
    RawSerializedFile raw = OneManager();
    raw.platform = 13;
    const std::vector<uint8_t> bytes = raw.Build();
    const std::string path = PathIn("corrupt.data");
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));
    LogCapture log;
    ResourceImage* const noImages[kResourceImageCount] = {nullptr, nullptr, nullptr};
    SerializedFile file;
    EXPECT_FALSE(file.InitializeRead(path, noImages, 7168, 2, 0, 0));
    EXPECT_TRUE(log.Contains("Failed to read file '" + path + "' because it is corrupted.")) << log.Text();
}

TEST_F(SerializedFileTest, VersionTextAndTableBoundariesThatPass) {
    struct Case {
        const char* what;
        void (*change)(RawSerializedFile&);
        uint32_t options;
    };
    // The negative start undoes the data offset, which is the 20-byte header plus the metadata,
    // rounded up to a multiple of 16. With 50 bytes of metadata that would be (20 + 50 + 15) / 16
    // * 16 = 80, and a start of -80 lands on byte 0 of the file.
    const Case cases[] = {
        {"anything before a line feed and 1", [](RawSerializedFile& r) { r.engineVersion = "9.9.9\n1"; }, 0},
        {"no objects, any version",
         [](RawSerializedFile& r) {
             r.engineVersion = "";
             r.entries.clear();
         },
         0},
        {"built-in resources, any version", [](RawSerializedFile& r) { r.engineVersion = "0.1"; },
         kSerializedFileOptionBuiltinResources},
        {"start at the header's first byte",
         [](RawSerializedFile& r) { r.entries[0].start = -int32_t((20 + r.Metadata().size() + 15) / 16 * 16); }, 0},
        {"data ends exactly at the file's end", [](RawSerializedFile&) {}, 0},
        // Every read is confined to its own object's window, so objects that share bytes are read as stored.
        {"overlapping data",
         [](RawSerializedFile& r) {
             // Object 5 covers bytes 0 to 5 and object 6 bytes 4 to 7, so bytes 4 and 5 belong to
             // both; the second range ends exactly at the end of the data.
             r.data.resize(8, 0);
             r.entries[0].size = 6;
             r.entries.push_back(RawEntry{6, 4, 4, SFTestManager::kClassID, SFTestManager::kClassID, 0});
         },
         0},
        {"zero-sized objects at one place",
         [](RawSerializedFile& r) {
             // Object 5 takes bytes 0 to 3, so position 4 is the very end of the data. An empty
             // range is valid there, and several may share it.
             r.entries.push_back(RawEntry{6, 4, 0, SFTestManager::kClassID, SFTestManager::kClassID, 0});
             r.entries.push_back(RawEntry{7, 4, 0, SFTestManager::kClassID, SFTestManager::kClassID, 0});
         },
         0},
    };
    for (const Case& c : cases) {
        RawSerializedFile raw = OneManager();
        c.change(raw);
        OpenedFile opened(raw.Build(), c.options);
        EXPECT_TRUE(opened.ok) << c.what;
    }
}

// The type-tree flag is reported and reading goes on with the next bytes; such a file skips the version check.
TEST_F(SerializedFileTest, TypeTreeFlagIsReportedAndTheFileIsReadOn) {
    RawSerializedFile raw = OneManager();
    raw.typeTreeFlag = 1;
    // The file holds an object and is not opened as built-in resources, so without the flag this
    // text would be refused.
    raw.engineVersion = "0.1";
    LogCapture log;
    OpenedFile opened(raw.Build());
    ASSERT_TRUE(opened.ok) << log.Text();
    EXPECT_TRUE(opened.file.IsAvailable(5));
    EXPECT_TRUE(log.Contains("Serialized file contains typetrees but the target can't use them. Will ignore typetrees."));
    EXPECT_FALSE(log.Contains("corrupted"));
}

TEST_F(SerializedFileTest, WideIDsBigEndianAndOlderLayouts) {
    // Little-endian wide IDs: the first four bytes count.
    RawSerializedFile wide = OneManager();
    wide.wideIDs = true;
    // Stored as 05 00 00 00 01 00 00 00, so the first four bytes give 5 and the 1 in the upper
    // half is dropped.
    wide.entries[0].localID = (int64_t(1) << 32) | 5;
    OpenedFile wideFile(wide.Build());
    ASSERT_TRUE(wideFile.ok);
    EXPECT_TRUE(wideFile.file.IsAvailable(5));

    // Big-endian metadata is read swapped; its objects are produced and flagged but not filled.
    RawSerializedFile big = OneManager(42);
    big.bigEndian = true;
    big.wideIDs = true;
    // In this byte order the same number is stored as 00 00 00 01 00 00 00 05, with the 5 in the
    // last four bytes; both layouts have to come out as local ID 5.
    big.entries[0].localID = (int64_t(1) << 32) | 5;
    big.externals = {"x.assets"};
    OpenedFile bigFile(big.Build());
    ASSERT_TRUE(bigFile.ok);
    EXPECT_TRUE(bigFile.file.IsBigEndian());
    EXPECT_TRUE(bigFile.file.IsAvailable(5));
    EXPECT_EQ(bigFile.file.GetExternals()[0].path, "x.assets");
    Object* object = nullptr;
    bigFile.file.ReadObject(5, 200, false, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    // The file stores 42; 0 is the member's initial value, so nothing was transferred.
    EXPECT_EQ(static_cast<SFTestManager*>(object)->m_Value, 0);
    EXPECT_TRUE(object->IsPersistent());

    // Version 6: metadata at the end, externals led by a discarded text; version 4: paths only.
    for (uint32_t version : {4u, 6u}) {
        RawSerializedFile old = OneManager(7);
        old.version = version;
        old.entries[0].start = 20; // data offset 0: positions count from the header
        old.externals = {"a.assets", "b.assets"};
        // Below version 7 there is no version text, so only a built-in resource file with objects passes.
        OpenedFile oldFile(old.Build(), kSerializedFileOptionBuiltinResources);
        ASSERT_TRUE(oldFile.ok) << version;
        EXPECT_EQ(oldFile.file.GetTargetPlatform(), kBuildTargetRunningSystem) << version;
        ASSERT_EQ(oldFile.file.GetExternals().size(), 2u);
        EXPECT_EQ(oldFile.file.GetExternals()[1].path, "b.assets");
        EXPECT_EQ(oldFile.file.GetExternals()[1].type, version >= 5 ? 3 : 0);
        Object* oldObject = nullptr;
        // Gives instance ID 210 for version 4 and 214 for version 6, so the second pass does not
        // meet the first one's object, which lives until teardown.
        oldFile.file.ReadObject(5, 202 + int32_t(version) * 2, false, true, nullptr, nullptr, &oldObject);
        ASSERT_NE(oldObject, nullptr);
        EXPECT_EQ(static_cast<SFTestManager*>(oldObject)->m_Value, 7);
    }
}

TEST_F(SerializedFileTest, ObjectReadProblemsAreReported) {
    // The stored size is larger than what the class reads.
    RawSerializedFile raw = OneManager(3);
    // SFTestManager reads one 4-byte integer, so 4 of the 8 bytes stay unread. The object is still
    // handed over, and the mismatch is logged.
    raw.entries[0].size = 8;
    raw.data.resize(8, 0);
    // A class that cannot be produced.
    raw.entries.push_back(RawEntry{6, 16, 0, 1299, 1299, 0});
    raw.data.resize(16, 0);
    OpenedFile opened(raw.Build());
    ASSERT_TRUE(opened.ok);
    LogCapture log;
    Object* object = nullptr;
    opened.file.ReadObject(5, 300, false, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(log.Contains("Mismatched serialization in the builtin class 'SFTestManager'. (Read 4 bytes but "
                             "expected 8 bytes)"));
    Object* unknown = nullptr;
    opened.file.ReadObject(6, 302, false, true, nullptr, nullptr, &unknown);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 1299"));

    // Refilling an object of another class is refused rather than misread.
    SFTestAsset* asset = Make<SFTestAsset>();
    Object* target = asset;
    opened.file.ReadObject(5, asset->GetInstanceID(), false, true, nullptr, nullptr, &target);
    EXPECT_TRUE(log.Contains("Cannot read object 5 of 'raw' into a SFTestAsset"));
    // Read as an asset, the stored word 3 would be taken as the length of m_Name, so a name that
    // is still empty shows that nothing was transferred.
    EXPECT_EQ(asset->m_Name, "");

    // Built-in resource files hide every object they give.
    OpenedFile builtin(OneManager().Build(), kSerializedFileOptionBuiltinResources);
    Object* hidden = nullptr;
    builtin.file.ReadObject(5, 304, false, true, nullptr, nullptr, &hidden);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetHideFlags(), 0xFu);
}

TEST_F(SerializedFileTest, TableQueries) {
    RawSerializedFile raw = OneManager();
    raw.entries.push_back(RawEntry{6, 0, 0, 1299, 1299, 0}); // no such class
    raw.entries.push_back(RawEntry{7, 0, 0, SFTestManager::kClassID, SFTestManager::kClassID, 1}); // destroyed
    raw.entries.push_back(RawEntry{8, 0, 0, SFTestAsset::kClassID, SFTestAsset::kClassID, 0});
    OpenedFile opened(raw.Build());
    ASSERT_TRUE(opened.ok);
    // Starts with a value of its own to show that the call appends rather than clears. Of the four
    // entries, 6 has no class to produce and 7 is destroyed, which leaves 5 and 8.
    std::vector<int32_t> ids{99};
    opened.file.ListLoadableLocalIDs(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{99, 5, 8}));
    EXPECT_FALSE(opened.file.IsAvailable(7));
    // False means that the file had no such entry, yet the call still records the ID: the highest
    // local ID rises from 8 to 20.
    EXPECT_FALSE(opened.file.MarkDestroyed(20));
    EXPECT_FALSE(opened.file.IsAvailable(20));
    EXPECT_EQ(opened.file.GetHighestLocalID(), 20);
    // The entry recorded for 1 goes in front of 5, which keeps the table in ascending order of
    // local ID.
    EXPECT_FALSE(opened.file.MarkDestroyed(1));
    EXPECT_EQ(opened.file.GetObjectTable().front().localID, 1);
    ExternalReference external;
    external.path = "late.assets";
    opened.file.AppendExternal(external);
    EXPECT_EQ(opened.file.GetExternals().back().path, "late.assets");
}

TEST_F(SerializedFileTest, ReadOffsetInsideALargerStream) {
    std::vector<uint8_t> stream(32, 0xEE);
    const std::vector<uint8_t> file = OneManager(11).Build();
    stream.insert(stream.end(), file.begin(), file.end());
    // The size handed over is that of the whole stream, filler included. Positions in the file
    // count from its own header at 32, so the object's entry needs no change.
    OpenedFile opened(stream, 0, 32);
    ASSERT_TRUE(opened.ok);
    Object* object = nullptr;
    opened.file.ReadObject(5, 400, false, true, nullptr, nullptr, &object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<SFTestManager*>(object)->m_Value, 11);
}

} // namespace
