/*
 * Runs the manager on small files in the fixture's folder and checks how it maps paths, local IDs
 * and instance IDs to each other and when it opens or closes a file. Tests that need a real read
 * from disk destroy the saved objects and replace the manager first. They then ask for an instance
 * ID by path and local ID, which reads nothing yet, and resolve it, which opens the file. After
 * such a replacement the IDs are fetched anew by path instead of reusing the ones WriteShared
 * kept. GetSerializedFileAtPath and the reference conversions are called under a
 * PersistentManagerLock.
 */
#include "engine/serialize/PersistentManager.h"

#include <gtest/gtest.h>

#include "engine/core/files/File.h"
#include "engine/core/files/FileSystem.h"
#include "engine/serialize/ResourceImage.h"
#include "tests/engine/serialize/RawSerializedFile.h"
#include "tests/engine/serialize/SerializedFileFixture.h"

namespace {

class PersistentManagerTest : public SerializedFileFixture {
protected:
    // "shared.assets": two assets, the first naming the second.
    void WriteShared() {
        SFTestAsset* a = Make<SFTestAsset>();
        SFTestAsset* b = Make<SFTestAsset>();
        a->m_Name = "first";
        b->m_Name = "second";
        a->m_Other = b;
        // The numbers are the local IDs inside the file. A failed assertion returns from this
        // helper only, which leaves both kept IDs at 0.
        ASSERT_TRUE(Save("shared.assets", {{a, 1}, {b, 2}}));
        // Taken once the file is saved: from then on the manager maps these IDs back to local IDs
        // 1 and 2 of "shared.assets", which the reference tests rely on.
        m_SharedA = a->GetInstanceID();
        m_SharedB = b->GetInstanceID();
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), PathIn(name)));
    }
    int32_t m_SharedA = 0;
    int32_t m_SharedB = 0;
};

TEST_F(PersistentManagerTest, PathsAreCaseInsensitiveAndKeepTheirFirstSpelling) {
    PersistentManager& manager = Manager();
    const int32_t index = manager.InsertPathName("Library/A", true);
    EXPECT_EQ(manager.InsertPathName("library/a", false), index);
    EXPECT_EQ(manager.PathIDToPathName(index), "Library/A");
    // The second argument decides whether an unknown path is registered. With false this is a pure
    // lookup, so it answers -1 and the stream count below stays at 1.
    EXPECT_EQ(manager.InsertPathName("unknown", false), -1);
    EXPECT_EQ(manager.GetStreamCount(), 1);
    EXPECT_FALSE(manager.IsStreamLoaded("unknown"));
    // Index 7 was never given out; the answer is an empty name, not a failure.
    EXPECT_EQ(manager.PathIDToPathName(7), "");

    // A missing file: the path is registered, the class query answers -1.
    EXPECT_EQ(manager.GetClassIDFromPathAndLocalID("missing.assets", 1), -1);
    // A lookup with false finds the path here only because the class query above registered it.
    EXPECT_NE(manager.InsertPathName("missing.assets", false), -1);

    // The first remapping of a path stays; an empty real path removes it.
    manager.SetPathRemap("Some/File", "/first");
    manager.SetPathRemap("some/file", "/second");
    EXPECT_EQ(manager.RemapToAbsolutePath("SOME/FILE"), "/first");
    manager.SetPathRemap("some/FILE", "");
    // With the remapping gone, the path resolves below the data folder again, in the spelling of
    // this call.
    EXPECT_EQ(manager.RemapToAbsolutePath("Some/File"), PathIn("Some/File"));
}

