/*
 * Builds the 2D views of orbiums and ingredients (thumbnails, a panel, a detail window) and the
 * scrolling lists that hold them. Handing an item new data tears its view down and builds it again
 * under one root object; a placement pass then positions the parts and wires the touch button. A
 * list reads the player's wealth in `listup`, makes one hidden item per accepted entry and routes
 * taps into `TapListEntry`, which records the selection. The panel lists add sort and parameter
 * controls, whose choice is stored first and read back when the entries are compared. Button
 * callbacks hold plain references to items and lists, so views must be taken down before their
 * owners go.
 */
#include "game/custom/legacy/cOrbiumViews.h"

#include "engine/core/log/Log.h"
#include "game/custom/Utility.h"
#include "game/custom/legacy/Legacy2D.h"
#include "game/duel/c2dResourceManager.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"

#include <cstdio>

namespace Tovrin1::Custom {

using Sys::eLayout;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using namespace Legacy2D;
using TavroEngine::Vector3;

namespace {

// A style of the 2D layer's own font: white letters with a black edge at `size`.
Ref<Common::cCommonString> NumberStyle(Common::eFont font, int32_t size) {
    Ref<Common::cCommonString> style = MakeRef<Common::cCommonString>(font);
    style->set_fontSize(size);
    style->set_mojiColor(TavroEngine::Color(1, 1, 1, 1));
    style->set_edgeColor(TavroEngine::Color(0, 0, 0, 1));
    return style;
}

// A number in a style (right-aligned and layout-scaled, as the old thumbnails' and panels' numbers are). Before the
// 2D layer's font is set up a plain text of the style's size stands in.
Obj<GameObject> Number(const Ref<Common::cCommonString>& style, const std::string& text) {
    // The missing style is tested as well as the set-up, so a caller may pass null; the text then
    // takes size 24, the same size the old thumbnails' style uses.
    if (!Common::cCommonString::IsSetup() || style == nullptr)
        return MakeText(text, style != nullptr ? style->fontSize() : 24, eOriginIs::Right);
    const Obj<GameObject> obj = style->generateObj(System::String::FromUTF8(text), eOriginIs::Right);
    Scale(obj);
    return obj;
}

// Shared by the new and the old thumbnail, so both name their root alike: the orbium Fire01 gives
// "OrbiumThumbnail_Fire01".
std::string OrbiumRootName(const GM::cOrbium& o) {
    return "OrbiumThumbnail_" + OrbiumMemberName(o.getID());
}

// The selection number 1 to 5 at the item's corner, under its root; nothing for other numbers.
Obj<GameObject> SelectBadge(int32_t number, eLayout layout, const Vector3& p, const Obj<GameObject>& root) {
    if (number < 1 || number > 5 || root == nullptr)
        return nullptr;
    // The sprite is found by counting on from number 1, so 3 picks `CustomDetail_SelectNumber1` +
    // 2. This needs the five number sprites to stay consecutive in the enumeration.
    const Obj<GameObject> badge =
        Tex(Duel::eTexScrap(int32_t(Duel::eTexScrap::CustomDetail_SelectNumber1) + number - 1));
    Place(badge, layout, p.x + 44, p.y + 44, p.z - 1);
    Attach(badge, root);
    // The pass runs over the whole root, after the badge is attached, so that the new child takes
    // the root's layer.
    if (badge != nullptr)
        Sys::cMisc::SetLayerRecursively(root, root->layer());
    return badge;
}

// Wires an item's touch button at a placement that finds a tap callback: the root is the touch area, `idle` its
// only look; the button takes the touches of the item's list's area only and exists while the list shows the row.
template <class Item>
void WireButton(Item& item, std::shared_ptr<cCustomButton>& button, const Obj<GameObject>& idle, bool shown) {
    // An existing button is cleared only when the row is hidden or the root is gone. With a
    // missing callback or idle look nothing new is made, but a button that already stands is left
    // as it is.
    if (!shown || item.m_TapCallBack == nullptr || item.m_Parent == nullptr || idle == nullptr) {
        if (button != nullptr && (!shown || item.m_Parent == nullptr))
            button->clear(), button = nullptr;
        return;
    }
    // Repeated placements keep the button they find, with its old callback, touch test and look. A
    // rebuilt view gets a fresh one because `destroyView` has cleared and dropped the old button
    // before.
    if (button != nullptr)
        return;
    button = std::make_shared<cCustomButton>();
    // The callback holds the item by reference, so the button has to be cleared before the item
    // dies. `tap` is looked up on the item at the time of the touch.
    button->setCallBack([&item](Sys::cButtonInfo& info) { return item.tap(info); });
    button->setTouchTest(item.m_TouchTest);
    button->setObject(item.m_Parent, idle, nullptr, nullptr);
}

// A list's tap rule: taken only while active, inside the area (edges included) and with data.
template <class List, class Data> bool TapListEntry(List& list, const Data& data, Sys::cButtonInfo& info) {
    // False means the tap changed nothing: the earlier selection stays. Only past the area test
    // below are the selected container and data written.
    if (!list.Activation() || data == nullptr || list.param() == nullptr)
        return false;
    // The touch is converted into the list's own layout, since `Area` is given in those
    // coordinates. Without a layout instance no conversion is possible and the area test is
    // skipped, so the tap counts as inside.
    if (Sys::cLayout::instance() != nullptr) {
        const Vector3 p = Sys::cLayout::ConvertMousePosition(list.param()->Layout, info.m_mousePosition);
        if (!InListArea(list.param()->Area, p.x, p.y))
            return false;
    }
    // The container is the first filled entry holding that data, none when no entry holds it (never one kept from
    // an earlier tap).
    list.set_SelectedContainer(nullptr);
    for (int32_t i = 0; i < list.containerNumber(); ++i)
        if (list.container(i) != nullptr && list.container(i)->getData() == data) {
            list.set_SelectedContainer(list.container(i));
            break;
        }
    // The data is recorded even when the loop found no container for it, so a selection may have
    // data and a null container.
    list.set_SelectedData(data);
    return true;
}

// The result may be null, and the `listup` methods test for that: without a wealth they produce an
// empty list.
GM::cPlayerWealth* Wealth() {
    return GM::cPlayerWealth::Instance().get();
}

// Indexed by the value of `eOrbiumParam`, so the order here must follow the enumeration from 0 to
// 3.
const char* kParamNames[] = {"Level", "Rarity", "Cost", "Max"};

} // namespace

// Values outside 0 to 3 never reach the table and read as "Max": 2 gives "Cost", while 7 or -1
// gives "Max".
const char* ToString(eOrbiumParam param) {
    const int32_t v = int32_t(param);
    return v >= 0 && v <= 3 ? kParamNames[v] : "Max";
}

std::string GradeText(float ratio) {
    // In single precision, as the value is kept: 0.005 then reads as half a percent.
    const float p = ratio * 100.0f;
    // Anything under half a percent, negative ratios included, shows a dash: 0.004 becomes 0.4 and
    // gives the dash, 0.125 becomes 12.5 and gives "+12.5%".
    if (p < 0.5f)
        return "―";
    char text[32];
    std::snprintf(text, sizeof text, "+%.1f%%", double(p));
    return text;
}

// Zero and negative values show the same dash as `GradeText`; 120 gives "+120".
std::string AttackPlusText(int64_t attack) {
    return attack < 1 ? "―" : "+" + std::to_string(attack);
}

Ref<Common::cCommonString> OldThumbnailNumberStyle() {
    // One style for every thumbnail while the 2D layer's fonts stand; a new set-up, with its new sheets, makes it anew.
    static Ref<Common::cCommonString> style, madeFor;
    // The font instance serves as the mark of a set-up. Before the set-up it is null, so a style
    // made then is kept until an instance appears, and is made anew at the first call that sees a
    // different one.
    const Ref<Common::cCommonString> current =
        Common::cCommonString::IsSetup() ? Common::cCommonString::Instance(Common::eFont::HTECHNO2) : nullptr;
    if (style == nullptr || madeFor != current) {
        style = NumberStyle(Common::eFont::HTECHNO2, 24);
        madeFor = current;
    }
    return style;
}

std::string OrbiumMemberName(int32_t id) {
    // The switch has no default: each named id returns inside it, and any other value drops out to
    // the number below.
    switch (Model::eOrbium(id)) {
    case Model::eOrbium::None: return "None";
    case Model::eOrbium::Fire01: return "Fire01";
    case Model::eOrbium::Fire02: return "Fire02";
    case Model::eOrbium::Fire03: return "Fire03";
    case Model::eOrbium::Blizzard01: return "Blizzard01";
    case Model::eOrbium::Blizzard02: return "Blizzard02";
    case Model::eOrbium::Blizzard03: return "Blizzard03";
    case Model::eOrbium::Thunder01: return "Thunder01";
    case Model::eOrbium::Drain: return "Drain";
    }
    // An id the enumeration does not name reads as its number, as an enumeration's name of such a value does.
    return std::to_string(id);
}

std::string IngredientMemberName(int32_t id) {
    return id == int32_t(Model::eIngredient::None) ? "None" : std::to_string(id);
}

// ---- cOrbiumThumbnail ----

namespace {
// The room under the thumbnail's icon for its name (the icon is 114 wide; the list's next icon starts 111 on).
constexpr float kThumbnailNameRoom = 108;
} // namespace

// The same reference again is no change, so flags altered inside the orbium do not rebuild the
// view. Null data clears the view, and the placement that follows finds no root and stops.
void cOrbiumThumbnail::setData(const OrbiumRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
    updatePosition();
}

void cOrbiumThumbnail::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    m_Parent = Empty(OrbiumRootName(*m_Data));
    m_Parent->set_layer(m_Layer);
    m_Back = IconBack();
    m_MainIcon = Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, m_Data->getID(), eOriginIs::LEFT_TOP);
    // The two empties keep the favourite and equip places filled, so the placement can handle the
    // same set of parts as in the old thumbnail.
    m_Favorite = Empty("Favorite_Dummy");
    m_Equip = Empty("EquipIcon_Dummy");
    float nameWidth = 0;
    m_Name = MakeText("[e黒]" + m_Data->getName(), 18, eOriginIs::CENTER, &nameWidth);
    // The name sits centred under the icon, and the list's next icon starts right beside it: a name the font draws
    // wider than the icon is narrowed to it rather than run over its neighbour.
    FitWidth(m_Name, nameWidth, kThumbnailNameRoom);
    if (m_Name != nullptr) {
        // Its layer now: the layer pass of a placement leaves out an object that is hidden then.
        m_Name->set_layer(m_Layer);
        // A fresh view starts with its name hidden, so `setNameVisible` has to come after
        // `setData`; called before, it would find no name or have its effect lost in the rebuild.
        m_Name->SetActive(false);
    }
}

