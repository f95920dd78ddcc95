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

protected:
    std::function<void()> guarded(std::function<void()> step);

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

namespace ReplyRead {
int64_t Integer(const ReplyValue& v);
bool Boolean(const ReplyValue& v);
NString Text(const ReplyValue& v);
int64_t ParsedInteger(const ReplyValue& v);
int32_t ParsedInt(const ReplyValue& v);
float ParsedFloat(const ReplyValue& v);
bool Flag(const ReplyValue& v);
System::DateTime Date(const ReplyValue& v);
} // namespace ReplyRead

} // namespace Tovrin1::Network