TEST_F(PersistentManagerTest, OpensFilesOnFirstUseAndConvertsReferences) {
    WriteShared();
    SFTestOwner* owner = Make<SFTestOwner>();
    SFTestPart* part = Make<SFTestPart>();
    // Owner and part refer to each other, so the level file holds a cycle that loading has to cope
    // with.
    owner->m_Parts.push_back(PPtr<Object>(part));
    part->m_Owner = owner;
    SFTestAsset* levelAsset = Make<SFTestAsset>();
    levelAsset->m_Other = PPtr<Object>::FromInstanceID(m_SharedB);
    // Together with m_Other this makes three references into the shared file and one into the
    // level itself. They must share a single external entry, which the check of file ID 2 below
    // confirms.
    levelAsset->m_More = {PPtr<Object>::FromInstanceID(m_SharedA), PPtr<Object>(owner),
                          PPtr<Object>::FromInstanceID(m_SharedB)};
    ASSERT_TRUE(Save("level.data", {{owner, 1}, {part, 2}, {levelAsset, 3}}));
    // With the objects destroyed and a new manager in place, nothing saved is left in memory, so
    // the objects below have to come from the files.
    DestroyTestObjects();
    CleanupPersistentManager();
    InitPersistentManager();
    PersistentManager& manager = Manager();

    // Asking for an ID only records the pair of path and local ID. The file stays closed until
    // PPtrResolve needs the object.
    const int32_t assetID = manager.InstanceIDFromPathAndLocalID("level.data", 3);
    EXPECT_FALSE(manager.IsStreamLoaded("level.data"));
    SFTestAsset* asset = dynamic_object_cast<SFTestAsset>(PPtrResolve(assetID));
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(manager.IsStreamLoaded("level.data"));
    EXPECT_EQ(asset->lastAwakeMode, kDidLoadFromDisk);
    EXPECT_TRUE(asset->IsPersistent());

    // The file's externals: file ID 1 is the shared file.
    const int32_t level = manager.InsertPathName("level.data", false);
    const int32_t shared = manager.InsertPathName("shared.assets", false);
    // File ID 0 means the file itself; externals count from 1, and an ID past the last one gives
    // -1.
    EXPECT_EQ(manager.GetGlobalFileIndex(level, 0), level);
    EXPECT_EQ(manager.GetGlobalFileIndex(level, 1), shared);
    EXPECT_EQ(manager.GetGlobalFileIndex(level, 2), -1);

    // Following the references loads the shared file's objects and the level's own.
    SFTestAsset* second = dynamic_object_cast<SFTestAsset>(asset->m_Other.Get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Name, "second");
    ASSERT_EQ(asset->m_More.size(), 3u);
    SFTestAsset* first = dynamic_object_cast<SFTestAsset>(asset->m_More[0].Get());
    ASSERT_NE(first, nullptr);
    // This reference is stored inside the shared file with file ID 0, while the level names the
    // same object with file ID 1. Both must convert to one instance ID.
    EXPECT_EQ(first->m_Other.GetInstanceID(), second->GetInstanceID());
    SFTestOwner* loadedOwner = dynamic_object_cast<SFTestOwner>(asset->m_More[1].Get());
    ASSERT_NE(loadedOwner, nullptr);
    ASSERT_EQ(loadedOwner->m_Parts.size(), 1u);
    SFTestPart* loadedPart = dynamic_object_cast<SFTestPart>(loadedOwner->m_Parts[0].Get());
    ASSERT_NE(loadedPart, nullptr);
    EXPECT_EQ(loadedPart->m_Owner.GetInstanceID(), loadedOwner->GetInstanceID());
    EXPECT_EQ(manager.GetClassIDFromPathAndLocalID("Shared.Assets", 2), SFTestAsset::kClassID);

    std::set<int32_t> loaded;
    manager.GetLoadedInstanceIDsAtPath("shared.assets", loaded);
    EXPECT_EQ(loaded, (std::set<int32_t>{first->GetInstanceID(), second->GetInstanceID()}));
    EXPECT_TRUE(manager.IsObjectAvailable(first->GetInstanceID()));
    // Local ID 77 gets an instance ID although the file has no such object, so having an ID does
    // not mean that the object is available.
    EXPECT_FALSE(manager.IsObjectAvailable(manager.InstanceIDFromPathAndLocalID("shared.assets", 77)));

    // Unloading keeps the file's instance IDs: the next open gives the same ones.
    const int32_t secondID = second->GetInstanceID();
    manager.UnloadStream("shared.assets");
    EXPECT_FALSE(manager.IsStreamLoaded("shared.assets"));
    EXPECT_EQ(manager.InstanceIDFromPathAndLocalID("shared.assets", 2), secondID);
    EXPECT_TRUE(manager.ForgetInstanceIDsAtPath("shared.assets"));
    // Forgetting drops the mapping, so the same path and local ID now receive a new instance ID.
    // This is the difference from unloading, which kept it.
    EXPECT_NE(manager.InstanceIDFromPathAndLocalID("shared.assets", 2), secondID);
    EXPECT_FALSE(manager.ForgetInstanceIDsAtPath("never.registered"));
}

