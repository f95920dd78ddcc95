#pragma once

// The facade through which the whole game reaches its encrypted local database "data.db" (a cache of the
// player's server data; one table per row class).
//
// - Synchronous operations (execute, create, exists, count, select, ...) build their text with
//   TavroLibs::SqlBuilder and run it at once on the main-thread connection; failures are raised.
// - Queued operations (execute(list, callback), select(table, callback, ...), get<T>/getList<T> with a callback)
//   go through QueryStack one at a time in request order and run on the database worker thread over its own
//   connection; their callbacks run on the main thread from Update(). A batch runs in one transaction: a failing
//   statement is logged and skipped, a failed commit rolls back. Every queued request calls back exactly once,
//   with ok = false when it failed or was aborted.
// - Both connections are opened once, keyed with GameConfig::Db_Auth_Key(), and use WAL with a short busy
//   timeout. A cache file that cannot be read with the key (wrong key, corruption, foreign file) is removed with
//   its journal files and made again empty, with one warning that names neither the key nor the data; a folder in
//   the file's place is moved aside whole (its contents kept) and the file made anew the same way.
//
// Main thread only (except the worker's own work). Call Update() once per frame.

#include "game/data/db/DbValue.h"
#include "game/data/db/SQLiteDB.h"
#include "game/data/db/SqlBuilder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TavroLibs {

class IModel;

// File names against the application's persistent data folder.
class File {
public:
    static void SetDataFolder(std::string folder);
    static std::string DataFolder();
    static std::string getFullPath(const std::string& name);
    static bool exists(const std::string& name);
    // True when the file is gone afterwards (also when it was never there).
    static bool delete_(const std::string& name);
};

} // namespace TavroLibs

// What the database needs of the rest of the game, set at start-up (tests give their own). Preferences are reached
// through the Preferences store.
struct DatabaseHooks {
    std::function<void()> clearAssetCache;
};

using DatabaseExecuteCallback = std::function<void()>;
using DatabaseResultCallback = std::function<void(bool ok)>;
using DatabaseSelectCallback = std::function<void(std::vector<RowMap> rows, bool ok)>;

// Open main-thread connections by file name.
class DatabaseConnection {
public:
    static DatabaseConnection& Instance();
    SQLiteDB& getConnection(const std::string& name);
    // Closes and forgets the connection; a name not held is an error (KeyNotFoundException).
    void release(const std::string& name);
    void releaseAll();

private:
    std::vector<std::pair<std::string, std::unique_ptr<SQLiteDB>>> connections;
};

class Database {
public:
    static constexpr const char* Master_db_File_Name = "data.db";
    // The preferences that describe the cache's content; cleared whenever the cache file is removed.
    static const std::vector<std::string>& DependentPreferences();

    static Database* Instance() { return instance; }
    // Whether the store opened in this process was made again empty (a file the key could not read, or a folder in
    // its place, moved aside): the title tells the person once and takes it back.
    static bool TakeMadeAgainEmpty();
    static void SetHooks(DatabaseHooks hooks);

    // Becomes the instance and connects.
    Database();
    // Aborts the queued requests (reporting failure), closes both connections and joins the worker.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void connect();
    void disConnect();
    void reconnect();
    SQLiteDB& Db();

    // Per frame on the main thread: delivers worker completions, then advances the request queue.
    void Update();

    // --- synchronous
    SQLiteQueryHelper createQuery(const std::string& sql);
    void execute(const std::string& sql);
    void execute(const std::vector<std::string>& sql);
    void begin();
    void create(const std::string& tableName, const std::vector<TavroLibs::Schema>& schemas);
    void drop(const std::string& tableName);
    void truncate(const std::string& tableName);
    void delete_(const std::string& tableName, const std::vector<TavroLibs::Column>& where);
    void insert(const std::string& tableName, const std::vector<TavroLibs::Column>& data);
    void update(const std::string& tableName, const std::vector<TavroLibs::Column>& data,
                const std::vector<TavroLibs::Column>& where);
    void replace(const std::string& tableName, const std::vector<TavroLibs::Column>& data,
                 const std::vector<TavroLibs::Column>& where);
    bool exists(const std::string& tableName);
    int32_t count(const std::string& tableName, const std::vector<TavroLibs::Column>& where);
    std::vector<RowMap> select(const std::string& tableName, const std::vector<TavroLibs::Column>& where,
                               const std::vector<Option>& options);
    std::vector<std::string> getTables(const std::vector<TavroLibs::Column>& where = {});
    void updateSchema(const TavroLibs::IModel& model);

