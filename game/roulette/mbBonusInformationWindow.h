#pragma once

// The bonus-information window of the reward roulette: what the draw's rarest item is good for (a line built from
// the rest count and the flag bits), opened over a quarter second under the roulette's root. On its frame, left to
// right: the rarest item's prize card (it carries the rare arrow while the spin waits), the left text, the product's
// card and the right text, each after the left text's drawn width. Without a product item it is built whole and
// shows nothing. Its detail button is made hidden and never shown, so m_Tapped stays clear. Main thread only.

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
    // Where the line's parts stand (left anchor, x of the 2D layer) after a left text `leftTextWidth` wide.
    struct LineX {
        float rarest, leftText, product, rightText;
    };
    static LineX lineX(float leftTextWidth) {
        return {45, 80, 80 + leftTextWidth + 8 + 29, 80 + leftTextWidth + 8 + 64};
    }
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
    // The frame (a 1200 x 90 window of the third style, top centre at (426, 541)) and the two texts, the left at
    // x 80 and the right after the left one's drawn width (m_TextLeftWidth), as the product card.
    Obj<TavroEngine::GameObject> m_Window, m_Text_Left, m_Text_Right;
    float m_TextLeftWidth = 0;
    // The detail button ("roulette_button_detail", a green bar at (488, 586)): its tap sets m_Tapped; made hidden.
    Obj<TavroEngine::GameObject> m_ButtonBack;
    Ref<cRewardThumbnail> m_IngredientThumbnail;
    Ref<cRewardThumbnail> m_ProductThumbnail;
};

} // namespace Tovrin1::Duel
