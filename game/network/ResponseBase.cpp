/*
 * Turns a server reply into game state: strict readers check and convert reply values,
 * ResponseBase helpers store them in gv or write them to the database, and StepResponse::success
 * drives both from a list of steps. Steps that fill gv run at once in list order; the first step
 * that commits, runs statements or completes ends the walk. Control then passes through guarded
 * database callbacks to the completion callback. Those callbacks capture the response object by
 * plain pointer, so it must stay alive until the last one has run. A script exception thrown
 * before the first callback reaches the caller of success, while one thrown inside a guarded step
 * goes to Failure.
 */
#include "game/network/ResponseBase.h"

#include "engine/core/log/Log.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/network/RequestHelper.h"
#include "platform/runtime/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace Tovrin1::Network {

namespace ReplyRead {

// Accepts nothing but a stored integer: the text "12" raises InvalidCastException here, where
// ParsedInteger would read it as 12. Null has its own exception, so callers can tell a missing
// value from a wrong type.
int64_t Integer(const ReplyValue& v) {
    if (const int64_t* i = v.AsInt())
        return *i;
    if (v.IsNull())
        throw System::NullReferenceException();
    throw System::InvalidCastException();
}
bool Boolean(const ReplyValue& v) {
    if (const bool* b = v.AsBool())
        return *b;
    if (v.IsNull())
        throw System::NullReferenceException();
    throw System::InvalidCastException();
}
// Null is a valid reading here and becomes an empty optional, unlike in Integer and Boolean, which
// throw on it.
NString Text(const ReplyValue& v) {
    if (v.IsNull())
        return std::nullopt;
    if (const std::string* s = v.AsText())
        return *s;
    throw System::InvalidCastException();
}
int64_t ParsedInteger(const ReplyValue& v) {
    std::string text = Reply::TextForm(v);
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // strtoll skips leading blanks by itself, hence the extra search: " 12" is refused, as is
    // "12a", where the end pointer stops at the "a". 9223372036854775808 is one past the range and
    // also ends as FormatException, not as an overflow.
    if (text.empty() || *end != '\0' || errno == ERANGE || text.find_first_of(" \t\n") != std::string::npos)
        throw System::FormatException();
    return int64_t(value);
}
int32_t ParsedInt(const ReplyValue& v) {
    int64_t value = ParsedInteger(v);
    // The range is checked before narrowing: 2147483648 parses as 64 bits and raises
    // OverflowException, while a text that is no number has already raised FormatException.
    if (value < INT32_MIN || value > INT32_MAX)
        throw System::OverflowException();
    return int32_t(value);
}
float ParsedFloat(const ReplyValue& v) {
    std::string text = Reply::TextForm(v);
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        throw System::FormatException();
    return value;
}
// Compares the text form exactly, so "01" or "true" reads as false and is not an error.
bool Flag(const ReplyValue& v) {
    return Reply::TextForm(v) == "1";
}
System::DateTime Date(const ReplyValue& v) {
    // A date comes as text: a number is refused rather than parsed as its digits, and a null reaches the parser as
    // no text at all.
    return Reply::DateTimeOfText(v);
}

// The pointers lead into the reply's own elements and are valid only while that reply lives. One
// element that is not a map fails the whole reading; a null element raises InvalidCastException
// here, but NullReferenceException in ElementMap.
std::vector<const ReplyMap*> Maps(const ReplyValue& v) {
    std::vector<const ReplyMap*> maps;
    for (const ReplyValue& element : Reply::List(v)) {
        const ReplyMap* map = element.AsMap();
        if (!map)
            throw System::InvalidCastException();
        maps.push_back(map);
    }
    return maps;
}
const ReplyMap& ElementMap(const ReplyValue& element) {
    if (const ReplyMap* map = element.AsMap())
        return *map;
    if (element.IsNull())
        throw System::NullReferenceException();
    throw System::InvalidCastException();
}
} // namespace ReplyRead

void ResponseBase::invoke(const HttpRequestCompleteCallback& complete) {
    // An empty callback is the caller's fault, reported as the script failure it is, so that the listener and the
    // guarded steps end the call as failed instead of letting a foreign exception through.
    if (!complete)
        throw System::NullReferenceException();
    complete();
}

// The error code is ignored by default: a failed call still runs its completion callback.
void ResponseBase::error(HttpRequestCompleteCallback complete, int) {
    invoke(complete);
}

// Wraps a step that runs later from a database callback, where the caller of success can no longer
// catch its exceptions. Only System exceptions are turned into a call of Failure; other types pass
// through.
std::function<void()> ResponseBase::guarded(std::function<void()> step) {
    return [this, step = std::move(step)] {
        try {
            step();
        } catch (const System::Exception&) {
            if (Failure)
                Failure();
        }
    };
}

