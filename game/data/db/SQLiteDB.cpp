/*
 * Wraps the SQLite C API in a connection and its prepared statements, and turns result rows into
 * row maps. A statement registers with its connection once prepared and leaves the list on
 * release, so closing the connection can finalize what is still outstanding. Reading runs from
 * Step(), which caches the row's column names and types, through typed getters that check against
 * that cache, to getRecord(), which collects the values by name with text decoded from Base64. An
 * encrypted file must be keyed after opening and before anything is read from it.
 */
#include "game/data/db/SQLiteDB.h"

#include "game/data/util/TextBase64.h"
#include "platform/runtime/Exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#ifndef SQLITE_HAS_CODEC
#error "the local database must be built against the encrypting library (SQLITE_HAS_CODEC)"
#endif

namespace {

[[noreturn]] void ThrowDbError(const std::string& message) {
    throw System::Exception(System::String::FromUTF8(message));
}

// SQLite creates a missing file with the process's umask; the cache holds the player's data, so it is made
// user-only first. Journal and WAL files copy the main file's permissions.
void CreateUserOnlyFile(const std::string& path) {
    if (path.empty() || path == ":memory:") return;
    // O_EXCL makes this succeed only when the file is absent, so an existing cache is neither
    // truncated nor given new permissions. A failure is passed over here, and sqlite3_open_v2 then
    // opens the path or reports the error. SQLite accepts the empty file as a new database.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

} // namespace

SQLiteDB::~SQLiteDB() { Close(); }

void SQLiteDB::Open(const std::string& filename) {
    if (db) ThrowDbError("Error database already open!");
    CreateUserOnlyFile(filename);
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(filename.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it leaks unless closed. The
        // member takes the handle only after success, so IsOpen() stays false on failure.
        if (handle) sqlite3_close(handle);
        db = nullptr;
        ThrowDbError(filename == ":memory:" ? "Error with opening database :memory:!"
                                            : "Error with opening database " + filename + " !");
    }
    db = handle;
}

void SQLiteDB::OpenInMemory() { Open(":memory:"); }

bool SQLiteDB::Key(std::string_view passphrase) {
    if (!db) ThrowDbError("Error database not ready!");
    // SQLITE_OK here does not show that the passphrase fits the file, because no page has been
    // read yet; Verify() finds that out.
    return sqlite3_key(db, passphrase.data(), int(passphrase.size())) == SQLITE_OK;
}

bool SQLiteDB::Rekey(std::string_view passphrase) {
    if (!db) ThrowDbError("Error database not ready!");
    return sqlite3_rekey(db, passphrase.data(), int(passphrase.size())) == SQLITE_OK;
}

bool SQLiteDB::Verify() {
    if (!db) return false;
    // Reading the schema forces the first page to be decrypted: a wrong key or a foreign file fails here.
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

int64_t SQLiteDB::LastInsertRowId() const {
    if (!db) ThrowDbError("Error database not ready!");
    return sqlite3_last_insert_rowid(db);
}

void SQLiteDB::Close() {
    // sqlite3_close refuses with SQLITE_BUSY while prepared statements remain, so they are
    // finalized first. A repeated Close() finds nothing to do, which lets the destructor call it
    // after an explicit one.
    ReleaseAllQueries();
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
}

void SQLiteDB::Exec(const std::string& sql) {
    if (!db) ThrowDbError("Error database not ready!");
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowDbError("SQLite exec fail! error: " + ErrorMessage());
}

std::string SQLiteDB::ErrorMessage() const { return db ? sqlite3_errmsg(db) : "not open"; }

void SQLiteDB::RegisterQuery(SQLiteQuery* query) { queries.push_back(query); }

void SQLiteDB::UnregisterQuery(SQLiteQuery* query) {
    auto it = std::find(queries.begin(), queries.end(), query);
    if (it != queries.end()) queries.erase(it);
}

void SQLiteDB::ReleaseAllQueries() {
    // Release() takes its query out of `queries` through UnregisterQuery, which would invalidate a
    // loop over that vector itself, so the loop walks a copy.
    std::vector<SQLiteQuery*> snapshot = queries;
    for (SQLiteQuery* q : snapshot) {
        try {
            q->Release();
        } catch (const System::Exception&) {
            // The statement is finalized below regardless; closing must not stop half-way.
        }
    }
    queries.clear();
}

std::string SQLiteDB::CipherVersion() {
    sqlite3* mem = nullptr;
    std::string version;
    if (sqlite3_open(":memory:", &mem) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(mem, "PRAGMA cipher_version;", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(st, 0)) version = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(mem);
    return version;
}

SQLiteQuery::SQLiteQuery(SQLiteDB& owner, const std::string& query) : sqlDb(&owner) {
    sqlite3* db = owner.Connection();
    if (!db) ThrowDbError("Error database not ready!");
    if (sqlite3_prepare_v2(db, query.c_str(), int(query.size()), &vm, nullptr) != SQLITE_OK) {
        sqlite3_finalize(vm);
        vm = nullptr;
        ThrowDbError(std::string("Error with prepare query! error:") + sqlite3_errmsg(db));
    }
    // Registered only after a successful prepare: a constructor that throws never runs the
    // destructor, so an earlier entry would stay in the list as a dangling pointer.
    owner.RegisterQuery(this);
}

SQLiteQuery::~SQLiteQuery() {
    try {
        Release();
    } catch (const System::Exception&) {
    }
}

bool SQLiteQuery::Step() {
    if (!vm) ThrowDbError("Error database not ready!");
    int rc = sqlite3_step(vm);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) ThrowDbError("SQLite step fail! error: " + sqlDb->ErrorMessage());
    int n = sqlite3_column_count(vm);
    std::vector<std::string> names(static_cast<size_t>(n));
    std::vector<int> types(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(vm, i);
        names[size_t(i)] = name ? name : "";
        // Types are recorded before any getter runs, because the result of sqlite3_column_type is
        // undefined once SQLite has converted the value.
        types[size_t(i)] = sqlite3_column_type(vm, i);
    }
    columnNames = std::move(names);
    columnTypes = std::move(types);
    return true;
}

void SQLiteQuery::Reset() {
    // Automatic binding starts again at 1, but sqlite3_reset keeps the values already bound, so a
    // parameter not bound again carries its old value into the next run. It also repeats the error
    // of a failed last step, so Reset() throws in that case.
    bindIndex = 1;
    if (!vm || sqlite3_reset(vm) != SQLITE_OK) ThrowDbError("Error with sqlite3_reset!");
}

void SQLiteQuery::Release() {
    if (!vm) return;
    sqlDb->UnregisterQuery(this);
    sqlite3_stmt* statement = vm;
    // Cleared before anything below can throw, so a second Release() returns at once and the
    // statement is never finalized twice.
    vm = nullptr;
    // A statement whose last step failed reports that error again from reset; it is finalized all the same so
    // that no handle leaks and the connection can close.
    int resetResult = sqlite3_reset(statement);
    int finalizeResult = sqlite3_finalize(statement);
    if (resetResult != SQLITE_OK) ThrowDbError("Error with sqlite3_reset!");
    if (finalizeResult != SQLITE_OK) ThrowDbError("Error with sqlite3_finalize!");
}

int SQLiteQuery::NextBindPosition(int bindAt) {
    if (!vm) ThrowDbError("Error database not ready!");
    // -1 takes the next position, counted from 1 as in SQLite; an explicit position leaves the
    // counter alone. Bind(a), BindAt(b, 5), Bind(c) fill positions 1, 5 and 2.
    return bindAt == -1 ? bindIndex++ : bindAt;
}

void SQLiteQuery::BindAt(std::string_view value, int bindAt) {
    int at = NextBindPosition(bindAt);
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the viewed text may go away
    // before Step().
    if (sqlite3_bind_text(vm, at, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        ThrowDbError(std::string("SQLite fail to bind string with error: ") + sqlDb->ErrorMessage());
}

void SQLiteQuery::BindAt(int32_t value, int bindAt) {
    int at = NextBindPosition(bindAt);
    if (sqlite3_bind_int(vm, at, value) != SQLITE_OK)
        ThrowDbError(std::string("SQLite fail to bind integer with error: ") + sqlDb->ErrorMessage());
}

void SQLiteQuery::BindAt(double value, int bindAt) {
    int at = NextBindPosition(bindAt);
    if (sqlite3_bind_double(vm, at, value) != SQLITE_OK)
        ThrowDbError(std::string("SQLite fail to bind double with error: ") + sqlDb->ErrorMessage());
}

void SQLiteQuery::BindAt(const DbBytes& value, int bindAt) {
    int at = NextBindPosition(bindAt);
    if (sqlite3_bind_blob(vm, at, value.data(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        ThrowDbError(std::string("SQLite fail to bind blob with error: ") + sqlDb->ErrorMessage());
}

void SQLiteQuery::BindNullAt(int bindAt) {
    int at = NextBindPosition(bindAt);
    if (sqlite3_bind_null(vm, at) != SQLITE_OK)
        ThrowDbError(std::string("SQLite fail to bind null error: ") + sqlDb->ErrorMessage());
}

int SQLiteQuery::GetFieldIndex(std::string_view field) const {
    // Names exist only once Step() has returned a row. The match below is case-sensitive, and the
    // first of several equal names wins.
    if (!columnNames) throw System::NullReferenceException();
    for (size_t i = 0; i < columnNames->size(); ++i)
        if ((*columnNames)[i] == field) return int(i);
    ThrowDbError("SQLite unknown field name: " + std::string(field));
}

int SQLiteQuery::GetFieldType(std::string_view field) const { return columnTypes[size_t(GetFieldIndex(field))]; }

void SQLiteQuery::CheckType(std::string_view field, int expected, const char* message, int& index) const {
    index = GetFieldIndex(field);
    // Compares the storage class exactly, with no conversion: an INTEGER value read through
    // GetDouble() throws, and so does NULL in each typed getter.
    if (columnTypes[size_t(index)] != expected) ThrowDbError(message + std::string(field));
}

std::string SQLiteQuery::GetString(std::string_view field) const {
    int i;
    CheckType(field, SQLITE_TEXT, "SQLite wrong field type (expecting String) : ", i);
    const unsigned char* text = sqlite3_column_text(vm, i);
    // Asked after sqlite3_column_text, so it counts the bytes of the UTF-8 form; building the
    // string from it keeps embedded zero bytes.
    int n = sqlite3_column_bytes(vm, i);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(n)) : std::string();
}

int32_t SQLiteQuery::GetInteger(std::string_view field) const {
    int i;
    CheckType(field, SQLITE_INTEGER, "SQLite wrong field type (expecting Integer) : ", i);
    return sqlite3_column_int(vm, i);
}

double SQLiteQuery::GetDouble(std::string_view field) const {
    int i;
    CheckType(field, SQLITE_FLOAT, "SQLite wrong field type (expecting Double) : ", i);
    return sqlite3_column_double(vm, i);
}

DbBytes SQLiteQuery::GetBlob(std::string_view field) const {
    int i;
    CheckType(field, SQLITE_BLOB, "SQLite wrong field type (expecting byte[]) : ", i);
    const uint8_t* data = static_cast<const uint8_t*>(sqlite3_column_blob(vm, i));
    int n = sqlite3_column_bytes(vm, i);
    // SQLite returns a null pointer for a zero-length blob, which becomes an empty vector.
    return data ? DbBytes(data, data + n) : DbBytes();
}

DbValue SQLiteQueryHelper::getValue(std::string_view key) const {
    // The storage class of this row's value decides, not the column's declared type, so one column
    // can give different kinds from row to row. NULL falls to the default.
    switch (query->GetFieldType(key)) {
    case SQLITE_INTEGER: return int64_t(query->GetInteger(key));
    case SQLITE_FLOAT: return query->GetDouble(key);
    case SQLITE_TEXT: return TextBase64Factory::createDecoderForUTF8().decode(query->GetString(key));
    case SQLITE_BLOB: return query->GetBlob(key);
    default: return DbNull{};
    }
}

RowMap SQLiteQueryHelper::getRecord() const {
    const auto& names = query->Names();
    if (!names) throw System::NullReferenceException();
    RowMap row;
    // Columns sharing a name collapse into one entry holding the first one's value: a join that
    // yields id twice gives a single "id" from the leftmost column. An alias in the SELECT keeps
    // both.
    for (const std::string& name : *names) row.emplace(name, getValue(name));
    return row;
}
