#pragma once

// The runtime's profiling and logging hook object. The crowd brackets two phases of its step with beginTimer and
// endTimer when timingOn is set; the engine's profiler (the navigation manager's) leaves every hook empty.
class dtContext {
public:
    virtual ~dtContext() = default;
    virtual void resetLog() {}
    virtual void log(int category, const char* message) {
        (void)category;
        (void)message;
    }
    virtual void resetTimers() {}
    virtual void beginTimer(int label) { (void)label; }
    virtual void endTimer(int label) { (void)label; }
    virtual int timerTotal(int label) const {
        (void)label;
        return -1;
    }

    bool loggingOn = true;
    bool timingOn = true;
};
