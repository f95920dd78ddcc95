/*
 * Turns the tables of a reply into SQL batches and follows them to completion. updateTables makes
 * and stages a committer per known name, execute puts them into a running barrier and starts the
 * first, and UpdateAll, called each frame, starts the rest and checks for the end. A committer
 * builds all its statements before it queues any, and its database callback marks it completed.
 * The barriers sit in one static list, which owns the committers until their results have been
 * gathered.
 */
#include "game/data/commit/Committer.h"

#include "game/data/commit/BarrierProgress.h"

#include "engine/core/log/Log.h"
#include "game/data/commit/ItemCommitters.h"
#include "game/data/commit/MissionCommitters.h"
#include "game/data/commit/ProfileCommitters.h"
#include "game/data/commit/TableCommitters.h"
#include "game/data/db/Database.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"

#include <exception>
#include <list>

namespace Tovrin1::Network {

// Keeps a copy of the list, so the caller's reply may go away before the commit. A null list is
// kept as absent and makes getSql throw, whereas an empty list just yields no statements.
void CommitterBase::stage(const ReplyList* list) {
    data = list ? std::make_shared<ReplyList>(*list) : nullptr;
}

// Throws at the first row that is not a map or that a row builder refuses, so the caller gets the
// statements of all rows or none.
std::vector<std::string> CommitterBase::getSql() {
    if (!data) throw System::NullReferenceException();
    std::vector<std::string> statements;
    for (const ReplyValue& element : *data) {
        Reply::ForgetLastKeyRead(); // a field named in a refusal is one of this row
        const ReplyMap* row = element.AsMap();
        if (!row) throw System::InvalidCastException();
        // A row without the "deleted" key counts as an update; the key is looked up first because
        // it is optional.
        bool removal = row->ContainsKey("deleted") && Reply::FlagFromBool((*row)["deleted"]);
        std::vector<std::string> rowSql = removal ? createDeleteSql(*row) : createUpdateSql(*row);
        statements.insert(statements.end(), std::make_move_iterator(rowSql.begin()),
                          std::make_move_iterator(rowSql.end()));
    }
    return statements;
}

// Must run before another reply field is read, as the field name comes from the shared last-key
// record. The field part is left out when no key was read, for example when the whole list is
// absent.
void CommitterBase::logRefusedRow(const std::exception& e) const {
    const std::string& field = Reply::LastKeyRead();
    ErrorString(("[Committer] reply table " + (tableName.empty() ? std::string("?") : tableName) + " not written: " +
                 (field.empty() ? std::string() : "field " + field + ": ") + e.what())
                    .c_str());
}

void CommitterBase::commit() {
    std::vector<std::string> statements;
    try {
        // getSql throws on an absent list before it reaches its own reset, and the log would then
        // name a field left over from an earlier table.
        Reply::ForgetLastKeyRead();
        statements = getSql();
    } catch (const std::exception& e) {
        // A refused reply row: nothing of this table is written, and the barrier learns of the failure.
        logRefusedRow(e);
        complete(false);
        return;
    }
    executeStatements(std::move(statements));
}

void CommitterBase::executeStatements(std::vector<std::string> statements) {
    Database* db = Database::Instance();
    if (!db) {
        ErrorString("[Committer] no database to write to");
        complete(false);
        return;
    }
    // The callback holds a bare this, so the committer has to outlive the queued batch. The
    // barrier ensures that by keeping its committers until all have completed.
    db->execute(std::move(statements), DatabaseResultCallback([this](bool ok) { complete(ok); }));
}

// The first result stands and later calls are ignored. The staged rows are released here, as they
// are not needed once the statements exist or were refused.
void CommitterBase::complete(bool ok) {
    if (completed) return;
    data.reset();
    failed = !ok;
    completed = true;
}

namespace {
// Names are matched exactly, and a table missing from this chain is logged and skipped rather than
// failed. A new committer has to be added here to receive its reply table.
std::unique_ptr<CommitterBase> MakeCommitter(const std::string& name) {
    if (name == "config") return std::make_unique<ConfigCommitter>();
    if (name == "user_costume") return std::make_unique<CostumeCommitter>();
    if (name == "user_gift") return std::make_unique<GiftCommitter>();
    if (name == "mission") return std::make_unique<MissionCommitter>();
    if (name == "user_item") return std::make_unique<ItemCommitter>();
    if (name == "user_achievement") return std::make_unique<AchievementCommitter>();
    if (name == "nationality") return std::make_unique<NationalityCommitter>();
    if (name == "user_icon") return std::make_unique<UserIconCommitter>();
    if (name == "mission_progress") return std::make_unique<MissionProgressCommitter>();
    if (name == "gem_exchange") return std::make_unique<GemExchangeCommitter>();
    if (name == "shop") return std::make_unique<ShopItemCommitter>();
    if (name == "user_supporter") return std::make_unique<SupporterCommitter>();
    if (name == "supporter_talk") return std::make_unique<SupporterTalkCommitter>();
    if (name == "event") return std::make_unique<EventInfoCommitter>();
    if (name == "event_mission") return std::make_unique<EventMissionCommitter>();
    if (name == "user_friend") return std::make_unique<FriendCommitter>();
    if (name == "user_friend_request") return std::make_unique<FriendRequestCommitter>();
    if (name == "end_user_raid") return std::make_unique<EndRaidCommitter>();
    if (name == "rescue_user_raid") return std::make_unique<RescueRaidCommitter>();
    if (name == "running_user_raid") return std::make_unique<RunningRaidCommitter>();
    if (name == "way_of_take_material") return std::make_unique<WayOfTakeMaterialCommitter>();
    if (name == "roulette") return std::make_unique<RouletteInfoCommitter>();
    if (name == "daily_mission_chapter") return std::make_unique<DailyMissionChapterCommitter>();
    if (name == "enemy") return std::make_unique<EnemyCommitter>();
    if (name == "boss") return std::make_unique<BossCommitter>();
    if (name == "user_orbium") return std::make_unique<OrbiumCommitter>();
    if (name == "user_bike") return std::make_unique<BikeCommitter>();
    if (name == "unlock_bike") return std::make_unique<UnlockBikeCommitter>();
    if (name == "unlock_weapon") return std::make_unique<UnlockWeaponCommitter>();
    if (name == "user_weapon") return std::make_unique<WeaponCommitter>();
    Logger::info("no commit table. name => " + name);
    return nullptr;
}
} // namespace

std::unique_ptr<CommitterBase> CommitterFactory::create(const std::string& name) {
    Logger::info("[Committer] Table => " + name);
    std::unique_ptr<CommitterBase> committer = MakeCommitter(name);
    // The name is set here because the committers do not know it themselves; it appears in the log
    // line of a refused row.
    if (committer)
        committer->SetTableName(name);
    return committer;
}

} // namespace Tovrin1::Network

