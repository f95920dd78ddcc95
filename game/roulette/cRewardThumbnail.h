#pragma once

// The prize card of both roulettes. cRewardThumbnail owns a card-sized group of 2D objects under its root
// "cRewardThumbnail" (with the tap collider): one cRewardIcon per shown item (a spread card piles single items), a
// back light per icon, the optional flash effect and the corner mark, and animates opening, closing, the accent
// pulse, moves, the back-light pulse and the rare mark's blink. cRewardIcon draws one reward: background, picture,
// rarity stars, the count ("×") or level ("#") label on its small window, and the over-limit and anti-enemy marks.
// Coordinates are 2D-layer units in the parent's local space (smaller z is nearer). Sprites come from the chase-duel
// atlas; without it the sprites are missing and the rest (placement, labels, timing) still runs. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/custom/legacy/cScrollList.h"
#include "game/model/cRouletteData.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class BoxCollider;
} // namespace TavroEngine

namespace Tovrin1::Custom {
class cCustomButton;
} // namespace Tovrin1::Custom

namespace Tovrin1::Duel {

enum class eThumbnailStatus : int32_t;

// The blinking over-limit mark ("ic_limitmark") with its count text.
class mbRewardItem_Composition : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRewardItem_Composition, TavroEngine::ScriptBehaviour)
public:
    static Obj<mbRewardItem_Composition> createObject(const Obj<TavroEngine::GameObject>& parent, float offset_z,
                                                      int32_t count);
    void Update();
    // The mark's alpha `t` seconds into its 1.75 s cycle.
    static float alphaAt(float t);
    bool get_DisappearFlag() const { return m_DisappearFlag; }
    void set_DisappearFlag(bool v) { m_DisappearFlag = v; }

    int32_t m_Count = 0;
    float m_Time = 0;
    float m_Alpha = 1;

private:
    bool m_DisappearFlag = false;
};

// The anti-enemy mark's white overlay, pulsing up to m_Top every m_Cycle seconds.
class mbRewardItem_Blink : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRewardItem_Blink, TavroEngine::ScriptBehaviour)
public:
    void setup(float top, float cycle);
    void Update();
    bool get_DisappearFlag() const { return m_DisappearFlag; }
    void set_DisappearFlag(bool v) { m_DisappearFlag = v; }

    float m_Cycle = 1;
    float m_Top = 1;
    float m_Time = 0;
    float m_Alpha = 0;

private:
    bool m_DisappearFlag = false;
};

// One icon of one reward: a scroll-list item of the reward, its placement and root kept by the item's part.
class cRewardIcon : public System::Object, public Custom::cScrollListItem<Tovrin1::GM::cRewardItemPtr> {
    TAVRO_SCRIPT_CLASS(cRewardIcon, System::Object)
public:
    static constexpr float THUMBNAIL_WIDTH = 100.0f;
    static constexpr float THUMBNAIL_HEIGHT = 100.0f;

    // What the label shows for a reward: the number, and whether it is a level ("#") rather than a count ("×").
    struct Label {
        int32_t number = -1;
        bool levelMode = false;
    };
    static Label labelOf(const Tovrin1::GM::cRewardItem& data);
    // A level from 1, a count from 2: a single item carries no label.
    static bool labelShown(const Label& label) { return label.number >= (label.levelMode ? 1 : 2); }
    // The digits' scale (squeezed from 100 on) and the window's width for digits `w` wide.
    static TavroEngine::Vector3 digitScale(int32_t number);
    static int32_t windowWidth(int32_t number, float w);
    // The digits' local x under the icon's root.
    static float digitX(const Label& label);
    // "ic_star" and the rarity in two digits; empty without a rarity.
    static std::string starSpriteName(GameEnum::Rarity rarity);

    cRewardIcon();
    void setData(const Tovrin1::GM::cRewardItemPtr& data) override;
    void createView() override;
    void updatePosition() override;
    void updateNumber();
    void destroyView() override;
    void setNumber(int32_t number);
    void setNumberEnable(bool flag);
    void setComposition(bool flag);
    void select(int32_t number) override;
    void SetChargeRouletteMode() { m_enableChargeRouletteMode = true; }
    void switchChargeRouletteLastMode();
    bool get_ResultMode() const { return m_ResultMode; }
    void set_ResultMode(bool v) { m_ResultMode = v; }

    int32_t m_NumberNumber = -1;
    Obj<TavroEngine::GameObject> m_NumberText;
    Obj<TavroEngine::GameObject> m_NumberBack;
    Obj<TavroEngine::GameObject> m_Back;
    Obj<TavroEngine::GameObject> m_RareStar;
    Obj<TavroEngine::GameObject> m_MainIcon;
    Obj<TavroEngine::GameObject> m_Selected;
    Obj<TavroEngine::GameObject> m_AntiEmeny;
    Obj<TavroEngine::GameObject> m_AntiEnemyFlash;
    bool m_LevelMode = false;
    bool m_enableChargeRouletteMode = false;
    bool m_ChargeRouletteLastMode = false;
    Obj<mbRewardItem_Composition> m_CompositionIcon;
    // No icon makes a button; destroyView lets one go when there is.
    std::shared_ptr<Custom::cCustomButton> m_CustomButton;

private:
    bool m_ResultMode = false;
};