void cOrbiumThumbnail::updatePosition() {
    if (m_Parent == nullptr)
        return;
    const float x = m_Position.x, y = m_Position.y, z = m_Position.z;
    const bool isNew = m_Data != nullptr && m_Data->checkFlag(GM::eOrbiumFlag::New);
    // The positions below are layout coordinates, not offsets from the root. The parts are
    // therefore taken off the root, placed one by one and hung back. A part left out of this array
    // would miss both the detaching and the attaching.
    const Obj<GameObject> parts[] = {m_Back, m_MainIcon, m_Favorite, m_Equip, m_Name, m_Selected};
    for (const Obj<GameObject>& o : parts)
        Detach(o);
    Place(m_Parent, m_Layout, x, y, z);
    // The z steps set the depth: the back at +10, the icon at +5, the flag places at 0, and the
    // name and selection number at -1, in front of the rest.
    Place(m_Back, m_Layout, x, y, z + 10);
    Place(m_MainIcon, m_Layout, x, y, z + 5);
    Place(m_Favorite, m_Layout, x + 12, y + 4, z);
    Place(m_Equip, m_Layout, x + (isNew ? 46.0f : 38.0f), y - 2, z);
    // 57 is half of the icon's width of 114, which centres the name under it.
    Place(m_Name, m_Layout, x + 57, y + 94, z - 1);
    Place(m_Selected, m_Layout, x + 44, y + 44, z - 1);
    for (const Obj<GameObject>& o : parts)
        Attach(o, m_Parent);
    // This must follow the attaching, since the pass goes down from the root and would miss parts
    // that still hang loose.
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
    // A kind whose icon is not loaded would never be picked: its back carries the touch instead.
    WireButton(*this, m_CustomButton, m_MainIcon != nullptr ? m_MainIcon : m_Back, m_Shown);
}

// Showing or hiding acts on the touch button alone and at once, without waiting for a placement;
// the objects of the view are not switched off here.
void cOrbiumThumbnail::setShown(bool shown) {
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    WireButton(*this, m_CustomButton, m_MainIcon != nullptr ? m_MainIcon : m_Back, m_Shown);
}

void cOrbiumThumbnail::setNameVisible(bool flag) {
    if (m_Name != nullptr)
        m_Name->SetActive(flag);
}

// The old badge goes first, so calling this again replaces it. A number outside 1 to 5, such as 0,
// just removes the badge, and the stored number becomes 0.
void cOrbiumThumbnail::select(int32_t number) {
    Utility::destroy(m_Selected);
    m_Selected = SelectBadge(number, m_Layout, m_Position, m_Parent);
    m_SelectNumber = number >= 1 && number <= 5 && m_Parent != nullptr ? number : 0;
}

// The button is cleared before the root it was given as its touch area. The parts hang under the
// root and go with it, so their references are merely dropped; that is why `setData` follows
// `createView` directly with a placement, which does the hanging.
void cOrbiumThumbnail::destroyView() {
    if (m_CustomButton != nullptr)
        m_CustomButton->clear();
    m_CustomButton = nullptr;
    Utility::destroy(m_Parent);
    m_Back = m_MainIcon = m_Favorite = m_Equip = m_Name = m_Selected = nullptr;
    m_SelectNumber = 0;
}

// ---- cOrbiumThumbnailOld ----

void cOrbiumThumbnailOld::setOrbium(const OrbiumRef& orbium) {
    if (orbium == m_Data)
        return;
    m_Data = orbium;
    createView();
    updatePosition();
}

