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

    // Events not yet taken, in frame order (stable for equal frames).
    const std::vector<InputEvent>& Pending() const { return m_Events; }
    // Removes and returns the events due at or before `frame`.
    std::vector<InputEvent> TakeDue(int64_t frame);
    // The frame of the next pending event, or -1.
    int64_t NextFrame() const;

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
    // The events of one load, added together once the whole input is read.
    struct Batch {
        std::vector<InputEvent> events;
        size_t hidden = 0;
    };
    void TakeLine(std::string_view line, int lineNumber, const std::string& name, Batch& batch);
    void Commit(Batch& batch, const std::string& name);
    bool Refuse(const std::string& message);

    std::string m_LoadError;
    std::vector<InputEvent> m_Events;
    std::vector<std::string> m_Errors;
    size_t m_ErrorCount = 0;
};

} // namespace ios
