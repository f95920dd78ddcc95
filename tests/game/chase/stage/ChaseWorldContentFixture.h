#pragma once

// A chase stage test over the built world's bundles, for the content tests that load the world's prefabs on the
// script loop: the world built (or shared by the test run), a persistent manager over a folder of the test's own, and
// the world's bundles registered by name as a download registers them (`Register`), all released at the end.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/files/PathNames.h"
#include "engine/serialize/PersistentManager.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldBundleDownloads.h"

class ChaseWorldContentTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        static bool s_BuiltHere = false;
        BuiltContentWorld& world = TheBuiltContentWorld();
        ASSERT_TRUE(world.built) << world.error;
        if (!world.shared && !s_BuiltHere) {
            // Built by this program (run by hand) over this loop's script host: the loop starts again, as the next
            // test's would.
            s_BuiltHere = true;
            ChaseStageTest::TearDown();
            ChaseStageTest::SetUp();
        }
    }
    void TearDown() override {
        m_Downloads.Release();
        ChaseStageTest::TearDown();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

    // Registers the world's bundle of that name, as a download is registered.
    bool Register(const std::string& name) { return m_Downloads.Register(TheBuiltContentWorld(), name); }

    TempDirectory m_Folder;
    WorldBundleDownloads m_Downloads;
};