TEST_F(PersistentManagerTest, ReferenceConversionEdges) {
    WriteShared();
    PersistentManager& manager = Manager();
    PersistentManagerLock lock(manager);
    // Outside any read there is no active file: everything converts to null.
    EXPECT_EQ(manager.LocalIdentifierToInstanceID(0, 1), 0);
    // Makes "out.assets" the active file, so file ID 0 in the conversions below means this file.
    const int32_t index = manager.BeginWrite("out.assets");
    EXPECT_EQ(manager.LocalIdentifierToInstanceID(5, 0), 0); // path ID 0 is null whatever the file ID
    EXPECT_EQ(manager.LocalIdentifierToInstanceID(9, 1), 0); // a file ID the file does not have
    // A local ID not seen before is given an instance ID on the spot; the remapper returns the
    // same one for the file's index and local ID 3.
    EXPECT_EQ(manager.LocalIdentifierToInstanceID(0, 3), manager.GetRemapper().GetOrAssignInstanceID(index, 3));
    // Writing: a new file is appended to the externals, later references reuse its file ID.
    FileAndPathID toB = manager.InstanceIDToLocalIdentifier(m_SharedB);
    FileAndPathID toA = manager.InstanceIDToLocalIdentifier(m_SharedA);
    // The reference to B comes first and makes "shared.assets" external number 1. The one to A
    // finds it there and gets file ID 1 too; the path IDs are the local IDs from WriteShared.
    EXPECT_EQ(toB.fileID, 1);
    EXPECT_EQ(toB.pathID, 2);
    EXPECT_EQ(toA.fileID, 1);
    EXPECT_EQ(toA.pathID, 1);
    // This object was never saved, so it has no file to refer to. It is written as the null pair
    // 0, 0 and counted as unmapped.
    FileAndPathID runtime = manager.InstanceIDToLocalIdentifier(Make<SFTestAsset>()->GetInstanceID());
    EXPECT_EQ(runtime.fileID, 0);
    EXPECT_EQ(runtime.pathID, 0);
    std::vector<ExternalReference> externals;
    int unmapped = 0;
    manager.EndWrite(externals, &unmapped);
    // One entry for two references, since both targets are in the same file.
    ASSERT_EQ(externals.size(), 1u);
    EXPECT_EQ(externals[0].path, "shared.assets");
    EXPECT_EQ(unmapped, 1);
}

TEST_F(PersistentManagerTest, ResourceImagesAndBuiltinFiles) {
    // A file with only a "resS" companion gets only the streamed image slot.
    WriteShared();
    const char streamed[] = "streamed bytes";
    ASSERT_TRUE(WriteBytesToFile(streamed, sizeof(streamed), PathIn("shared.assets.resS")));
    PersistentManager& manager = Manager();
    {
        PersistentManagerLock lock(manager);
        // Opens the file. The image slots are queried by path index afterwards, outside the lock.
        ASSERT_NE(manager.GetSerializedFileAtPath("shared.assets"), nullptr);
    }
    const int32_t index = manager.InsertPathName("shared.assets", false);
    EXPECT_EQ(manager.GetResourceImage(index, kResourceImageGPU), nullptr);
    EXPECT_EQ(manager.GetResourceImage(index, kResourceImage), nullptr);
    ASSERT_NE(manager.GetResourceImage(index, kStreamingResourceImage), nullptr);
    // The slot exists, but its image offers no bytes in memory: GetData is null even though the
    // companion file has content.
    EXPECT_EQ(manager.GetResourceImage(index, kStreamingResourceImage)->GetData(), nullptr);

    // The default resources, remapped to a file of the data folder, are opened as built-in under any spelling.
    std::vector<uint8_t> bytes;
    {
        SFTestAsset* asset = Make<SFTestAsset>();
        ASSERT_TRUE(WriteSerializedFile("builtin", {{asset, 4}}, bytes));
    }
    WriteBytes("default resources", bytes);
    manager.SetPathRemap("library/tavro default resources", PathIn("default resources"));
    // Spelled differently from the remapped path, so both the remapping and the built-in check
    // have to ignore case.
    const int32_t id = manager.InstanceIDFromPathAndLocalID("Library/Tavro Default Resources", 4);
    Object* object = PPtrResolve(id);
    ASSERT_NE(object, nullptr);
    // Nothing in this test sets hide flags on the asset, so the value has to come from loading it
    // out of a built-in file.
    EXPECT_EQ(object->GetHideFlags(), 0xFu);
}