namespace {
using Tovrin1::Network::CommitBarrier;
// One execute call in progress. started is both the number of committers begun and the index of
// the next one, and bar keeps its fill state from frame to frame. done marks the barrier for
// removal after the frame's loop.
struct RunningBarrier {
    std::vector<std::unique_ptr<Tovrin1::Network::CommitterBase>> committers;
    CommitBarrier::CompleteCallback callback;
    size_t started = 0;
    bool done = false;
    Tovrin1::Network::BarrierProgress bar;
};
std::list<std::shared_ptr<RunningBarrier>>& RunningBarriers() {
    static std::list<std::shared_ptr<RunningBarrier>> barriers;
    return barriers;
}

// Starts the next committer (one per frame); true when every committer has completed and the callback ran.
bool AdvanceBarrier(RunningBarrier& b) {
    // With three committers, execute starts the first and the next two frames start the others, so
    // completion can be seen in the second frame at the earliest.
    if (b.started < b.committers.size()) b.committers[b.started++]->commit();
    size_t completed = 0;
    for (const auto& c : b.committers)
        if (c->Completed()) ++completed;
    // An empty barrier satisfies this at once, as 0 equals 0 on both sides, and so reports
    // success.
    bool allComplete = b.started == b.committers.size() && completed == b.committers.size();
    // The loading bar moves every frame and runs to the end of its part before the callback.
    if (!b.bar.resume(allComplete, completed, b.committers.size())) return false;
    // The results are read before the committers are destroyed below. One failure makes the whole
    // result false, though the other tables' batches have still been run.
    bool allOk = true;
    for (const auto& c : b.committers) allOk = allOk && !c->Failed();
    // Set before the callback, so the barrier already counts as finished whatever the callback
    // starts.
    b.done = true;
    b.committers.clear();
    if (b.callback) b.callback(allOk);
    return true;
}
} // namespace

namespace Tovrin1::Network {

void CommitBarrier::execute(std::vector<std::unique_ptr<CommitterBase>> committers, CompleteCallback callback) {
    auto barrier = std::make_shared<RunningBarrier>();
    barrier->committers = std::move(committers);
    barrier->callback = std::move(callback);
    // Listed before the first commit. Even if every committer fails at once, the callback waits
    // for UpdateAll and does not run inside execute.
    RunningBarriers().push_back(barrier);
    if (barrier->committers.empty()) {
        // Nothing to wait for: completes at its first check, in the next frame.
        return;
    }
    barrier->committers[barrier->started++]->commit();
}

void CommitBarrier::UpdateAll() {
    // Snapshot: callbacks may start new barriers, which begin their own frames next time.
    std::vector<std::shared_ptr<RunningBarrier>> running(RunningBarriers().begin(), RunningBarriers().end());
    for (auto& barrier : running) {
        if (!barrier->done) AdvanceBarrier(*barrier);
    }
    // Finished barriers are removed only after the loop, so RunningCount called from a callback
    // still includes the barrier that is calling back.
    RunningBarriers().remove_if([](const std::shared_ptr<RunningBarrier>& b) { return b->done; });
}

size_t CommitBarrier::RunningCount() { return RunningBarriers().size(); }

// The lists are copied by stage, so tables need not outlive the call. A map with no known name
// still calls back, with success, through an empty barrier.
void CommitBarrier::updateTables(const ReplyMap& tables, CompleteCallback callback) {
    std::vector<std::unique_ptr<CommitterBase>> committers;
    for (const auto& [name, value] : tables.Entries()) {
        std::unique_ptr<CommitterBase> committer = CommitterFactory::create(name);
        if (!committer) continue;
        committer->stage(value.AsList());
        committers.push_back(std::move(committer));
    }
    execute(std::move(committers), std::move(callback));
}

} // namespace Tovrin1::Network
