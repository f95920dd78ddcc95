/*
 * Chooses a velocity by scoring a pattern of candidates against nearby discs and walls. The caller
 * adds the obstacles, then sampleVelocity has prepareSampler derive per-obstacle data and calls
 * samplePenalty for each candidate. Each pass recentres a smaller pattern on the best candidate so
 * far. Candidates move on the x-z plane, and a lower penalty is better.
 */
#include "engine/navigation/crowd/VelocitySampler.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/NavStatus.h"

// Discs beyond kMaxDiscs are ignored without notice, so the most important ones should be added
// first.
void VelocitySampler::addDisc(const float* position, float radius, float weight, const float* velocity,
                              const float* desiredVelocity) {
    if (m_DiscCount >= kMaxDiscs)
        return;
    Disc& d = m_Discs[m_DiscCount++];
    navVcopy(d.position, position);
    d.radius = radius;
    d.weight = weight;
    navVcopy(d.velocity, velocity);
    navVcopy(d.desiredVelocity, desiredVelocity);
}

void VelocitySampler::addWall(const float* start, const float* end) {
    if (m_WallCount >= kMaxWalls)
        return;
    Wall& w = m_Walls[m_WallCount++];
    navVcopy(w.start, start);
    navVcopy(w.end, end);
    w.touching = 0;
}

void VelocitySampler::prepareSampler(const float* position, const float* desiredVelocity, float maxSpeed,
                                     const AvoidancePreset& preset) {
    for (int i = 0; i < m_DiscCount; ++i) {
        Disc& d = m_Discs[i];
        navVsub(d.direction, d.position, position);
        // A disc at the agent's own position has no direction; an arbitrary x axis avoids dividing
        // by zero below.
        if (navVlenSq(d.direction) < 0.00001f)
            d.direction[0] = 1.0f;
        const float len = navVlen(d.direction);
        navVscale(d.direction, d.direction, 1.0f / len);
        float e[3];
        navVsub(e, d.desiredVelocity, desiredVelocity);
        // Picks the side to discourage from the relative desired velocity. With the disc along +x
        // and drifting towards +z, s is negative and the normal is +z, so passing behind it on -z
        // is cheaper. In a head-on meeting both agents take the first branch with opposite
        // directions, which sends them to opposite sides.
        const float s = e[0] * d.direction[2] - e[2] * d.direction[0];
        if (s < 0.01f)
            navVset(d.sideNormal, -d.direction[2], 0.0f, d.direction[0]);
        else
            navVset(d.sideNormal, d.direction[2], 0.0f, -d.direction[0]);
    }
    for (int i = 0; i < m_WallCount; ++i) {
        float t;
        // Touching means within 0.01 units, where the crossing test in samplePenalty would be
        // unreliable.
        m_Walls[i].touching = segmentDistanceSq(position, m_Walls[i].start, m_Walls[i].end, t) < 0.0001f ? 1 : 0;
    }
    m_Preset = preset;
    // The horizon must not be zero; sampleVelocity has already ruled out a near-zero maxSpeed.
    m_InverseHorizon = 1.0f / preset.horizonTime;
    m_InverseMaxSpeed = 1.0f / maxSpeed;
}

float VelocitySampler::samplePenalty(const float* c, const float* a, float r, const float* v,
                                     const float* dv) const {
    float side = 0.0f;
    float tmin = m_Preset.horizonTime;
    for (int i = 0; i < m_DiscCount; ++i) {
        const Disc& d = m_Discs[i];
        // The weight sets how much the disc's motion counts: 1 gives the velocity relative to the
        // disc, and 0.5 compares against the midpoint of both velocities, leaving the disc part of
        // the avoidance.
        const float vab[2] = {c[0] - (v[0] + d.weight * (d.velocity[0] - v[0])),
                              c[2] - (v[2] + d.weight * (d.velocity[2] - v[2]))};
        const float toward = 0.5f * (d.direction[0] * vab[0] + d.direction[2] * vab[1]) + 0.5f;
        const float aside = 2.0f * (d.sideNormal[0] * vab[0] + d.sideNormal[2] * vab[1]);
        side += std::clamp(std::min(toward, aside), 0.0f, 1.0f);
        const float A = vab[0] * vab[0] + vab[1] * vab[1];
        // With almost no relative motion there is no impact to time, but the side term above has
        // already been counted.
        if (A < 0.0001f)
            continue;
        const float dx = d.position[0] - a[0], dz = d.position[2] - a[2];
        const float rr = d.radius + r;
        // Solves for when the distance equals both radii. With the disc 5 ahead, radii summing to
        // 1 and a speed of 2, A = 4, B = 10 and C = 24, so t = (10 - 2) / 4 = 2.
        const float B = vab[0] * dx + vab[1] * dz;
        const float C = dx * dx + dz * dz - rr * rr;
        const float disc = B * B - A * C;
        if (disc < 0.0f)
            continue;
        const float root = std::sqrt(disc);
        float t = (B - root) / A;
        // The agent already overlaps the disc. At distance 1 with radii summing to 2 and speed 1,
        // moving in gives -1 and becomes 0.5, while moving out gives -3 and becomes 1.5, so
        // leaving costs less.
        if (t < 0.0f && (B + root) / A > 0.0f)
            t = -t * 0.5f;
        if (t >= 0.0f && t < tmin)
            tmin = t;
    }
    if (m_DiscCount > 0)
        side /= static_cast<float>(m_DiscCount);

    float wallTime = m_Preset.horizonTime;
    for (int i = 0; i < m_WallCount; ++i) {
        const Wall& w = m_Walls[i];
        const float sx = w.end[0] - w.start[0], sz = w.end[2] - w.start[2];
        if (w.touching) {
            // Only a candidate moving off to one side of the wall, as set by its start-to-end
            // direction, is free of charge. Standing still or sliding along it counts as immediate
            // impact.
            if (sz * c[0] - sx * c[2] > 0.0f)
                continue;
            wallTime = 0.0f;
            break;
        }
        // Intersects the candidate's ray from the agent's centre with the segment: t is the time
        // of crossing and u the place along the wall, from 0 to 1. Near-parallel motion is skipped
        // to avoid dividing by almost zero.
        const float den = sx * c[2] - sz * c[0];
        if (std::fabs(den) < 0.000001f)
            continue;
        const float wx = a[0] - w.start[0], wz = a[2] - w.start[2];
        const float t = (sz * wx - sx * wz) / den;
        const float u = (wx * c[2] - wz * c[0]) / den;
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f)
            wallTime = std::min(wallTime, t);
    }
    // Doubling the wall time makes a wall half as urgent as a disc reached at the same moment.
    tmin = std::min(tmin, 2.0f * wallTime);

    const float ddx = c[0] - dv[0], ddz = c[2] - dv[2];
    const float dvx = c[0] - v[0], dvz = c[2] - v[2];
    // The impact term runs from 10 times its weight at time zero to about 0.91 times at the
    // horizon; the added 0.1 prevents division by zero.
    return m_Preset.desiredVelocityWeight * std::sqrt(ddx * ddx + ddz * ddz) * m_InverseMaxSpeed +
           m_Preset.currentVelocityWeight * std::sqrt(dvx * dvx + dvz * dvz) * m_InverseMaxSpeed +
           m_Preset.sideWeight * side + m_Preset.impactTimeWeight / (tmin * m_InverseHorizon + 0.1f);
}

