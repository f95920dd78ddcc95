/*
 * Decides what the older select does next, in free functions that keep no state between calls:
 * flags, timers, histories and the category table belong to the caller and come in by reference.
 * ApplyReleaseRules and MergeClear write through the shared pointers of the table although the
 * vector itself is const. Both treat a theme's or mission's last element as the first to be
 * played, so progress runs toward index 0. The panel functions return lists of Piece, a rectangle
 * index with an origin and an offset, and leave the drawing to the caller. Their y offsets fall
 * toward the bottom of a panel, which is why heights are subtracted.
 */
#include "game/mission/oldselect/OldSelectRules.h"

#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectCategory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using TavroEngine::Color;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using Tovrin1::Sys::eOriginIs;

namespace OldSelect {

// The lower clamp matters when `add` has negative parts: a darkening highlight stops at 0 instead
// of leaving the colour range.
Color Highlight(Color c, Color add) {
    return Color(std::clamp(c.r + add.r, 0.0f, 1.0f), std::clamp(c.g + add.g, 0.0f, 1.0f),
                 std::clamp(c.b + add.b, 0.0f, 1.0f), c.a);
}

// enter1st is set by the first entry from beyond the line and is not cleared here, so after it an
// entry is taken from any position. With a screen 640 wide the line is at 740: a first entry from
// 740 is taken, one from 739 is refused and clears enter and exit. Without a probe the entry is
// taken but enter1st stays as it was, so the next entry with a probe is still tested.
bool Enter(ColliderFlags& f, bool probe, float probeScreenX, float screenWidth) {
    if (!f.enter1st && probe) {
        if (probeScreenX >= screenWidth + PROBE_LINE_BEYOND) {
            f.enter1st = true;
        } else {
            f.enter = false;
            f.exit = false;
            return false;
        }
    }
    f.enter = true;
    return true;
}

// Enter has to have been taken first. Exactly on the line neither comparison holds: exit becomes
// false and enter stays set. Beyond it both end up true, the pair that marks a lifted finger.
bool Exit(ColliderFlags& f, bool probe, float probeScreenX, float screenWidth) {
    if (!f.enter)
        return false;
    if (probe) {
        f.exit = probeScreenX > screenWidth + PROBE_LINE_BEYOND;
        if (probeScreenX < screenWidth + PROBE_LINE_BEYOND) {
            f.enter = false;
            f.exit = false;
        }
    }
    return true;
}

// On equal x the older position, last[1], is returned.
Vector2 RightmostOf(const std::array<Vector2, 2>& last) {
    return last[0].x <= last[1].x ? last[1] : last[0];
}

// last[0] is the latest position and last[1] the one before. Small jitter is dropped, as otherwise
// a resting finger would soon fill both entries with nearly the same point and the earlier
// position would be lost. From (10, 10), a move to (10.5, 10.5) adds up to exactly 1 and is
// ignored.
bool Remember(std::array<Vector2, 2>& last, Vector2 p) {
    if (std::fabs(p.x - last[0].x) + std::fabs(p.y - last[0].y) <= 1.0f)
        return false;
    last[1] = last[0];
    last[0] = p;
    return true;
}

// Flags are only ever set here, never cleared, so running it on a table that already has progress
// takes nothing away.
void ApplyReleaseRules(const Categories& categories) {
    for (const auto& c : categories) {
        if (c == nullptr || c->m_Category == eMissionCategory::EMERGENCY)
            continue;
        c->m_Release = true;
        // The normal category ends its turn here, so that the loop below cannot open every mission
        // of its released themes.
        if (c->m_Category == eMissionCategory::NORMAL) {
            if (c->m_Theme.empty() || c->m_Theme.back() == nullptr)
                continue;
            const auto& first = c->m_Theme.back();
            first->m_Release = true;
            if (!first->m_Mission.empty() && first->m_Mission.back() != nullptr)
                first->m_Mission.back()->m_Release = true;
            continue;
        }
        // A theme's own release flag is read but not changed, so a closed theme keeps its missions
        // as they were.
        for (const auto& t : c->m_Theme)
            if (t != nullptr && t->m_Release)
                for (const auto& m : t->m_Mission)
                    if (m != nullptr)
                        m->m_Release = true;
    }
}

// After a true answer both the category and the theme can be dereferenced; MergeClear depends on
// this before it indexes the table. Negative ids are turned away before the casts to size_t, which
// would wrap them to huge values.
bool ChoiceIndexes(const Categories& categories, int32_t categoryId, int32_t themeId) {
    if (categoryId < 0 || size_t(categoryId) >= categories.size() || categories[size_t(categoryId)] == nullptr)
        return false;
    const auto& themes = categories[size_t(categoryId)]->m_Theme;
    return themeId >= 0 && size_t(themeId) < themes.size() && themes[size_t(themeId)] != nullptr;
}

MergeResult MergeClear(const Categories& categories, int32_t categoryId, int32_t themeId,
                       const std::vector<cMissionInformationPtr>& copies, int32_t& hint) {
    MergeResult r;
    if (!ChoiceIndexes(categories, categoryId, themeId))
        return r;
    const auto& themes = categories[size_t(categoryId)]->m_Theme;
    const auto& theme = themes[size_t(themeId)];
    const auto& missions = theme->m_Mission;
    const size_t n = std::min(copies.size(), missions.size());
    if (n == 0)
        return r;
    // `before` and `after` say whether all n compared missions were clear before and after the
    // merge. Both start true and one uncleared mission turns them false.
    bool before = true, after = true;
    for (size_t i = 0; i < n; ++i) {
        if (missions[i] == nullptr || copies[i] == nullptr) {
            // A hole in either list is not a cleared mission.
            before = after = false;
            continue;
        }
        std::printf("== %zu R:%s/%s C:%s/%s\n", i, missions[i]->m_Release ? "True" : "False",
                    copies[i]->m_Release ? "True" : "False", missions[i]->m_Clear ? "True" : "False",
                    copies[i]->m_Clear ? "True" : "False");
        // The copy's flags replace the table's outright, in both directions.
        missions[i]->m_Release = copies[i]->m_Release;
        // The old flag has to be read before the next line overwrites it, or `before` would always
        // equal `after`.
        const bool old = missions[i]->m_Clear;
        missions[i]->m_Clear = copies[i]->m_Clear;
        after = after && missions[i]->m_Clear;
        before = before && old;
    }
    r.merged = true;
    // Only the change from not all clear to all clear counts. Replaying a finished theme has
    // `before` true and returns here, so the hint and the next theme's release are not triggered
    // again.
    if (!after || before)
        return r;
    std::printf("========= ALL CLEAR\n");
    theme->m_Clear = true;
    r.themeCleared = true;
    // Index 0 is the last theme in playing order, so nothing follows it and `hint` keeps its
    // value.
    if (themeId == 0)
        return r;
    std::printf(" NEXT %d\n", themeId);
    hint = 1;
    const auto& next = themes[size_t(themeId - 1)];
    next->m_Release = true;
    if (!next->m_Mission.empty() && next->m_Mission.back() != nullptr)
        next->m_Mission.back()->m_Release = true;
    r.nextReleased = true;
    return r;
}

// With a speed of 400 and a dt of 0.02 each step is 8: an offset of 10 goes to 2, then to -6,
// which is held at 0 and sets `moved`. An offset landing exactly on 0 sets it one step later, as
// the test is strict. `moved` is never cleared here.
float BannerStep(float xofs, float dt, float speed, bool& moved) {
    xofs -= dt * speed;
    if (xofs < 0) {
        xofs = 0;
        moved = true;
    }
    return xofs;
}

// The remainder stays in `lap`, so no time is lost. After a slow frame with dt 0.1 one tick is
// counted and about 0.067 is left, to be worked off by later frames.
bool Tick(float& lap, int32_t& timeAdd, float dt) {
    constexpr float TICK = 1.0f / 30.0f;
    lap += dt;
    if (lap <= TICK)
        return false;
    lap -= TICK;
    ++timeAdd;
    return true;
}

// min and max land on the target itself, so alpha cannot overshoot and swing around it.
bool OverlayStep(float& alpha, float target, float dt, float speed, bool& rendererOn) {
    if (alpha < target) {
        alpha = std::min(target, alpha + dt * speed);
        rendererOn = true;
        return true;
    }
    if (alpha > target) {
        alpha = std::max(target, alpha - dt * speed);
        // The exact comparison is reliable because max returns the target unchanged. A fade to a
        // target above 0 leaves the renderer on.
        if (alpha == 0)
            rendererOn = false;
        return true;
    }
    return false;
}

std::string HintText(int32_t n) {
    switch (n) {
    case 1:
        return "今手に入れた[<c#FF0000]炎の魔法オーブ[>]"
               "があれば、\n魔法を使えるようになる。\n装備して次のミッションを有利に進めよう！";
    case 2:
        return "今手に入れた[<c#00FFFF]氷の魔法オーブ[>]"
               "は、\n爆弾のような敵によく効く。\n装備して次のミッションを有利に進めよう！";
    case 3:
        return "武器を強くすると、攻撃力と攻撃回数、\n付けられるオーブの数が増えるぞ。";
    case 4:
        return "次のミッションのボスは手強い。\n爆弾の敵が落とす[<c#FFFF00]珍しい部品[>]で\n[<c#FF00FF]強い武器[>]"
               "を作ろう！";
    case 5:
        return "[<c#008000]強敵[>]を倒したね、おめでとう！\nこれで君も[<c#8B008B]一人前のライダー[>]"
               "だ。\nこの先にはもっと強い敵が待っているぞ。";
    default:
        return "ミッションをクリア出来ない時は、装備を見直してみよう！";
    }
}

// out.size() is read before the push and so gives the next free slot. Released flags {true, false,
// true} give (id 0, slot 0) and (id 2, slot 1).
std::vector<Slot> Slots(const std::vector<bool>& released) {
    std::vector<Slot> out;
    for (size_t i = 0; i < released.size(); ++i)
        if (released[i])
            out.push_back({int32_t(i), int32_t(out.size())});
    return out;
}

bool DragCancels(float sp1, float sp2) {
    return std::fabs(sp1 - sp2) > DRAG_CANCEL;
}

// Six panels of height 100 give 2 x 96 = 192, the distance that brings the last four into the
// window.
float ScrollRange(int32_t count, float h) {
    return count <= VISIBLE_PANELS ? 0.0f : float(count - VISIBLE_PANELS) * (h - 4);
}

// Meant to be called repeatedly, with the returned scroll as the next p1, until done is set. For
// six panels and a range of 192, p1 = 100 rounds to panel 1 at 96 and moves halfway, to 98; from
// 96.5 it lands on 96 and is done.
SnapStep Snap(float p1, int32_t count, float range) {
    SnapStep s;
    const int32_t num = count - VISIBLE_PANELS;
    // This also protects the divisions by range and num below; written as a negation, it catches a
    // range that is not a number too.
    if (num <= 0 || !(range > 0)) {
        s.done = true;
        return s;
    }
    // Halves away from zero, as the list's snap does.
    s.topNum = std::clamp(int32_t(std::round(float(num) * p1 / range)), 0, num);
    const float p2 = float(s.topNum) * (range / float(num));
    const float p3 = 0.9f * p1 + 0.1f * p2;
    // p3 lies a tenth of the way to the target, so a difference under 0.1 means less than one unit
    // is left.
    if (std::fabs(p3 - p1) >= 0.1f) {
        s.scroll = 0.5f * p1 + 0.5f * p2;
        return s;
    }
    s.scroll = p2;
    s.done = true;
    return s;
}

// The back button wins over a selection made in the same step.
ListExit ExitOf(bool back, int32_t selected, size_t tableSize) {
    if (back)
        return ListExit::Back;
    if (selected >= 0 && size_t(selected) < tableSize)
        return ListExit::Next;
    return ListExit::FadeOnly;
}

CategoryLook CategoryPanel(eMissionCategory category, eDayOfWeek day, float W, float H) {
    CategoryLook l;
    const Piece base{cMissionSelectCategory::BN0_PANEL, eOriginIs::LEFT_TOP, Vector3(0, 0, 0)};
    // Measured to the label's right bottom corner: 8 in from the panel's right edge and 8 up from
    // its bottom.
    const Vector3 label(W - 8, 8 - H, -1);
    const Piece limited{cMissionSelectCategory::BN0_LIMITED_MISSION, eOriginIs::LEFT_TOP, Vector3(-4, 4, -1)};
    l.known = true;
    switch (category) {
    case eMissionCategory::NORMAL:
        l.pieces = {base, {4, eOriginIs::RIGHT_BOTTOM, label}};
        break;
    // The day's rectangle is 19 plus the enum's numeric value, so renumbering eDayOfWeek would
    // pick other rectangles.
    case eMissionCategory::DAILY:
        l.pieces = {
            base, {3, eOriginIs::RIGHT_BOTTOM, label}, {19 + int32_t(day), eOriginIs::LEFT_TOP, Vector3(0, 0, -1)}};
        break;
    case eMissionCategory::RAID:
        l.pieces = {base, {2, eOriginIs::RIGHT_BOTTOM, label}, limited};
        l.topInset = 9;
        break;
    case eMissionCategory::EMERGENCY:
        l.pieces = {base, limited};
        l.caption = "[c白e黒]緊急ミッション";
        l.topInset = 9;
        break;
    case eMissionCategory::CHALLENGE:
        l.pieces = {base};
        l.caption = "[c白e黒]チャレンジミッション";
        break;
    case eMissionCategory::VERSUS:
        l.pieces = {base};
        l.caption = "[c白e黒]バーサスミッション";
        break;
    default:
        l.known = false;
        break;
    }
    return l;
}

std::vector<Piece> MissionPanel(bool clear, int32_t stamina, float W, float H) {
    using N = cMissionSelectNormal;
    std::vector<Piece> p = {{N::BN0_PANEL, eOriginIs::LEFT_TOP, Vector3(0, 0, 0)},
                            {clear ? N::BN0_CLEAR : N::BN0_NEW, eOriginIs::LEFT_TOP, Vector3(0, 0, -1)},
                            {N::BN0_ST, eOriginIs::RIGHT_BOTTOM, Vector3(W - 46, 9.5f - H, -1)}};
    // A cost below 0 shows as 0: the digit glyphs have no sign.
    const std::string s = std::to_string(std::max(stamina, 0));
    // Digits are laid from the right, 14 apart, with rectangle 10 as the digit 0. A cost of 25
    // gives rectangle 15 at W - 12, then rectangle 12 at W - 26.
    for (size_t l = 0; l < s.size(); ++l)
        p.push_back(
            {10 + (s[s.size() - 1 - l] - '0'), eOriginIs::RIGHT_BOTTOM, Vector3(W - 12 - 14 * float(l), 9.5f - H, -1)});
    return p;
}

std::vector<Piece> ThemePanel(bool clear) {
    using T = cMissionSelectTheme;
    return {{T::BN0_PANEL, eOriginIs::LEFT_TOP, Vector3(0, 0, 0)},
            {clear ? T::BN0_CLEAR : T::BN0_NEW, eOriginIs::LEFT_TOP, Vector3(0, 0, -1)}};
}

// A value outside the six gives an empty string, not null.
const char* CategoryName(eMissionCategory category) {
    switch (category) {
    case eMissionCategory::NORMAL:
        return "NORMAL";
    case eMissionCategory::DAILY:
        return "DAILY";
    case eMissionCategory::RAID:
        return "RAID";
    case eMissionCategory::EMERGENCY:
        return "EMERGENCY";
    case eMissionCategory::CHALLENGE:
        return "CHALLENGE";
    case eMissionCategory::VERSUS:
        return "VERSUS";
    }
    return "";
}

// The distance counts in either direction. history[0] plays no part.
bool SwipeEnded(const std::array<Vector3, 3>& history) {
    const float dx = history[1].x - history[2].x;
    return std::fabs(dx) > cMissionSelect::SWIPE_MIN && history[2].z != 1.0f;
}

// The chat only steps in front of the chosen scene: with demoStart false and a skit id of 12,
// scene is "SimpleChat", skitNext "Chase" and reserveMissionStart still true.
NextScene NextSceneOf(bool demoStart, int32_t skitId) {
    NextScene n;
    n.scene = demoStart ? "Duel" : "Chase";
    n.reserveMissionStart = !demoStart;
    if (skitId != 0) {
        n.skitNext = n.scene;
        n.scene = "SimpleChat";
    }
    return n;
}

// A count of 0 or less is left out of the sentence, which GoalTextEnemy uses for an id without a
// count.
std::string GoalText(const std::string& name, int32_t num) {
    const std::string count = num <= 0 ? std::string() : std::to_string(num) + "体";
    return "[<c#ff0000]" + name + "[>]を" + count + "倒せ!!";
}

// {5, 3, 0, 2} gives two lines: nameOf(5) with 3, then the general name with 2. The general name
// also stands in when `nameOf` is empty.
std::string GoalTextEnemy(const std::vector<int32_t>& enemies, const std::function<std::string(int32_t)>& nameOf) {
    std::string out;
    for (size_t i = 0; i < enemies.size(); i += 2) {
        const int32_t id = enemies[i];
        const int32_t count = i + 1 < enemies.size() ? enemies[i + 1] : 0;
        const std::string name = id == 0 || !nameOf ? std::string("エネミー") : nameOf(id);
        if (!out.empty())
            out += '\n';
        out += GoalText(name, count);
    }
    return out;
}

std::vector<Piece> BossPanel(const cMissionInformation& mi, const BossLayout& layout, float W0, float H0,
                             const std::function<Vector2(int32_t)>& rectSize) {
    const Vector2 l5 = layout.l5, l6 = layout.l6;
    const float x5 = layout.x5, y5 = layout.y5, w5 = layout.w5, x6 = layout.x6, y6 = layout.y6;
    const float level2Y = layout.level2Y, level2X = layout.level2X, gaugeX = layout.gaugeX, gaugeY = layout.gaugeY,
                hpLabelX = layout.hpLabelX, hpLabelY = layout.hpLabelY, hpY = layout.hpY;
    std::vector<Piece> p = {{0, eOriginIs::LEFT_TOP, Vector3(0, 0, 0)},
                            {35, eOriginIs::LEFT_TOP, Vector3(-90, 18, 0)},
                            {23, eOriginIs::LEFT_TOP, Vector3(l5.x, -l5.y, -8)},
                            {24, eOriginIs::LEFT_TOP, Vector3(l6.x, -l6.y, -8)}};
    // A level below 1 draws neither the label nor digits. Level 12 puts rectangle 4 at W0 - 16 and
    // rectangle 3 at W0 - 31.
    if (mi.m_BossLevel >= 1) {
        p.push_back({1, eOriginIs::RIGHT_TOP, Vector3(W0 - level2X, -level2Y, -8)});
        const std::string L = std::to_string(mi.m_BossLevel);
        for (size_t l = 0; l < L.size(); ++l)
            p.push_back({2 + (L[L.size() - 1 - l] - '0'), eOriginIs::RIGHT_TOP,
                         Vector3(W0 - 16 - 15 * float(l), -level2Y, -8)});
    }
    // The first three weak points form the row at l5, the next three the row at l6, both spaced by
    // w5. A 0 leaves its place empty without moving the others up; a value of 3 takes rectangle
    // 27.
    for (int k = 0; k < 3; ++k) {
        const int v = mi.m_WeakPoints[size_t(k)];
        if (v != 0)
            p.push_back({24 + v, eOriginIs::LEFT_TOP, Vector3(l5.x + x5 + float(k) * w5, y5 - l5.y, -8)});
    }
    for (int k = 3; k < 6; ++k) {
        const int v = mi.m_WeakPoints[size_t(k)];
        if (v != 0)
            p.push_back({24 + v, eOriginIs::LEFT_TOP, Vector3(l6.x + x6 + float(k - 3) * w5, y6 - l6.y, -8)});
    }
    const Vector2 frame = rectSize ? rectSize(36) : Vector2(0, 0);
    const Vector2 fill = rectSize ? rectSize(37) : Vector2(0, 0);
    float ratio = 0;
    // Without this test a maximum of 0 would be divided by. HP above the maximum is held at a full
    // gauge.
    if (mi.m_BossMaxHP > 0)
        ratio = std::clamp(float(std::max<int64_t>(mi.m_BossHP, 0)) / float(mi.m_BossMaxHP), 0.0f, 1.0f);
    p.push_back({36, eOriginIs::LEFT_BOTTOM, Vector3(gaugeX, gaugeY - H0, -1)});
    // The fill starts 1 inside the frame and is at most 2 narrower, leaving a unit at either end.
    // With 300 of 1200 HP and a frame 202 wide it is 0.25 x 200 = 50 wide.
    p.push_back(
        {37, eOriginIs::LEFT_BOTTOM, Vector3(gaugeX + 1, gaugeY - H0, -4), Vector2(ratio * (frame.x - 2), fill.y)});
    p.push_back({12, eOriginIs::LEFT_BOTTOM, Vector3(hpLabelX, hpLabelY - H0, -16)});
    const std::string D = std::to_string(std::max<int64_t>(mi.m_BossHP, 0));
    for (size_t m = 0; m < D.size(); ++m)
        p.push_back({13 + (D[D.size() - 1 - m] - '0'), eOriginIs::RIGHT_BOTTOM,
                     Vector3(W0 - 12 - 14 * float(m), hpY - H0, -16)});
    // Every piece but the gauge fill takes its rectangle's own size.
    for (Piece& piece : p)
        if (piece.rect != 37 && rectSize)
            piece.size = rectSize(piece.rect);
    return p;
}

} // namespace OldSelect
