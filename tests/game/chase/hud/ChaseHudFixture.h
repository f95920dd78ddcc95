#pragma once

// What the chase HUD tests build in place of the content: a chase/duel atlas of one-colour sprites registered where
// the game loads it, and the HUD prefabs the panels instantiate, made as the content describes them and registered
// under their paths. The registry is set up by MakeTestChaseDuelAtlas; DropHud removes the atlas singleton and the
// registry again.
//
// Sprites: the sprites every panel names (digits "chain_", "countf_", "countf_glay_", the pie "debuff_gauge", the
// fan "limit_gauge2", the plates "enemyinfo_s0x", the caption pieces "demo_skill(n)x", the window "win_gn0x") in
// the colours named below, and: "dmgf_0" .. "dmgf_9" 20 + d wide (so every digit has a width of its own) and 30 high
// ("dmgf_1" 28), white; "dmgf_slash" 12 x 30; "speed_gauge3" 100 x 20; "hud_bar" 22 x 12 white (the bars tint it);
// "winc_status1" and "winc_status3" 16 x 40 grey, "winc_status2" 200 x 40 dark blue; "ic_play" 60 x 60 and "button" 100
// x 40 white; the auto-play button's "bt_at2A" (on) and "bt_at1" (off), 96 x 48.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector3.h"

#include <string>

class mbAtlas;
namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Chase {
class mbHpGaugeParts;
}

namespace ChaseHudTests {

inline constexpr float kDigitHeight = 30;
inline float DigitWidth(int d) {
    return float(20 + d);
}

inline const TavroEngine::Color kMainBar(0, 0.8f, 0, 1), kDamageBar(0.9f, 0, 0, 1), kHealBar(0, 0.6f, 1, 1);
inline const TavroEngine::Color kAttackBar(1, 0.9f, 0, 1), kChainColor(1, 0.6f, 0, 1),
    kFlatDigitColor(1, 0.69f, 0.125f, 1), kPieColor(0.2f, 0.2f, 0.2f, 1), kLimitColor(0, 0.8f, 1, 1),
    kPlateColor(0.35f, 0.35f, 0.35f, 1), kCaptionColor(0.5f, 0, 0.5f, 1), kCursorColor(1, 0, 0, 1),
    kGoalColor(1, 1, 0, 1), kBuffColor(0, 1, 0.5f, 1), kDebuffColor(0.6f, 0, 1, 1), kLineColor(0.5f, 0.5f, 1, 1),
    kPanelColor(0.1f, 0.15f, 0.2f, 1), kAutoOnColor(0.2f, 0.8f, 0.3f, 1), kAutoOffColor(0.4f, 0.4f, 0.4f, 1),
    kLinkMarkColor(1, 0.4f, 0.7f, 1);

Obj<mbAtlas> MakeTestChaseDuelAtlas();
void DropHud();
// Registers `root` as the prefab at `path` (as the loader looks it up: asset paths whole, others without their
// extension) and moves it out of sight.
void RegisterPrefab(const std::string& path, const Obj<TavroEngine::GameObject>& root);

// A gauge bar `wid` units wide under `parent`: main, damage and heal bars (the atlas's "hud_bar", left-anchored,
// tinted) and the low-HP back plate.
Obj<Tovrin1::Chase::mbHpGaugeParts> MakeGaugeParts(const Obj<TavroEngine::GameObject>& parent, float wid);
// The prefabs as the content describes them.
void RegisterPlayerHpPanelPrefab();
void RegisterEnemyDamagePanelPrefab();
// The pause button, menu and retire prefabs: one-sprite buttons ("button", 100 x 40), the menu's retire and settings
// buttons, the retire question's cancel and decide buttons.
void RegisterPausePrefabs();
// Every other HUD prefab the panels instantiate: the boss gauge (HP bar 120 wide, attack bar, guard, prompt), the
// limit panel, the target mark (cursor, a 60-wide gauge 34 below it, an Animation), the goal and rare-pop marks, the
// buff icons 0..1 and debuff icons 0..15 (symbol and pie), the element icons 1..2, the chain counter (three digits
// and its plate), the action guide, the support and treasure panel (three "buff_icon" supporter slots, two
// "debuff_icon" special slots in a group at the same place, two box plates and empty counters), the raid
// announcement's effect ("start" and "wait", each an Animation and a small "hud_bar" light) and the speed progress
// panel (time group, progress line with player and boss icons, distance group). Without the atlas the parts are plain
// objects.
void RegisterHudPrefabs();

} // namespace ChaseHudTests
