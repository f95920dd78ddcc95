#pragma once

// The paid roulette's title header: one title part per roulette on offer (mbChargeRouletteHeaderParts: its name on
// a stretchable bar, made from its six-digit asset id and its shown name), the selected one shown; tappedNeighbor
// switches to the previous or next roulette, the new part sliding in from the side it comes from while the old one
// slides out (a quarter second), unless the header is locked or sliding. The paid roulette's steps read SelectIndex
// for the price, the names and the request. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/data/model/ReplyValue.h"
#include "game/gui3d/common/iCommonButtonBase.h"

#include <string>
#include <vector>

class UILabel;
class UISprite;

namespace Tovrin1::Duel {

class mbChargeRouletteHeaderParts;

class mbChargeRouletteHeader : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChargeRouletteHeader, TavroEngine::ScriptBehaviour)
public:
    static constexpr float SLIDE_TIME = 0.25f;

    static Obj<mbChargeRouletteHeader> createObject(const Obj<TavroEngine::GameObject>& parent, int32_t index);
    void setup();
    // The six-digit asset id of a roulette id ("7" is "000007"); an id that is not a decimal number gives
    // "000000" (logged).
    static std::string assetIdOf(const NString& rouletteId);
    std::string getRouletteName(int32_t index) const;
    std::string getCurrentRouletteName() const { return getRouletteName(SelectIndex); }
    int32_t count() const { return int32_t(m_AssetList.size()); }
    int32_t NextIndex() const { return count() > 0 ? (SelectIndex + 1) % count() : 0; }
    int32_t PrevIndex() const { return count() > 0 ? (SelectIndex + count() - 1) % count() : 0; }
    void tappedNeighbor(int32_t direction);
    bool SelectLock() const { return m_Lock; }
    // A change shows the two tap windows (when there are any) exactly while unlocked.
    void set_SelectLock(bool v);
    bool Seletcable() const { return m_Selectable; }
    // Shows or hides both guide arrows and both guide texts (those there are).
    void set_Seletcable(bool v);
    // Writes the neighbours' names into the guide texts, when both are there.
    void updateNextPrevGuide();
    void Update();
    // The header's window goes with the header.
    void OnEnable();
    void OnDisable();

    int32_t SelectIndex = 0;
    std::vector<Obj<mbChargeRouletteHeaderParts>> m_Parts;
    // The neighbour guide (tap windows, arrows and the texts naming the previous and next roulette) and the header's
    // window: nothing in the game makes them, so a header shows the selected title alone; each is skipped while
    // absent.
    Obj<TavroEngine::GameObject> m_PrevWindow, m_PrevArrow, m_PrevText, m_NextWindow, m_NextArrow, m_NextText,
        m_LoomWindow;
    std::vector<std::string> m_AssetList;
    bool m_Selectable = true, m_Moving = false, m_Lock = false;
    float m_MoveDirection = 0, m_MoveTime = 0, m_MoveEndTime = 0;
};

// One roulette's title in the header: its name (the 2D text at size 32, in black) on a bar of the roulette atlas's
// "rlt_tit" pieces, as long as the text and 200 more, 416 at least, at the centre layout's title place. `move`
// slides the part linearly between two local positions; a slide under way ignores a new one.
class mbChargeRouletteHeaderParts : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChargeRouletteHeaderParts, TavroEngine::ScriptBehaviour)
public:
    static constexpr float MIN_BAR_LENGTH = 416.0f;
    static constexpr float BAR_MARGIN = 200.0f;

    static Obj<mbChargeRouletteHeaderParts> createObject(const Obj<TavroEngine::GameObject>& parent,
                                                         const std::string& roulette_name,
                                                         const std::string& asset_name);
    void setup();
    void move(float time, TavroEngine::Vector3 start, TavroEngine::Vector3 end);
    bool IsMoving() const { return m_MoveEndTime > 0; }
    void Update();
    // The bar's length for a text of `textWidth`.
    static float BarLength(float textWidth);

    Obj<TavroEngine::GameObject> m_TitleBar, m_TitleText, m_MainIconWindow, m_MainIcon;
    TavroEngine::Vector3 m_MoveStartPoint, m_MoveEndPoint;
    float m_MoveTime = 0, m_MoveEndTime = 0;
    std::string m_AssetName, m_RouletteName;
    bool m_Selectable = false;
};

// A start button of the paid roulette's header, one of the scene's 2D objects ("ChargeRouletteCenter" for a ticket,
// "ChargeRouletteRight" for a campaign): the paid selection shows it in place of its own start button, writes its
// label and gives it the start callback; its click (onClickStart, the UI kit's button) calls that callback.
class mbChargeRouletteStartButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChargeRouletteStartButton, TavroEngine::ScriptBehaviour)
public:
    // The component on the object of that name in the 2D registry of "UI Root"; null when the scene has none.
    static Obj<mbChargeRouletteStartButton> FindAndGet(const System::String& name);
    void setCallBack(Tovrin1::Common::dTapCB call_back) { m_CallBack = std::move(call_back); }
    void setText(const System::String& text);
    void onClickStart();

    Tovrin1::Common::dTapCB m_CallBack;
    Obj<UILabel> m_Label;
    Obj<UISprite> m_Sprite;
};

} // namespace Tovrin1::Duel