void cOrbiumThumbnailOld::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    m_Parent = Empty(OrbiumRootName(*m_Data));
    m_Parent->set_layer(m_Layer);
    m_Back = Empty("BackDummy");
    // The scrap None carries no art of its own: the orbium's icon, when loaded, is what the thumbnail shows.
    m_MainIcon = Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, m_Data->getID(), eOriginIs::LEFT_TOP);
    // Here the frame takes the icon's place instead of standing behind it. The touch button uses
    // `m_MainIcon` alone as its look, so without this a kind with no loaded icon could not be
    // tapped.
    if (m_MainIcon == nullptr)
        m_MainIcon = IconBack();
    // A rebuilt view carries no parameter. The caller has to call `changeParam` after `setOrbium`,
    // as the panel list's `listup` does.
    m_ParamName = m_ParamNumber = nullptr;
    m_ParamText.clear();
    m_Favorite = m_Data->checkFlag(GM::eOrbiumFlag::Favorite) ? Tex(Duel::eTexScrap::OrbiumBox_Icon_Favorite)
                                                              : Empty("Favorite_Dummy");
    // The two marks share one place and New wins: an orbium that is both new and equipped shows
    // only the New mark until the flag is gone and the view is rebuilt.
    if (m_Data->checkFlag(GM::eOrbiumFlag::New))
        m_Equip = Tex(Duel::eTexScrap::OrbiumBox_Icon_New);
    else if (m_Data->checkFlag(GM::eOrbiumFlag::Equip))
        m_Equip = Tex(Duel::eTexScrap::OrbiumBox_Icon_Equip);
    else
        m_Equip = Empty("EquipIcon_Dummy");
}

// Replaces the parameter's caption and value while the rest of the view stays. The old pair is
// destroyed first, so with no data, or with a value such as `Max` that has no case below, the
// thumbnail ends up showing no parameter.
void cOrbiumThumbnailOld::changeParam(eOrbiumParam ptype) {
    m_ParamSelect = ptype;
    Utility::destroy(m_ParamName);
    Utility::destroy(m_ParamNumber);
    m_ParamText.clear();
    if (m_Data == nullptr)
        return;
    switch (ptype) {
    case eOrbiumParam::Level:
        m_ParamName = Tex(Duel::eTexScrap::OrbiumBox_Text_Level);
        m_ParamNameOffset = {32, 88};
        m_ParamText = std::to_string(m_Data->getLevel());
        m_ParamNumber = Number(OldThumbnailNumberStyle(), m_ParamText);
        m_ParamNumberOffset = {104, 88};
        break;
    case eOrbiumParam::Rarity:
        // Rarity is shown by a rank sprite without a caption. The sprite is counted on from
        // `OrbiumRank_N`, so rarity 2 picks the second one after it and the rank sprites must stay
        // consecutive. The text kept here is that sprite's number, not the rarity itself.
        m_ParamText = std::to_string(int32_t(Duel::eTexScrap::OrbiumRank_N) + m_Data->getRarity());
        m_ParamNumber = Tex(Duel::eTexScrap(int32_t(Duel::eTexScrap::OrbiumRank_N) + m_Data->getRarity()));
        m_ParamNumberOffset = {8, 84};
        break;
    case eOrbiumParam::Cost:
        m_ParamName = Tex(Duel::eTexScrap::OrbiumBox_Text_Cost);
        m_ParamNameOffset = {8, 88};
        m_ParamText = std::to_string(m_Data->getCost());
        m_ParamNumber = Number(OldThumbnailNumberStyle(), m_ParamText);
        m_ParamNumberOffset = {104, 88};
        break;
    default:
        return;
    }
    const Vector3& p = m_Position;
    // Places the new pair at once, so a change of parameter does not wait for the next placement.
    // The offsets are added to the thumbnail's own position: at x 200 a level number with offset
    // 104 has its right edge at 304.
    for (const auto& [obj, off] :
         {std::pair{m_ParamNumber, m_ParamNumberOffset}, std::pair{m_ParamName, m_ParamNameOffset}})
        if (obj != nullptr && m_Parent != nullptr) {
            Attach(obj, m_Parent);
            obj->set_layer(m_Layer);
            Detach(obj);
            Place(obj, m_Layout, p.x + off.x, p.y + off.y, p.z);
            Attach(obj, m_Parent);
        }
}

void cOrbiumThumbnailOld::updatePosition() {
    if (m_Parent == nullptr)
        return;
    const float x = m_Position.x, y = m_Position.y, z = m_Position.z;
    const bool isNew = m_Data != nullptr && m_Data->checkFlag(GM::eOrbiumFlag::New);
    const Obj<GameObject> parts[] = {m_Back, m_MainIcon, m_Favorite, m_Equip, m_ParamNumber, m_ParamName, m_Selected};
    for (const Obj<GameObject>& o : parts)
        Detach(o);
    Place(m_Parent, m_Layout, x, y, z);
    Place(m_Back, m_Layout, x, y, z + 10);
    Place(m_MainIcon, m_Layout, x, y, z + 5);
    Place(m_Favorite, m_Layout, x + 12, y + 4, z);
    // The New mark stands 8 units further right than the Equip mark, as they share this place but
    // not the same offset.
    Place(m_Equip, m_Layout, x + (isNew ? 46.0f : 38.0f), y - 2, z);
    // The offsets chosen by `changeParam` are kept in members so that later placements, as when
    // the list scrolls, put the value and its caption back in the same spot.
    Place(m_ParamNumber, m_Layout, x + m_ParamNumberOffset.x, y + m_ParamNumberOffset.y, z);
    Place(m_ParamName, m_Layout, x + m_ParamNameOffset.x, y + m_ParamNameOffset.y, z);
    Place(m_Selected, m_Layout, x + 44, y + 44, z - 1);
    for (const Obj<GameObject>& o : parts)
        Attach(o, m_Parent);
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
    WireButton(*this, m_CustomButton, m_MainIcon, m_Shown);
}

void cOrbiumThumbnailOld::setShown(bool shown) {
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    WireButton(*this, m_CustomButton, m_MainIcon, m_Shown);
}

void cOrbiumThumbnailOld::select(int32_t number) {
    Utility::destroy(m_Selected);
    m_Selected = SelectBadge(number, m_Layout, m_Position, m_Parent);
    m_SelectNumber = number >= 1 && number <= 5 && m_Parent != nullptr ? number : 0;
}

// Clears the parameter's references too, as both objects hang under the root. The selected
// parameter itself is remembered in `m_ParamSelect`, but it is not drawn again by a rebuild.
void cOrbiumThumbnailOld::destroyView() {
    if (m_CustomButton != nullptr)
        m_CustomButton->clear();
    m_CustomButton = nullptr;
    Utility::destroy(m_Parent);
    m_Back = m_MainIcon = m_ParamName = m_ParamNumber = m_Favorite = m_Equip = m_Selected = nullptr;
    m_SelectNumber = 0;
}

// ---- cOrbiumSimpleWindow ----

cOrbiumSimpleWindow::cOrbiumSimpleWindow(int32_t layer)
    : cScrollListItem(layer), m_ParamStringProperty(NumberStyle(Common::eFont::NRODIN1, 26)) {}

// The touch button's callback refers to this window, so the view and its button are taken down
// before the members go.
cOrbiumSimpleWindow::~cOrbiumSimpleWindow() {
    destroyView();
}

