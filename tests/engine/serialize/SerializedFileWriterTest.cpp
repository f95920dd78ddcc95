#include "engine/serialize/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/core/files/File.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/transform/Transform.h"
#include "tests/engine/serialize/SerializedFileFixture.h"

namespace {

uint32_t BigEndianWord(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(text, path));
    return std::vector<uint8_t>(text.begin(), text.end());
}

class SerializedFileWriterTest : public SerializedFileFixture {
protected:
    // A fresh manager, as a later run of the player would have.
    void Restart() {
        DestroyTestObjects();
        CleanupPersistentManager();
        InitPersistentManager();
    }

    // Loads every object of the file in a fresh manager and writes them again under the same local IDs.
    std::vector<uint8_t> ReloadAndWrite(const std::string& pathName) {
        Restart();
        PersistentManager& manager = Manager();
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(pathName, nullptr, nullptr, -1, false, nullptr));
        manager.IntegrateThreadedObjects();
        std::vector<SerializedObjectToWrite> objects;
        {
            PersistentManagerLock lock(manager);
            SerializedFile* file = manager.GetSerializedFileAtPath(pathName);
            EXPECT_NE(file, nullptr);
            if (file == nullptr)
                return {};
            for (const ObjectEntry& entry : file->GetObjectTable()) {
                Object* object = Object::IDToPointer(manager.InstanceIDFromPathAndLocalID(pathName, entry.localID));
                EXPECT_NE(object, nullptr) << pathName << " " << entry.localID;
                if (object != nullptr)
                    objects.push_back({object, entry.localID});
            }
        }
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(WriteSerializedFile(pathName, objects, bytes));
        return bytes;
    }
};

TEST_F(SerializedFileWriterTest, LayoutOfAWrittenFile) {
    SFTestAsset* a = Make<SFTestAsset>();
    a->m_Name = "abc"; // 4 + 3 bytes, then padding
    SFTestManager* m = Make<SFTestManager>();
    m->m_Value = 77;
    std::vector<uint8_t> bytes;
    // Given out of order: the table comes out in ascending local ID.
    ASSERT_TRUE(WriteSerializedFile("layout.assets", {{m, 9}, {a, 3}}, bytes));
    const uint32_t metadataSize = BigEndianWord(bytes, 0);
    const uint32_t dataOffset = BigEndianWord(bytes, 12);
    EXPECT_EQ(BigEndianWord(bytes, 4), bytes.size());
    EXPECT_EQ(BigEndianWord(bytes, 8), 9u);
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(dataOffset % 16, 0u);
    EXPECT_GE(dataOffset, 20 + metadataSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[20])), "4.6.5f1");

    std::vector<uint8_t> copy(bytes);
    uint8_t* block = copy.data();
    SerializedFile file;
    ASSERT_TRUE(file.InitializeMemoryBlocks("layout.assets", &block, copy.size(), 0, 0));
    ASSERT_EQ(file.GetObjectTable().size(), 2u);
    EXPECT_EQ(file.GetObjectTable()[0].localID, 3);
    EXPECT_EQ(file.GetObjectTable()[1].localID, 9);
    for (const ObjectEntry& entry : file.GetObjectTable())
        EXPECT_EQ(entry.start % 16, 0) << entry.localID;
    EXPECT_EQ(file.GetObjectTable()[1].classID, SFTestManager::kClassID);
    int32_t value = 0;
    std::memcpy(&value, &bytes[size_t(file.GetObjectTable()[1].start)], 4);
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(file.GetExternals().empty());
}

