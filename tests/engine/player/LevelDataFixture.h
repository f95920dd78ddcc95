#pragma once

#include <string>
#include <vector>

#include "engine/player/PreloadManager.h"
#include "tests/engine/player/LevelTestClasses.h"
#include "tests/engine/player/PlayerDataFixture.h"

// The generated player data folder, read by nothing yet. LoadManager reads one global manager of "mainData" into
// its context slot. The loading thread is stopped and every asset the test loaded or made is destroyed afterwards.
class LevelDataFixture : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        EnsureLevelTestClasses();
        Generate();
    }
    void TearDown() override {
        StopPreloadManager();
        std::vector<int32_t> ids;
        for (int32_t classID : {130, 1400, 1401, 1402})
            Object::FindAllDerivedObjects(classID, &ids, true);
        DestroyObjectsWithHierarchies(ids);
        PlayerDataFixture::TearDown();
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
};
