#pragma once

// Frames per second for the game manager's frame-rate indicator: frames are counted in real time, a rate is taken
// whenever at least the interval has passed, and the answer is the mean of the last eight rates, from the ninth
// measurement on (before that, the target frame rate, or 100 without one). Main thread only.

#include <array>
#include <cstdint>

namespace Tovrin1::Sys {

class cMeasureFps {
public:
    static constexpr int32_t RATE_SIZE = 8;

    explicit cMeasureFps(float measureInterval);
    void Update();
    float FPS() const { return m_FPS; }

private:
    float m_measureInterval;
    std::array<float, RATE_SIZE> m_rate{};
    int32_t m_rateIndex = 0;
    float m_rateAmount = 0;
    float m_oldTime;
    int32_t m_frameCount = 0;
    float m_FPS;
    int32_t m_rateSize = 0;
};

} // namespace Tovrin1::Sys