TEST_F(SerializedFileWriterTest, RefusesBadObjectLists) {
    SFTestAsset* a = Make<SFTestAsset>();
    SFTestAsset* b = Make<SFTestAsset>();
    struct Case {
        const char* what;
        std::vector<SerializedObjectToWrite> objects;
        const char* message;
    };
    const Case cases[] = {
        {"shared local ID", {{a, 1}, {b, 1}}, "two objects share a local ID"},
        {"local ID 0", {{a, 0}}, "local IDs must be positive"},
        {"negative local ID", {{a, -4}}, "local IDs must be positive"},
        {"missing object", {{nullptr, 1}}, "an object to write is missing"},
        {"an object twice", {{a, 1}, {a, 2}}, "an object is listed twice"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_FALSE(WriteSerializedFile("bad.assets", c.objects, bytes)) << c.what;
        EXPECT_TRUE(bytes.empty()) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
    }
    // A reference to an object of no file is written as null, with a warning.
    a->m_Other = Make<SFTestAsset>();
    LogCapture log;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteSerializedFile("dangling.assets", {{a, 1}}, bytes));
    EXPECT_TRUE(log.Contains("1 references name objects that belong to no file; they are written as null"));
}

TEST_F(SerializedFileWriterTest, TestClassesRoundTripWithReferencesAcrossFiles) {
    SFTestAsset* texture = Make<SFTestAsset>();
    texture->m_Name = "texture";
    texture->m_Values = {1, -2, 3};
    texture->m_Table = {{"a", 1}, {"bb", 2}};
    SFTestAsset* material = Make<SFTestAsset>();
    material->m_Name = "material";
    material->m_Other = texture;
    material->m_Flag = true;
    material->m_Scale = 0.5f;
    ASSERT_TRUE(Save("shared.assets", {{texture, 10}, {material, 11}}));
    SFTestOwner* owner = Make<SFTestOwner>();
    owner->m_Name = "owner";
    SFTestPart* root = Make<SFTestPart>();
    SFTestPart* child = Make<SFTestPart>();
    owner->m_Parts = {PPtr<Object>(root), PPtr<Object>(child), PPtr<Object>(material)};
    root->m_Owner = owner;
    child->m_Owner = owner;
    root->m_Children = {child};
    child->m_Father = root;
    child->m_X = 1.5f;
    ASSERT_TRUE(Save("level.data", {{owner, 1}, {root, 2}, {child, 3}}));
    const std::vector<uint8_t> shared = ReadWholeFile(PathIn("shared.assets"));
    const std::vector<uint8_t> level = ReadWholeFile(PathIn("level.data"));

    // The level's externals name the shared file.
    {
        PersistentManagerLock lock(Manager());
        SerializedFile* file = Manager().GetSerializedFileAtPath("level.data");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->GetExternals().size(), 1u);
        EXPECT_EQ(file->GetExternals()[0].path, "shared.assets");
    }
    EXPECT_EQ(ReloadAndWrite("shared.assets"), shared);
    EXPECT_EQ(ReloadAndWrite("level.data"), level);
    auto* loadedOwner = dynamic_object_cast<SFTestOwner>(
        Object::IDToPointer(Manager().InstanceIDFromPathAndLocalID("level.data", 1)));
    ASSERT_NE(loadedOwner, nullptr);
    ASSERT_EQ(loadedOwner->m_Parts.size(), 3u);
    auto* loadedMaterial = dynamic_object_cast<SFTestAsset>(loadedOwner->m_Parts[2].Get());
    ASSERT_NE(loadedMaterial, nullptr);
    EXPECT_EQ(loadedMaterial->m_Name, "material");
    EXPECT_TRUE(loadedMaterial->m_Flag);
}

