#pragma once

// The stopwatch a composition screen times its presentation with: started when the presentation starts, read in
// milliseconds of the player's real clock (the virtual clock when headless). Reading the clock, rather than adding
// up frame times, keeps the part of the starting frame before the reply arrived out of the count, so a presentation
// never ends, nor its voice starts, a frame early. Main thread only.

namespace Tovrin1::Custom {

class DirectionStopwatch {
public:
    // Starts it again from 0.
    void start();
    // Stops it: the elapsed time stays as it was.
    void stop();
    bool running() const { return m_Start >= 0 && m_Stopped < 0; }
    // 0 before the first start.
    double elapsedMs() const;

private:
    double m_Start = -1, m_Stopped = -1; // seconds since start-up
};

} // namespace Tovrin1::Custom
