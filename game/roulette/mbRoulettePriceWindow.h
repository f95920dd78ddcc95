#pragma once

// The price of the next pocket the player may add: a common window with its caption, the gem and "×" with the
// gems in the roulette's digits, hidden for a negative value (no pocket is left to add); the frame is made anew to
// fit each number. Placed at the left edge of the layout for the selection's time, unfolding in half a second. A
// piece whose sprite or font is missing is left out; the text it shows is kept. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <string>

namespace Tovrin1::Duel {

class mbRoulettePriceWindow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRoulettePriceWindow, TavroEngine::ScriptBehaviour)
public:
    static constexpr float WINDOW_WIDTH = 300.0f, WINDOW_HEIGHT = 70.0f, MAIN_Y = 39.0f;

    static Obj<mbRoulettePriceWindow> createObj();
    void initialize();
    void setNumber(int32_t value);
    void destroy();
    bool shown() const { return m_Top != nullptr && m_Top->activeSelf(); }

    Obj<TavroEngine::GameObject> m_Top;
    Obj<TavroEngine::GameObject> m_Window;
    Obj<TavroEngine::GameObject> m_Title;
    Obj<TavroEngine::GameObject> m_GemIcon;
    Obj<TavroEngine::GameObject> m_GemNumber;
    std::string m_Text;

private:
    static Obj<TavroEngine::GameObject> frame(float width);
};

} // namespace Tovrin1::Duel