// Reading an object awakens it, and that may grow the array holding the reference being resolved: here "A"'s
// component list, whose first entry's transform has a parent that names "A" without being listed, so the parent's
// awakening attaches it to "A". The same resolution then reads "B", whose one-entry list takes the memory "A"'s list
// gave up. The address resolved for "A" must not land there: "B" would list "A"'s transform, and destroying "A"
// would leave "B" naming freed memory (found by the serialized-file fuzz target).
TEST_F(SerializedFileWriterTest, AReferenceWhoseArrayGrowsWhileItResolvesWritesNothingIntoFreedMemory) {
    GameObject* a = Make<GameObject>();
    GameObject* b = Make<GameObject>();
    Transform* own = Make<Transform>();
    Transform* parent = Make<Transform>();
    Transform* child = Make<Transform>();
    a->SetName("A");
    b->SetName("B");
    a->AttachComponentQuietly(*own);
    parent->SetGameObjectInternal(a);
    b->AttachComponentQuietly(*child);
    // One-sided, so that "B" is read only after the parent's awakening: the parent does not list its child.
    own->GetParentInternal().SetObject(parent);
    child->GetParentInternal().SetObject(own);
    own->GetChildrenInternal().push_back(ImmediateRef<Transform>(child));
    ASSERT_TRUE(Save("grown.data", {{a, 1}, {own, 2}, {parent, 3}, {b, 4}, {child, 5}}));
    // Unlinked again: the one-sided links were only for the file, and "A" destroyed would leave them dangling.
    parent->SetGameObjectInternal(nullptr);
    own->GetParentInternal().SetObject(nullptr);

    Restart();
    LogCapture log;
    PersistentManager& manager = Manager();
    for (int32_t localID = 1; localID <= 5; ++localID)
        EXPECT_NE(manager.ReadAndActivateObject(manager.InstanceIDFromPathAndLocalID("grown.data", localID)), nullptr);
    auto loaded = [&](int32_t localID) {
        return Object::IDToPointer(manager.InstanceIDFromPathAndLocalID("grown.data", localID));
    };
    auto* loadedA = dynamic_object_cast<GameObject>(loaded(1));
    auto* loadedB = dynamic_object_cast<GameObject>(loaded(4));
    ASSERT_TRUE(loadedA != nullptr && loadedB != nullptr);
    EXPECT_TRUE(log.Contains("GameObject does not reference component Transform")) << log.Text();
    ASSERT_EQ(loadedA->GetComponentCount(), 2);
    EXPECT_EQ(loadedA->GetComponentAt(0), loaded(2));
    EXPECT_EQ(loadedA->GetComponentAt(1), loaded(3));
    ASSERT_EQ(loadedB->GetComponentCount(), 1);
    EXPECT_EQ(loadedB->GetComponentAt(0), loaded(5));
    EXPECT_EQ(loadedB->GetTransform(), loaded(5));
    // The fixture destroys the objects with their hierarchies afterwards.
}

// Two transforms, each the other's parent and child. Reading the first one's parent loads the second, whose own
// repair drops the first one's parent link: the first one's walk up its parents must take the link as it now is
// (found by the serialized-file fuzz target once resolving stopped writing stale addresses back).
TEST_F(SerializedFileWriterTest, ACycleRepairedWhileItsFirstTransformWalksUpEndsAsATree) {
    Transform* first = Make<Transform>();
    Transform* second = Make<Transform>();
    first->GetParentInternal().SetObject(second);
    second->GetChildrenInternal().push_back(ImmediateRef<Transform>(first));
    second->GetParentInternal().SetObject(first);
    first->GetChildrenInternal().push_back(ImmediateRef<Transform>(second));
    ASSERT_TRUE(Save("pair.data", {{first, 1}, {second, 2}}));
    // Unlinked again, so that destroying the objects written does not walk the cycle.
    first->GetParentInternal().SetObject(nullptr);
    first->GetChildrenInternal().clear();
    second->GetParentInternal().SetObject(nullptr);
    second->GetChildrenInternal().clear();

    Restart();
    LogCapture log;
    PersistentManager& manager = Manager();
    const int32_t firstID = manager.InstanceIDFromPathAndLocalID("pair.data", 1);
    const int32_t secondID = manager.InstanceIDFromPathAndLocalID("pair.data", 2);
    auto* loadedFirst = dynamic_object_cast<Transform>(manager.ReadAndActivateObject(firstID));
    auto* loadedSecond = dynamic_object_cast<Transform>(Object::IDToPointer(secondID));
    ASSERT_TRUE(loadedFirst != nullptr && loadedSecond != nullptr);
    EXPECT_TRUE(log.Contains("itself or one of its ancestors, as a child")) << log.Text();
    // One link of the pair is left, a tree of two.
    const bool firstOnTop = loadedFirst->GetParent() == nullptr;
    Transform* top = firstOnTop ? loadedFirst : loadedSecond;
    Transform* below = firstOnTop ? loadedSecond : loadedFirst;
    EXPECT_EQ(top->GetParent(), nullptr);
    EXPECT_EQ(below->GetParent(), top);
    ASSERT_EQ(top->GetChildrenCount(), 1);
    EXPECT_EQ(top->GetChild(0), below);
    EXPECT_EQ(below->GetChildrenCount(), 0);
}

