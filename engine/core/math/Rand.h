#pragma once

#include <cstdint>

// The engine's xorshift-128 generator (four 32-bit words). It is fast and reproducible from its seed, and nothing
// more: its sequence follows from a few outputs, so it must never produce keys, tokens or anything else secret.
class Rand {
public:
    struct State {
        uint32_t x = 0, y = 0, z = 0, w = 0;
    };

    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    // x = seed, and each further word is the previous times 1812433253 plus 1 (modulo 2^32).
    void SetSeed(uint32_t seed) {
        m_State.x = seed;
        m_State.y = m_State.x * 1812433253u + 1u;
        m_State.z = m_State.y * 1812433253u + 1u;
        m_State.w = m_State.z * 1812433253u + 1u;
    }
    const State& GetState() const { return m_State; }
    void SetState(const State& state) { m_State = state; }

    // One draw: the new w.
    uint32_t Get() {
        const uint32_t t = m_State.x ^ (m_State.x << 11);
        m_State.x = m_State.y;
        m_State.y = m_State.z;
        m_State.z = m_State.w;
        m_State.w = m_State.w ^ (m_State.w >> 19) ^ t ^ (t >> 8);
        return m_State.w;
    }

    // The low 23 bits of a draw scaled by the float nearest to 1/8388607, so both 0 and 1 are reachable.
    static float ToUnitFloat(uint32_t draw) { return float(draw & 0x007FFFFFu) * kUnitScale; }
    float GetFloat() { return ToUnitFloat(Get()); }

    // t * min + (1 - t) * max with t a unit float of one draw: both ends included, max for t = 0.
    float GetRange(float min, float max) {
        const float t = GetFloat();
        return t * min + (1.0f - t) * max;
    }
    // [min, max) for min < max, (max, min] for min > max, min itself (and no draw) when they are equal. The span is
    // taken as an unsigned 32-bit number, so the full integer range works without overflow.
    int32_t GetRange(int32_t min, int32_t max);

    static constexpr float kUnitScale = 1.0f / 8388607.0f;

private:
    State m_State;
};

// The generator behind the script API's `Random` class: seeded once, when the program starts, from the calendar
// clock in whole seconds (two starts within the same second give the same sequence). Main thread only.
Rand& GetScriptingRand();