    // --- queued
    void execute(std::vector<std::string> sql, DatabaseExecuteCallback callback);
    void execute(std::vector<std::string> sql, DatabaseResultCallback callback);
    void select(const std::string& tableName, DatabaseSelectCallback callback,
                const std::vector<TavroLibs::Column>& where, const std::vector<Option>& options);

    // --- store maintenance
    // Deletes the whole store: aborts queued requests, lets the running one finish, closes both connections,
    // removes the file with its journal files, reopens an empty keyed file, clears the asset cache and the
    // dependent preferences. True when the file was removed.
    bool delete_();
    // Creates the missing tables of the given row classes. When the stored schema version (PRAGMA user_version)
    // differs from the one these row classes describe, every cache table is dropped first, so a changed row class
    // never reads rows of its old shape. Returns true when tables were dropped.
    bool createDefaultTables(const std::vector<const TavroLibs::IModel*>& models);
    static int32_t SchemaVersionOf(const std::vector<const TavroLibs::IModel*>& models);
    // The texts that drop and create again, empty, the tables of a table key as the server names it ("user_bike",
    // "mission_progress", ...); nothing is run. Empty for a key that names no table.
    static std::vector<std::string> recreate(const std::string& serverResponseKey);

    // --- typed reads (T: a row class, default-constructible, with TableName() and deserialize(RowMap))
    template <class T> std::optional<T> get(const std::string& id) {
        return get<T>(std::vector<TavroLibs::Column>{
            TavroLibs::Column("id", id, TavroLibs::Column::ConditionType::Eq)});
    }
    template <class T> std::optional<T> get(const std::vector<TavroLibs::Column>& where) {
        T row;
        std::vector<RowMap> rows = select(row.TableName(), where, {Option(Option::Type::Limit, int64_t(1))});
        if (rows.empty()) return std::nullopt;
        row.deserialize(rows.front());
        return row;
    }
    template <class T>
    void get(std::function<void(std::optional<T>, bool ok)> callback, const std::vector<TavroLibs::Column>& where) {
        T probe;
        select(probe.TableName(),
               [callback = std::move(callback)](std::vector<RowMap> rows, bool ok) {
                   std::optional<T> first;
                   if (!rows.empty()) {
                       first.emplace();
                       first->deserialize(rows.front());
                   }
                   callback(std::move(first), ok);
               },
               where, {Option(Option::Type::Limit, int64_t(1))});
    }
    template <class T>
    std::vector<T> getList(const std::vector<TavroLibs::Column>& where, const std::vector<Option>& options = {}) {
        T probe;
        std::vector<T> list;
        for (const RowMap& r : select(probe.TableName(), where, options)) {
            list.emplace_back();
            list.back().deserialize(r);
        }
        return list;
    }
    template <class T>
    void getList(std::function<void(std::vector<T>, bool ok)> callback, const std::vector<TavroLibs::Column>& where,
                 const std::vector<Option>& options = {}) {
        T probe;
        select(probe.TableName(),
               [callback = std::move(callback)](std::vector<RowMap> rows, bool ok) {
                   std::vector<T> list;
                   list.reserve(rows.size());
                   for (const RowMap& r : rows) {
                       list.emplace_back();
                       list.back().deserialize(r);
                   }
                   callback(std::move(list), ok);
               },
               where, options);
    }

private:
    void closeWorkerConnection();

    static Database* instance;
    SQLiteDB* db = nullptr;
};

// Opens and keys `db` at `path`, sets WAL and the busy timeout. When the key cannot read the file and `recreate`
// is set, the file and its journal files are removed and made again empty (one warning; the dependent preferences
// are cleared through the hooks). Throws when the library has no codec or the file stays unreadable.
void OpenKeyedDatabase(SQLiteDB& db, const std::string& path, bool recreate);