void cOrbiumSimpleWindow::setOrbium(const OrbiumRef& orbium) {
    if (orbium == m_Data)
        return;
    m_Data = orbium;
    // Only rebuilt: the owner's next placement (the list's, every frame) puts it at its position.
    createView();
}

// The parts are laid out around the layout's origin, and the root is made last at that same
// origin. Once they hang under it, a later placement needs to move little more than the root.
void cOrbiumSimpleWindow::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const GM::cOrbium& o = *m_Data;
    m_Thumbnail = std::make_shared<cOrbiumThumbnailOld>(m_Layer);
    m_Thumbnail->setOrbium(m_Data);
    // Moving the thumbnail's root takes its parts along. The thumbnail's own stored position is
    // only brought in line by `updatePosition`.
    if (m_Thumbnail->getGameObject() != nullptr)
        Place(m_Thumbnail->getGameObject(), eLayout::LEFT, THUMBNAIL_X, THUMBNAIL_Y, -10);
    m_Window = Common::cCommonWindow::GenerateObj(WINDOW_WIDTH, WINDOW_HEIGHT, eOriginIs::Left);
    Scale(m_Window);
    Place(m_Window, eLayout::LEFT, 0, 0, 0);
    m_Name = MakeText(o.getName(), 22, eOriginIs::Left);
    Place(m_Name, eLayout::LEFT, NAME_X, NAME_Y, -10);
    m_NameUnderBar = Tex(Duel::eTexScrap::CustomDetail_HorizontalBar);
    if (m_NameUnderBar != nullptr)
        m_NameUnderBar->transform()->set_localScale(Vector3(0.5f, 1, 1));
    Scale(m_NameUnderBar);
    Place(m_NameUnderBar, eLayout::LEFT, NAME_UNDER_BAR_X, NAME_UNDER_BAR_Y, -10);
    m_AtkLabel = Tex(Duel::eTexScrap::CustomDetail_Atk_Plate);
    Place(m_AtkLabel, eLayout::LEFT, ATK_LABEL_X, ATK_LABEL_Y, -10);
    m_HpLabel = Tex(Duel::eTexScrap::CustomDetail_Hp_Plate);
    Place(m_HpLabel, eLayout::LEFT, HP_LABEL_X, HP_LABEL_Y, -10);
    m_HpStr = Number(m_ParamStringProperty, std::to_string(o.getHp()));
    // The two values lie one step in front of their plates, at -11 against -10, so the plates do
    // not cover them.
    Place(m_HpStr, eLayout::LEFT, HP_STR_X, HP_STR_Y, -11);
    m_AtkStr = Number(m_ParamStringProperty, std::to_string(o.getAttack()));
    Place(m_AtkStr, eLayout::LEFT, ATK_STR_X, ATK_STR_Y, -11);
    m_Parent = Empty("cOrbiumSimpleWindow");
    m_Parent->set_layer(m_Layer);
    Place(m_Parent, eLayout::LEFT, 0, 0, -100);
    conectParent();
}

// The layer pass comes last, when the thumbnail hangs under the root too, so the whole panel ends
// up on the item's layer.
void cOrbiumSimpleWindow::conectParent() {
    for (const Obj<GameObject>& o : {m_Window, m_Name, m_NameUnderBar, m_AtkLabel, m_HpLabel, m_AtkStr, m_HpStr})
        Attach(o, m_Parent);
    if (m_Thumbnail != nullptr)
        Attach(m_Thumbnail->getGameObject(), m_Parent);
    if (m_Parent != nullptr)
        Sys::cMisc::SetLayerRecursively(m_Parent, m_Layer);
}

// The counterpart of `conectParent`: both must name the same parts, or one of them would stay
// behind when the panel is taken apart.
void cOrbiumSimpleWindow::releaseParent() {
    for (const Obj<GameObject>& o : {m_Window, m_Name, m_NameUnderBar, m_AtkLabel, m_HpLabel, m_AtkStr, m_HpStr})
        Detach(o);
    if (m_Thumbnail != nullptr)
        Detach(m_Thumbnail->getGameObject());
}

// The window, texts and plates simply follow the root. The thumbnail needs its own call because it
// keeps a position in layout coordinates and places its parts from that.
void cOrbiumSimpleWindow::updatePosition() {
    if (m_Parent == nullptr)
        return;
    Place(m_Parent, m_Layout, m_Position.x, m_Position.y, m_Position.z);
    if (m_Thumbnail != nullptr) {
        // The inner thumbnail is placed by its own rule (its parts relative to its position), then hung back.
        m_Thumbnail->setPosition(m_Layout,
                                 Vector3(m_Position.x + THUMBNAIL_X, m_Position.y + THUMBNAIL_Y, m_Position.z - 10));
        Attach(m_Thumbnail->getGameObject(), m_Parent);
    }
    // The inner thumbnail is given no tap callback, so it makes no button of its own and the
    // panel's window is the one touch area.
    WireButton(*this, m_CustomButton, m_Window, m_Shown);
}

void cOrbiumSimpleWindow::setShown(bool shown) {
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    WireButton(*this, m_CustomButton, m_Window, m_Shown);
}

// Nothing is remembered here: the choice goes straight to the inner thumbnail, which is replaced
// by each rebuild, so it has to be passed again after `setOrbium`.
void cOrbiumSimpleWindow::changeParam(eOrbiumParam ptype) {
    if (m_Thumbnail != nullptr)
        m_Thumbnail->changeParam(ptype);
}

// The inner thumbnail is emptied before the root is destroyed, so it drops its references to
// objects that are about to go. The emptied thumbnail stays until `createView` replaces it.
void cOrbiumSimpleWindow::destroyView() {
    if (m_CustomButton != nullptr)
        m_CustomButton->clear();
    m_CustomButton = nullptr;
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    Utility::destroy(m_Parent);
    m_Window = m_Name = m_NameUnderBar = m_AtkLabel = m_HpLabel = m_AtkStr = m_HpStr = nullptr;
}

// ---- cIngredientThumbnail ----

void cIngredientThumbnail::setIngredientDB(const IngredientDBRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
    updatePosition();
}

// May be called before there is any data: the count is stored, and `createView` draws it once a
// root exists.
void cIngredientThumbnail::setNumber(int32_t number) {
    if (number == m_Number)
        return;
    m_Number = number;
    updateNumber();
}

void cIngredientThumbnail::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const int32_t id = int32_t(m_Data->getID());
    m_Parent = Empty("IngredientDBThumbnail_" + IngredientMemberName(id));
    m_Parent->set_layer(m_Layer);
    if (id == 0) {
        // No material: the placeholders keep the frame, so an empty slot (the additional material's) still has an
        // area to be tapped.
        m_MainIcon = Empty("dummy_icon");
        m_Back = IconBack();
        if (m_Back != nullptr)
            m_Back->set_name(System::String(u"dummy_back"));
        else
            m_Back = Empty("dummy_back");
    } else {
        m_MainIcon = Sys::cIconManager::GenerateObj(Sys::eIcon::INGREDIENT, id, eOriginIs::LEFT_TOP);
        // No icon loaded for the kind: its number stands in, so a slot still tells which material it holds.
        if (m_MainIcon == nullptr)
            m_MainIcon = MakeText(GM::cIngredientDB::getName(m_Data->getID()), 22, eOriginIs::LEFT_TOP);
        m_Back = IconBack();
    }
    // The count comes after the root, since its text is created directly under it.
    updateNumber();
}