// A component list naming the same transform twice: read as it stands, destroying the hierarchy would add the
// transform to the batch twice and delete it twice (found by the serialized-file fuzz target). The second entry is
// dropped at load.
TEST_F(SerializedFileWriterTest, AComponentListedTwiceIsKeptOnceAndDestroyedOnce) {
    GameObject* a = Make<GameObject>();
    Transform* own = Make<Transform>();
    a->SetName("A");
    a->AttachComponentQuietly(*own);
    a->GetComponentContainerInternal().push_back(a->GetComponentContainerInternal()[0]);
    ASSERT_TRUE(Save("twice.data", {{a, 1}, {own, 2}}));
    a->GetComponentContainerInternal().resize(1);

    Restart();
    LogCapture log;
    PersistentManager& manager = Manager();
    const std::vector<int32_t> ids = {manager.InstanceIDFromPathAndLocalID("twice.data", 1),
                                      manager.InstanceIDFromPathAndLocalID("twice.data", 2)};
    auto* loadedA = dynamic_object_cast<GameObject>(manager.ReadAndActivateObject(ids[0]));
    ASSERT_NE(loadedA, nullptr);
    EXPECT_TRUE(log.Contains("listed twice")) << log.Text();
    ASSERT_EQ(loadedA->GetComponentCount(), 1);
    EXPECT_EQ(loadedA->GetComponentAt(0), Object::IDToPointer(ids[1]));
    DestroyObjectsWithHierarchies(ids);
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_EQ(Object::IDToPointer(ids[1]), nullptr);

    // A list never repaired (objects destroyed after a failed load) is destroyed once all the same.
    GameObject* unrepaired = Make<GameObject>();
    Transform* transform = Make<Transform>();
    unrepaired->AttachComponentQuietly(*transform);
    unrepaired->GetComponentContainerInternal().push_back(unrepaired->GetComponentContainerInternal()[0]);
    const std::vector<int32_t> unrepairedIDs = {unrepaired->GetInstanceID(), transform->GetInstanceID()};
    DestroyObjectsWithHierarchies(unrepairedIDs);
    EXPECT_EQ(Object::IDToPointer(unrepairedIDs[0]), nullptr);
    EXPECT_EQ(Object::IDToPointer(unrepairedIDs[1]), nullptr);
}

// A built-in resource file hides every object it gives by setting the bits in the object's flag word: a game
// object's own hide-flag setter would pass them on to its components and so load those inside the read.
TEST_F(SerializedFileWriterTest, ABuiltinGameObjectIsHiddenWithoutLoadingItsComponents) {
    const std::string builtin = "library/tavro default resources";
    GameObject* go = Make<GameObject>();
    Transform* transform = Make<Transform>();
    go->AttachComponentQuietly(*transform);
    ASSERT_TRUE(WriteSerializedFileToDisk(builtin, {{go, 1}, {transform, 2}}, "builtin.data"));

    Restart();
    PersistentManager& manager = Manager();
    manager.SetPathRemap(builtin, PathIn("builtin.data"));
    const int32_t goID = manager.InstanceIDFromPathAndLocalID(builtin, 1);
    const int32_t transformID = manager.InstanceIDFromPathAndLocalID(builtin, 2);
    Object* read = manager.ReadObject(goID);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetHideFlags(), 0xFu);
    EXPECT_EQ(Object::IDToPointer(transformID), nullptr);
    EXPECT_FALSE(manager.IsPendingOrRequested(transformID));
    manager.IntegrateThreadedObjects();
}

