/*
 * Turns ranks and object names into plain decisions and times the presentation without touching a
 * scene. The free functions keep no state; the count from VeylBallsShown is the divisor for
 * VeylBallAngle. VeylDirectionClock holds the timers: requestSkip only answers whether to
 * fast-forward, startFastForward sets the waits going, and one advance call per frame moves them
 * on and names the steps to carry out.
 */
#include "game/custom/VeylDirectionRules.h"

#include <climits>

namespace Tovrin1::Custom {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

int32_t VeylBallDigit(std::string_view name) {
    return name.size() == 15 && IsDigit(name[14]) ? name[14] - '0' : -1;
}

int32_t VeylBallsShown(int64_t composeRank, int32_t childCount) {
    // The server's rank is 64-bit: none shows for 0 or less. A rank past the children spaces the balls there are
    // as that many would stand (360 div k apart); a count past 32 bits stands them all at 0 degrees, as the full
    // count would.
    const int64_t k = composeRank + int64_t(childCount) - 5;
    if (k <= 0)
        return 0;
    return k > INT32_MAX ? INT32_MAX : int32_t(k);
}

std::optional<int32_t> VeylBallAngle(int32_t digit, int32_t shown) {
    if (digit < 0 || shown <= 0 || digit >= shown)
        return std::nullopt;
    // With the digit below `shown` the product stays under 360, so one subtraction brings it into
    // -180 to 179. With 5 shown, digit 3 gives 3 * 72 = 216, hence -144.
    const int32_t a = digit * (360 / shown);
    return a >= 180 ? a - 360 : a;
}

VeylRankDecision VeylRankPartOf(std::string_view name, int32_t resultRank) {
    if ((name.size() == 11 || name.size() == 14) && name[0] == 'C' && IsDigit(name[5])) {
        const int32_t d = name[5] - '0';
        if (name.size() == 11)
            return {VeylRankPart::RankOnly, d == resultRank};
        return {VeylRankPart::RankOrMore, resultRank >= d};
    }
    if (name.size() >= 9 && name[0] == 's' && name[1] == 'e' && IsDigit(name[8]))
        return {VeylRankPart::Sound, name[8] - '0' == resultRank};
    return {};
}

int32_t NewBlendRank(const std::vector<int64_t>& beforeIds, const std::vector<VeylBlendRow>& after) {
    for (const VeylBlendRow& r : after) {
        if (r.id <= 0)
            continue;
        bool held = false;
        for (int64_t id : beforeIds)
            held = held || id == r.id;
        // The first new id wins, not the highest rank: with 4 and 7 before and 7, 9, 12 after, the
        // rank of 9 is returned.
        if (!held)
            return r.rank;
    }
    return 1;
}

int32_t ClampedComposeRank(int64_t rank) {
    return rank > INT32_MAX ? INT32_MAX : rank < INT32_MIN ? INT32_MIN : int32_t(rank);
}

VeylDirectionClock::Steps VeylDirectionClock::advance(float dt) {
    Steps s;
    if (blinkTimer > 0) {
        blinkTimer -= dt;
        if (blinkTimer <= 0) {
            s.blink = true;
            // Marked as happened: a timer that lands on 0 exactly would otherwise still take a fast-forward.
            blinkTimer = -1;
        }
    }
    if (skipWaitTime > 0)
        skipWaitTime -= dt;
    if (skipDisableTime > 0)
        skipDisableTime -= dt;
    switch (m_Stage) {
    case Stage::Idle:
        break;
    case Stage::WhiteOut:
        m_Wait -= dt;
        if (m_Wait <= 0) {
            s.race = true;
            s.blink = true;
            blinkTimer = -1;
            m_Stage = Stage::TwoFrames;
            m_Frames = 2;
        }
        break;
    case Stage::TwoFrames:
        // Counts calls, not seconds: set to 2 by the race, it reaches 0 on the second advance
        // after it.
        if (--m_Frames <= 0) {
            s.restoreSpeeds = true;
            m_Stage = Stage::Settle;
            m_Wait = m_SkipTime * 0.5f;
        }
        break;
    case Stage::Settle:
        m_Wait -= dt;
        if (m_Wait <= 0) {
            // Set after the countdown above, so this call does not shorten it; finished() is false
            // until these 0.5 s have run out.
            skipWaitTime = 0.5f;
            m_Stage = Stage::Idle;
        }
        break;
    }
    return s;
}

bool VeylDirectionClock::requestSkip(bool& startedSkip) {
    if (!skipEnabled() || startedSkip)
        return false;
    startedSkip = true;
    return blinkTimer >= 0;
}

void VeylDirectionClock::startFastForward(float skipTime) {
    m_SkipTime = skipTime;
    // The default 1.625 s gives 0.8125 - 0.1 = 0.7125 s here; Settle later waits the full 0.8125
    // s, which is why m_SkipTime is kept.
    m_Wait = skipTime * 0.5f - 0.1f;
    m_Stage = Stage::WhiteOut;
}

} // namespace Tovrin1::Custom