void cIngredientThumbnail::updateNumber() {
    Utility::destroy(m_NumberText);
    m_NumberString.clear();
    // A negative number means no count at all, while 0 is drawn as "0".
    if (m_Number < 0)
        return;
    m_NumberString = std::to_string(m_Number);
    if (m_Parent == nullptr)
        return;
    // Anchored by its lower right corner at 110, 110, so longer counts grow to the left, into the
    // icon, and not over the neighbour.
    m_NumberText = Sys::cTextObj::Generate(System::String::FromUTF8(m_NumberString), eOriginIs::RIGHT_BOTTOM);
    Utility::set2D(m_NumberText, m_Layout, Vector3(m_Position.x + 110, m_Position.y + 110, m_Position.z - 1),
                   Vector3(1, 1, 1), m_Parent);
}

void cIngredientThumbnail::updatePosition() {
    if (m_Parent == nullptr)
        return;
    const float x = m_Position.x, y = m_Position.y, z = m_Position.z;
    Detach(m_Back);
    Detach(m_MainIcon);
    Place(m_Parent, m_Layout, x, y, z);
    // The count stays under the root at the corner (the root's local units).
    if (m_NumberText != nullptr)
        m_NumberText->transform()->set_localPosition(Vector3(110, -110, 1));
    Place(m_Back, m_Layout, x, y, z + 10);
    Place(m_MainIcon, m_Layout, x, y, z + 5);
    Attach(m_Back, m_Parent);
    Attach(m_MainIcon, m_Parent);
    if (m_Selected != nullptr) {
        Detach(m_Selected);
        Place(m_Selected, m_Layout, x + 44, y + 44, z - 1);
        Attach(m_Selected, m_Parent);
    }
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
    // A kind whose icon is not loaded takes the touch on its back, so it can still be picked.
    WireButton(*this, m_CustomButton, touchLook(), m_Shown);
}

const Obj<GameObject>& cIngredientThumbnail::touchLook() const {
    // The main icon (or the placeholder of no material) is the idle look; the back only when there is neither.
    return m_MainIcon != nullptr ? m_MainIcon : m_Back;
}

void cIngredientThumbnail::setShown(bool shown) {
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    WireButton(*this, m_CustomButton, touchLook(), m_Shown);
}

void cIngredientThumbnail::select(int32_t number) {
    Utility::destroy(m_Selected);
    m_Selected = SelectBadge(number, m_Layout, m_Position, m_Parent);
    m_SelectNumber = number >= 1 && number <= 5 && m_Parent != nullptr ? number : 0;
}

// `m_Number` is kept, so a view rebuilt with other data shows the same count until `setNumber`
// changes it.
void cIngredientThumbnail::destroyView() {
    if (m_CustomButton != nullptr)
        m_CustomButton->clear();
    m_CustomButton = nullptr;
    Utility::destroy(m_Parent);
    m_NumberText = m_Back = m_MainIcon = m_Selected = nullptr;
    m_SelectNumber = 0;
}

// ---- cIngredientDetailWindow ----

void cIngredientDetailWindow::setIngredient(const IngredientDBRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
}

// The parts are placed while the root stands at the left layout's origin, so their coordinates
// read as offsets from the window's corner. The root is moved to its real place only at the end
// and takes them along.
void cIngredientDetailWindow::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const GM::cIngredientDB& d = *m_Data;
    m_Parent = Empty("cIngredientDetailWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    // Two ways to hang a part under the root: `scaled` applies the layout's scale and attaches it
    // afterwards, while `unit` passes a scale of 1 and the root to `set2D` in one call.
    const auto scaled = [this](const Obj<GameObject>& obj, float x, float y, float z) {
        Scale(obj);
        Place(obj, eLayout::LEFT, x, y, z);
        Attach(obj, m_Parent);
    };
    const auto unit = [this](const Obj<GameObject>& obj, float x, float y) {
        Utility::set2D(obj, eLayout::LEFT, Vector3(x, y, 0), Vector3(1, 1, 1), m_Parent);
    };
    m_Window = Common::cCommonWindow::GenerateObj(WINDOW_WIDTH, WINDOW_HEIGHT, eOriginIs::LEFT_TOP);
    scaled(m_Window, 0, 0, 10);
    m_Name = MakeText(d.getName(), 26, eOriginIs::LEFT_TOP);
    scaled(m_Name, 24, 20, 0);
    // The captions end before the value column at x 320 (FitWidth narrows one this font draws wider).
    constexpr float kValueX = 320, kRoom = kValueX - 160 - 6;
    // Each caption's `MakeText` writes its width here anew, so the matching `FitWidth` must run
    // before the next caption is made. The room is 320 - 160 - 6 = 154, so a caption starting at
    // 160 ends by 314.
    float width = 0;
    m_GradeCaption = MakeText("オルビウム補正 :", 22, eOriginIs::LEFT_TOP, &width);
    scaled(m_GradeCaption, 160, 150, 0);
    FitWidth(m_GradeCaption, width, kRoom);
    m_GradeString = GradeText(d.getOrbiumPower());
    m_GradeValue = MakeText(m_GradeString, 22, eOriginIs::Left);
    scaled(m_GradeValue, kValueX, 150, 0);
    // The rows are not made in the order they stand: attack is at y 86, speed at 118 and the
    // grade, made first, at 150, each 32 below the one before.
    m_AttackCaption = MakeText("攻撃力 :", 22, eOriginIs::LEFT_TOP, &width);
    scaled(m_AttackCaption, 160, 86, 0);
    FitWidth(m_AttackCaption, width, kRoom);
    m_AttackString = AttackPlusText(d.getAttack());
    m_AttackValue = MakeText(m_AttackString, 22, eOriginIs::LEFT_TOP);
    scaled(m_AttackValue, kValueX, 86, 0);
    m_SpeedCaption = MakeText("攻撃速度 :", 22, eOriginIs::LEFT_TOP, &width);
    unit(m_SpeedCaption, 160, 118);
    FitWidth(m_SpeedCaption, width, kRoom);
    m_SpeedString = GradeText(d.getSpeed());
    m_SpeedValue = MakeText(m_SpeedString, 22, eOriginIs::LEFT_TOP);
    unit(m_SpeedValue, kValueX, 118);
    m_Thumbnail = std::make_unique<cIngredientThumbnail>();
    // The position is set before the data, so the view is placed right when `setIngredientDB`
    // builds it. No tap callback is given, so this thumbnail gets no touch button.
    m_Thumbnail->setPosition(eLayout::LEFT, Vector3(32, 72, -1));
    m_Thumbnail->setIngredientDB(m_Data);
    Attach(m_Thumbnail->getGameObject(), m_Parent);
    m_TitleBar = Common::cCommonLine::GenerateObj(Common::eLineKind::TWO, 616.0f, eOriginIs::LEFT_TOP);
    unit(m_TitleBar, 12, 46);
    Place(m_Parent, eLayout::CENTER, 106.5f, 215, -200);
}

void cIngredientDetailWindow::destroyView() {
    for (Obj<GameObject>* o : {&m_Window, &m_Name, &m_GradeCaption, &m_GradeValue, &m_AttackCaption, &m_AttackValue,
                               &m_SpeedCaption, &m_SpeedValue, &m_TitleBar})
        Utility::destroy(*o);
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
    Utility::destroy(m_Parent);
}

