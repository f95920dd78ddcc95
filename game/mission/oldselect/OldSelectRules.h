#pragma once

// The rules of the older mission select, apart from its objects so that each can be checked on its own: the panel
// collider's highlight and tap flags, the touch probe's position history, the release and clear-merge rules of the
// category table, the title banner's slide, the 1/30-second tick and the overlay's fade, the hint texts, the lists'
// slots, snapping and hit window, the pieces of the category and mission panels, the swipe of the start panel, the
// next scene of a launched mission, and the start panel's goal texts and boss status pieces. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/mission/cMissionInformation.h"
#include "game/sys/eOriginIs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OldSelect {

using Categories = std::vector<std::shared_ptr<cMissionCategoryInformation>>;

// ---- panel collider and touch probe ----

// A touch counts from this far beyond the screen's right edge: the probe is parked past it while no finger is down.
constexpr float PROBE_LINE_BEYOND = 100.0f;

// A highlighted colour: red, green and blue raised by `add`'s and held within 0..1; alpha kept.
TavroEngine::Color Highlight(TavroEngine::Color c, TavroEngine::Color add);

struct ColliderFlags {
    bool enter1st = false, enter = false, exit = false;
};

// An entry of the probe into a panel. `probe` says whether the entering object exists and carries the position
// history; `probeScreenX` is then the screen x of its remembered position further right. Answers whether the entry
// is taken (the panel is highlighted and Enter set); an entry from inside the screen that is not the first is not.
bool Enter(ColliderFlags& f, bool probe, float probeScreenX, float screenWidth);

// An exit of the probe. Nothing while Enter is clear (answers false); otherwise the highlight goes (answers true)
// and, with a probe, Exit says it was lifted (beyond the line) while a slide off inside the screen clears both.
bool Exit(ColliderFlags& f, bool probe, float probeScreenX, float screenWidth);

// The remembered position further right (the later one on a tie).
TavroEngine::Vector2 RightmostOf(const std::array<TavroEngine::Vector2, 2>& last);

// The probe's history after a frame at `p`: shifted only when p lies more than 1 (|dx| + |dy|) from the latest.
bool Remember(std::array<TavroEngine::Vector2, 2>& last, TavroEngine::Vector2 p);

// ---- the controller ----

// A fresh entry's release rules: emergency untouched; every other category released; a normal category's first
// theme (the last element) with its first mission; in the others, every mission of an already released theme.
// Empty theme and mission arrays release nothing.
void ApplyReleaseRules(const Categories& categories);

struct MergeResult {
    bool merged = false;       // at least one entry was merged
    bool themeCleared = false; // the theme has just been completed
    bool nextReleased = false; // the next theme (one index lower) was opened; hint 1 is pending
};

// Merges the played theme's copies back into the table at (categoryId, themeId). Ids that do not index the table
// merge nothing (the caller then starts at the categories).
MergeResult MergeClear(const Categories& categories, int32_t categoryId, int32_t themeId,
                       const std::vector<cMissionInformationPtr>& copies, int32_t& hint);

// Whether the remembered choice names a category and a theme of the table.
bool ChoiceIndexes(const Categories& categories, int32_t categoryId, int32_t themeId);

// The banner's offset after a frame: down by dt x speed, stopping exactly at 0 (`moved` is then set).
float BannerStep(float xofs, float dt, float speed, bool& moved);

// Adds dt to `lap`; at most one tick a frame once it exceeds 1/30 s. Answers whether a tick was counted.
bool Tick(float& lap, int32_t& timeAdd, float dt);

// Moves `alpha` toward `target` by dt x speed. Answers whether it changed; `rendererOn` is switched on while it
// rises and off when it falls to exactly 0.
bool OverlayStep(float& alpha, float target, float dt, float speed, bool& rendererOn);

// The hint shown for a pending number (1 to 5; any other number the last one).
std::string HintText(int32_t n);

// ---- the lists ----

struct Slot {
    int32_t id;   // the entry's index in its table (the collider's first id)
    int32_t slot; // its panel slot (the second id)
};