TEST_F(PersistentManagerTest, ResourceImageArraysAreRangeChecked) {
    SFTestImageUser* user = Make<SFTestImageUser>();
    // The zeros are never read back. The file keeps the count and offset, and the bytes come from
    // the image written below, hence the expected 1, 2, 3, 4.
    user->m_Bytes.assign(4, 0); // stored as (count 4, offset 0)
    SFTestImageUser* tooFar = Make<SFTestImageUser>();
    tooFar->m_Bytes.assign(64, 0); // more than the image holds
    ASSERT_TRUE(Save("images.assets", {{user, 1}, {tooFar, 2}}));
    // Six bytes: the first array fits, as 0 + 4 is at most 6, while the second would need 64.
    const uint8_t image[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(WriteBytesToFile(image, sizeof(image), PathIn("images.assets.res")));
    DestroyTestObjects();
    CleanupPersistentManager();
    InitPersistentManager();

    auto* loaded =
        dynamic_object_cast<SFTestImageUser>(PPtrResolve(Manager().InstanceIDFromPathAndLocalID("images.assets", 1)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_Bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
    LogCapture log;
    auto* refused =
        dynamic_object_cast<SFTestImageUser>(PPtrResolve(Manager().InstanceIDFromPathAndLocalID("images.assets", 2)));
    // A range that does not fit costs the object only its array: the object itself still loads,
    // with m_Bytes empty.
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->m_Bytes.empty());
    EXPECT_TRUE(log.Contains("is too small: 64 bytes at offset 0 of an image of 6 bytes"));
}

TEST_F(PersistentManagerTest, UnsafeExternalPathsAreNotFollowed) {
    RawSerializedFile raw;
    // Local ID 1 with 4 bytes of data from offset 0, matching the single 32-bit word put in
    // raw.data.
    raw.entries.push_back(RawEntry{1, 0, 4, SFTestManager::kClassID, SFTestManager::kClassID, 0});
    raw.data = Words({1});
    // These become file IDs 1, 2 and 3 in this order.
    raw.externals = {"../outside.assets", "/etc/passwd", "ok.assets"};
    WriteBytes("bad.assets", raw.Build());
    PersistentManager& manager = Manager();
    LogCapture log;
    {
        PersistentManagerLock lock(manager);
        ASSERT_NE(manager.GetSerializedFileAtPath("bad.assets"), nullptr);
    }
    const int32_t index = manager.InsertPathName("bad.assets", false);
    EXPECT_EQ(manager.GetGlobalFileIndex(index, 1), -1);
    EXPECT_EQ(manager.GetGlobalFileIndex(index, 2), -1);
    // Refused entries keep their place in the table. If they were dropped, "ok.assets" would move
    // to file ID 1 and references stored in the file would point to the wrong file.
    EXPECT_EQ(manager.GetGlobalFileIndex(index, 3), manager.InsertPathName("ok.assets", false));
    // A refused path is not registered either, so a plain lookup does not find it.
    EXPECT_EQ(manager.InsertPathName("../outside.assets", false), -1);
    EXPECT_TRUE(log.Contains("refers to the file '../outside.assets', which is not a path below the data folder"));
}

TEST_F(PersistentManagerTest, MemoryAndExternalStreamsSurviveUnloadingUnusedStreams) {
    WriteShared();
    std::vector<uint8_t> bytes;
    {
        std::string text;
        ASSERT_TRUE(ReadStringFromFile(text, PathIn("shared.assets")));
        bytes.assign(text.begin(), text.end());
    }
    // `bytes` is declared at test scope and so outlives the stream, which is unloaded at the end
    // of the test.
    uint8_t* block = bytes.data();
    PersistentManager& manager = Manager();
    ASSERT_TRUE(manager.LoadStreamFromMemory("bundle/cab", &block, 0, bytes.size()));
    EXPECT_TRUE(manager.IsMemoryLoadedStream("bundle/cab"));
    // The same file on disk is opened under a second name, so this stream is separate from
    // "shared.assets".
    ASSERT_TRUE(manager.LoadExternalStream("external.assets", PathIn("shared.assets")));
    EXPECT_FALSE(manager.LoadExternalStream("gone.assets", PathIn("nothing here")));
    {
        PersistentManagerLock lock(manager);
        ASSERT_NE(manager.GetSerializedFileAtPath("shared.assets"), nullptr);
    }
    LogCapture log;
    manager.UnloadUnusedStreams();
    // Three streams are open at this point. Only the one opened by its path is closed; the memory
    // stream and the external stream are the 2 that remain.
    EXPECT_TRUE(log.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 2 / Dirty serialized "
                             "files: 0)"));
    EXPECT_FALSE(manager.IsStreamLoaded("shared.assets"));
    EXPECT_TRUE(manager.IsStreamLoaded("bundle/cab"));
    EXPECT_TRUE(manager.IsStreamLoaded("external.assets"));
    // Loading a name a second time still returns true; the only sign of it is the logged message.
    ASSERT_TRUE(manager.LoadExternalStream("external.assets", PathIn("shared.assets")));
    EXPECT_TRUE(log.Contains("Tryng to load a stream which is already loaded."));
    // An explicit unload does close a memory stream, although UnloadUnusedStreams passed it over.
    manager.UnloadStream("bundle/cab");
    EXPECT_FALSE(manager.IsMemoryLoadedStream("bundle/cab"));
    EXPECT_FALSE(manager.IsStreamLoaded("bundle/cab"));
}

// Loaded objects do not keep their file open; the file opens again for the next read of one of its objects.
TEST_F(PersistentManagerTest, UnusedStreamsCloseWhileTheirObjectsStayLoaded) {
    WriteShared(); // both objects stay in memory, tied to "shared.assets"
    PersistentManager& manager = Manager();
    {
        PersistentManagerLock lock(manager);
        ASSERT_NE(manager.GetSerializedFileAtPath("shared.assets"), nullptr);
    }
    LogCapture log;
    manager.UnloadUnusedStreams();
    EXPECT_TRUE(log.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 0 / Dirty serialized "
                             "files: 0)"));
    EXPECT_FALSE(manager.IsStreamLoaded("shared.assets"));
    EXPECT_NE(Object::IDToPointer(m_SharedA), nullptr);
    // The object has to leave memory first, so that the next call must read it from the file. Its
    // ID stays valid because the manager is the same.
    UnloadObject(Object::IDToPointer(m_SharedB));
    EXPECT_NE(manager.ReadAndActivateObject(m_SharedB), nullptr);
    EXPECT_TRUE(manager.IsStreamLoaded("shared.assets"));
}

