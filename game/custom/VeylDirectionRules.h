#pragma once

// The rules of the veyl composition presentation that need no scene: which balls show for a composition rank and at
// which angle, which of the presentation's named parts the result rank keeps, and the presentation's clock (skips
// refused at first, the blink, the fast-forward through the white-out and the moment it counts as finished). The
// behaviours in VeylComposeDirection.h walk the prefab and apply these. Stateless apart from the clock; any thread.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tovrin1::Custom {

// The ball's digit of a direct child of the ball effect object (a name of exactly 15 characters ending in a digit),
// or -1 for a child that is no ball.
int32_t VeylBallDigit(std::string_view name);
// How many balls show for `composeRank` among `childCount` children (five children: the rank itself). It is also
// the count the angles divide by, so it may pass the children: balls whose digit is beyond them simply do not exist.
int32_t VeylBallsShown(int64_t composeRank, int32_t childCount);
// The yaw of the ball with `digit` when `shown` balls show: digit x (360 div shown) degrees, less 360 from 180 on;
// none for a ball that is hidden (its digit not below `shown`).
std::optional<int32_t> VeylBallAngle(int32_t digit, int32_t shown);

// What the result rank does to one named part of the presentation.
enum class VeylRankPart { Other, RankOnly, RankOrMore, Sound };
struct VeylRankDecision {
    VeylRankPart part = VeylRankPart::Other;
    bool keep = false; // effects: active; a sound object: kept (the others are destroyed)
    bool operator==(const VeylRankDecision&) const = default;
};
// The first rule that matches `name`: a rank-only effect (11 characters, 'C' first, the 6th a digit), a
// rank-or-more effect (14 characters, the same), a sound object ("se" first, the 9th a digit).
VeylRankDecision VeylRankPartOf(std::string_view name, int32_t resultRank);

// The result rank the presentation shows: the rank of the first blend of the composed row (in list order) with an
// id above 0 that the row before did not hold; RankF (1) when there is none.
struct VeylBlendRow {
    int64_t id = 0;
    int32_t rank = 0;
};
int32_t NewBlendRank(const std::vector<int64_t>& beforeIds, const std::vector<VeylBlendRow>& after);
// A 64-bit composition rank cut into the presentation's 32-bit range.
int32_t ClampedComposeRank(int64_t rank);

// The presentation's timers. A frame advances them by its time; the fast-forward runs as a sequence of waits whose
// steps the owner carries out when `advance` names them.
class VeylDirectionClock {
public:
    static constexpr float kBlinkAfter = 6.0f, kSkipWait = 6.5f, kSkipDisable = 0.5f, kSkipTime = 1.625f;

    float blinkTimer = 100.0f; // until the blink; negative once it has happened
    float skipWaitTime = kSkipWait;
    float skipDisableTime = kSkipDisable;

    // What the owner does in this frame.
    struct Steps {
        bool blink = false;         // set the trigger "Blink" on every active animator
        bool race = false;          // the white-out holds: balls off, animators raced, particles restarted, sound
                                    // stopped, the legacy animation at 6 s, then the blink
        bool restoreSpeeds = false; // the animators get their speeds back
    };

    // The parameters were set: the blink comes after 6 seconds.
    void setParameters() { blinkTimer = kBlinkAfter; }
    Steps advance(float dt);

    bool skipEnabled() const { return skipDisableTime <= 0; }
    bool startedBlink() const { return blinkTimer < 0; }
    bool finished() const { return startedBlink() && skipWaitTime <= 0; }
    bool fastForwarding() const { return m_Stage != Stage::Idle; }

    // A touch asks to skip. It is taken once, from 0.5 s on; before the blink it starts the fast-forward (true),
    // after it the touch is only marked taken. `startedSkip` is the creater's flag for the running presentation.
    bool requestSkip(bool& startedSkip);
    // The fast-forward of `skipTime` seconds: the white-out first, the race at half of it less 0.1 s, the speeds
    // back two frames later, and half of it after that the last half second of waiting. The 6.5 s wait runs on
    // meanwhile, so a fast-forward started late is done once the race has blinked and that wait is out, and is not
    // done again for the last half second after its end.
    void startFastForward(float skipTime);

private:
    enum class Stage { Idle, WhiteOut, TwoFrames, Settle };
    Stage m_Stage = Stage::Idle;
    float m_Wait = 0, m_SkipTime = kSkipTime;
    int32_t m_Frames = 0;
};

} // namespace Tovrin1::Custom