TEST_F(SerializedFileWriterTest, GeneratedPlayerDataRoundTrips) {
    PlayerDataSummary summary;
    ASSERT_TRUE(GeneratePlayerData(m_Folder.Path(), &summary));
    EXPECT_EQ(summary.files, (std::vector<std::string>{"sharedassets0.assets", "mainData", "sharedassets1.assets",
                                                       "level0"}));
    EXPECT_NE(std::find(summary.managers.begin(), summary.managers.end(), std::string("TagManager")),
              summary.managers.end());
    for (const std::string& pathName : summary.files) {
        const std::vector<uint8_t> written = ReadWholeFile(PathIn(pathName));
        EXPECT_EQ(ReloadAndWrite(pathName), written) << pathName;
    }

    // What came back is the scene that went in.
    Restart();
    PersistentManager& manager = Manager();
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("mainData", nullptr, nullptr, -1, false, nullptr));
    manager.IntegrateThreadedObjects();
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfType(GameObject::kClassID, &gameObjects, true);
    GameObject* hand = nullptr;
    for (Object* object : gameObjects) {
        if (std::string(object->GetName()) == "Title Hand")
            hand = static_cast<GameObject*>(object);
    }
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->GetTransform(), nullptr);
    ASSERT_NE(hand->GetTransform()->GetParent(), nullptr);
    EXPECT_STREQ(hand->GetTransform()->GetParent()->GetGameObject()->GetName(), "Title Left");
    EXPECT_FLOAT_EQ(hand->GetTransform()->GetLocalPosition().z, 0.25f);
    std::vector<Object*> texts;
    ASSERT_FALSE(manager.LoadFileCompletelyThreaded("sharedassets1.assets", nullptr, nullptr, -1, false, nullptr));
    manager.IntegrateThreadedObjects();
    Object::FindObjectsOfType(TextAsset::kClassID, &texts, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(static_cast<TextAsset*>(texts[0])->GetScript(), std::string("binary \0 bytes", 14));
}