// ---- the sort button, the parameter plate and the sort window ----

void cOrbiumListControls::setup(std::function<void()> tapSortCB, std::function<void()> tapViewParamCB) {
    destroy();
    m_ButtonIcons[0] = Tex(Duel::eTexScrap::SortButton);
    m_SelectingIcons[0] = Tex(Duel::eTexScrap::SortButton_Selected);
    // The idle and the selected sprite stand on the same spot, so the button can show one in place
    // of the other without a visible jump.
    Place(m_ButtonIcons[0], eLayout::RIGHT, 733, 150, -100);
    Place(m_SelectingIcons[0], eLayout::RIGHT, 733, 150, -100);
    const Obj<GameObject> root = Empty(std::string("2dButton_") + ToString(eOrbiumParam::Level));
    Attach(m_ButtonIcons[0], root);
    Attach(m_SelectingIcons[0], root);
    m_Buttons[0] = std::make_shared<cCustomButton>();
    m_Buttons[0]->setCallBack([cb = std::move(tapSortCB)](Sys::cButtonInfo&) {
        cb();
        return false;
    });
    m_Buttons[0]->setObject(root, m_ButtonIcons[0], m_SelectingIcons[0], nullptr);
    if (m_Buttons[0]->getParent() == nullptr)
        // No sprite to show: the holder alone stays, so destroy finds it.
        m_Buttons[0]->setObject(root, root, nullptr, nullptr);
    m_ViewParamTextParent = Tex(Duel::eTexScrap::OrbiumBox_Text_Sorting);
    // The plate falls back from its sprite to a plain window of 90 by 30 and then to an empty
    // object, so the name, the text and the touch button below have something to work on.
    if (m_ViewParamTextParent == nullptr)
        m_ViewParamTextParent = Common::cCommonWindow::GenerateObj(90.0f, 30.0f, eOriginIs::LEFT_TOP);
    if (m_ViewParamTextParent == nullptr)
        m_ViewParamTextParent = Empty("ViewParamText");
    m_ViewParamTextParent->set_name(System::String(u"ViewParamText"));
    Place(m_ViewParamTextParent, eLayout::CENTER, VIEW_PARAM_X, VIEW_PARAM_Y, -100);
    setViewParamText(eOrbiumParam::Level);
    // The plate is itself the touch area and does not change when pressed, so an empty child
    // serves as the idle look the button asks for.
    const Obj<GameObject> dummy = Empty("button_dummy");
    Attach(dummy, m_ViewParamTextParent);
    m_ViewParamTouch = std::make_shared<cCustomButton>();
    m_ViewParamTouch->setCallBack([cb = std::move(tapViewParamCB)](Sys::cButtonInfo&) {
        cb();
        return false;
    });
    m_ViewParamTouch->setObject(m_ViewParamTextParent, dummy, nullptr, nullptr);
}

void cOrbiumListControls::setViewParamText(eOrbiumParam param) {
    Utility::destroy(m_ViewParamCurrentText);
    m_ViewParamString = std::string("[e黒]") + ToString(param);
    m_ViewParamCurrentText = Sys::cTextObj::Generate(System::String::FromUTF8(m_ViewParamString), eOriginIs::LEFT_TOP);
    Scale(m_ViewParamCurrentText);
    Place(m_ViewParamCurrentText, eLayout::CENTER, 112, 36, -100);
    // Not hung under the plate: a texture object takes its children's materials with it when destroyed, and the
    // text's is the font's, shared by every text. The plate does not move, so the text stands on it all the same.
}

// Opens the window with the last sort type and element filter. The pushed touch layer must be
// popped exactly once, either by `pollSort` when the window closes or by `destroyPlate` when the
// view goes first.
void cOrbiumListControls::openSort() {
    Sys::cButtonReceiver::PushLayer();
    m_SortWindow = std::make_unique<cOrbiumSortWindow>(m_SortType, m_ElementFlag);
    m_SortWindow->setPosition(eLayout::CENTER, Vector3(197.5f, 174, -300));
    m_SortingMode = true;
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
}

// True tells the list to carry on with its update: no window is open, or it has just closed. False
// means the window still waits for a choice.
bool cOrbiumListControls::pollSort(const std::function<void()>& sort) {
    if (!m_SortingMode)
        return true;
    if (m_SortWindow == nullptr || !m_SortWindow->isCanceld())
        return false;
    // The choice is stored before `sort` runs, because the comparison in `checkMoreFront` reads
    // these two members and not the window.
    m_SortType = m_SortWindow->getSortType();
    m_ElementFlag = m_SortWindow->getFilterFlag();
    // The list takes its new order while the window still stands over it; only then does the window go.
    if (sort)
        sort();
    m_SortWindow->destoryView();
    m_SortWindow = nullptr;
    m_SortingMode = false;
    Sys::cButtonReceiver::PopLayer();
    return true;
}

void cOrbiumListControls::destroy() {
    destroyButtons();
    destroyPlate();
}

void cOrbiumListControls::destroyButtons() {
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        if (m_Buttons[i] != nullptr) {
            // The root is fetched before the button is cleared, as it is kept nowhere else and has
            // to be destroyed separately.
            Obj<GameObject> root = m_Buttons[i]->getParent();
            m_Buttons[i]->clear();
            m_Buttons[i] = nullptr;
            Utility::destroy(root);
        }
        Utility::destroy(m_ButtonIcons[i]);
        Utility::destroy(m_SelectingIcons[i]);
    }
}

// The current text does not hang under the plate, so it is destroyed on its own. The sort type and
// the element filter are left as they are, and the next sort window opens with them.
void cOrbiumListControls::destroyPlate() {
    if (m_ViewParamTouch != nullptr)
        m_ViewParamTouch->clear();
    m_ViewParamTouch = nullptr;
    Utility::destroy(m_ViewParamTextParent);
    Utility::destroy(m_ViewParamCurrentText);
    // A window left open when the view goes is closed with it, and its touch layer popped.
    if (m_SortWindow != nullptr) {
        m_SortWindow = nullptr;
        Sys::cButtonReceiver::PopLayer();
    }
    m_SortingMode = false;
}

// Compares two orbiums under the chosen sort type and element filter. A missing orbium on either
// side gives false, and so does a sort type without a case below.
bool OrbiumMoreFront(const GM::cOrbium* o1, const GM::cOrbium* o2, eSortType type, int32_t elementFlag) {
    if (o1 == nullptr || o2 == nullptr)
        return false;
    const bool bit1 = cOrbiumSortWindow::checkElementFilter(elementFlag, GameEnum::Element(o1->getElement()));
    const bool bit2 = cOrbiumSortWindow::checkElementFilter(elementFlag, GameEnum::Element(o2->getElement()));
    if (bit2 && !bit1)
        return true;
    // The numeric cases answer whether the second orbium has the higher value: levels 10 and 30
    // give true, 30 and 10 give false, and equal levels give false both ways.
    switch (type) {
    case eSortType::Element:
        // Element runs the other way round: the second orbium wins with the smaller value, so
        // elements 3 and 1 give true.
        return o2->getElement() < o1->getElement();
    case eSortType::Rarity:
        return o1->getRarity() < o2->getRarity();
    case eSortType::Atk:
        return o1->getAttack() < o2->getAttack();
    case eSortType::Favorite:
        // A favourite wins over one that is not; two favourites, or two that are not, count as
        // equal.
        return !o1->checkFlag(GM::eOrbiumFlag::Favorite) && o2->checkFlag(GM::eOrbiumFlag::Favorite);
    case eSortType::Level:
        return o1->getLevel() < o2->getLevel();
    case eSortType::Cost:
        return o1->getCost() < o2->getCost();
    case eSortType::Hp:
        return o1->getHp() < o2->getHp();
    default:
        return false;
    }
}

