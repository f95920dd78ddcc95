#pragma once

#include <cstdint>

// Local avoidance by sampling: candidate velocities on rings around a centre biased toward the desired velocity are
// scored against nearby moving discs (agents, obstacles) and wall segments, then refined around the best one with a
// shrinking pattern. A sampler holds nothing across agents; each job of the planning phase keeps its own on its stack.

struct AvoidancePreset {
    float velocityBias = 0.7f;
    float desiredVelocityWeight = 0.2f;
    float currentVelocityWeight = 0.1f;
    float sideWeight = 0.8f;
    float impactTimeWeight = 1.0f;
    float horizonTime = 2.0f;
    uint8_t divisions = 7;
    uint8_t rings = 3;
    uint8_t depth = 3;
};

class VelocitySampler {
public:
    static constexpr int kMaxDiscs = 8;
    static constexpr int kMaxWalls = 8;

    void reset() { m_DiscCount = m_WallCount = 0; }
    void addDisc(const float* position, float radius, float weight, const float* velocity,
                 const float* desiredVelocity);
    void addWall(const float* start, const float* end);
    void prepareSampler(const float* position, const float* desiredVelocity, float maxSpeed,
                        const AvoidancePreset& preset);
    float samplePenalty(const float* candidate, const float* position, float radius, const float* velocity,
                        const float* desiredVelocity) const;
    int sampleVelocity(const float* position, float radius, float maxSpeed, const float* velocity,
                       const float* desiredVelocity, float* planned, const AvoidancePreset& preset);
    int discCount() const { return m_DiscCount; }
    int wallCount() const { return m_WallCount; }

private:
    struct Disc {
        float position[3];
        float velocity[3];
        float radius;
        float weight;
        float desiredVelocity[3];
        float direction[3];
        float sideNormal[3];
    };
    struct Wall {
        float start[3];
        float end[3];
        uint8_t touching;
    };
    AvoidancePreset m_Preset;
    float m_InverseHorizon = 0.5f;
    float m_InverseMaxSpeed = 1.0f;
    Disc m_Discs[kMaxDiscs];
    Wall m_Walls[kMaxWalls];
    int m_DiscCount = 0;
    int m_WallCount = 0;
};
