#pragma once

#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A data folder of its own, the database facade over it and a frame pump. The hooks record what the database asks
// of the rest of the game.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tavro-db-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        TavroLibs::File::SetDataFolder(folder.string());
        GameConfig::SetDbAuthKey("0xTestPassphrase0123456789abcdefXY");
        Database::SetHooks({[this] { ++assetCacheClears; }});
        Preferences::Backend recorder;
        recorder.getString = [](const std::string&) { return std::optional<std::string>(); };
        recorder.setString = [](const std::string&, const std::string&) {};
        recorder.deleteKey = [this](const std::string& key) { deletedPreferences.push_back(key); };
        Preferences::SetBackend(recorder);
        db = std::make_unique<Database>();
    }
    void TearDown() override {
        db.reset();
        Database::SetHooks({});
        Preferences::SetBackend({});
        std::filesystem::remove_all(folder);
    }
    std::string DbPath() const { return (folder / "data.db").string(); }

    // Runs frames until `done` holds (at most about two seconds).
    // Updates until `done` holds. Bounded by real time, generously (see NetworkTestSupport's RunUntil): a count of
    // short sleeps gave a loaded machine or a sanitizer build only about two seconds.
    template <class F> bool PumpUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            db->Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::filesystem::path folder;
    std::unique_ptr<Database> db;
    int assetCacheClears = 0;
    std::vector<std::string> deletedPreferences;
};
