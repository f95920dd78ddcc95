#pragma once

// The entry points the duel mode reaches its views by (its ResultView, LoseView and DemoView seams):
// - RunDuelResultView(host): the result view before the roulette, run to its end (the figures come from the
//   end-mission reply; a raid passes that reply on to the view).
// - RunDuelLoseView(host): the lose view run to its answer, which it leaves in mbDuelMode::LoseChoice (NONE when
//   the view ended without one).
// - ShowDuelDemoView(show): the HP gauges' view, made on the first show with both gauges shown; hidden on false.
//   The DemoViewEnemy seam hides its enemy gauge alone. DropDuelDemoView forgets it (the mission's end).
// InstallDuelViews puts them into the duel mode's seams (the duel mode's own file does so when the program loads);
// a flow driver or a test may replace a seam afterwards. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"

namespace TavroEngine {
class ScriptBehaviour;
}

namespace Tovrin1::Duel {

class cDuelDemoView;

// The bundle of the views' panels (loaded as a view opens).
inline constexpr const char* VIEWS_BUNDLE = "Duel_Views";

IEnumerator RunDuelResultView(Obj<TavroEngine::ScriptBehaviour> host);
IEnumerator RunDuelLoseView(Obj<TavroEngine::ScriptBehaviour> host);
void ShowDuelDemoView(bool show);
void DropDuelDemoView();
// Fills mbDuelMode's ResultView, LoseView and DemoView with the views above.
void InstallDuelViews();
const Ref<cDuelDemoView>& CurrentDuelDemoView();

} // namespace Tovrin1::Duel
