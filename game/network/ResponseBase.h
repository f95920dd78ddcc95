#pragma once

// The response object of a server call: its success(complete, field, response) turns the reply's "result" into
// client state (gv, the player's record, its own properties, rows of the local database) and invokes `complete`
// exactly once when everything it started has finished; error(complete, code) only invokes `complete`.
//
// The common steps of the replies live here. A chain of asynchronous steps (own statements, commit) is built with
// guarded(): a step that fails (a missing member, a value of another kind) ends the call through Failure, which the
// listener installs, so a broken reply is reported to the caller as a failure instead of never completing.
// Main thread only.

#include "game/data/model/ReplyValue.h"
#include "game/network/DefaultHttpRequest.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Tovrin1::Network {

using HttpRequestCompleteCallback = std::function<void()>;

using DefaultField = DefaultHttpRequest::DefaultField;

class ResponseBase {
public:
    virtual ~ResponseBase() = default;
    virtual void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) = 0;
    virtual void error(HttpRequestCompleteCallback complete, int errorCode);

    // Installed by the listener: ends the call as failed when a later step of the chain raises.
    std::function<void()> Failure;

    // The fever information step on the object given: gv.MyFeverInfo is built afresh from it. The login,
    // character-creation and keep-alive replies run it from "fever_info"; others (continue, crystal use,
    // decompositions) offer it under the same name.
    static void createFeverInfoData(const ReplyMap& feverInfo);

protected:
    std::function<void()> guarded(std::function<void()> step);
    // Invokes the completion; an empty one is the null-reference failure.
    static void invoke(const HttpRequestCompleteCallback& complete);

    // --- common steps
    static void requireMembers(const ReplyMap& response, std::initializer_list<const char*> keys);
    static void userRecord(const ReplyValue& user);
    static void gemCounts(const ReplyMap& response);
    static void feverInformation(const ReplyValue& fever);
    static void loginBonus(const ReplyMap& response);
    static void invitation(const ReplyMap& response);
    static void rankingEvent(const ReplyMap& response);
    static void raidEncounterWindow(const ReplyMap& response);
    static void serverTimeRow(std::vector<std::string>& statements);
    // Runs the statements as one batch; `next` comes when it has run (at once for an empty list).
    void ownStatements(std::vector<std::string> statements, std::function<void()> next);
    // Commits the reply's "tables" through the committers; `next` comes when all have completed.
    void commit(const ReplyValue& tables, std::function<void()> next);
    // The commit-then-own-statements chain of the keep-alive and sync replies.
    void commitThenStatements(const ReplyMap& response, std::vector<std::string> statements,
                              HttpRequestCompleteCallback complete);
};

// A reply read by a list of common steps, in order, ending in one way of finishing. Most replies are such a list;
// a class adds its own members in `read` (the Own step) and may act in `beforeComplete`, which runs right before
// the completion (after the commit or the statements have finished).
class StepResponse : public ResponseBase {
public:
    enum class Op {
        Check,           // the key must be present
        Read,            // the key is read: a missing one fails there, as a missing key, not as an assertion
        User,            // gv.My from "user"
        UserIfPresent,   //
        Gems,            // gv.FreeJem, gv.NotFreeJem
        GreatSuccess,    // gv.IsGreatSuccess from "quality"
        Fever,           // gv.MyFeverInfo from the key
        FeverIfPresent,  //
        LoginBonus,      //
        Invitation,      // gv.InviteInfo from "invite_info" when present
        Kor,             // gv.My.Kor from "user"."kor", the rest of the record kept; with a key, "user" is first
                         // asserted to hold it
        CustomEquipment, // entries of "custom_equipment" appended to gv's list
        Own,             // the class's own members (read)
        Own2,            // a second group of them, later in the order (read2)
        // Ways of finishing, the last step:
        Commit,               // "tables" (required) committed, then complete
        CommitMember,         // the member's rows (required) committed as the table `table`, then complete
        CommitIfPresent,      // committed when present, else complete at once
        Statements,           // the class's statement list as one batch, then complete
        StatementsThenCommit, // the statements, then "tables" when present, then complete
        CommitThenStatements, // "tables" when present, then the statements, then complete
        Direct,               // complete at once
    };
    struct Step {
        Op op;
        const char* key = nullptr;
        const char* table = nullptr;
    };
    explicit StepResponse(std::vector<Step> steps) : steps(std::move(steps)) {}
    void success(HttpRequestCompleteCallback complete, const DefaultField& field, const ReplyMap& response) override;

protected:
    virtual void read(const ReplyMap&) {}
    virtual void read2(const ReplyMap&) {}
    virtual void beforeComplete() {}
    // Statements the class builds in `read`, run by the Statements ways of finishing.
    std::vector<std::string> Sql;

private:
    std::vector<Step> steps;
};

namespace ReplyRead {
int64_t Integer(const ReplyValue& v);
bool Boolean(const ReplyValue& v);
NString Text(const ReplyValue& v);
int64_t ParsedInteger(const ReplyValue& v);
int32_t ParsedInt(const ReplyValue& v);
float ParsedFloat(const ReplyValue& v);
bool Flag(const ReplyValue& v);
// A date text: another kind is InvalidCastException, a null ArgumentNullException, an unparsable text
// FormatException.
System::DateTime Date(const ReplyValue& v);
// One element of a list read element by element: its map; a null element is no map (NullReferenceException, as
// the element's reader fails on it), another kind InvalidCastException. Readers that append each element as it is
// read keep the elements before a failing one.
const ReplyMap& ElementMap(const ReplyValue& element);
// The list member as maps, each element required to be an object (InvalidCastException otherwise).
std::vector<const ReplyMap*> Maps(const ReplyValue& v);
// The rows a factory builds from each map of a list member.
template <class Row, class Factory> std::vector<Row> Rows(const ReplyValue& v, Factory factory) {
    std::vector<Row> rows;
    for (const ReplyMap* map : Maps(v))
        rows.push_back(factory(*map));
    return rows;
}
} // namespace ReplyRead

} // namespace Tovrin1::Network
