#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ManagerContext.h"
#include "engine/player/PreloadManager.h"
#include "engine/serialize/PersistentManager.h"
#include "tests/engine/player/LevelTestClasses.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"

// A generated player data folder as the base directory, with a fresh persistent manager that has read nothing.
// LoadManager reads one global manager of "mainData" into its context slot. Everything the test loaded or made is
// destroyed afterwards.
class PlayerDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureLevelTestClasses();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        ASSERT_TRUE(GeneratePlayerData(m_Folder.Path()));
        CleanupPersistentManager();
        InitPersistentManager();
    }
    void TearDown() override {
        StopPreloadManager();
        std::vector<int32_t> ids;
        for (int32_t classID : {1, 49, 150, 1400, 1401, 1402})
            Object::FindAllDerivedObjects(classID, &ids, true);
        for (int slot : m_Slots) {
            if (Object* manager = GetManagerPtrFromContext(slot))
                ids.push_back(manager->GetInstanceID());
        }
        DestroyObjectsWithHierarchies(ids);
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

    PersistentManager& Manager() { return *GetPersistentManager(); }
    std::string PathIn(const std::string& name) const { return AppendPathName(m_Folder.Path(), name); }

    // Reads the manager of the class from "mainData" and puts it into the slot.
    Object* LoadManager(int32_t classID, int slot) {
        for (int32_t localID = 1; localID < 64; ++localID) {
            if (Manager().GetClassIDFromPathAndLocalID("mainData", localID) != classID)
                continue;
            Object* manager =
                Manager().ReadAndActivateObject(Manager().InstanceIDFromPathAndLocalID("mainData", localID));
            SetManagerPtrInContext(slot, manager);
            m_Slots.push_back(slot);
            return manager;
        }
        return nullptr;
    }

    static GameObject* FindGameObject(const std::string& name) {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(GameObject::kClassID, &objects, true);
        for (Object* object : objects) {
            if (name == object->GetName())
                return static_cast<GameObject*>(object);
        }
        return nullptr;
    }

    TempDirectory m_Folder;
    std::vector<int> m_Slots;
};