class cRewardThumbnail : public System::Object {
    TAVRO_SCRIPT_CLASS(cRewardThumbnail, System::Object)
public:
    static constexpr int32_t CARD_SIZE = 114;
    static constexpr float SIZE = 64.0f;
    static constexpr float SCALE = 0.5614035f;
    static constexpr float OPEN_TIME = 1.65f;
    static constexpr float CLOSE_TIME = 1.7f;
    static constexpr float RARE_MARK_CYCLE = 2.75f;

    enum class eStatus : int32_t { Invisible = 0, Open = 1, Close = 2, Steady = 3, Accent = 4 };

    // The blink clock every rare mark shares, advanced once per frame.
    static inline float s_RareMarkTime = 0;
    static inline float s_RareFrameCount = -1;
    // The rare mark's alpha `s` seconds into the shared cycle.
    static float rareMarkAlpha(float s);
    // The root's scale factor (of m_Scale) by status and time; the steady 1 outside the animated ranges.
    static float scaleFactor(eStatus status, float t);

    cRewardThumbnail();
    ~cRewardThumbnail() override;

    void setData(const Tovrin1::GM::cRewardItemPtr& data);
    void setEffect(const Obj<TavroEngine::GameObject>& effect_prefab);
    void setChargeRouletteMode() { m_enableChargeRouletteMode = true; }
    void switchChargeRouletteLastMode();
    void setPosition(Sys::eLayout layout, TavroEngine::Vector3 pos);
    void destroyThumbnail();
    void destroyView() { destroyThumbnail(); }
    void update();
    void open();
    void justOpen();
    void close();
    void justClose();
    void accent();
    void move(TavroEngine::Vector3 position, float end_time, float wait_time);
    bool isMoving() const { return m_MoveTime < m_MoveEndTime; }
    eStatus getStatus() const { return m_Status; }
    Obj<TavroEngine::GameObject> getGameObject() const { return m_Parent; }
    Obj<TavroEngine::BoxCollider> getCollider() const { return m_Collider; }
    // The first icon's root (null while no icon is built).
    Obj<TavroEngine::GameObject> getThumbObject() const;
    void setThumbActive(bool sw);
    void switchBackLight(bool sw);
    bool isBackLightActivation() const;
    void resetLightTime() { m_LightTime = 0; }
    void updateRareMark();
    void intoBonus();
    void intoRarest();
    void intoSelected();
    void intoNotSelected();
    void popupRareArrow();
    IEnumerator coroutineRareArrow();
    void setScale(float scale) { m_Scale = scale; }
    void setSaucer(eThumbnailStatus, bool) {}
    void updateReflectedLight() {}

#define REWARD_THUMB_FLAG(name)                                                                                      \
    bool get_##name() const { return m_##name; }                                                                     \
    void set_##name(bool v) { m_##name = v; }
    REWARD_THUMB_FLAG(IsSpread)
    REWARD_THUMB_FLAG(IsRarest)
    REWARD_THUMB_FLAG(IsRareDrop)
    REWARD_THUMB_FLAG(IsBonus)
    REWARD_THUMB_FLAG(IsSelected)
    REWARD_THUMB_FLAG(ResultMode)
    REWARD_THUMB_FLAG(EndRare)
#undef REWARD_THUMB_FLAG

    float m_Scale = SCALE;
    std::vector<Ref<cRewardIcon>> m_RewardIcons;
    Obj<TavroEngine::BoxCollider> m_Collider;
    std::vector<Obj<TavroEngine::GameObject>> m_BackLights;
    Obj<TavroEngine::GameObject> m_FlashEffect;
    // Unused: no card shows a reflected light.
    Obj<TavroEngine::GameObject> m_ReflectedLight;
    float m_RefrectTime = 0;
    Obj<TavroEngine::GameObject> m_RareDropMark;
    Obj<TavroEngine::GameObject> m_Parent;
    Sys::eLayout m_Layout = Sys::eLayout::LEFT;
    TavroEngine::Vector3 m_Position{0, 0, 0};
    Tovrin1::GM::cRewardItemPtr m_Data;
    float m_LightTime = 0;
    eStatus m_Status = eStatus::Invisible;
    float m_OpenCloseTime = 0;
    TavroEngine::Vector3 m_MoveTarget{0, 0, 0};
    float m_MoveTime = 1;
    float m_MoveEndTime = 1;
    float m_WaitTime = 0;
    bool m_enableChargeRouletteMode = false;
    bool m_ChargeRouletteLastMode = false;
    // The colour the back lights were last given (they start white).
    TavroEngine::Color m_BackLightColor{1, 1, 1, 1};

private:
    void putFlashAway();
    void detachFlash();
    void recolourBackLights(const TavroEngine::Color& color);
    bool m_IsSpread = false;
    bool m_IsRarest = false;
    bool m_IsRareDrop = false;
    bool m_IsBonus = false;
    bool m_IsSelected = false;
    bool m_ResultMode = false;
    bool m_EndRare = false;
};

using cRewardThumbnailPtr = Ref<cRewardThumbnail>;

} // namespace Tovrin1::Duel
