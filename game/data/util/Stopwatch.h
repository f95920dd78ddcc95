#pragma once

// Time measured as a stopwatch does (start, stop, reset, restart, elapsed milliseconds), on the player's real-time
// clock: the same clock the frames run on, which headless runs drive virtually, so a timed phase ends after the same
// frames on every run. A stopped watch keeps its elapsed time until reset. Main thread only.

#include <cstdint>

#include "engine/script/api/Time.h"

class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch w;
        w.Start();
        return w;
    }
    void Start() {
        if (!m_running) {
            m_startedAt = Now();
            m_running = true;
        }
    }
    void Stop() {
        if (m_running) {
            m_elapsed += Now() - m_startedAt;
            m_running = false;
        }
    }
    void Reset() {
        m_elapsed = 0;
        m_running = false;
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return m_running; }
    double ElapsedMilliseconds() const { return (m_elapsed + (m_running ? Now() - m_startedAt : 0)) * 1000.0; }

private:
    static double Now() { return double(TavroEngine::Time::realtimeSinceStartup()); }

    double m_startedAt = 0, m_elapsed = 0; // seconds
    bool m_running = false;
};
