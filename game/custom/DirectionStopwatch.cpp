/*
 * Keeps two clock readings and works out the elapsed time from them on request, with -1 marking a
 * reading not taken.
 */
#include "game/custom/DirectionStopwatch.h"

#include "engine/script/api/Time.h"

namespace Tovrin1::Custom {

namespace {
double Now() {
    return double(TavroEngine::Time::realtimeSinceStartup());
}
} // namespace

void DirectionStopwatch::start() {
    m_Start = Now();
    m_Stopped = -1;
}

void DirectionStopwatch::stop() {
    // A repeated stop keeps the first reading.
    if (running())
        m_Stopped = Now();
}

double DirectionStopwatch::elapsedMs() const {
    if (m_Start < 0)
        return 0;
    // Started at 10.0 and stopped at 12.5 gives 2500.
    return ((m_Stopped >= 0 ? m_Stopped : Now()) - m_Start) * 1000.0;
}

} // namespace Tovrin1::Custom