void ResponseBase::requireMembers(const ReplyMap& response, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        DebugUtils::Assert(response.ContainsKey(key));
}

// Replaces the whole user object, so values set on the previous one are not carried over. A Kor
// step must therefore come after the user step.
void ResponseBase::userRecord(const ReplyValue& user) {
    gv::Instance()->My = std::make_shared<gv::User>(Reply::Map(user));
}

void ResponseBase::gemCounts(const ReplyMap& response) {
    gv::Instance()->FreeJem = ReplyRead::Integer(response["free_jem"]);
    gv::Instance()->NotFreeJem = ReplyRead::Integer(response["not_free_jem"]);
}

void ResponseBase::feverInformation(const ReplyValue& fever) {
    const ReplyMap* map = fever.AsMap();
    if (!map)
        throw System::NullReferenceException();
    createFeverInfoData(*map);
}

void ResponseBase::createFeverInfoData(const ReplyMap& feverInfo) {
    gv::Instance()->MyFeverInfo = std::make_shared<FeverTime>(&feverInfo);
}

void ResponseBase::loginBonus(const ReplyMap& response) {
    gv& g = *gv::Instance();
    if (const ReplyValue* bonus = response.Find("login_bonus")) {
        const ReplyMap& map = Reply::Map(*bonus);
        // Keeps the low 32 bits without an exception: 4294967297 becomes 1.
        g.LoginBonusDayCount = int32_t(uint32_t(uint64_t(ReplyRead::Integer(map["day_count"]))));
        g.setLoginBonus(map["bonus_list"].AsList());
    }
    if (const ReplyValue* c = response.Find("campaign_login_bonus"))
        g.CampaignLoginBonus = std::make_shared<CampaignLoginBonusData>(c->AsMap());
    if (const ReplyValue* f = response.Find("fixed_day_login_bonus"))
        g.FixedDayLoginBonus = std::make_shared<CampaignLoginBonusData>(f->AsMap());
}

void ResponseBase::invitation(const ReplyMap& response) {
    if (const ReplyValue* invite = response.Find("invite_info"))
        gv::Instance()->InviteInfo = std::make_shared<InviteInfoData>(invite->AsMap());
}

void ResponseBase::rankingEvent(const ReplyMap& response) {
    const ReplyValue* rei = response.Find("ranking_event_info");
    if (!rei)
        return;
    gv& g = *gv::Instance();
    const ReplyMap* map = rei->AsMap();
    g.RankingEventData = std::make_shared<RankingEventInfo>(map);
    g.IsResultAnnouncement = g.RankingEventData->IsResultAnnouncement;
    // The check comes after the event object is stored, so a reply whose entry is not a map still
    // replaces RankingEventData and the announcement flag before the exception; the bonus time
    // keeps its old values.
    if (!map)
        throw System::NullReferenceException();
    g.BonusTimeStartDate = ReplyRead::Date((*map)["bonus_time_start_date"]);
    // The reply gives a length in seconds, not an end date: 3600 becomes one hour, counted from
    // the start date above.
    g.BonusTime = System::TimeSpan::FromSeconds(double(ReplyRead::Integer((*map)["bonus_time"])));
}

void ResponseBase::raidEncounterWindow(const ReplyMap& response) {
    gv& g = *gv::Instance();
    const ReplyValue* start = response.Find("raid_encounter_rate_up_start_date");
    // A missing start becomes the latest date and a missing end the earliest, so with both absent
    // the window is empty and no moment lies inside it. Values of an earlier reply are overwritten
    // either way.
    g.RaidEnconterRateUpStartDate = start ? ReplyRead::Date(*start) : System::DateTime::MaxValue();
    const ReplyValue* end = response.Find("raid_encounter_rate_up_end_date");
    g.RaidEnconterRateUpEndDate = end ? ReplyRead::Date(*end) : System::DateTime::MinValue();
}

void ResponseBase::serverTimeRow(std::vector<std::string>& statements) {
    gv& g = *gv::Instance();
    if (!g.Now)
        throw System::NullReferenceException();
    // The time is turned into text now, not when the statement runs later.
    Tovrin1::Model::Config row =
        Tovrin1::Model::Config::createConfig(std::string("server_time"), g.Now->ServerTimeString());
    statements.push_back(TavroLibs::SqlBuilder::replace(row.TableName(), row.serialize()));
}

void ResponseBase::ownStatements(std::vector<std::string> statements, std::function<void()> next) {
    Database* db = Database::Instance();
    if (!db)
        throw System::NullReferenceException();
    db->execute(std::move(statements), DatabaseExecuteCallback(guarded(std::move(next))));
}

