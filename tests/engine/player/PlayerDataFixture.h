#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"

// A temporary data folder with a fresh persistent manager, and an empty manager context and world afterwards.
class PlayerDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
    }
    void TearDown() override {
        DestroyEverything();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

    // Writes the generated folder, then starts over with a manager that has read nothing, as a new run would.
    void Generate() {
        ASSERT_TRUE(GeneratePlayerData(m_Folder.Path()));
        Restart();
    }
    void Restart() {
        DestroyEverything();
        CleanupPersistentManager();
        InitPersistentManager();
    }

    // Writes "mainData" holding one freshly made manager of each class.
    void WriteMainData(const std::vector<int32_t>& classIDs) {
        std::vector<SerializedObjectToWrite> objects;
        for (int32_t classID : classIDs) {
            Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
            ASSERT_NE(manager, nullptr) << classID;
            manager->Reset();
            objects.push_back({manager, int32_t(objects.size() + 1)});
        }
        ASSERT_TRUE(WriteSerializedFileToDisk("mainData", objects, "mainData"));
        Restart();
    }

    static void DestroyEverything() {
        std::vector<int32_t> ids;
        Object::FindAllDerivedObjects(GameObject::kClassID, &ids, true);
        Object::FindAllDerivedObjects(GameManager::kClassID, &ids, true);
        DestroyObjectsWithHierarchies(ids);
        for (int slot = 0; slot < kManagerContextSlotCount; ++slot)
            SetManagerPtrInContext(slot, nullptr);
    }

    static int CountOfClass(int32_t classID) {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(classID, &objects, false);
        int count = 0;
        for (Object* object : objects)
            count += object->GetClassID() == classID ? 1 : 0;
        return count;
    }

    TempDirectory m_Folder;
};
