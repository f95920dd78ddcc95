#include "game/data/db/Database.h"

#include "engine/core/log/Log.h"
#include "game/data/db/IModel.h"
#include "game/data/db/QueryStack.h"
#include "game/data/db/WorkingThread.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& DataFolderSlot() {
    static std::string folder = ".";
    return folder;
}

DatabaseHooks& Hooks() {
    static DatabaseHooks hooks;
    return hooks;
}

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

bool RemoveFileAndJournals(const std::string& path) {
    bool removed = ::unlink(path.c_str()) == 0 || errno == ENOENT;
    for (const char* suffix : kJournalSuffixes) {
        std::string journal = path + suffix;
        if (::unlink(journal.c_str()) != 0 && errno != ENOENT) removed = false;
    }
    return removed;
}

void ClearDependentPreferences() {
    for (const std::string& key : Database::DependentPreferences()) Preferences::DeleteKey(key);
}

void CheckCodecOnce() {
    static const std::string version = SQLiteDB::CipherVersion();
    if (version.empty()) {
        // Without the codec the file would be written in plain text: refuse rather than lose the encryption.
        throw System::Exception(
            System::String::FromUTF8("the database library has no encryption codec; the local database stays closed"));
    }
}

void OpenAndKey(SQLiteDB& db, const std::string& path) {
    db.Open(path);
    db.Key(GameConfig::Db_Auth_Key());
}

// Worker-side connections by path; touched only on the worker thread.
std::map<std::string, std::unique_ptr<SQLiteDB>>& WorkerConnections() {
    static std::map<std::string, std::unique_ptr<SQLiteDB>> connections;
    return connections;
}

SQLiteDB& WorkerConnection(const std::string& path) {
    auto& slot = WorkerConnections()[path];
    if (!slot || !slot->IsOpen()) {
        slot = std::make_unique<SQLiteDB>();
        try {
            // The main thread owns recovery of an unreadable file; the worker only reports it.
            OpenKeyedDatabase(*slot, path, false);
        } catch (...) {
            slot.reset();
            WorkerConnections().erase(path);
            throw;
        }
    }
    return *slot;
}

std::string ExceptionText(const std::exception& e) { return e.what(); }

// A queued request whose work runs on the worker; completion, abort and the callback run on the main thread, and
// the callback runs exactly once.
class WorkerQuery : public QueryStack::IQuery, public std::enable_shared_from_this<WorkerQuery> {
public:
    void execute() override {
        auto self = shared_from_this();
        control = ThreadQueue::QueueUserWorkItem([this](TaskControl&) { run(); }, [self] { self->Complete = true; });
    }
    void abort() override {
        logAbort();
        // A running task may still be writing its results on the worker: they are not touched here.
        if (control) control->Cancel();
        finish(false);
    }
    void terminate() override {
        logTerminate();
        finish(ok);
    }
    bool IsComplete() const override { return Complete; }

protected:
    explicit WorkerQuery(std::string path) : path(std::move(path)) {}

    virtual void run() = 0;         // worker thread; sets ok
    virtual void deliver(bool) = 0; // main thread, once
    virtual void logAbort() = 0;
    virtual void logTerminate() = 0;

    std::string path;
    bool ok = false; // written on the worker before completion is delivered

private:
    void finish(bool result) {
        if (finished) return;
        finished = true;
        deliver(result);
    }

    std::shared_ptr<TaskControl> control;
    bool Complete = false; // main thread
    bool finished = false; // main thread
};

// One queued batch of statements, run on the worker in one transaction.
class DatabaseAsyncState final : public WorkerQuery {
public:
    DatabaseAsyncState(std::string path, std::vector<std::string> sql, DatabaseResultCallback callback)
        : WorkerQuery(std::move(path)), Sql(std::move(sql)), Callback(std::move(callback)) {}

private:
    void logAbort() override { Logger::info("[DatabaseAsyncState] => Abort"); }
    void logTerminate() override { Logger::debug("[DatabaseAsyncState] => Complete All SQL"); }
    void deliver(bool result) override {
        if (Callback) Callback(result);
    }

