#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ios/InputEvent.h"

namespace ios {

// Scripted input: a JSON-lines file, one event per line keyed by the clock frame at which it is
// delivered (see docs/modules/platform-ios.md for the fields). Blank lines and lines starting with '#' are
// skipped. A malformed line is reported with its line number and skipped (past the first 100, only counted); the
// rest still load.
//
// Every line is checked as it is read, but a pending event is kept as its line's text with its frame and line number
// and parsed again when it falls due: a parsed event holds a few hundred bytes (its strings, its payload), many times
// its line, so a 63 MB file of short lines once took over a gigabyte. Held, an event costs its line and 24 bytes.
class InputScript {
public:
    // Reads and parses a file as a stream of lines. False (logged, the reason in LoadError(), no event added) when
    // the file is missing, a folder, unreadable or larger than kMaxFileBytes; bad lines only count as errors.
    bool LoadFile(const std::string& path);
    // Reads lines from a stream; refused as LoadFile when it holds more than `maxBytes`.
    bool LoadStream(std::istream& in, const std::string& name, uint64_t maxBytes = kMaxFileBytes);
    // Parses text; `name` is used in error messages.
    void LoadText(std::string_view text, const std::string& name = "input");

    // Parses one line into an event; false with the reason in `error`.
    static bool ParseLine(std::string_view line, InputEvent& out, std::string& error);

    // How many events are not yet taken.
    size_t PendingCount() const { return m_Events.size() - m_Next; }
    // Removes and returns the events due at or before `frame`, in frame order (file order for equal frames).
    std::vector<InputEvent> TakeDue(int64_t frame);
    // The frame of the next pending event, or -1.
    int64_t NextFrame() const;
    // The frame of the latest event ever loaded (taken or not), or -1 when none was: where the input ends.
    int64_t LastFrame() const { return m_LastFrame; }
    // The bytes the pending events hold (their lines and records), for the memory bound's tests.
    size_t HeldBytes() const { return m_Text.capacity() + m_Events.capacity() * sizeof(Pending); }

    // "name:line: reason" for the first kShownErrors rejected lines (each also logged); the lines past them are
    // only counted, and logged as one count at the end of the load.
    const std::vector<std::string>& Errors() const { return m_Errors; }
    // Every rejected line, shown or not.
    size_t ErrorCount() const { return m_ErrorCount; }
    static constexpr size_t kShownErrors = 100;
    // Why the last LoadFile or LoadStream refused its input (empty after one that loaded).
    const std::string& LoadError() const { return m_LoadError; }

    // An input file holds at most this much: a device or an endless pipe is refused at the bound, not read forever.
    static constexpr uint64_t kMaxFileBytes = uint64_t(64) << 20;
    // A longer line is refused (and not kept whole while it is read).
    static constexpr size_t kMaxLineLength = size_t(1) << 20;

private:
    // One pending event: its line's text in m_Text.
    struct Pending {
        int64_t frame;
        size_t offset;
        uint32_t length;
        int32_t line;
    };
    // Where a load began, so that a refused one is taken back whole.
    struct Mark {
        size_t text, events, hidden;
    };
    Mark Begin();
    void TakeLine(std::string_view line, int lineNumber, const std::string& name, Mark& mark);
    void Commit(const Mark& mark, const std::string& name);
    bool Refuse(const Mark& mark, const std::string& message);
    void DropTaken();

    std::string m_LoadError;
    std::string m_Text;            // the pending events' lines, back to back
    std::vector<Pending> m_Events; // from m_Next on: not yet taken, in frame order
    size_t m_Next = 0;
    int64_t m_LastFrame = -1;
    std::vector<std::string> m_Errors;
    size_t m_ErrorCount = 0;
};

} // namespace ios
