#pragma once

// The price of the next pocket the player may add: "×" and the gems, hidden for a negative value (no pocket is
// left to add). Placed at the left edge of the layout for the selection's time. Its frame and digit sprites come
// with the roulette's 2D objects; the text it shows is kept. Main thread only.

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
    std::string m_Text;
};

} // namespace Tovrin1::Duel
