// The client database's write path against a bare loop over the encrypted library, and table creation.
// Each program run makes its own data folder under the system's temporary folder and removes it at the end.

#include "game/data/commit/MissionCommitters.h"
#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameConfig.h"
#include "engine/player/EngineStartup.h"

#include <benchmark/benchmark.h>

// The encrypting build's key entry points are declared only with this set.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

// Memory set up as the player sets it up before anything else runs, so that the client's allocations go through the
// engine's allocators and not the fallback heap that serves the time before start-up.
struct PlayerMemory {
    PlayerMemory() { PlayerPreInitialize(); }
} s_PlayerMemory;

constexpr int kReplyRows = 5000;

std::filesystem::path BenchFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / ("tavro-dbbench-" + std::to_string(::getpid()) + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

ReplyMap MissionRecord(int id) {
    ReplyMap m;
    m.Set("id", id).Set("mission_category", 0).Set("chapter_id", 11).Set("theme", 0).Set("name", 5000 + id);
    m.Set("description", 7000 + id).Set("stamina", 5).Set("clear_rank", 0).Set("clear_count", 1);
    m.Set("play_count", 2).Set("mission_point", 10).Set("mission_threshold_point", 20);
    m.Set("asset_bundle_name", "mission_" + std::to_string(id)).Set("demo_on_start", 0);
    m.Set("recommend_item", ReplyMap()).Set("kor", 100).Set("experience", 50).Set("orbium_experience", 30);
    m.Set("reward_items", ReplyValue()).Set("clear_condition", ReplyList());
    return m;
}

ReplyMap Reply5000() {
    ReplyList rows;
    rows.reserve(kReplyRows);
    for (int i = 0; i < kReplyRows; ++i) rows.push_back(MissionRecord(i));
    ReplyMap tables;
    tables.Set("mission", std::move(rows));
    return tables;
}

// The statements of the reply, built once, for the bare loop.
std::vector<std::string> ReplyStatements(const ReplyMap& tables) {
    Tovrin1::Network::MissionCommitter committer;
    committer.stage(tables["mission"].AsList());
    return committer.getSql();
}

// Commits the reply through the client (committer, barrier, queue, worker) and waits for the callback, running
// frames as fast as they come. The main thread's time in the frames is counted apart: it is what a frame pays.
void BM_CommitReplyThroughClient(benchmark::State& state) {
    auto folder = BenchFolder("client");
    TavroLibs::File::SetDataFolder(folder.string());
    GameConfig::SetDbAuthKey("0xBenchPassphrase0123456789abcdefXY");
    double mainThreadSeconds = 0;
    {
        Database db;
        Tovrin1::Model::Mission probe;
        db.createDefaultTables({&probe});
        ReplyMap tables = Reply5000();
        auto commit = [&](double& mainSeconds) {
            bool done = false;
            auto start = std::chrono::steady_clock::now();
            Tovrin1::Network::CommitBarrier::updateTables(tables, [&](bool) { done = true; });
            mainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            while (!done) {
                auto frame = std::chrono::steady_clock::now();
                db.Update();
                Tovrin1::Network::CommitBarrier::UpdateAll();
                mainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frame).count();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        };
        // Untimed first commit, as the bare loop's: the worker opens its connection (the key derivation, once per
        // session) and the rows exist, so every timed commit replaces them.
        double warmUpSeconds = 0;
        commit(warmUpSeconds);
        for (auto _ : state)
            commit(mainThreadSeconds);
    }
    state.counters["main_thread_ms"] =
        benchmark::Counter(mainThreadSeconds * 1000.0 / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kReplyRows);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommitReplyThroughClient)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same statements run by a bare loop over the library in one transaction (texts prepared one by one; the
// statement building is not counted).
// An encrypted file opened by the library alone, in WAL mode as the client opens its own.
sqlite3* OpenBareDatabase(const std::filesystem::path& folder) {
    std::string path = (folder / "bare.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string key = "0xBenchPassphrase0123456789abcdefXY";
    sqlite3_key(db, key.data(), int(key.size()));
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    return db;
}

void BM_CommitReplyBareLoop(benchmark::State& state) {
    auto folder = BenchFolder("bare");
    sqlite3* db = OpenBareDatabase(folder);
    Tovrin1::Model::Mission probe;
    sqlite3_exec(db, TavroLibs::SqlBuilder::create(probe.TableName(), probe.Schemas()).c_str(), nullptr, nullptr,
                 nullptr);
    std::vector<std::string> statements = ReplyStatements(Reply5000());
    auto commit = [&] {
        sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        for (const std::string& sql : statements) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    };
    commit(); // untimed: the key is derived and the rows exist, as for the client's timed commits
    for (auto _ : state)
        commit();
    state.SetItemsProcessed(state.iterations() * kReplyRows);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommitReplyBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Creating 40 tables of the widest row class's shape (56 columns) on an empty file, as after a store deletion.
void BM_CreateFortyDefaultTables(benchmark::State& state) {
    auto folder = BenchFolder("create");
    TavroLibs::File::SetDataFolder(folder.string());
    GameConfig::SetDbAuthKey("0xBenchPassphrase0123456789abcdefXY");
    {
        Database db;
        Tovrin1::Model::Mission probe;
        for (auto _ : state) {
            state.PauseTiming();
            for (const std::string& table : db.getTables()) db.drop(table);
            state.ResumeTiming();
            for (int i = 0; i < 40; ++i)
                db.create("table_" + std::to_string(i), probe.Schemas());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CreateFortyDefaultTables)->Unit(benchmark::kMillisecond);

// The yardstick for the table creation: the same 40 CREATE TABLE statements run by a bare loop over the library in
// one transaction on an encrypted file (each client creation is a statement of its own, so its own commit).
void BM_CreateFortyTablesBareLoop(benchmark::State& state) {
    auto folder = BenchFolder("createbare");
    sqlite3* db = OpenBareDatabase(folder);
    Tovrin1::Model::Mission probe;
    std::vector<std::string> creates, drops;
    for (int i = 0; i < 40; ++i) {
        creates.push_back(TavroLibs::SqlBuilder::create("table_" + std::to_string(i), probe.Schemas()));
        drops.push_back(TavroLibs::SqlBuilder::drop("table_" + std::to_string(i)));
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& sql : drops)
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
        for (const std::string& sql : creates)
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CreateFortyTablesBareLoop)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// Only the main thread's part of a commit: reply rows to row objects to statement texts.
void BM_BuildReplyStatements(benchmark::State& state) {
    ReplyMap tables = Reply5000();
    for (auto _ : state) benchmark::DoNotOptimize(ReplyStatements(tables));
    state.SetItemsProcessed(state.iterations() * kReplyRows);
}
BENCHMARK(BM_BuildReplyStatements)->Unit(benchmark::kMillisecond);

// The yardstick for the statement building: a bare loop appending the same statement texts, each into a new string
// (the texts the committer must hand over, without the row objects and value formatting that make them).
void BM_AppendReplyStatementsBareLoop(benchmark::State& state) {
    const std::vector<std::string> statements = ReplyStatements(Reply5000());
    for (auto _ : state) {
        std::vector<std::string> out;
        out.reserve(statements.size());
        for (const std::string& sql : statements) {
            std::string text;
            text.reserve(sql.size());
            text.append(sql);
            out.push_back(std::move(text));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kReplyRows);
}
BENCHMARK(BM_AppendReplyStatementsBareLoop)->Unit(benchmark::kMillisecond);
} // namespace