// ---- the lists ----

cOrbiumList::cOrbiumList() {
    // Both members point to the same object: `m_Param` is what the shared scrolling code reads,
    // and `m_ExpandedParam` gives access to the fields this kind of list adds. A change through
    // one is seen through the other.
    m_ExpandedParam = std::make_shared<cOrbiumListParameter>();
    m_ExpandedParam->Area = TavroEngine::Rect(300, 64, 400, 337);
    m_ExpandedParam->RowNum = 2;
    m_ExpandedParam->ColumnNum = 3;
    m_Param = m_ExpandedParam;
}

void cOrbiumList::listup() {
    GM::cPlayerWealth* wealth = Wealth();
    const int32_t n = wealth != nullptr ? wealth->OrbiumBox.getNumber() : 0;
    // One slot per entry of the box, filled from the front. With five entries of which the third
    // is null, slots 0 to 3 are filled, the last stays null and the container number is 4.
    m_Containers.assign(size_t(n), nullptr);
    m_ContainerNumber = 0;
    for (int32_t i = 0; i < n; ++i) {
        const OrbiumRef o = wealth->OrbiumBox.getOrbium(i);
        if (o == nullptr)
            continue;
        const int32_t k = m_ContainerNumber++;
        auto thumb = std::make_shared<cOrbiumThumbnail>(Sys::eLayer::GUI_Divide);
        m_Containers[size_t(k)] = thumb;
        // Hidden first, so the placement made by `setData` wires no button; it is made once the
        // list shows the row, and by then the tap callback is set.
        thumb->setShown(false);
        // The position follows the running number of the filled slots, not the index in the box,
        // so skipped entries leave no hole in the grid.
        thumb->setPosition(m_Param->Layout, SlotPosition(k, *m_Param, 0));
        thumb->setData(o);
        thumb->setNameVisible(true);
        thumb->setTouchTest(areaTest());
        thumb->setTapCallBack([this](const OrbiumRef& d, Sys::cButtonInfo& info) { return tapThumbnail(d, info); });
    }
}

// Each view is destroyed explicitly and not left to the dropped reference, so the objects and
// buttons go even if a container is still held elsewhere, for instance as the selected one.
void cOrbiumList::destroyExpansion() {
    for (ContainerRef& c : m_Containers)
        if (c != nullptr) {
            c->destroyView();
            c = nullptr;
        }
    m_Containers.clear();
    m_ContainerNumber = 0;
}

bool cOrbiumList::tapThumbnail(const OrbiumRef& data, Sys::cButtonInfo& info) {
    return TapListEntry(*this, data, info);
}

void cOrbiumList::updateEquip(const cOrbiumMountWindow& mmw) {
    for (int32_t i = 0; i < m_ContainerNumber; ++i)
        if (const ContainerRef& c = m_Containers[size_t(i)]; c != nullptr)
            c->select(mmw.getOrbiumIndex(c->getOrbium()) + 1);
}

cOrbiumListOld::cOrbiumListOld() {
    m_ExpandedParam = std::make_shared<cOrbiumListParameter>();
    // Two columns of 380 take 760 of the width of 789, and three rows of 160 take 480 of the
    // height of 490.
    m_ExpandedParam->Area = TavroEngine::Rect(16, 64, 789, 490);
    m_ExpandedParam->RowNum = 3;
    m_ExpandedParam->ColumnNum = 2;
    m_ExpandedParam->ItemWidth = 380;
    m_ExpandedParam->ItemHeight = 160;
    m_Param = m_ExpandedParam;
}

// Null is refused here, which lets the panel list's `listup` pass on what the box returns without
// a test of its own. A filter value without a case also lets nothing through.
bool cOrbiumListOld::checkFilter(const GM::cOrbium* orbium, eOrbiumFilter filter) {
    if (orbium == nullptr)
        return false;
    switch (filter) {
    case eOrbiumFilter::All:
        return true;
    case eOrbiumFilter::AsSynthesisBase:
        return !orbium->checkFlag(GM::eOrbiumFlag::JustAsSynthesisIngredient);
    case eOrbiumFilter::NotEquip:
        return !orbium->checkFlag(GM::eOrbiumFlag::Equip);
    case eOrbiumFilter::Equip:
        return orbium->checkFlag(GM::eOrbiumFlag::Equip);
    }
    return false;
}

cIngredientList::cIngredientList() {
    m_ExpandedParam = std::make_shared<cOrbiumListParameter>();
    m_ExpandedParam->Area = TavroEngine::Rect(300, 64, 400, 337);
    m_ExpandedParam->RowNum = 2;
    m_ExpandedParam->ColumnNum = 3;
    m_Param = m_ExpandedParam;
}

void cIngredientList::listup() {
    // Sized for the highest possible number of kinds and done before the wealth is looked up, so
    // without a wealth the list is valid and simply has no filled slot.
    m_Containers.assign(size_t(GM::cIngredientDB::KIND_END), nullptr);
    m_ContainerNumber = 0;
    GM::cPlayerWealth* wealth = Wealth();
    if (wealth == nullptr)
        return;
    // One count pass over the pieces instead of one per kind: the box holds a piece per entry.
    std::vector<int32_t> counts(size_t(GM::cIngredientDB::KIND_END), 0);
    for (const auto& piece : wealth->IngredientBox.ingredients())
        if (piece != nullptr && piece->getID() > 0 && piece->getID() < GM::cIngredientDB::KIND_END)
            ++counts[size_t(piece->getID())];
    // One thumbnail per kind held, in rising order of id: three pieces of kind 2 and one of kind 5
    // give two thumbnails with the counts 3 and 1. While reinforcing, kinds other than additions
    // are passed over.
    for (int32_t id = 1; id < GM::cIngredientDB::KIND_END; ++id) {
        const auto kind = Tovrin1::Model::eIngredient(id);
        if (m_IsReinforce && GM::cIngredientDB::getType(kind) != GM::eIngredientType::Addition)
            continue;
        const int32_t n = counts[size_t(id)];
        if (n < 1)
            continue;
        const int32_t k = m_ContainerNumber++;
        auto thumb = std::make_shared<cIngredientThumbnail>(Sys::eLayer::GUI_Divide);
        m_Containers[size_t(k)] = thumb;
        thumb->setShown(false);
        thumb->setNumber(n);
        thumb->setPosition(m_Param->Layout, SlotPosition(k, *m_Param, 0));
        // The data object is made anew for each thumbnail at every `listup`, so data kept from an
        // earlier one does not belong to any of the new containers.
        thumb->setIngredientDB(std::make_shared<GM::cIngredientDB>(kind));
        thumb->setTouchTest(areaTest());
        thumb->setTapCallBack(
            [this](const IngredientDBRef& d, Sys::cButtonInfo& info) { return tapThumbnail(d, info); });
    }
}

