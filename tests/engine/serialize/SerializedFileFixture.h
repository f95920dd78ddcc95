#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializationSetup.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "tests/engine/serialize/SerializedFileTestClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"

// A fresh persistent manager over a temporary data folder for each test; every object of the test classes is
// destroyed afterwards, so instance IDs handed out by the next test's manager never meet a leftover object.
class SerializedFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureSerializedFileTestClasses();
        InitializeEngineSerialization();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        SerializedFileAwakeLog().clear();
    }
    void TearDown() override {
        DestroyTestObjects();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

    static void DestroyTestObjects() {
        std::vector<int32_t> ids;
        for (int32_t classID : {SFTestAsset::kClassID, SFTestOwner::kClassID, SFTestPart::kClassID,
                                SFTestManager::kClassID, SFTestImageUser::kClassID, 1, 2, 130, 9})
            Object::FindAllDerivedObjects(classID, &ids, true);
        DestroyObjectsWithHierarchies(ids);
    }

    template <typename T> static T* Make() {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }

    PersistentManager& Manager() { return *GetPersistentManager(); }
    std::string PathIn(const std::string& name) const { return AppendPathName(m_Folder.Path(), name); }

    // Writes the objects as `pathName` into the data folder.
    bool Save(const std::string& pathName, const std::vector<SerializedObjectToWrite>& objects) {
        return WriteSerializedFileToDisk(pathName, objects, pathName);
    }

    TempDirectory m_Folder;
};
