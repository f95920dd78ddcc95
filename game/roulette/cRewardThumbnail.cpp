/*
 * Builds a roulette prize card and runs its animations. The card copies the reward it is given,
 * creates one icon for it or several for a spread reward, and puts a light behind each. An icon
 * turns the reward into scene objects in createView() and lays them out in updatePosition(), so
 * the mode flags have to be set before its setData(). After that open(), close(), accent() and
 * move() just record a status or a target, and update(), called once a frame, carries them
 * forward. The fading marks are small components with their own clocks, except the rare mark,
 * whose clock is shared by the cards.
 */
#include "game/roulette/cRewardThumbnail.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/roulette/RouletteIcons.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/roulette/mbRouletteStopMarker.h"
#include "game/roulette/RouletteSteps.h"
#include "game/sys/Layers.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <cstdio>

namespace Tovrin1::Duel {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector3;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRewardItemPtr;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(mbRewardItem_Composition, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbRewardItem_Blink, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cRewardIcon, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cRewardThumbnail, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace {

constexpr float Pi = 3.1415927f;

// A sprite of the roulette's atlases; null without it.
Obj<GameObject> atlasSprite(const std::string& name, eOriginIs origin) {
    return Tovrin1::Duel::RouletteSprites::sprite(name, origin);
}

// The parent is set first, because the position and scale that follow are measured from it. A null
// object is passed over, so callers can hand in pieces that were not created; a null parent leaves
// the object at the top of the scene.
void place(const Obj<GameObject>& obj, const Obj<GameObject>& parent, Vector3 pos, Vector3 scale) {
    if (obj == nullptr)
        return;
    const auto t = obj->transform();
    t->SetParent(parent != nullptr ? parent->transform() : nullptr, false);
    t->set_localPosition(pos);
    t->set_localScale(scale);
}

void setLocalPosition(const Obj<GameObject>& obj, Vector3 pos) {
    if (obj != nullptr)
        obj->transform()->set_localPosition(pos);
}

// Used for the name of the icon's root object, as in "cRewardIcon_Orbium:12"; types outside the
// list are named "None".
const char* typeName(GameEnum::Item type) {
    using GameEnum::Item;
    switch (type) {
    case Item::Orbium:
        return "Orbium";
    case Item::Consume:
        return "Ingredient";
    case Item::Bike:
        return "Bike";
    case Item::Weapon:
        return "Weapon";
    case Item::Kor:
        return "Kor";
    case Item::Crystal:
        return "Gem";
    default:
        return "None";
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The over-limit mark and the anti-enemy overlay.

Obj<mbRewardItem_Composition> mbRewardItem_Composition::createObject(const Obj<GameObject>& parent, float offset_z,
                                                                     int32_t count) {
    Obj<GameObject> mark = atlasSprite("ic_limitmark", eOriginIs::CENTER);
    // Without the sprite an empty object takes its place, so the component and the label below
    // still have something to hang on.
    if (mark == nullptr)
        mark = GameObject::Create(System::String(u"ic_limitmark"));
    if (parent != nullptr)
        place(mark, parent, Vector3(0, 0, offset_z), Vector3(1, 1, 1));
    const Obj<mbRewardItem_Composition> comp = mark->AddComponent<mbRewardItem_Composition>();
    comp->m_Count = count;
    comp->m_DisappearFlag = false;
    const System::String text = System::String::Format(
        ::Localization::Get(System::String(u"RouletteReward_OverLimit")), count);
    // Drawn large and scaled down to the mark.
    Sys::cTextObjParam param;
    param.fontSize = 64;
    Sys::cTextObj gen(param);
    if (const Obj<GameObject> label = gen.GenerateObj(text, eOriginIs::CENTER); label != nullptr)
        place(label, mark, Vector3(0, 0, -5), Vector3(0.28125f, 0.28125f, 1));
    // Done after the label is attached, so that the recursion reaches it too.
    Sys::cMisc::SetLayerRecursively(mark, Sys::eLayer::Default);
    return comp;
}

// Opacity over one cycle of 1.75 seconds: solid until 0.75, fading out until 1.0, hidden until
// 1.5, then fading back in. At 0.9 the result is 1 - 0.15 * 4 = 0.4, and at 1.6 it is 0.1 * 4 =
// 0.4 again.
float mbRewardItem_Composition::alphaAt(float t) {
    if (t >= 1.75f)
        return 1;
    if (t >= 1.5f)
        return (t - 1.5f) * 4;
    if (t >= 1.0f)
        return 0;
    if (t >= 0.75f)
        return 1 - (t - 0.75f) * 4;
    return 1;
}

// The disappear flag does not cut the mark off. It takes effect in the hidden part of the cycle,
// so a solid mark first fades out as usual and is then pinned at 1.0. When the flag is cleared the
// cycle goes on from there, with half a second hidden before the fade in.
void mbRewardItem_Composition::Update() {
    m_Time += Time::deltaTime();
    if (m_Time >= 1.75f)
        m_Time = 0;
    else if (m_Time >= 1.0f && m_Time < 1.5f && m_DisappearFlag)
        m_Time = 1.0f; // held hidden
    m_Alpha = m_Time == 0 ? 1 : alphaAt(m_Time);
    cAssist::changeColor(gameObject(), Color(1, 1, 1, m_Alpha));
}

// top is the highest opacity the blink reaches and cycle its length in seconds. It starts fully
// transparent.
void mbRewardItem_Blink::setup(float top, float cycle) {
    m_Top = top;
    m_Cycle = cycle;
    m_Alpha = 0;
    cAssist::changeColor(gameObject(), Color(1, 1, 1, 0));
}

// Half a sine wave per cycle, from nothing up to m_Top and back. With the 0.45 and 1.6 used by the
// icons, 0.8 seconds gives phase 0.5 and the peak opacity of 0.45.
void mbRewardItem_Blink::Update() {
    m_Time += Time::deltaTime();
    float phase;
    if (m_Time > m_Cycle) {
        m_Time -= m_Cycle;
        // Checked at the end of a cycle, when the sine is back near zero, so the object is
        // switched off while it can't be seen and does not vanish mid-flash.
        if (m_DisappearFlag)
            gameObject()->SetActive(false);
        // The frame that wraps is drawn as the end of the old cycle; the remainder kept in m_Time
        // shows from the next frame.
        phase = 1;
    } else {
        // The test covers a cycle of zero while the time is still zero too, which would otherwise
        // divide zero by zero.
        phase = m_Cycle > 0 ? m_Time / m_Cycle : 1;
    }
    m_Alpha = m_Top * std::sin(phase * Pi);
    cAssist::changeColor(gameObject(), Color(1, 1, 1, m_Alpha));
}

// ---------------------------------------------------------------------------------------------------------------
// One icon.

cRewardIcon::cRewardIcon() : cScrollListItem(Sys::eLayer::GUI3D) {}

// Chooses between a level and a count. Orbium, bikes and weapons show the level for a single item
// or once the level is above 1; a stack at level 1 shows its count. So number 3 at level 1 gives
// the count 3, number 3 at level 5 gives level 5, and number 1 at level 1 gives level 1. Other
// types show the count.
cRewardIcon::Label cRewardIcon::labelOf(const cRewardItem& data) {
    using GameEnum::Item;
    const bool levelled = data.ItemType == Item::Orbium || data.ItemType == Item::Bike || data.ItemType == Item::Weapon;
    if (levelled && (data.Number < 2 || data.Level > 1))
        return {data.Level, true};
    return {data.Number, false};
}

// From 100 up the digits are squeezed, more in width than in height, so that three of them fit on
// the icon. windowWidth() uses the same two horizontal factors, so change them together.
Vector3 cRewardIcon::digitScale(int32_t number) {
    return number < 100 ? Vector3(0.625f, 0.625f, 1) : Vector3(0.275f, 0.5f, 1);
}

// Width of the window behind the digits: the scaled text plus room at the sides, cut to a whole
// number. A text 40 wide gives 40 * 0.625 + 64 = 89 below 100; one 60 wide gives 16.5 + 48, cut to
// 64, from 100 up.
int32_t cRewardIcon::windowWidth(int32_t number, float w) {
    return int32_t(number < 100 ? w * 0.625f + 64 : w * 0.275f + 48);
}

// 57 is the middle of the picture, and the digits are shifted right of it to leave room for the
// prefix: x is 81 for a level, 69 for a count, and 62 for either from 100 up.
float cRewardIcon::digitX(const Label& label) {
    if (label.number < 100)
        return label.levelMode ? 57 + 24 : 57 + 12;
    return 57 + 5;
}

// Rarity 3 gives "ic_star03". Zero or less gives an empty name, for which createView() makes an
// empty object instead of a star. The buffer holds the prefix and the longest positive int.
std::string cRewardIcon::starSpriteName(GameEnum::Rarity rarity) {
    if (int32_t(rarity) <= 0)
        return {};
    char buf[24];
    std::snprintf(buf, sizeof buf, "ic_star%02d", int(rarity));
    return buf;
}

void cRewardIcon::setData(const cRewardItemPtr& data) {
    // The comparison is by pointer: handing in the same item again does nothing, even if its
    // fields have changed since. Null is let through, so that it clears the view.
    if (data != nullptr && data == m_Data)
        return;
    m_Data = data;
    if (data != nullptr) {
        const Label label = labelOf(*data);
        m_LevelMode = label.levelMode;
        m_NumberNumber = label.number;
    }
    // The order matters, as updatePosition() places the objects createView() has just made.
    createView();
    updatePosition();
}

// Tears down the previous view and builds the pieces anew. With null data it stops after the
// teardown, so the icon is left without a root and updatePosition() has nothing to do.
void cRewardIcon::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const cRewardItem& d = *m_Data;
    using GameEnum::Item;
    using Sys::eIcon;
    m_Parent = GameObject::Create(
        System::String::FromUTF8("cRewardIcon_" + std::string(typeName(d.ItemType)) + ":" + std::to_string(d.ID)));
    m_Parent->set_layer(m_Layer);

    const std::string back_name =
        ::MenuHelper::getIconBgSpriteName(d.ItemType, d.ItemRarity, d.IconBackground).ToUTF8();
    const std::string star_name = starSpriteName(d.ItemRarity);

    // The picture: the item families by their id; the soft currency and gems have one picture each.
    eIcon kind = eIcon::NONE;
    int32_t id = d.ID;
    switch (d.ItemType) {
    case Item::Orbium:
    case Item::Consume:
    case Item::Bike:
    case Item::Weapon:
        // An id of 0 leaves the kind at NONE, which leads to the empty picture and back below.
        if (d.ID != 0)
            kind = RouletteIcons::iconOf(d.ItemType);
        break;
    case Item::Kor:
    case Item::Crystal:
        kind = RouletteIcons::iconOf(d.ItemType);
        // These two ignore the reward's own id, so an id of 0 still gets a picture here.
        id = 1;
        break;
    default:
        break;
    }
    if (kind != eIcon::NONE)
        m_MainIcon = Sys::cIconManager::GenerateObj(kind, id, eOriginIs::LEFT_TOP);
    if (kind == eIcon::NONE) {
        // Empty objects keep the picture and the back present, so the placement and teardown treat
        // this icon like any other.
        m_MainIcon = GameObject::Create(System::String(u"dummy_icon"));
        m_Back = GameObject::Create(System::String(u"dummy_back"));
    } else {
        m_Back = atlasSprite(back_name, eOriginIs::LEFT_TOP);
    }

    if (!star_name.empty())
        m_RareStar = atlasSprite(star_name, eOriginIs::RIGHT_BOTTOM);
    else
        m_RareStar = GameObject::Create(System::String(u"dummy_star"));
    place(m_RareStar, m_Parent, Vector3(0, 0, 0), Vector3(1, 1, 1));

    // Needs m_Parent, since the digits are hung below it.
    updateNumber();

    if (d.CompositionCount > 0) {
        m_CompositionIcon = mbRewardItem_Composition::createObject(m_Parent, 0, d.CompositionCount);
        // The size outside result mode; updatePosition() enlarges the mark to 1.75 for the result
        // list.
        m_CompositionIcon->gameObject()->transform()->set_localScale(Vector3(1.25f, 1.25f, 1));
    }
    if (d.IsAntiEnemy) {
        m_AntiEmeny = atlasSprite("ic_special_effect", eOriginIs::CENTER);
        if (m_AntiEmeny == nullptr)
            m_AntiEmeny = GameObject::Create(System::String(u"ic_special_effect"));
        place(m_AntiEmeny, m_Parent, Vector3(0, 0, 0), Vector3(1.25f, 1.25f, 1));
        m_AntiEnemyFlash = atlasSprite("ic_special_effect_w", eOriginIs::CENTER);
        if (m_AntiEnemyFlash == nullptr)
            m_AntiEnemyFlash = GameObject::Create(System::String(u"ic_special_effect_w"));
        // A child of the overlay, so it follows when updatePosition() moves the overlay to its
        // place, and its offset of -10 keeps it in front.
        place(m_AntiEnemyFlash, m_AntiEmeny, Vector3(0, 0, -10), Vector3(1, 1, 1));
        m_AntiEnemyFlash->AddComponent<mbRewardItem_Blink>()->setup(0.45f, 1.6f);
    }
}

// Throws away the old digits and window and builds new ones from m_NumberNumber and m_LevelMode.
// When labelShown() refuses the label, the icon stays without a number.
void cRewardIcon::updateNumber() {
    Custom::Utility::destroy(m_NumberText);
    Custom::Utility::destroy(m_NumberBack);
    const Label label{m_NumberNumber, m_LevelMode};
    if (!labelShown(label))
        return;
    const System::String digits = System::String::FromUTF8(std::to_string(m_NumberNumber));
    m_NumberText = cAssist::createTextSprites(digits, eOriginIs::CENTER);
    const float w = cAssist::getTextLength(digits);
    const Obj<GameObject> prefix =
        cAssist::createTextSprites(System::String(m_LevelMode ? u"#" : u"\u00d7"), eOriginIs::CENTER);
    // The prefix stands to the left of the digits by a fixed gap plus half their width: for a text
    // 40 wide, -50 for a level and -44 for a count. It is a child of the digits, so their scale
    // shrinks the gap along with them.
    const float x0 = m_LevelMode ? -30.0f : -24.0f;
    place(prefix, m_NumberText,
          Vector3(x0 - w / 2, m_LevelMode ? 0.0f : -8.0f, m_enableChargeRouletteMode ? -25.0f : 0.0f),
          m_LevelMode ? Vector3(1, 1, 1) : Vector3(0.75f, 0.75f, 1));
    Custom::Utility::set2D(m_NumberText, m_Layout, m_Position, digitScale(m_NumberNumber), m_Parent);
    m_NumberBack = Tovrin1::Common::cCommonWindow3::GenerateObj(windowWidth(m_NumberNumber, w), 64, eOriginIs::CENTER);
    // Kept at zero scale, and so unseen, until updatePosition() hangs it below the root at full
    // size.
    if (m_NumberBack != nullptr)
        m_NumberBack->transform()->set_localScale(Vector3(0, 0, 0));
}

// Puts the pieces in place for the current mode. The back and the picture are taken off the root
// first, because they are positioned by the same layout coordinates as the root itself and not
// relative to it; they are hung back once the root and they have been placed.
void cRewardIcon::updatePosition() {
    if (m_Parent == nullptr)
        return;
    const Label label{m_NumberNumber, m_LevelMode};
    if (m_Back != nullptr)
        m_Back->transform()->set_parent(nullptr);
    if (m_MainIcon != nullptr)
        m_MainIcon->transform()->set_parent(nullptr);
    // The digits keep the scale updateNumber() gave them, as place() would otherwise overwrite it.
    place(m_NumberText, m_Parent, Vector3(digitX(label), 4, m_enableChargeRouletteMode ? -220.0f : -8.0f),
          m_NumberText != nullptr ? m_NumberText->transform()->localScale() : Vector3(1, 1, 1));
    place(m_NumberBack, m_Parent, m_enableChargeRouletteMode ? Vector3(57, 4, -60) : Vector3(57, -4, 128),
          Vector3(1, 1, 1));
    if (m_CompositionIcon != nullptr) {
        const Obj<GameObject> mark = m_CompositionIcon->gameObject();
        if (m_ResultMode) {
            mark->transform()->set_localPosition(Vector3(57, 4, -10));
            mark->transform()->set_localScale(Vector3(1.75f, 1.75f, 1));
        } else {
            setLocalPosition(mark, m_enableChargeRouletteMode ? Vector3(57, 4, -320) : Vector3(57, 9, -100));
        }
    }
    Sys::cLayout::SetPosition(m_Parent->transform(), m_Layout, m_Position.x, m_Position.y, m_Position.z);
    // The back gets the larger depth, 10 against 5, so the picture is drawn in front of it.
    for (const auto& [obj, dz] : {std::pair{m_Back, 10.0f}, std::pair{m_MainIcon, 5.0f}}) {
        if (obj == nullptr)
            continue;
        Sys::cLayout::SetPosition(obj->transform(), m_Layout, m_Position.x, m_Position.y, m_Position.z + dz);
        obj->transform()->set_parent(m_Parent->transform());
    }
    // The charge roulette's place takes precedence when result mode is set as well.
    setLocalPosition(m_RareStar, m_enableChargeRouletteMode ? Vector3(109, -110, -40)
                                 : m_ResultMode               ? Vector3(112, -112, -5)
                                                              : Vector3(110, -99, -180));
    if (m_Selected != nullptr)
        Custom::Utility::set2D(m_Selected, m_Layout, m_Position + Vector3(44, 44, -1), Vector3(1, 1, 1), m_Parent);
    // Done after the pieces are hung back on the root; earlier, the back and the picture would be
    // missed.
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Layer);
    setLocalPosition(m_AntiEmeny, Vector3(7, -95, -400));
}

// Brings the digits and the over-limit mark nearer, from -220 and -320 in charge mode to -500 and
// -680, at the same x and y. updatePosition() does not look at this mode and would put the old
// depths back, so call this after the icon has been placed.
void cRewardIcon::switchChargeRouletteLastMode() {
    m_ChargeRouletteLastMode = true;
    setLocalPosition(m_NumberText, Vector3(digitX({m_NumberNumber, m_LevelMode}), 4, -500));
    if (m_CompositionIcon != nullptr)
        setLocalPosition(m_CompositionIcon->gameObject(), Vector3(57, 4, -680));
}

void cRewardIcon::destroyView() {
    m_CustomButton = nullptr;
    // The digits and window hang below the root and go with it; the placement keeps the detached pieces too.
    Custom::Utility::destroy(m_Back);
    Custom::Utility::destroy(m_MainIcon);
    Custom::Utility::destroy(m_NumberText);
    Custom::Utility::destroy(m_NumberBack);
    Custom::Utility::destroy(m_Parent);
    // These hang below the root and are destroyed with it, so dropping the references is enough.
    m_RareStar = nullptr;
    m_Selected = nullptr;
    m_AntiEmeny = nullptr;
    m_AntiEnemyFlash = nullptr;
    m_CompositionIcon = nullptr;
}

// An unchanged number returns early and spares rebuilding the digit sprites. Level or count mode
// stays as setData() chose it.
void cRewardIcon::setNumber(int32_t number) {
    if (number == m_NumberNumber)
        return;
    m_NumberNumber = number;
    updateNumber();
}

void cRewardIcon::setNumberEnable(bool flag) {
    if (m_NumberBack != nullptr)
        m_NumberBack->SetActive(flag);
    if (m_NumberText != nullptr)
        m_NumberText->SetActive(flag);
}

// Passing false asks the mark and the flash to leave, which they do at the hidden point of their
// own cycles, so they can stay visible for a moment after the call.
void cRewardIcon::setComposition(bool flag) {
    if (m_CompositionIcon != nullptr)
        m_CompositionIcon->set_DisappearFlag(!flag);
    if (m_AntiEmeny != nullptr && m_AntiEnemyFlash != nullptr)
        if (const auto blink = m_AntiEnemyFlash->GetComponent<mbRewardItem_Blink>(); blink != nullptr)
            blink->set_DisappearFlag(!flag);
}

// Numbers 1 to 5 show a badge; any other number just removes the current one.
void cRewardIcon::select(int32_t number) {
    Custom::Utility::destroy(m_Selected);
    if (number < 1 || number > 5)
        return;
    // Relies on the five badge values following one another in the enum: number 3 is the first
    // value plus 2.
    m_Selected = c2dResourceManager::createTexObj(
        eTexScrap(int32_t(eTexScrap::CustomDetail_SelectNumber1) + number - 1));
    if (m_Selected == nullptr)
        m_Selected = GameObject::Create(System::String::FromUTF8("CustomDetail_SelectNumber" + std::to_string(number)));
    Custom::Utility::set2D(m_Selected, m_Layout, m_Position + Vector3(44, 44, -1), Vector3(1, 1, 1), m_Parent);
}

// ---------------------------------------------------------------------------------------------------------------
// The card.

float cRewardThumbnail::rareMarkAlpha(float s) {
    if (s < 0.5f)
        return 1 - 2 * s;
    if (s < 1.25f)
        return 0;
    if (s < 1.75f)
        return (s - 1.25f) * 2;
    return 1;
}

// Factor applied on top of m_Scale. Opening grows evenly from 0 to 1 over 1.2375 seconds. Closing
// shrinks to 0.85 at 1.275 seconds and stays there. The accent is one half sine wave, peaking at
// 1.25 after 0.125 seconds and back at 1 after 0.25.
float cRewardThumbnail::scaleFactor(eStatus status, float t) {
    switch (status) {
    case eStatus::Open:
        return t < 1.2375f ? t / 1.2375f : 1;
    case eStatus::Close:
        return 1 - 0.15f * std::min(t, 1.275f) / 1.275f;
    case eStatus::Accent:
        return t < 0.25f ? 1 + 0.25f * std::sin(t * 4 * Pi) : 1;
    default:
        return 1;
    }
}

cRewardThumbnail::cRewardThumbnail() {
    m_Parent = GameObject::Create(System::String(u"cRewardThumbnail"));
    setPosition(Sys::eLayout::LEFT, Vector3(0, 0, 0));
    m_Collider = m_Parent->AddComponent<TavroEngine::BoxCollider>();
    if (m_Collider != nullptr)
        m_Collider->set_size(Vector3(float(CARD_SIZE), float(CARD_SIZE), float(CARD_SIZE)));
}

cRewardThumbnail::~cRewardThumbnail() = default;

void cRewardThumbnail::setData(const cRewardItemPtr& data) {
    // A copy, because a spread card sets Number to 1 below and the caller's item must keep its
    // real count.
    m_Data = data != nullptr ? std::make_shared<cRewardItem>(*data) : nullptr;
    destroyThumbnail();
    if (m_Data == nullptr)
        return;
    int32_t n = 1;
    using GameEnum::Item;
    // A spread card piles its count of single items (none for a count of 0 or less).
    if (m_IsSpread && m_Data->ItemType != Item::Kor && m_Data->ItemType != Item::Crystal) {
        // A spread of 3 becomes three icons of one item each, all reading the same changed copy.
        n = m_Data->Number;
        m_Data->Number = 1;
    }
    const std::string light_name =
        ::MenuHelper::getIconBgEffectSpriteName(m_Data->IconBackground).ToUTF8();
    for (int32_t i = 0; i < n; ++i) {
        auto icon = MakeRef<cRewardIcon>();
        // Both modes come before setData(), which builds and places the view by them.
        if (m_enableChargeRouletteMode)
            icon->SetChargeRouletteMode();
        icon->set_ResultMode(m_ResultMode);
        icon->setData(m_Data);
        if (const Obj<GameObject> root = icon->getGameObject(); root != nullptr) {
            const Vector3 scale = root->transform()->localScale();
            root->transform()->SetParent(m_Parent->transform(), false);
            // Further icons step to the left, up and back: the first stands at (-57, 57, 0), the
            // second at (-63, 61, 100), the third at (-69, 65, 200). The first one's middle thus
            // falls on the card's centre.
            root->transform()->set_localPosition(Vector3(-57.0f - 6 * i, 57.0f + 4 * i, 100.0f * i));
            root->transform()->set_localScale(scale);
        }
        m_RewardIcons.push_back(icon);

        Obj<GameObject> light = Tovrin1::Duel::cAssist::createChaseDuelSprite(light_name, eOriginIs::CENTER);
        if (light == nullptr)
            light = GameObject::Create(System::String(u"BackLight"));
        // Placed from the icon, to sit behind its middle, then moved to the card, so that
        // setThumbActive() and the light switch work independently of each other.
        place(light, icon->getGameObject(), Vector3(57, -57, 50), Vector3(1, 1, 1));
        light->transform()->set_parent(m_Parent->transform());
        light->SetActive(false);
        m_BackLights.push_back(light);
    }
    // The rare-drop mark wins over the bonus mark.
    if (m_IsRareDrop || m_IsBonus) {
        const char* name = m_IsRareDrop ? "ic_raremark" : "ic_spmark";
        m_RareDropMark = atlasSprite(name, eOriginIs::CENTER);
        if (m_RareDropMark == nullptr)
            m_RareDropMark = GameObject::Create(System::String::FromUTF8(name));
        place(m_RareDropMark, m_Parent, Vector3(-16, 26, -10), Vector3(1.25f, 1.25f, 1));
    }
    if (m_IsRareDrop) {
        // After the loop, as the lights have to exist before they can be switched on and coloured.
        switchBackLight(true);
        recolourBackLights(Color(1, 0.23f, 0.23f, 1));
    }
}

void cRewardThumbnail::setEffect(const Obj<GameObject>& effect_prefab) {
    if (effect_prefab == nullptr)
        return;
    // The card gets its own copy, since it moves, detaches and switches the effect by itself. The
    // copy stays off until detachFlash().
    const Obj<TavroEngine::Object> copy = TavroEngine::Object::Instantiate(effect_prefab.As<TavroEngine::Object>());
    m_FlashEffect = copy.As<GameObject>();
    if (m_FlashEffect == nullptr)
        return;
    m_FlashEffect->SetActive(false);
    place(m_FlashEffect, m_Parent, Vector3(0, 0, -150), Vector3(1, 1, 1));
}

void cRewardThumbnail::switchChargeRouletteLastMode() {
    m_ChargeRouletteLastMode = true;
    for (const auto& icon : m_RewardIcons)
        icon->switchChargeRouletteLastMode();
}

// Also cancels a move in progress: with the time equal to its end, update() finds nothing left to
// do and won't pull the card back.
void cRewardThumbnail::setPosition(Sys::eLayout layout, Vector3 pos) {
    m_Layout = layout;
    m_Position = pos;
    if (m_Parent != nullptr)
        Sys::cLayout::SetPosition(m_Parent->transform(), layout, pos.x, pos.y, pos.z);
    m_MoveTarget = m_Position;
    m_MoveTime = m_MoveEndTime = 1.0f;
}

// Clears what setData() builds. The flash effect is left alone, so it survives a change of reward.
void cRewardThumbnail::destroyThumbnail() {
    Custom::Utility::destroy(m_RareDropMark);
    for (const auto& icon : m_RewardIcons)
        icon->destroyView();
    for (auto& light : m_BackLights)
        Custom::Utility::destroy(light);
    m_RewardIcons.clear();
    m_BackLights.clear();
}

Obj<GameObject> cRewardThumbnail::getThumbObject() const {
    return m_RewardIcons.empty() ? nullptr : m_RewardIcons.front()->getGameObject();
}

void cRewardThumbnail::setThumbActive(bool sw) {
    for (const auto& icon : m_RewardIcons)
        if (const auto root = icon->getGameObject(); root != nullptr)
            root->SetActive(sw);
}

void cRewardThumbnail::switchBackLight(bool sw) {
    for (const auto& light : m_BackLights)
        if (light != nullptr)
            light->SetActive(sw);
}

bool cRewardThumbnail::isBackLightActivation() const {
    // The first light answers for the others, since switchBackLight() sets them together.
    return !m_BackLights.empty() && m_BackLights.front() != nullptr && m_BackLights.front()->activeSelf();
}

void cRewardThumbnail::recolourBackLights(const Color& color) {
    m_BackLightColor = color;
    for (const auto& light : m_BackLights)
        cAssist::changeColor(light, color);
}

void cRewardThumbnail::updateRareMark() {
    if (m_RareDropMark == nullptr)
        return;
    // The time is static and advances once per frame, by whichever marked card is updated first;
    // the others just read it. The marks therefore fade in step, and ten cards do not make the
    // clock run ten times as fast.
    if (const float frame = float(Time::frameCount()); frame != s_RareFrameCount) {
        s_RareFrameCount = frame;
        s_RareMarkTime += Time::deltaTime();
        if (s_RareMarkTime >= RARE_MARK_CYCLE)
            s_RareMarkTime = 0;
    }
    cAssist::changeColor(m_RareDropMark, Color(1, 1, 1, rareMarkAlpha(s_RareMarkTime)));
}

// Undoes detachFlash(): the effect is switched off and belongs to the card again, ready for the
// next opening or closing.
void cRewardThumbnail::putFlashAway() {
    if (m_FlashEffect == nullptr)
        return;
    m_FlashEffect->SetActive(false);
    m_FlashEffect->transform()->SetParent(m_Parent->transform());
}

void cRewardThumbnail::detachFlash() {
    if (m_FlashEffect == nullptr)
        return;
    m_FlashEffect->SetActive(true);
    // Set while the effect is still the card's child, so it lands in front of this card. It is
    // then released, so that the card's growing or shrinking does not scale the flash.
    m_FlashEffect->transform()->set_localPosition(Vector3(0, 0, -500));
    m_FlashEffect->transform()->set_parent(nullptr);
}

void cRewardThumbnail::update() {
    // A hidden card stands still: its status, its move and its wait do not advance until it is
    // active again.
    if (m_Parent == nullptr || !m_Parent->activeSelf())
        return;
    const float dt = Time::deltaTime();
    updateRareMark();
    m_LightTime += dt;
    // The lights breathe between 0.875 and 1.0 of their size, once every 1.6 seconds.
    const float pulse = 0.9375f + 0.0625f * std::sin(m_LightTime * 1.25f * Pi);
    for (const auto& light : m_BackLights)
        if (light != nullptr && light->activeSelf())
            light->transform()->set_localScale(Vector3(pulse, pulse, pulse));

    const auto t = m_Parent->transform();
    const auto scaleTo = [&](float f) { t->set_localScale(Vector3(m_Scale * f, m_Scale * f, 1)); };
    if (m_Status == eStatus::Open || m_Status == eStatus::Close || m_Status == eStatus::Accent) {
        m_OpenCloseTime += dt;
        const float ot = m_OpenCloseTime;
        switch (m_Status) {
        case eStatus::Open:
            scaleTo(scaleFactor(m_Status, ot));
            if (ot >= OPEN_TIME) {
                t->set_localRotation(TavroEngine::Quaternion::identity());
                m_Status = eStatus::Steady;
                putFlashAway();
            }
            break;
        case eStatus::Close:
            // Closing has three stages: the shrink, then the picture and lights off, then the
            // whole card off at CLOSE_TIME. In the middle stage the card itself must stay active,
            // or update() would return early and the last stage would not be reached.
            if (ot < 1.275f) {
                scaleTo(scaleFactor(m_Status, ot));
            } else if (ot < CLOSE_TIME) {
                switchBackLight(false);
                setThumbActive(false);
            } else {
                m_Parent->SetActive(false);
                m_Status = eStatus::Invisible;
                t->set_localRotation(TavroEngine::Quaternion::identity());
                putFlashAway();
            }
            break;
        default: // Accent
            scaleTo(scaleFactor(m_Status, ot));
            if (ot >= 0.25f)
                m_Status = eStatus::Steady;
            break;
        }
    }

    if (m_MoveTime < m_MoveEndTime) {
        if (m_WaitTime > 0) {
            m_WaitTime -= dt;
            // Leaves update() altogether while waiting, so anything that has to run each frame
            // belongs above the move.
            if (m_WaitTime > 0)
                return;
        }
        m_MoveTime += dt;
        if (m_MoveTime >= m_MoveEndTime) {
            m_MoveTime = m_MoveEndTime;
            // At the end both points are the target, so the card lands on it exactly.
            m_Position = m_MoveTarget;
        }
        // m_Position stays the starting point during the move: from x 0 to 100 in 0.5 seconds, 0.2
        // seconds give a = 0.4 and x 40. The end time can't be zero here, as it is greater than a
        // time counted up from zero.
        const float a = m_MoveTime / m_MoveEndTime;
        t->set_localPosition(m_Position * (1 - a) + m_MoveTarget * a);
    }
}

// A call during a move is dropped, not queued. An end time of zero or less jumps to the position
// at once and ignores the wait.
void cRewardThumbnail::move(Vector3 position, float end_time, float wait_time) {
    if (isMoving())
        return;
    m_WaitTime = wait_time;
    m_MoveTime = 0;
    m_MoveEndTime = end_time;
    m_Position = m_Parent->transform()->localPosition();
    m_MoveTarget = position;
    if (end_time <= 0)
        m_Parent->transform()->set_localPosition(position);
}

void cRewardThumbnail::open() {
    // Without this a second call would restart the growth and play the sound again.
    if (m_Status == eStatus::Open)
        return;
    // The card has to be active for update() to run the opening.
    m_Parent->SetActive(true);
    m_Status = eStatus::Open;
    m_OpenCloseTime = 0;
    detachFlash();
    mbRouletteManager::playSe("se_sys_roulette_item_bonus");
}

// Goes straight to the open state, without flash or sound, and restores the full scale that an
// interrupted animation may have left changed.
void cRewardThumbnail::justOpen() {
    m_Status = eStatus::Steady;
    m_Parent->SetActive(true);
    m_Parent->transform()->set_localScale(Vector3(m_Scale, m_Scale, 1));
    m_Parent->transform()->set_localRotation(TavroEngine::Quaternion::identity());
}

void cRewardThumbnail::close() {
    if (m_Status == eStatus::Close)
        return;
    m_Status = eStatus::Close;
    m_OpenCloseTime = 0;
    detachFlash();
    // The rare mark and the numbers go at once, ahead of the shrink. open() does not bring them
    // back; setData() builds them anew.
    if (m_RareDropMark != nullptr)
        m_RareDropMark->SetActive(false);
    for (const auto& icon : m_RewardIcons) {
        icon->setNumberEnable(false);
        icon->setComposition(false);
    }
}

void cRewardThumbnail::justClose() {
    m_Status = eStatus::Invisible;
    m_Parent->SetActive(false);
}

void cRewardThumbnail::accent() {
    // Accepted from Steady alone, so an accent can't replace an opening or closing and skip its
    // final steps.
    if (m_Status != eStatus::Steady)
        return;
    m_Status = eStatus::Accent;
    m_OpenCloseTime = 0;
}

void cRewardThumbnail::intoBonus() {
    switchBackLight(true);
    recolourBackLights(Color(1, 1, 1, 1));
}

void cRewardThumbnail::intoRarest() {
    // A rare drop keeps its red light and does not get m_IsRarest here, without which
    // popupRareArrow() does nothing.
    if (m_IsRareDrop)
        return;
    switchBackLight(true);
    recolourBackLights(Color(0.35f, 1.0f, 0.55f, 1.0f));
    m_IsRarest = true;
}

void cRewardThumbnail::intoSelected() {
    for (const auto& icon : m_RewardIcons)
        cAssist::changeColor(icon->getGameObject(), Color(1, 1, 1, 1));
    m_IsSelected = true;
}

// Darkens the icons to half brightness with full opacity; intoSelected() restores them. The back
// lights are separate objects and keep their colour.
void cRewardThumbnail::intoNotSelected() {
    for (const auto& icon : m_RewardIcons)
        cAssist::changeColor(icon->getGameObject(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    m_IsSelected = false;
}

void cRewardThumbnail::popupRareArrow() {
    if (!m_IsRarest || mbRouletteManager::AudioStore == nullptr)
        return;
    // The coroutine runs on the audio store's object and not on the card's, so switching the card
    // off does not stop it; without a store there is no arrow.
    mbRouletteManager::AudioStore->StartCoroutine(coroutineRareArrow());
}

IEnumerator cRewardThumbnail::coroutineRareArrow() {
    // The frame holds the card weakly: a card freed first ends it (its arrow went with the card's objects).
    const Obj<mbRouletteStopMarker> arrow = mbRouletteStopMarker::createRareArrow();
    if (const Obj<GameObject> main = getThumbObject(); main != nullptr) {
        // The arrow takes the picture's layer, so that it is drawn together with the picture.
        Sys::cMisc::SetLayerRecursively(arrow->gameObject(), main->layer());
        place(arrow->gameObject(), main, Vector3(57, 40, -140), Vector3(1, 1, 1));
    }
    arrow->open();
    // The arrow hangs on the card's picture: when the card is torn down first, the arrow went with it.
    while (!m_EndRare && arrow != nullptr)
        co_yield nullptr;
    if (arrow == nullptr)
        co_return;
    arrow->close();
    // Leaves two seconds for the arrow to close before it is destroyed. The card may be torn down
    // meanwhile, hence the new check after the wait.
    ROULETTE_RUN(RouletteWait(2.0f));
    if (arrow != nullptr)
        TavroEngine::Object::Destroy(arrow->gameObject());
}

} // namespace Tovrin1::Duel
