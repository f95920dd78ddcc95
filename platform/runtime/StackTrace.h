#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ScriptClass;
struct ScriptMethod;

namespace System::Diagnostics {

// One frame of a script stack trace: the method's class, name and record (its parameters; null when only the
// name is known), and the source location when there is one (no file name: none).
struct StackFrame {
    const ScriptClass* declaringType = nullptr;
    std::string methodName;
    const ScriptMethod* method = nullptr;
    std::string fileName;
    int32_t line = 0;
};

// The frames of a script call stack, innermost first. The script host makes the current thread's; tests and
// tools may build one from frames.
class StackTrace {
public:
    StackTrace() = default;
    explicit StackTrace(std::vector<StackFrame> frames) : m_Frames(std::move(frames)) {}

    int32_t FrameCount() const { return int32_t(m_Frames.size()); }
    const StackFrame& GetFrame(int32_t index) const { return m_Frames.at(size_t(index)); }
    const std::vector<StackFrame>& GetFrames() const { return m_Frames; }

private:
    std::vector<StackFrame> m_Frames;
};

} // namespace System::Diagnostics