// The panels of a list: one per released entry, in table order.
std::vector<Slot> Slots(const std::vector<bool>& released);

// The visible window of four panels: a panel's colliders are on exactly when topNum <= i < topNum + 4.
constexpr int32_t VISIBLE_PANELS = 4;
constexpr bool ColliderOn(int32_t i, int32_t topNum) {
    return topNum <= i && i < topNum + VISIBLE_PANELS;
}

// A press whose scroll point moved more than 2 units from where it started selects nothing.
constexpr float DRAG_CANCEL = 2.0f;
bool DragCancels(float sp1, float sp2);

// The scroll range of a list of `count` panels of height `h` (overlapping by 4): 0 under five panels.
float ScrollRange(int32_t count, float h);

struct SnapStep {
    float scroll = 0;   // the new scroll point
    int32_t topNum = 0; // the whole panel the list snaps to
    bool done = false;  // less than a unit was left: the scroll point is the target
};
// One step of the snap after a release. A list of four or fewer panels, or no range, stays at 0.
SnapStep Snap(float p1, int32_t count, float range);

// How a list step ends: a tap picked entry `selected` (an index of the table of `tableSize`), or the back button.
enum class ListExit { Next, Back, FadeOnly };
// A step left without a selection that indexes its table (nor a back) opens nothing and only fades out.
ListExit ExitOf(bool back, int32_t selected, size_t tableSize);

struct Piece {
    int32_t rect;
    Tovrin1::Sys::eOriginIs origin;
    TavroEngine::Vector3 ofs;
    TavroEngine::Vector2 size{0, 0}; // 0 x 0: the rectangle's own size
};

struct CategoryLook {
    bool known = false; // one of the six categories (others take no panel)
    std::vector<Piece> pieces;
    std::string caption; // empty: the look has a label piece instead
    int32_t topInset = 6;
};
// The category panel on a background of W x H.
CategoryLook CategoryPanel(eMissionCategory category, eDayOfWeek day, float W, float H);

// The mission panel: background, new or clear badge, stamina label and the cost's digits, ones first.
std::vector<Piece> MissionPanel(bool clear, int32_t stamina, float W, float H);
// The theme panel: background and new or clear badge.
std::vector<Piece> ThemePanel(bool clear);

// The enum member's name that names a category panel.
const char* CategoryName(eMissionCategory category);

// ---- the start panel ----

// Whether a release ends a swipe: the last two recorded raw x positions differ by more than 0.7 and the older one is
// filled (z not 1).
bool SwipeEnded(const std::array<TavroEngine::Vector3, 3>& history);

struct NextScene {
    std::string scene;    // the scene to change to
    std::string skitNext; // for the story chat: the scene after it (empty otherwise)
    bool reserveMissionStart = false;
};
NextScene NextSceneOf(bool demoStart, int32_t skitId);

std::string GoalText(const std::string& name, int32_t num);
// One line per (id, count) pair; id 0 is named "エネミー". An odd last id is shown without a count.
std::string GoalTextEnemy(const std::vector<int32_t>& enemies, const std::function<std::string(int32_t)>& nameOf);

// The boss status's layout numbers (the select controller's; these defaults are the values it starts with).
struct BossLayout {
    TavroEngine::Vector2 l5 = TavroEngine::Vector2(16, 16), l6 = TavroEngine::Vector2(16, 16);
    float x5 = 16, y5 = 16, w5 = 16, x6 = 100, y6 = 16;
    float level2X = 50, level2Y = 24, gaugeX = 40, gaugeY = 26, hpLabelX = 50, hpLabelY = 80, hpY = 80;
};

// The boss status pieces on a base plate W0 x H0 (rectangle sizes by index from `rectSize`). A maximum HP of 0 or
// less shows an empty gauge; HP and level below 0 show as 0.
std::vector<Piece> BossPanel(const cMissionInformation& mi, const BossLayout& layout, float W0, float H0,
                             const std::function<TavroEngine::Vector2(int32_t)>& rectSize);

} // namespace OldSelect
