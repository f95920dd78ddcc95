#pragma once

// Committers write one reply table into the local database. A reply's "tables" map becomes one committer per
// known table name (CommitterFactory), all run by one CommitBarrier: it starts one committer per frame in the
// map's order, each committer turns its rows into statements (a row with "deleted" true becomes a DELETE on its
// key columns, any other an INSERT OR REPLACE of its row class) and hands them to Database::execute as one batch,
// so the tables reach the database in document order, nested tables' statements ahead of their parent row's.
//
// Every committer completes exactly once: when its batch has run (ok), or with a failure when its statements
// could not be built (a refused reply row) or its batch failed. The barrier calls back when all have completed,
// telling whether all succeeded; it never waits for a committer that cannot finish.
//
// Main thread only. CommitBarrier::UpdateAll() runs once per frame after Database::Update().

#include "game/data/model/ReplyValue.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Network {

class ICommitter {
public:
    virtual ~ICommitter() = default;
    virtual void stage(const ReplyList* data) = 0;
    virtual void commit() = 0;
    virtual bool Completed() const = 0;
    virtual bool Failed() const = 0;
};

class CommitterBase : public ICommitter {
public:
    void stage(const ReplyList* data) override;
    void commit(const ReplyList* data) {
        stage(data);
        commit();
    }
    void commit() override;
    // The statements of every staged row, in row order (nested tables first within a row).
    virtual std::vector<std::string> getSql();
    bool Completed() const override { return completed; }
    bool Failed() const override { return failed; }
    const std::shared_ptr<ReplyList>& Data() const { return data; }
    // The reply table the rows come from (set by CommitterFactory::create), named in the log line of a refused row.
    const std::string& TableName() const { return tableName; }
    void SetTableName(std::string name) { tableName = std::move(name); }

protected:
    // Logs a row refused while its statements were made: the table, the field being read and the reason, e.g.
    // "[Committer] reply table user_item not written: field count: Cannot cast from source type to destination type."
    void logRefusedRow(const std::exception& e) const;
    virtual std::vector<std::string> createDeleteSql(const ReplyMap& row) = 0;
    virtual std::vector<std::string> createUpdateSql(const ReplyMap& row) = 0;
    void complete(bool ok);
    // Runs statements as one queued batch and completes when it has run.
    void executeStatements(std::vector<std::string> statements);

private:
    std::shared_ptr<ReplyList> data; // absent after completion
    std::string tableName;
    bool completed = false;
    bool failed = false;
};

class CommitterFactory {
public:
    // A new committer for the reply table name, or null for a name no committer writes.
    static std::unique_ptr<CommitterBase> create(const std::string& name);
};

class CommitBarrier {
public:
    using CompleteCallback = std::function<void(bool allSucceeded)>;

    // Starts the committers (the first at once, one more per frame) and calls back once all have completed.
    static void execute(std::vector<std::unique_ptr<CommitterBase>> committers, CompleteCallback callback);
    // Per frame on the main thread.
    static void UpdateAll();
    static size_t RunningCount();

    // A reply's "tables" map: one committer per known name in document order, staged with the entry's list (a
    // value that is no list stages an absent list, which completes with a failure).
    static void updateTables(const ReplyMap& tables, CompleteCallback callback);
};

} // namespace Tovrin1::Network
