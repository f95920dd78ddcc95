#include "game/sys/cPauseFade.h"

#include "engine/script/api/Time.h"

#include <algorithm>

namespace Tovrin1::Sys {

void cPauseFadeLevel::fadeStart(const TavroEngine::Color&, float alpha, float span) {
    m_from = m_alpha;
    m_to = alpha;
    // A negative span is taken as 0: the level is set at once.
    m_span = std::max(span, 0.0f);
    m_start = TavroEngine::Time::realtimeSinceStartup();
    if (m_span == 0)
        m_alpha = m_to;
}

void cPauseFadeLevel::fadeSet(const TavroEngine::Color&, float alpha) {
    m_alpha = m_from = m_to = alpha;
    m_span = 0;
}

void cPauseFadeLevel::Update() {
    if (m_span <= 0) {
        m_alpha = m_to;
        return;
    }
    const float t = std::clamp((TavroEngine::Time::realtimeSinceStartup() - m_start) / m_span, 0.0f, 1.0f);
    m_alpha = m_from + (m_to - m_from) * t;
    if (t >= 1.0f)
        m_span = 0;
}

} // namespace Tovrin1::Sys
