/*
 * Counts frames in Update, called once per frame, and closes a measurement when enough real time
 * has gone by; the rates go into a ring whose running sum gives the mean without adding up all
 * eight each time.
 */
#include "game/sys/cMeasureFps.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/Time.h"

namespace Tovrin1::Sys {

cMeasureFps::cMeasureFps(float measureInterval)
    : m_measureInterval(measureInterval), m_oldTime(TavroEngine::Time::realtimeSinceStartup()) {
    const int32_t target = TavroEngine::Application::targetFrameRate();
    m_FPS = target < 0 ? 100.0f : float(target);
}

void cMeasureFps::Update() {
    ++m_frameCount;
    const float t = TavroEngine::Time::realtimeSinceStartup();
    const float d = t - m_oldTime;
    if (d < m_measureInterval)
        return;
    const float rate = float(m_frameCount) / d;
    const int32_t index = (m_rateIndex + 1) % RATE_SIZE;
    // A slot not yet written holds 0, so the first lap subtracts nothing.
    m_rateAmount += rate - m_rate[size_t(index)];
    m_rate[size_t(index)] = rate;
    if (m_rateSize >= RATE_SIZE)
        m_FPS = m_rateAmount / RATE_SIZE;
    else
        ++m_rateSize;
    m_oldTime = t;
    m_frameCount = 0;
    m_rateIndex = index;
}

} // namespace Tovrin1::Sys
