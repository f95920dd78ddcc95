/*
 * Holds the chase buttons' names and rectangles, and makes the race view when the layout behaviour
 * starts.
 */
#include "game/chase/hud/L_Chase01.h"

#include "game/chase/runtime/cChaseRaceView.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Layout {

// An index means the same button in both arrays, so reorder them together: 2 is R_JUMP at x 733.
const std::array<const char*, L_Chase01::COUNT> L_Chase01::str = {"L_JUMP", "L_SLIDE", "R_JUMP", "R_SLIDE"};
const std::array<TavroEngine::Rect, L_Chase01::COUNT> L_Chase01::rect = {
    TavroEngine::Rect(20, 400, 100, 100), TavroEngine::Rect(20, 520, 100, 100), TavroEngine::Rect(733, 400, 100, 100),
    TavroEngine::Rect(733, 520, 100, 100)};

} // namespace Tovrin1::Layout

mbChaseLayoutMain::mbChaseLayoutMain() = default;
// Defined here, where cChaseRaceView is a complete type.
mbChaseLayoutMain::~mbChaseLayoutMain() = default;

void mbChaseLayoutMain::Start() {
    m_view = MakeRef<Tovrin1::Chase::cChaseRaceView>();
}

// The display is a run-time object: nothing is stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseLayoutMain, "", "Tovrin1.dll") {}
