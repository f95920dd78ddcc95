#pragma once

// The thin object layer over the encrypted SQLite library that every database path goes through.
// SQLiteDB is one connection with the statements prepared on it; SQLiteQuery one prepared statement (positional
// binding, stepping, typed column access by name); SQLiteQueryHelper turns the current row into a row map,
// decoding the Base64 carriage of text values. All calls are synchronous on the calling thread and raise
// System::Exception on failure; a connection and its statements belong to one thread at a time (the main-thread
// connection of Database, or the worker's own).

#include "game/data/db/DbValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SQLiteQuery;

class SQLiteDB {
public:
    SQLiteDB() = default;
    ~SQLiteDB();
    SQLiteDB(const SQLiteDB&) = delete;
    SQLiteDB& operator=(const SQLiteDB&) = delete;

    // Opens (creating when absent) the file. A new file is created user-only (0600); the journal and WAL files
    // SQLite makes beside it take its permissions.
    void Open(const std::string& filename);
    void OpenInMemory();
    // Applies the passphrase. The library's result is reported (false on failure); the passphrase is never logged.
    bool Key(std::string_view passphrase);
    bool Rekey(std::string_view passphrase);
    // True when the keyed file can be read (a wrong key or a file that is not a database answers false).
    bool Verify();
    sqlite3* Connection() const { return db; }
    bool IsOpen() const { return db != nullptr; }
    int64_t LastInsertRowId() const;
    void Close();
    // Runs a text that returns no rows (pragmas, BEGIN/COMMIT); throws on failure.
    void Exec(const std::string& sql);
    std::string ErrorMessage() const;

    void RegisterQuery(SQLiteQuery* query);
    void UnregisterQuery(SQLiteQuery* query);
    void ReleaseAllQueries();
    size_t QueryCount() const { return queries.size(); }

    // The codec's version text (PRAGMA cipher_version), empty when the linked library has no encryption.
    static std::string CipherVersion();

private:
    sqlite3* db = nullptr;
    std::vector<SQLiteQuery*> queries;
};

class SQLiteQuery {
public:
    // Prepares the text; throws "Error with prepare query! error:" + the library's message.
    SQLiteQuery(SQLiteDB& owner, const std::string& query);
    ~SQLiteQuery();
    SQLiteQuery(const SQLiteQuery&) = delete;
    SQLiteQuery& operator=(const SQLiteQuery&) = delete;

    bool Step();
    void Reset();
    // Unregisters and finalizes; safe to call more than once (the destructor calls it too).
    void Release();
    bool Released() const { return vm == nullptr; }

    void Bind(std::string_view value) { BindAt(value, -1); }
    void Bind(int32_t value) { BindAt(value, -1); }
    void Bind(double value) { BindAt(value, -1); }
    void Bind(const DbBytes& value) { BindAt(value, -1); }
    void BindNull() { BindNullAt(-1); }
    void BindAt(std::string_view value, int bindAt);
    void BindAt(int32_t value, int bindAt);
    void BindAt(double value, int bindAt);
    void BindAt(const DbBytes& value, int bindAt);
    void BindNullAt(int bindAt);

    // Column names of the current row; absent before the first row.
    const std::optional<std::vector<std::string>>& Names() const { return columnNames; }
    int GetFieldIndex(std::string_view field) const;
    int GetFieldType(std::string_view field) const;
    bool IsNULL(std::string_view field) const { return GetFieldType(field) == 5; }
    std::string GetString(std::string_view field) const;
    int32_t GetInteger(std::string_view field) const;
    double GetDouble(std::string_view field) const;
    DbBytes GetBlob(std::string_view field) const;

private:
    int NextBindPosition(int bindAt);
    void CheckType(std::string_view field, int expected, const char* message, int& index) const;

    SQLiteDB* sqlDb;
    sqlite3_stmt* vm = nullptr;
    std::optional<std::vector<std::string>> columnNames;
    std::vector<int> columnTypes;
    int bindIndex = 1;
};

class SQLiteQueryHelper {
public:
    explicit SQLiteQueryHelper(std::unique_ptr<SQLiteQuery> query) : query(std::move(query)) {}
    // The query's own destructor releases it and keeps a failed release to itself: a helper destroyed while an
    // error from a step unwinds (a table dropped under the statement) must not raise a second one.
    ~SQLiteQueryHelper() { query.reset(); }
    SQLiteQueryHelper(SQLiteQueryHelper&&) = default;

    SQLiteQuery& Query() { return *query; }
    bool Step() { return query->Step(); }
    // By the current row's type of the column: integer, real, text decoded from Base64, bytes, or absent.
    DbValue getValue(std::string_view key) const;
    RowMap getRecord() const;
    void Dispose() {
        if (query) query->Release();
    }

private:
    std::unique_ptr<SQLiteQuery> query;
};
