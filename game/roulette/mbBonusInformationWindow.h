#pragma once

// The bonus-information window of the reward roulette: what the draw's rarest item is good for (a line built from
// the rest count and the flag bits), opened over a quarter second under the roulette's root. It shows nothing
// without a product item. It holds the rarest item's and the product's prize cards (the rarest one carries the rare
// arrow while the spin waits); its detail button is made hidden and never shown, so m_Tapped stays clear. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/cRewardThumbnail.h"

#include <string>
#include <utility>

namespace Tovrin1::Duel {

class mbBonusInformationWindow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbBonusInformationWindow, TavroEngine::ScriptBehaviour)
public:
    static constexpr float CENTER_Y = 586.0f;
    static constexpr float OPEN_TIME = 0.25f;
    static constexpr float THUMBNAIL_SCALE = 0.50877196f;

    static Obj<mbBonusInformationWindow> createObj(const Obj<TavroEngine::GameObject>& parent,
                                                   const Tovrin1::GM::cRewardItemPtr& rarest,
                                                   const Tovrin1::GM::cRewardItemPtr& product, int32_t rest,
                                                   int32_t flag);
    void setup(const Tovrin1::GM::cRewardItemPtr& rarest, const Tovrin1::GM::cRewardItemPtr& product, int32_t rest,
               int32_t flag);
    // The left and right texts: bit 0 of `flag` strengthening, bit 1 more to come; the soft currency counts in Kor.
    static std::pair<std::string, std::string> explainTexts(int32_t rest, int32_t flag, GameEnum::Item rarestType);
    bool isTapped() {
        const bool t = m_Tapped;
        m_Tapped = false;
        return t;
    }
    void Update();
    void popupRareArrow() {
        if (m_IngredientThumbnail != nullptr)
            m_IngredientThumbnail->popupRareArrow();
    }
    void closeRareArrow() {
        if (m_IngredientThumbnail != nullptr)
            m_IngredientThumbnail->set_EndRare(true);
    }
    // Takes down both cards; the owner destroys the window's object.
    void destroy();

    std::string m_LeftText, m_RightText;
    bool m_Shown = false;
    float m_OpenCloseTime = 0;
    float m_OpenCloseEndTime = OPEN_TIME;
    bool m_Tapped = false;
    // The detail button ("roulette_button_detail", a green bar at (488, 586)): its tap sets m_Tapped; made hidden.
    Obj<TavroEngine::GameObject> m_ButtonBack;
    Ref<cRewardThumbnail> m_IngredientThumbnail;
    Ref<cRewardThumbnail> m_ProductThumbnail;
};

} // namespace Tovrin1::Duel
