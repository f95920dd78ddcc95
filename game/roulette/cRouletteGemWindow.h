#pragma once

// The gem display of the reward roulette's selection: the gems the chosen pockets cost (red when the player has
// fewer, outside the tutorial) next to the player's gems, with the caution caption while nothing is chosen. It
// runs the payment (the cost counts down to 0 and the player's gems with it, in a quarter second) and its own
// closing. Its labels are the scene's "UI Root" objects "CenterWindow" and "CautionWindow" with their "Label_*"
// descendants; a scene without them shows nothing and keeps the numbers. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
class UILabel;

namespace Tovrin1::Duel {

class cRouletteGemWindow : public System::Object {
    TAVRO_SCRIPT_CLASS(cRouletteGemWindow, System::Object)
public:
    static constexpr float POSITION_Y = 282.0f;

    cRouletteGemWindow();
    Obj<TavroEngine::GameObject> getGameObject() const { return m_Parent; }
    void setMainWindowActive(bool active);
    void setCaptionActive(bool active);
    void setNecessaryNumber(int32_t n);
    void setCurrentGem(int32_t gems);
    IEnumerator consume();
    IEnumerator closing();
    void destroy();
    // The cost is shown red: the player has fewer gems and this is not the tutorial.
    bool isShort() const { return m_Short; }

    Obj<TavroEngine::GameObject> m_Parent, m_CautionWindow, m_GemWindow;
    Obj<UILabel> m_LabelCaution, m_LabelCaption, m_LabelCross, m_LabelLarge, m_LabelSmall;
    int32_t m_NecessaryNumber = 0;
    int32_t m_CurrentGem = 0;

private:
    bool m_Short = false;
};

} // namespace Tovrin1::Duel
