/*
 * Checks what the script logging calls send to the log: the entry type chosen for a level, the
 * text made from a message, the null forms that raise, and the text of an exception entry. Each
 * case opens a LogCapture before the call and reads it afterwards. Where one entry is expected, it
 * is read through the fixture's Only helper, so a missing or doubled entry fails the test too.
 */
#include "engine/script/api/Debug.h"

#include <gtest/gtest.h>

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/script/ScriptApiTestFixture.h"
#include "tests/support/LogCapture.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace DebugTestCases {

namespace {

using TavroEngine::Debug;
using TavroEngine::DebugMessage;
using TavroEngine::GameObject;

class DebugApiTest : public ScriptApiTest {
protected:
    // The console type of the one entry logged, and its text.
    static std::pair<int, std::string> Only(const LogCapture& log) {
        // The count check does not end the test, so an empty log must still give a value: -1 with
        // an empty text, instead of a read past the end of the vector.
        const std::vector<LogCapture::Entry> entries = log.Entries();
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? std::make_pair(-1, std::string())
                               : std::make_pair(entries[0].consoleType, entries[0].text);
    }
};

TEST_F(DebugApiTest, LevelsPickTheLogType) {
    const struct {
        int32_t level;
        int consoleType;
    } rows[] = {{0, kConsoleLog}, {1, kConsoleWarning}, {2, kConsoleError}, {3, kConsoleError}, {-1, kConsoleError}};
    for (const auto& row : rows) {
        // A new capture for each row, because Only expects a single entry.
        LogCapture log;
        Debug::Internal_Log(row.level, System::String(u"entry"), 0);
        const auto entry = Only(log);
        EXPECT_EQ(entry.first, row.consoleType) << row.level;
        EXPECT_NE(entry.second.find("entry"), std::string::npos);
    }
    LogCapture log;
    Debug::LogWarning(u"careful");
    EXPECT_EQ(Only(log).first, kConsoleWarning);
}

TEST_F(DebugApiTest, MessagesAreTheObjectsText) {
    Obj<GameObject> player = GameObject::Create(u"Player");
    Obj<GameObject> gone = GameObject::Create(u"Gone");
    // The reference to the destroyed object is kept. Its row expects "null" and the real null
    // references expect "Null"; the search is case-sensitive, so the two cannot be mixed up.
    TavroEngine::Object::DestroyImmediate(gone);
    const struct {
        DebugMessage message;
        const char* text;
    } rows[] = {
        {5, "5"},       {2.5f, "2.5"},     {u"plain", "plain"},        {player, "Player (TavroEngine.GameObject)"},
        {gone, "null"}, {nullptr, "Null"}, {System::String(), "Null"}, {Obj<GameObject>(), "Null"},
    };
    for (const auto& row : rows) {
        LogCapture log;
        Debug::Log(row.message);
        EXPECT_NE(Only(log).second.find(row.text), std::string::npos) << row.text;
        LogCapture errors;
        Debug::LogError(row.message);
        EXPECT_EQ(Only(errors).first, kConsoleError);
    }
}

TEST_F(DebugApiTest, NullMessagesThatCallToStringRaise) {
    Obj<GameObject> context = GameObject::Create(u"Context");
    LogCapture log;
    // LogWarning raises on null with or without a context, while LogError raises only in the form
    // with a context: the test above logs the same null messages through its one-argument form.
    EXPECT_THROW(Debug::LogWarning(nullptr), System::NullReferenceException);
    EXPECT_THROW(Debug::LogWarning(System::String(), context), System::NullReferenceException);
    EXPECT_THROW(Debug::LogError(nullptr, context), System::NullReferenceException);
    EXPECT_EQ(log.Text(), "");
    Debug::DrawLine(TavroEngine::Vector3(), TavroEngine::Vector3(1, 1, 1), TavroEngine::Color(1, 0, 0, 1));
    Debug::Break();
    EXPECT_EQ(log.Text(), "");
}

TEST_F(DebugApiTest, ExceptionsAreLoggedAsExceptionEntries) {
    LogCapture log;
    Debug::LogException(std::make_exception_ptr(System::InvalidOperationException(System::String(u"bad state"))));
    EXPECT_NE(Only(log).second.find("InvalidOperationException: bad state"), std::string::npos);
}

} // namespace

} // namespace DebugTestCases