void cIngredientList::destroyExpansion() {
    for (ContainerRef& c : m_Containers)
        if (c != nullptr) {
            c->destroyView();
            c = nullptr;
        }
    m_Containers.clear();
    m_ContainerNumber = 0;
}

bool cIngredientList::tapThumbnail(const IngredientDBRef& data, Sys::cButtonInfo& info) {
    return TapListEntry(*this, data, info);
}

cIngredientListOld::cIngredientListOld() {
    m_ExpandedParam = std::make_shared<cIngredientListParameter>();
    m_Param = m_ExpandedParam;
}

// Takes the orbiums that can serve only as synthesis ingredients, which are just the ones
// `AsSynthesisBase` keeps out of the other panel list.
bool cIngredientListOld::checkFilter(const GM::cOrbium* orbium, eIngredientFilter) {
    return orbium != nullptr && orbium->checkFlag(GM::eOrbiumFlag::JustAsSynthesisIngredient);
}

// ---- the panel lists ----

template <class Self, class Container, class Param, class Mode>
void cOrbiumPanelListOf<Self, Container, Param, Mode>::createExpansion() {
    // The controls' callbacks carry no touch information, while the tap methods expect some, so an
    // empty one is made for each call.
    m_Controls.setup(
        [this] {
            Sys::cButtonInfo i(nullptr);
            tapSort(i);
        },
        [this] {
            Sys::cButtonInfo i(nullptr);
            tapViewParam(i);
        });
    listup();
}

template <class Self, class Container, class Param, class Mode>
void cOrbiumPanelListOf<Self, Container, Param, Mode>::listup() {
    GM::cPlayerWealth* wealth = Wealth();
    const int32_t n = wealth != nullptr ? wealth->OrbiumBox.getNumber() : 0;
    this->m_Containers.assign(size_t(n), nullptr);
    this->m_ContainerNumber = 0;
    for (int32_t i = 0; i < n; ++i) {
        const OrbiumRef o = wealth->OrbiumBox.getOrbium(i);
        // Entries refused by the filter take no slot, so the accepted ones close up from the front
        // and the remaining slots stay null.
        if (!Self::checkFilter(o.get(), m_ExpandedParam->Filter))
            continue;
        const int32_t k = this->m_ContainerNumber++;
        auto entry = std::make_shared<Container>(Sys::eLayer::GUI_Divide);
        this->m_Containers[size_t(k)] = entry;
        entry->setShown(false);
        entry->setPosition(this->m_Param->Layout, SlotPosition(k, *this->m_Param, 0));
        entry->setOrbium(o);
        // Must follow `setOrbium`, whose rebuild drops the parameter display. While selecting for
        // synthesis the entries start with their rarity, whatever parameter is chosen in the list.
        entry->changeParam(m_Mode == Mode::SynthesisSelect ? eOrbiumParam::Rarity : m_ExpandedParam->ViewParam);
        entry->setTouchTest(this->areaTest());
        entry->setTapCallBack([this](const OrbiumRef& d, Sys::cButtonInfo& info) { return tapThumbnail(d, info); });
    }
}

template <class Self, class Container, class Param, class Mode>
void cOrbiumPanelListOf<Self, Container, Param, Mode>::update() {
    // While the sort window is open the entries stand still; its closing sorts them by the choice.
    if (m_Controls.sorting() && !m_Controls.pollSort([this] { this->sort(); }))
        return;
    // Reached in the same call in which the sort window closes, so the list does not lose a frame
    // after sorting.
    cScrollList<OrbiumRef, Container>::update();
}

template <class Self, class Container, class Param, class Mode>
void cOrbiumPanelListOf<Self, Container, Param, Mode>::destroyExpansion() {
    // Buttons, then the entries, then the plate (and a sort window left open).
    m_Controls.destroyButtons();
    for (ContainerRef& c : this->m_Containers)
        if (c != nullptr) {
            c->destroyView();
            c = nullptr;
        }
    this->m_Containers.clear();
    this->m_ContainerNumber = 0;
    m_Controls.destroyPlate();
}

template <class Self, class Container, class Param, class Mode>
bool cOrbiumPanelListOf<Self, Container, Param, Mode>::checkMoreFront(const ContainerRef& thum1,
                                                                      const ContainerRef& thum2) {
    // Slots behind the filled ones are null, so a comparison may meet one; it then counts as no
    // order between the two.
    if (thum1 == nullptr || thum2 == nullptr)
        return false;
    return OrbiumMoreFront(thum1->getOrbium().get(), thum2->getOrbium().get(), m_Controls.m_SortType,
                           m_Controls.m_ElementFlag);
}

template <class Self, class Container, class Param, class Mode>
void cOrbiumPanelListOf<Self, Container, Param, Mode>::changeMode(Mode mode) {
    using Filter = decltype(Param::Filter);
    if (mode == m_Mode)
        return;
    m_Mode = mode;
    this->destroyView();
    m_ExpandedParam->Filter = mode == Mode::SynthesisSelect ? Filter::NotEquip : Filter::AsSynthesisBase;
    this->createView();
}

template <class Self, class Container, class Param, class Mode>
void cOrbiumPanelListOf<Self, Container, Param, Mode>::changeViewParam(eOrbiumParam param) {
    // Stored as well as applied, so entries made by a later `listup` start from the same
    // parameter.
    m_ExpandedParam->ViewParam = param;
    for (int32_t i = 0; i < this->m_ContainerNumber; ++i)
        if (this->m_Containers[size_t(i)] != nullptr)
            this->m_Containers[size_t(i)]->changeParam(param);
}

template <class Self, class Container, class Param, class Mode>
bool cOrbiumPanelListOf<Self, Container, Param, Mode>::tapThumbnail(const OrbiumRef& data, Sys::cButtonInfo& info) {
    return TapListEntry(*this, data, info);
}

template <class Self, class Container, class Param, class Mode>
bool cOrbiumPanelListOf<Self, Container, Param, Mode>::tapSort(Sys::cButtonInfo&) {
    m_Controls.openSort();
    return false;
}

template <class Self, class Container, class Param, class Mode>
bool cOrbiumPanelListOf<Self, Container, Param, Mode>::tapViewParam(Sys::cButtonInfo&) {
    // Steps through Level, Rarity and Cost and back: 0 gives 1, 1 gives 2, and 2 gives 3 % 3 = 0.
    // `Max`, with the value 3, is never reached this way.
    const eOrbiumParam next = eOrbiumParam((int32_t(m_ExpandedParam->ViewParam) + 1) % 3);
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    changeViewParam(next);
    m_Controls.setViewParamText(next);
    return false;
}

// The template's bodies stand in this source file, so other sources can link only against the
// combinations instantiated here. A further panel list needs its own line.
template class cOrbiumPanelListOf<cOrbiumListOld, cOrbiumSimpleWindow, cOrbiumListParameter, eOrbiumListMode>;
template class cOrbiumPanelListOf<cIngredientListOld, cOrbiumThumbnailOld, cIngredientListParameter,
                                  eIngredientListMode>;

} // namespace Tovrin1::Custom