// Returns the number of candidates scored, which is 0 when there is nothing to avoid or the agent
// cannot move. planned must not share storage with dv or velocity, because it is zeroed before
// sampling reads them.
int VelocitySampler::sampleVelocity(const float* position, float radius, float maxSpeed, const float* velocity,
                                    const float* dv, float* planned, const AvoidancePreset& preset) {
    if (m_DiscCount == 0 && m_WallCount == 0) {
        navVcopy(planned, dv);
        return 0;
    }
    navVset(planned, 0, 0, 0);
    if (maxSpeed < 0.00001f)
        return 0;
    prepareSampler(position, dv, maxSpeed, preset);
    // These limits keep the pattern within its fixed array of 1 + 4 x 32 points.
    const int n = std::clamp<int>(preset.divisions, 1, 32);
    const int rings = std::clamp<int>(preset.rings, 1, 4);
    const int depth = preset.depth;

    float pattern[(1 + 4 * 32) * 2];
    int np = 0;
    pattern[np * 2] = 0.0f;
    pattern[np * 2 + 1] = 0.0f;
    ++np;
    // The first point of the outermost ring lies along the desired velocity, and odd rings are
    // turned by half a step to fill the gaps.
    const float a0 = std::atan2(dv[2], dv[0]);
    const float step = 6.2831855f / static_cast<float>(n);
    for (int j = 0; j < rings; ++j) {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        for (int i = 0; i < n; ++i) {
            float angle = a0 + static_cast<float>(i) * step;
            if (j & 1)
                angle += step * 0.5f;
            pattern[np * 2] = r * std::cos(angle);
            pattern[np * 2 + 1] = r * std::sin(angle);
            ++np;
        }
    }
    float centre[2] = {dv[0] * preset.velocityBias, dv[2] * preset.velocityBias};
    // With a bias of 0.4 and a top speed of 5, a desired speed of 5 puts the centre at 2 and the
    // outer ring 3 away, just reaching 5.
    float spacing = maxSpeed * (1.0f - preset.velocityBias);
    int scored = 0;
    // The small margin keeps rounding from rejecting candidates at exactly top speed.
    const float limitSq = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    for (int k = 0; k < depth; ++k) {
        float best[2] = {0.0f, 0.0f};
        float bestPenalty = kNavFloatMax;
        for (int i = 0; i < np; ++i) {
            const float candidate[3] = {centre[0] + spacing * pattern[i * 2], 0.0f,
                                        centre[1] + spacing * pattern[i * 2 + 1]};
            if (candidate[0] * candidate[0] + candidate[2] * candidate[2] > limitSq)
                continue;
            const float penalty = samplePenalty(candidate, position, radius, velocity, dv);
            ++scored;
            // On a tie the earlier candidate wins. If every candidate is too fast, the best stays
            // at zero velocity.
            if (penalty < bestPenalty) {
                bestPenalty = penalty;
                best[0] = candidate[0];
                best[1] = candidate[2];
            }
        }
        centre[0] = best[0];
        centre[1] = best[1];
        // Halving refines the search: a spacing of 3 becomes 1.5, then 0.75.
        spacing *= 0.5f;
    }
    navVset(planned, centre[0], 0.0f, centre[1]);
    return scored;
}