// Failed tables are only logged: the next step runs whether or not all of them were written.
void ResponseBase::commit(const ReplyValue& tables, std::function<void()> next) {
    const ReplyMap& map = Reply::Map(tables);
    auto step = guarded(std::move(next));
    RequestHelper::updateTables(map, [step](bool allSucceeded) {
        if (!allSucceeded)
            WarningString("[Response] some reply tables could not be written");
        step();
    });
}

void ResponseBase::commitThenStatements(const ReplyMap& response, std::vector<std::string> statements,
                                        HttpRequestCompleteCallback complete) {
    if (const ReplyValue* tables = response.Find("tables")) {
        // The list is shared because the callback's captures are const and could not be moved from
        // directly. Moving it out empties it, so the callback is good for one run.
        auto sql = std::make_shared<std::vector<std::string>>(std::move(statements));
        commit(*tables, [this, sql, complete] { ownStatements(std::move(*sql), [complete] { invoke(complete); }); });
    } else {
        ownStatements(std::move(statements), [complete] { invoke(complete); });
    }
}

// The order of the steps matters: steps listed after a commit, statement or direct step are not
// reached, and gv changes made before an exception stay in place.
void StepResponse::success(HttpRequestCompleteCallback complete, const DefaultField&, const ReplyMap& response) {
    gv& g = *gv::Instance();
    // Shared ending of all paths, so beforeComplete runs after the database work and before the
    // caller is told.
    auto finish = [this, complete] {
        beforeComplete();
        invoke(complete);
    };
    for (const Step& step : steps) {
        switch (step.op) {
        case Op::Check:
            DebugUtils::Assert(response.ContainsKey(step.key));
            break;
        // The value is dropped; the lookup itself is the whole step.
        case Op::Read:
            (void)response[step.key];
            break;
        case Op::User:
            userRecord(response["user"]);
            break;
        case Op::UserIfPresent:
            if (const ReplyValue* user = response.Find("user"))
                userRecord(*user);
            break;
        case Op::Gems:
            gemCounts(response);
            break;
        case Op::GreatSuccess:
            // Only quality 1 counts; 2 or 0 clears the flag left by an earlier reply.
            g.IsGreatSuccess = ReplyRead::Integer(response["quality"]) == 1;
            break;
        case Op::Fever:
            feverInformation(response[step.key]);
            break;
        case Op::FeverIfPresent:
            if (const ReplyValue* fever = response.Find(step.key))
                feverInformation(*fever);
            break;
        case Op::LoginBonus:
            loginBonus(response);
            break;
        case Op::Invitation:
            invitation(response);
            break;
        case Op::Kor:
            // Kor is written into the existing user object, which must have been set by a user
            // step or an earlier reply.
            if (!g.My)
                throw System::NullReferenceException();
            if (step.key)
                DebugUtils::Assert(Reply::Map(response["user"]).ContainsKey(step.key));
            g.My->Kor = ReplyRead::Integer(Reply::Map(response["user"])["kor"]);
            break;
        case Op::CustomEquipment:
            g.setCustomEquipment(&response);
            break;
        case Op::Own:
            read(response);
            break;
        case Op::Own2:
            read2(response);
            break;
        case Op::Commit:
            commit(response["tables"], finish);
            return;
        case Op::CommitMember: {
            // The single-table commit: the member's rows go to a new committer of their table alone.
            const ReplyValue& rows = response[step.key];
            // This path bypasses commit, so it has to guard the ending itself.
            auto next = guarded(finish);
            RequestHelper::updateTable(CommitterFactory::create(step.table), rows.AsList(), [next](bool allSucceeded) {
                if (!allSucceeded)
                    WarningString("[Response] some reply tables could not be written");
                next();
            });
            return;
        }
        case Op::CommitIfPresent:
            if (const ReplyValue* tables = response.Find("tables"))
                commit(*tables, finish);
            else
                finish();
            return;
        // Sql must be filled before this step, for instance by an earlier one, since its contents
        // are moved out here.
        case Op::Statements:
            ownStatements(std::move(Sql), finish);
            return;
        case Op::StatementsThenCommit: {
            // The reply is copied because the callback may run after the caller's reference has
            // ended.
            auto reply = std::make_shared<ReplyMap>(response);
            ownStatements(std::move(Sql), [this, reply, finish] {
                if (const ReplyValue* tables = reply->Find("tables"))
                    commit(*tables, finish);
                else
                    finish();
            });
            return;
        }
        case Op::CommitThenStatements:
            // Reverse order of the step above: tables first, then Sql. The ending is passed as the
            // completion callback, so beforeComplete still runs.
            commitThenStatements(response, std::move(Sql), finish);
            return;
        case Op::Direct:
            finish();
            return;
        }
    }
    // A list without a closing step, or an empty one, completes here at once.
    finish();
}

} // namespace Tovrin1::Network