    void run() override {
        try {
            SQLiteDB& db = WorkerConnection(path);
            db.Exec("BEGIN TRANSACTION");
            for (const std::string& text : Sql) {
                // A failing statement is skipped; the rest of the batch still goes in. A statement that does not
                // prepare is told apart from one that fails its step.
                std::unique_ptr<SQLiteQuery> query;
                try {
                    query = std::make_unique<SQLiteQuery>(db, text);
                } catch (const std::exception& e) {
                    ErrorString(("SQLiteAsync : CreateQuery : Exception : " + ExceptionText(e)).c_str());
                }
                if (query) {
                    try {
                        query->Step();
                        query->Release();
                    } catch (const std::exception& e) {
                        ErrorString(("SQLiteAsync : Exception : " + ExceptionText(e)).c_str());
                    }
                }
                if (sqlite3_get_autocommit(db.Connection())) {
                    // The library rolled the whole transaction back (disk full, I/O error): nothing was kept.
                    ErrorString("SQLiteAsync : the batch's transaction was rolled back");
                    ok = false;
                    return;
                }
            }
            try {
                db.Exec("COMMIT;");
                ok = true;
            } catch (const std::exception& e) {
                ErrorString(("SQLiteAsync : commit failed, rolled back : " + ExceptionText(e)).c_str());
                sqlite3_exec(db.Connection(), "ROLLBACK;", nullptr, nullptr, nullptr);
                ok = false;
            }
        } catch (const std::exception& e) {
            ErrorString(("SQLiteAsync : OpenDatabase : Exception : " + ExceptionText(e)).c_str());
            ok = false;
        }
    }

    std::vector<std::string> Sql;
    DatabaseResultCallback Callback;
};

// One queued SELECT, stepped on the worker; the rows reach the callback on the main thread.
class DatabaseSelectQuery final : public WorkerQuery {
public:
    DatabaseSelectQuery(std::string path, std::string sql, DatabaseSelectCallback callback)
        : WorkerQuery(std::move(path)), Sql(std::move(sql)), Callback(std::move(callback)) {}

private:
    void logAbort() override { Logger::debug("[DatabaseSelectQuery] Aborted"); }
    void logTerminate() override { Logger::debug("[DatabaseSelectQuery] Terminated"); }
    void deliver(bool result) override {
        if (Callback) Callback(result ? std::move(rows) : std::vector<RowMap>(), result);
    }

    void run() override {
        try {
            SQLiteDB& db = WorkerConnection(path);
            SQLiteQueryHelper helper(std::make_unique<SQLiteQuery>(db, Sql));
            while (helper.Step()) rows.push_back(helper.getRecord());
            helper.Dispose();
            ok = true;
        } catch (const std::exception& e) {
            ErrorString(("[DatabaseSelectQuery] failed : " + ExceptionText(e)).c_str());
            rows.clear();
            ok = false;
        }
    }

    std::string Sql;
    DatabaseSelectCallback Callback;
    std::vector<RowMap> rows;
};