// Seeded mutations of real files through the whole reading path: header, metadata, tables, object reads. Nothing
// may crash or hang, whatever the bytes.
TEST_F(SerializedFileWriterTest, MutatedFilesNeverCrashTheReader) {
    std::vector<std::vector<uint8_t>> seeds;
    {
        SFTestAsset* asset = Make<SFTestAsset>();
        asset->m_Name = "seed";
        asset->m_Values = {1, 2, 3, 4};
        asset->m_Table = {{"key", 5}};
        SFTestOwner* owner = Make<SFTestOwner>();
        SFTestPart* part = Make<SFTestPart>();
        owner->m_Parts = {PPtr<Object>(part), PPtr<Object>(asset)};
        part->m_Owner = owner;
        asset->m_More = {PPtr<Object>(owner), PPtr<Object>(part)};
        ASSERT_TRUE(Save("seed.assets", {{asset, 1}, {owner, 2}, {part, 3}}));
        seeds.push_back(ReadWholeFile(PathIn("seed.assets")));
        PlayerDataSummary summary;
        ASSERT_TRUE(GeneratePlayerData(m_Folder.Path(), &summary));
        seeds.push_back(ReadWholeFile(PathIn("sharedassets0.assets")));
        // The global managers of "mainData" without its scene: game objects and transforms from hostile bytes
        // can form cycles that the hierarchy code does not survive, which is the object model's matter, not the
        // reader's.
        Restart();
        std::vector<SerializedObjectToWrite> managers;
        for (const std::string& name : summary.managers) {
            Object* manager = Object::Produce(Object::StringToClassID(name), 0, kMemBaseObject,
                                              ObjectCreationMode::CreateDefault);
            managers.push_back({manager, int32_t(managers.size() + 1)});
        }
        std::vector<uint8_t> managerBytes;
        ASSERT_TRUE(WriteSerializedFile("managers", managers, managerBytes));
        seeds.push_back(managerBytes);
    }
    Restart();

    std::mt19937 random(20240611u);
    const int kIterations = 3000;
    LogCapture log;
    int opened = 0;
    size_t loadedObjects = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        std::vector<uint8_t> bytes = seeds[size_t(iteration) % seeds.size()];
        const int mutations = 1 + int(random() % 6);
        // Every other file keeps its header and tables and has only its object data changed, in place, so that
        // the object reads see hostile bytes too, not only the table checks.
        if (iteration % 2 == 1) {
            const size_t dataOffset = BigEndianWord(bytes, 12);
            for (int m = 0; m < mutations && dataOffset < bytes.size(); ++m) {
                const size_t at = dataOffset + random() % (bytes.size() - dataOffset);
                if (random() % 2 == 0 || at + 4 > bytes.size()) {
                    bytes[at] = uint8_t(random());
                } else {
                    const uint32_t value = random() % 2 ? 0xFFFFFFF0u + uint32_t(random() % 16) : uint32_t(random());
                    std::memcpy(&bytes[at], &value, 4);
                }
            }
        }
        for (int m = 0; m < mutations && !bytes.empty() && iteration % 2 == 0; ++m) {
            const size_t at = random() % bytes.size();
            switch (random() % 6) {
            case 0: bytes[at] ^= uint8_t(1u << (random() % 8)); break;
            case 1: bytes[at] = uint8_t(random()); break;
            case 2: { // a 32-bit value, often an extreme one
                static const uint32_t extremes[] = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000u, 1};
                const uint32_t value = random() % 2 ? extremes[random() % 6] : uint32_t(random());
                if (at + 4 <= bytes.size())
                    std::memcpy(&bytes[at], &value, 4);
                break;
            }
            case 3: bytes.resize(at); break;
            case 4: bytes.insert(bytes.begin() + std::ptrdiff_t(at), uint8_t(random())); break;
            default: bytes.erase(bytes.begin() + std::ptrdiff_t(at)); break;
            }
        }
        // Mostly the header and metadata, where the counts and positions live.
        if (iteration % 4 == 0 && bytes.size() > 24) {
            const size_t at = random() % std::min<size_t>(bytes.size() - 4, 160);
            const uint32_t value = uint32_t(random());
            std::memcpy(&bytes[at], &value, 4);
        }
        if (bytes.empty())
            bytes.push_back(0);
        uint8_t* block = bytes.data();
        PersistentManager& manager = Manager();
        const std::string name = "fuzz/" + std::to_string(iteration);
        if (!manager.LoadStreamFromMemory(name, &block, 0, bytes.size()))
            continue;
        ++opened;
        std::vector<int32_t> localIDs;
        {
            PersistentManagerLock lock(manager);
            manager.GetSerializedFileAtPath(name)->ListLoadableLocalIDs(localIDs);
        }
        std::vector<int32_t> loaded;
        for (int32_t localID : localIDs) {
            const int32_t id = manager.InstanceIDFromPathAndLocalID(name, localID);
            if (manager.ReadAndActivateObject(id) != nullptr)
                loaded.push_back(id);
        }
        loadedObjects += loaded.size();
        DestroyObjectsWithHierarchies(loaded);
        manager.UnloadStream(name);
        manager.ForgetInstanceIDsAtPath(name);
        if (iteration % 200 == 199)
            log.Clear();
    }
    // Most mutations leave a readable file; the loop must have exercised the object reads, not only refusals.
    EXPECT_GT(opened, kIterations / 10);
    EXPECT_GT(loadedObjects, size_t(kIterations));
    std::printf("mutated files: %d of %d opened, %zu objects read\n", opened, kIterations, loadedObjects);
}

} // namespace