TEST_F(PersistentManagerTest, AdvancingTheCounters) {
    PersistentManager& manager = Manager();
    manager.GetRemapper().AdvanceCounter(512);
    manager.AdvanceInstanceIDCounters();
    // Above the floor (earlier managers of this program may have given out higher IDs already).
    const int32_t id = manager.InstanceIDFromPathAndLocalID("x", 1);
    EXPECT_GE(id, 10002);
    // IDs for objects in files are positive and even here, while the object made at runtime gets a
    // negative one, so the two ranges cannot meet.
    EXPECT_EQ(id % 2, 0);
    EXPECT_LT(Make<SFTestAsset>()->GetInstanceID(), -10000);
}

// An object loaded through one manager can outlive it; the next manager never gives its ID to another file's object.
TEST_F(PersistentManagerTest, ANewManagerGivesOutNoIDAnEarlierOneGave) {
    WriteShared();
    DestroyTestObjects();
    CleanupPersistentManager();
    InitPersistentManager();
    Object* kept = PPtrResolve(Manager().InstanceIDFromPathAndLocalID("shared.assets", 1));
    ASSERT_NE(kept, nullptr);
    const int32_t keptID = kept->GetInstanceID();
    CleanupPersistentManager(); // `kept` lives on
    InitPersistentManager();
    // The file need not exist, because giving out an ID does not open it.
    const int32_t next = Manager().InstanceIDFromPathAndLocalID("other.assets", 1);
    // A new manager that started counting from the beginning could hand out keptID again, and
    // references to the other file's object would then find `kept`.
    EXPECT_GT(next, keptID);
    EXPECT_EQ(Object::IDToPointer(keptID), kept);
    // The manager that loaded it is gone, so the test unloads the object itself.
    UnloadObject(kept);
}

} // namespace