template <class Q, class... A> void RequestQuery(A&&... args) {
    auto query = std::make_shared<Q>(std::forward<A>(args)...);
    QueryStack::Instance().request(std::move(query));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

namespace TavroLibs {

void File::SetDataFolder(std::string folder) {
    std::lock_guard<std::mutex> lock(FileMutex());
    DataFolderSlot() = std::move(folder);
}

std::string File::DataFolder() {
    std::lock_guard<std::mutex> lock(FileMutex());
    return DataFolderSlot();
}

std::string File::getFullPath(const std::string& name) {
    std::string path = DataFolder() + "/" + name;
    Logger::info(path);
    return path;
}

bool File::exists(const std::string& name) {
    struct stat st;
    return ::stat(getFullPath(name).c_str(), &st) == 0;
}

bool File::delete_(const std::string& name) {
    return ::unlink(getFullPath(name).c_str()) == 0 || errno == ENOENT;
}

} // namespace TavroLibs

namespace {

std::atomic<bool> s_MadeAgainEmpty{false};

// A folder where the file belongs cannot be opened and must not be deleted with what it holds: it moves aside to
// "<path>.folder" (or "<path>.folder-N" when that is taken), so the store can be made anew in its place.
void MoveFolderAside(const std::string& path) {
    for (int n = 0; n < 100; ++n) {
        const std::string aside = path + ".folder" + (n == 0 ? std::string() : "-" + std::to_string(n));
        struct stat st{};
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        if (::rename(path.c_str(), aside.c_str()) != 0)
            break;
        WarningString(("The local database's place held a folder; it was moved aside to " + aside +
                       " and the database made again empty")
                          .c_str());
        RemoveFileAndJournals(path);
        ClearDependentPreferences();
        s_MadeAgainEmpty = true;
        return;
    }
    throw System::Exception(System::String::FromUTF8("the local database's place " + path +
                                                     " holds a folder that could not be moved aside"));
}

} // namespace

bool Database::TakeMadeAgainEmpty() { return s_MadeAgainEmpty.exchange(false); }

void OpenKeyedDatabase(SQLiteDB& db, const std::string& path, bool recreate) {
    CheckCodecOnce();
    struct stat st{};
    if (recreate && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        MoveFolderAside(path);
    OpenAndKey(db, path);
    if (!db.Verify()) {
        db.Close();
        if (!recreate) throw System::Exception(System::String::FromUTF8("the local database cannot be read"));
        WarningString("The local database could not be read with its key and was made again empty");
        s_MadeAgainEmpty = true;
        RemoveFileAndJournals(path);
        ClearDependentPreferences();
        OpenAndKey(db, path);
        if (!db.Verify()) {
            db.Close();
            throw System::Exception(System::String::FromUTF8("Error with opening database " + path + " !"));
        }
    }
    sqlite3_busy_timeout(db.Connection(), kBusyTimeoutMs);
    // WAL lets the worker write while the main thread reads; a file system without it keeps the rollback journal.
    sqlite3_exec(db.Connection(), "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------------------------

DatabaseConnection& DatabaseConnection::Instance() {
    static DatabaseConnection connection;
    return connection;
}

SQLiteDB& DatabaseConnection::getConnection(const std::string& name) {
    for (auto& [held, db] : connections)
        if (held == name) return *db;
    Logger::info("[DatabaseConnection] Not found connection.");
    auto db = std::make_unique<SQLiteDB>();
    OpenKeyedDatabase(*db, TavroLibs::File::getFullPath(name), true);
    connections.emplace_back(name, std::move(db));
    return *connections.back().second;
}

void DatabaseConnection::release(const std::string& name) {
    auto it = std::find_if(connections.begin(), connections.end(), [&](auto& e) { return e.first == name; });
    if (it == connections.end())
        throw System::KeyNotFoundException(System::String::FromUTF8("no connection is held under that name"));
    it->second->Close();
    connections.erase(it);
}

void DatabaseConnection::releaseAll() {
    for (auto& entry : connections) entry.second->Close();
    connections.clear();
}

// ---------------------------------------------------------------------------------------------------------------

Database* Database::instance = nullptr;

const std::vector<std::string>& Database::DependentPreferences() {
    static const std::vector<std::string> keys = {"is_all_receipt", "support_url", "server_time_all"};
    return keys;
}

void Database::SetHooks(DatabaseHooks hooks) { Hooks() = std::move(hooks); }

Database::Database() {
    instance = this;
    connect();
}

Database::~Database() {
    QueryStack::Instance().abort();
    if (ThreadQueue::HasWorker()) {
        closeWorkerConnection();
        ThreadQueue::Shutdown();
    }
    if (db) {
        try {
            DatabaseConnection::Instance().release(Master_db_File_Name);
        } catch (const System::Exception&) {
        }
    }
    if (instance == this) instance = nullptr;
}

void Database::connect() { db = &DatabaseConnection::Instance().getConnection(Master_db_File_Name); }

void Database::disConnect() {
    DatabaseConnection::Instance().release(Master_db_File_Name);
    db = nullptr;
}

void Database::reconnect() {
    disConnect();
    connect();
}

SQLiteDB& Database::Db() {
    if (!db) throw System::Exception(System::String::FromUTF8("Error database not ready!"));
    return *db;
}

void Database::Update() {
    ThreadQueue::Update();
    QueryStack::Instance().Update();
}

SQLiteQueryHelper Database::createQuery(const std::string& sql) {
    Logger::info("[Database] " + sql);
    return SQLiteQueryHelper(std::make_unique<SQLiteQuery>(Db(), sql));
}

void Database::execute(const std::string& sql) { execute(std::vector<std::string>{sql}); }

void Database::execute(const std::vector<std::string>& sql) {
    for (const std::string& text : sql) {
        SQLiteQueryHelper query = createQuery(text);
        query.Step();
        query.Dispose();
    }
}

void Database::begin() { execute(TavroLibs::SqlBuilder::begin()); }

void Database::create(const std::string& tableName, const std::vector<TavroLibs::Schema>& schemas) {
    execute(TavroLibs::SqlBuilder::create(tableName, schemas));
}

void Database::drop(const std::string& tableName) { execute(TavroLibs::SqlBuilder::drop(tableName)); }

void Database::truncate(const std::string& tableName) { execute(TavroLibs::SqlBuilder::truncate(tableName)); }

void Database::delete_(const std::string& tableName, const std::vector<TavroLibs::Column>& where) {
    execute(TavroLibs::SqlBuilder::delete_(tableName, where));
}

void Database::insert(const std::string& tableName, const std::vector<TavroLibs::Column>& data) {
    execute(TavroLibs::SqlBuilder::insert(tableName, data));
}

void Database::update(const std::string& tableName, const std::vector<TavroLibs::Column>& data,
                      const std::vector<TavroLibs::Column>& where) {
    execute(TavroLibs::SqlBuilder::update(tableName, data, where));
}

void Database::replace(const std::string& tableName, const std::vector<TavroLibs::Column>& data,
                       const std::vector<TavroLibs::Column>& where) {
    execute(TavroLibs::SqlBuilder::replace(tableName, data, where));
}

bool Database::exists(const std::string& tableName) {
    TavroLibs::SqlBuilder::checkIdentifier(tableName);
    SQLiteQueryHelper query = createQuery("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='" +
                                          tableName + "' LIMIT 1;");
    query.Step();
    int32_t n = query.Query().GetInteger("COUNT(*)");
    query.Dispose();
    return n >= 1;
}

int32_t Database::count(const std::string& tableName, const std::vector<TavroLibs::Column>& where) {
    std::string sql;
    try {
        sql = "SELECT COUNT(*) FROM " + std::string(TavroLibs::SqlBuilder::checkIdentifier(tableName)) + " " +
              TavroLibs::SqlBuilder::where(where) + " LIMIT 1;";
        SQLiteQueryHelper query = createQuery(sql);
        query.Step();
        int32_t n = query.Query().GetInteger("COUNT(*)");
        query.Dispose();
        return n;
    } catch (const std::exception& e) {
        Logger::error("[Database] count データが不正です : " + std::string(e.what()) + "(" + sql + ")");
        throw;
    }
}

std::vector<RowMap> Database::select(const std::string& tableName, const std::vector<TavroLibs::Column>& where,
                                     const std::vector<Option>& options) {
    std::string sql;
    try {
        sql = TavroLibs::SqlBuilder::select(tableName, where, options);
        std::vector<RowMap> rows;
        SQLiteQueryHelper query = createQuery(sql);
        while (query.Step()) rows.push_back(query.getRecord());
        query.Dispose();
        return rows;
    } catch (const std::exception& e) {
        Logger::error("[Database] select データが不正です : " + std::string(e.what()) + "(" + sql + ")");
        throw;
    }
}

std::vector<std::string> Database::getTables(const std::vector<TavroLibs::Column>& where) {
    std::string sql = where.empty() ? "SELECT * FROM sqlite_master WHERE type = 'table';"
                                    : "SELECT * FROM sqlite_master " + TavroLibs::SqlBuilder::where(where) +
                                          " AND type = 'table';";
    std::vector<std::string> names;
    SQLiteQueryHelper query = createQuery(sql);
    while (query.Step()) names.push_back(query.Query().GetString("name"));
    query.Dispose();
    return names;
}

void Database::updateSchema(const TavroLibs::IModel& model) {
    std::string table = model.TableName();
    TavroLibs::SqlBuilder::checkIdentifier(table);
    std::vector<std::string> present;
    {
        SQLiteQueryHelper query = createQuery("PRAGMA table_info(" + table + ");");
        while (query.Step()) present.push_back(query.Query().GetString("name"));
        query.Dispose();
    }
    for (const TavroLibs::Schema& schema : model.Schemas()) {
        // A table-level key cannot be added by ALTER TABLE; tables with a changed key are rebuilt through the
        // schema version instead (createDefaultTables).
        if (schema.IsPrimaryKey()) continue;
        if (std::find(present.begin(), present.end(), schema.Name) != present.end()) continue;
        execute(TavroLibs::SqlBuilder::alter(table, {schema}));
    }
}

void Database::execute(std::vector<std::string> sql, DatabaseExecuteCallback callback) {
    execute(std::move(sql), DatabaseResultCallback([callback = std::move(callback)](bool) {
                if (callback) callback();
            }));
}

void Database::execute(std::vector<std::string> sql, DatabaseResultCallback callback) {
    if (sql.empty()) {
        if (callback) callback(true);
        return;
    }
    RequestQuery<DatabaseAsyncState>(TavroLibs::File::getFullPath(Master_db_File_Name), std::move(sql),
                                     std::move(callback));
}

void Database::select(const std::string& tableName, DatabaseSelectCallback callback,
                      const std::vector<TavroLibs::Column>& where, const std::vector<Option>& options) {
    RequestQuery<DatabaseSelectQuery>(TavroLibs::File::getFullPath(Master_db_File_Name),
                                      TavroLibs::SqlBuilder::select(tableName, where, options), std::move(callback));
}

void Database::closeWorkerConnection() {
    if (!ThreadQueue::HasWorker()) return;
    std::string path = TavroLibs::File::getFullPath(Master_db_File_Name);
    ThreadQueue::Instance().RunAndWait([path] {
        auto& connections = WorkerConnections();
        auto it = connections.find(path);
        if (it != connections.end()) {
            it->second->Close();
            connections.erase(it);
        }
    });
}

bool Database::delete_() {
    Logger::info("====DeleteDatabase====");
    QueryStack::Instance().abort();
    closeWorkerConnection();
    if (db) disConnect();
    bool removed = RemoveFileAndJournals(TavroLibs::File::getFullPath(Master_db_File_Name));
    connect();
    if (Hooks().clearAssetCache) Hooks().clearAssetCache();
    ClearDependentPreferences();
    return removed;
}

int32_t Database::SchemaVersionOf(const std::vector<const TavroLibs::IModel*>& models) {
    // FNV-1a over every CREATE text, kept positive and non-zero (0 is a new file's version).
    uint32_t hash = 2166136261u;
    for (const TavroLibs::IModel* model : models) {
        std::string text = TavroLibs::SqlBuilder::create(model->TableName(), model->Schemas());
        for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    }
    int32_t version = int32_t(hash & 0x7fffffff);
    return version == 0 ? 1 : version;
}

bool Database::createDefaultTables(const std::vector<const TavroLibs::IModel*>& models) {
    int32_t wanted = SchemaVersionOf(models);
    int32_t stored = 0;
    {
        SQLiteQueryHelper query = createQuery("PRAGMA user_version;");
        if (query.Step()) stored = query.Query().GetInteger("user_version");
        query.Dispose();
    }
    bool dropped = false;
    if (stored != wanted) {
        std::vector<std::string> tables = getTables();
        for (const std::string& table : tables) {
            if (table.rfind("sqlite_", 0) == 0 || !TavroLibs::SqlBuilder::isIdentifier(table)) continue;
            drop(table);
            dropped = true;
        }
        execute("PRAGMA user_version = " + std::to_string(wanted) + ";");
    }
    for (const TavroLibs::IModel* model : models)
        if (!exists(model->TableName())) create(model->TableName(), model->Schemas());
    return dropped;
}
