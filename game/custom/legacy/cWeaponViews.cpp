/*
 * Builds and tears down the legacy 2D weapon screens: a sortable scroll list of thumbnails, three
 * information panels, a cost view, and the orbium pit views. The list makes a thumbnail for each
 * weapon in the player's box, and a tap travels from the thumbnail's button back to the list,
 * which records the selection. The panels follow one pattern: setWeapon stores the weapon and
 * calls createView, which destroys the old objects, builds the parts under a root at the layout
 * origin and moves that root into place last. The pit editor works on its own copy of the fitted
 * orbiums and writes it back to the weapon only through storeOrbiumPits.
 */
#include "game/custom/legacy/cWeaponViews.h"

#include "game/custom/legacy/Legacy2D.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/old/cCommonSelect.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Custom {

using Sys::eLayout;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using namespace Legacy2D;
using TavroEngine::Vector3;

namespace {

// The list's counter is drawn white while the list is active and at a quarter of that brightness
// while it is not.
const TavroEngine::Color kWhite(1, 1, 1, 1);
const TavroEngine::Color kDark(0.25f, 0.25f, 0.25f, 1);
// The least room between a caption's end and its value.
constexpr float kCaptionGap = 6;






// A text object (layout-scaled) placed under `parent` at a layout point.
Obj<GameObject> TextAt(const std::string& text, int32_t size, eLayout layout, float x, float y, float z,
                       const Obj<GameObject>& parent, eOriginIs origin = eOriginIs::LEFT_TOP) {
    const Obj<GameObject> obj = MakeText(text, size, origin);
    Scale(obj);
    // The coordinates belong to the layout, not to the parent. The panels keep their root at (0,
    // 0) while they call this, so the two agree, and the root's final move then carries the text
    // along.
    Place(obj, layout, x, y, z);
    Attach(obj, parent);
    return obj;
}

// The same placed through set2D (local scale one, not GUI-scaled).
Obj<GameObject> UnitTextAt(const std::string& text, int32_t size, float x, float y, const Obj<GameObject>& parent,
                           eOriginIs origin = eOriginIs::LEFT_TOP) {
    const Obj<GameObject> obj = MakeText(text, size, origin);
    Utility::set2D(obj, eLayout::LEFT, Vector3(x, y, 0), Vector3(1, 1, 1), parent);
    return obj;
}

// A caption at (x, y) (LEFT_TOP, under LEFT) whose value column starts at valueX: it ends a few pixels before it.
Obj<GameObject> CaptionAt(const std::string& text, int32_t size, float x, float y, float valueX, bool scaled,
                          const Obj<GameObject>& parent) {
    float width = 0;
    // The measured width is needed for the fitting below. If no object comes out, it stays 0 and
    // FitWidth does nothing.
    const Obj<GameObject> obj = MakeText(text, size, eOriginIs::LEFT_TOP, &width);
    if (scaled) {
        Scale(obj);
        Place(obj, eLayout::LEFT, x, y, 0);
        Attach(obj, parent);
    } else {
        Utility::set2D(obj, eLayout::LEFT, Vector3(x, y, 0), Vector3(1, 1, 1), parent);
    }
    // The fitting comes last because both branches above set the local scale and would undo it. A
    // caption at x 160 with its value at 256 has 256 - 160 - 6 = 90 units, so one 120 units wide
    // is squeezed to 0.75 of its width.
    FitWidth(obj, width, valueX - x - kCaptionGap);
    return obj;
}

// The frame is scaled and placed before it is attached, in the same order as the texts. The panels
// pass z 10 for it while their texts stay at z 0, which keeps the frame on a depth of its own.
Obj<GameObject> WindowAt(float w, float h, eLayout layout, float x, float y, float z, const Obj<GameObject>& parent) {
    const Obj<GameObject> frame = Common::cCommonWindow::GenerateObj(w, h, eOriginIs::LEFT_TOP);
    Scale(frame);
    Place(frame, layout, x, y, z);
    Attach(frame, parent);
    return frame;
}

std::string Decimal(int64_t v) {
    return std::to_string(v);
}

// Returns null when there is no wealth instance, so callers have to test it. The pointer is
// borrowed: the wealth object keeps ownership.
GM::cPlayerWealth* HeldWealth() {
    return GM::cPlayerWealth::Instance().get();
}

} // namespace

// Text in the default size with no width asked for takes the short static route. Any other request
// goes through a generator object, because the font size is passed in its parameters and the width
// can only be read back from it after the object is made.
Obj<GameObject> MakeText(const std::string& text, int32_t fontSize, eOriginIs origin, float* width) {
    // Cleared before anything can fail, so the caller reads 0 and not an old value when no object
    // is generated.
    if (width != nullptr)
        *width = 0;
    if (fontSize == Sys::cTextObjParam::DEFAULT_FONT_SIZE && width == nullptr)
        return Sys::cTextObj::Generate(System::String::FromUTF8(text), origin);
    Sys::cTextObjParam param;
    param.fontSize = fontSize;
    const Ref<Sys::cTextObj> gen = MakeRef<Sys::cTextObj>(param);
    const Obj<GameObject> obj = gen->GenerateObj(System::String::FromUTF8(text), origin);
    if (width != nullptr && obj != nullptr)
        *width = gen->textWid();
    return obj;
}

// Squeezes a caption horizontally when it is wider than its room; it never stretches one. The
// negated comparisons also turn away NaN, and they guarantee width > room > 0 before the division.
void FitWidth(const Obj<GameObject>& caption, float width, float room) {
    if (caption == nullptr || !(room > 0) || !(width > room))
        return;
    Vector3 scale = caption->transform()->localScale();
    // Multiplied into the current scale, not assigned, so a layout scale applied earlier survives.
    // A second call with the same width would squeeze the caption again.
    scale.x *= room / width;
    caption->transform()->set_localScale(scale);
}

// Folds the first four bytes of a name into a sort number with the weights 4096, 256, 16 and 1.
// "AB" gives 65 * 4096 + 66 * 256 = 283136. Missing bytes count as 0, so an empty name gives 0,
// and bytes after the fourth have no influence. The unsigned cast keeps UTF-8 bytes above 127
// positive.
int64_t WeaponNameKey(const std::string& name) {
    int64_t key = 0;
    for (size_t i = 0; i < 4; ++i)
        key = key * 16 + (i < name.size() ? int64_t(static_cast<unsigned char>(name[i])) : 0);
    return key;
}

// Turns a factor into a percentage with one decimal: 1.25 becomes "125.0%". The size passed to
// snprintf cuts an oversized number short, still terminated, so it cannot run past the buffer.
std::string SpeedText(float speed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", double(speed) * 100.0);
    return text;
}

// All four edges count as inside. For the list's own area of (300, 128, 400, 448), x runs from 300
// to 700 and y from 128 to 576.
bool InListArea(const TavroEngine::Rect& a, float x, float y) {
    return x >= a.x() && x <= a.x() + a.width() && y >= a.y() && y <= a.y() + a.height();
}

// ---- the weapon thumbnail ----

void cWeaponThumbnail::setWeapon(const WeaponRef& weapon) {
    // Compares the references, not the contents. Setting the same weapon again does not rebuild
    // the view, even if the weapon's flags have changed or the view was destroyed in between.
    if (weapon == m_Data)
        return;
    m_Data = weapon;
    createView();
    updatePosition();
}

// Builds the parts without positions; updatePosition has to follow before they are laid out and
// the button can exist. With no weapon the old view is removed and nothing replaces it. A
// selection number does not survive a rebuild, so select has to be called again.
void cWeaponThumbnail::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    m_Parent = GameObject::Create(System::String::FromUTF8("WeaponThumbnail_" + m_Data->getName()));
    m_Parent->set_layer(m_Layer);
    m_RootTransform = m_Parent->transform();
    m_Back = IconBack();
    Scale(m_Back);
    m_MainIcon = Sys::cIconManager::GenerateObj(Sys::eIcon::WEAPON, m_Data->getID(), eOriginIs::LEFT_TOP);
    Scale(m_MainIcon);
    m_Rarity = Empty("rarity_dummy");
    Scale(m_Rarity);
    // Favourite and specific weapons have no marker art of their own: both get a placeholder like the others, so
    // their thumbnail is complete.
    m_Specific = m_Data->checkFlag(GM::eOrbiumFlag::Specific) ? Empty("Specific_Dummy") : nullptr;
    // This part is null for weapons without the Specific flag, so Scale here and Attach below have
    // to accept a null object.
    Scale(m_Specific);
    m_Favorite = Empty("Favorite_Dummy");
    Scale(m_Favorite);
    m_Equip = Empty("EquipIcon_Dummy");
    Scale(m_Equip);
    for (const Obj<GameObject>& part : {m_Back, m_MainIcon, m_Rarity, m_Specific, m_Favorite, m_Equip})
        Attach(part, m_Parent);
}

// Has a quick path and a full one. The full layout runs the first time and again when the layout
// or the equipped state changes; otherwise only the root moves, which keeps scrolling a long list
// cheap.
void cWeaponThumbnail::updatePosition() {
    if (m_Parent == nullptr)
        return;
    const float x = m_Position.x, y = m_Position.y, z = m_Position.z;
    // Part of the quick path's test because the equip mark's offset depends on it: 2 units down
    // when equipped, 4 when not.
    const bool equipped = m_Data != nullptr && m_Data->checkFlag(GM::eOrbiumFlag::Equip);
    if (m_Placed && m_PlacedLayout == m_Layout && m_PlacedEquip == equipped) {
        // A scroll only moves the anchor: the parts hang under the root at their offsets, so the root alone moves.
        Sys::cLayout::SetPosition(m_RootTransform, m_Layout, x, y, z);
        return;
    }
    // Detached before the root moves, since the parts are then placed in layout coordinates of
    // their own. Left attached, they would first be dragged along by the root.
    for (const Obj<GameObject>& part : {m_Back, m_MainIcon, m_Favorite, m_Equip})
        Detach(part);
    Place(m_Parent, m_Layout, x, y, z);
    // The back lies at z + 10, the icon at z + 5, the marks at z and the selection number at z -
    // 1, so these layers do not share a depth.
    Place(m_Back, m_Layout, x, y, z + 10);
    Place(m_MainIcon, m_Layout, x, y, z + 5);
    Place(m_Favorite, m_Layout, x + 82, y + 4, z);
    Place(m_Equip, m_Layout, x + 4, y + (equipped ? 2.0f : 4.0f), z);
    for (const Obj<GameObject>& part : {m_Back, m_MainIcon, m_Favorite, m_Equip})
        Attach(part, m_Parent);
    // These marks may be missing: the specific mark depends on a flag and the selection number
    // exists only after select. They are therefore tested for null before the same detach, place
    // and attach steps.
    const struct {
        const Obj<GameObject>& obj;
        float dx, dy, dz;
    } marks[] = {{m_Specific, m_SpecificOffset.x, m_SpecificOffset.y, 0},
                 {m_Rarity, m_RarityOffset.x, m_RarityOffset.y, 0},
                 {m_Selected, 44, 44, -1}};
    for (const auto& m : marks)
        if (m.obj != nullptr) {
            Detach(m.obj);
            Place(m.obj, m_Layout, x + m.dx, y + m.dy, z + m.dz);
            Attach(m.obj, m_Parent);
        }
    // Newly attached parts take over the root's layer here. The quick path skips this step, so a
    // part added later has to set the layer itself, as select does.
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
    m_Placed = true;
    m_PlacedLayout = m_Layout;
    m_PlacedEquip = equipped;
    // Has to come after m_Placed is set, because updateButton refuses to make a button for a
    // thumbnail that has not been laid out.
    updateButton();
}

void cWeaponThumbnail::setShown(bool shown) {
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    updateButton();
}

// Brings the button in line with the current state and may be called at any time. A button exists
// only while the thumbnail is shown, has a tap callback, has a view and has been placed; if one
// already exists, it is kept. The panels set no callback on their thumbnails, so those take no
// touch.
void cWeaponThumbnail::updateButton() {
    if (!m_Shown || m_TapCallBack == nullptr || m_Parent == nullptr || !m_Placed) {
        // A thumbnail the list does not show takes no touch: without a button it costs the button pass nothing.
        if (m_CustomButton != nullptr)
            m_CustomButton->clear();
        m_CustomButton = nullptr;
        return;
    }
    if (m_CustomButton != nullptr)
        return;
    // A weapon whose icon is not loaded would otherwise get no working button and could never be picked: its back
    // carries the touch instead.
    const Obj<GameObject>& idle = m_MainIcon != nullptr ? m_MainIcon : m_Back;
    if (m_MainIcon == nullptr)
        PrintfConsole("cWeaponThumbnail: no icon for %s; its back takes the touch\n", m_Data->getName().c_str());
    m_CustomButton = std::make_shared<cCustomButton>();
    // The callback holds a bare this, so the button must not outlive the thumbnail's view;
    // destroyView clears it first.
    m_CustomButton->setCallBack([this](Sys::cButtonInfo& info) { return tap(info); });
    m_CustomButton->setObject(m_Parent, idle, nullptr, nullptr);
}

// Shows one of the numbers 1 to 5 on the thumbnail. Any other value, such as 0, just removes the
// current number.
void cWeaponThumbnail::select(int32_t number) {
    Utility::destroy(m_Selected);
    if (number < 1 || number > 5 || m_Parent == nullptr)
        return;
    // Relies on the five number textures having consecutive enum values: number 3 is the first one
    // plus 2.
    m_Selected = Duel::c2dResourceManager::createTexObj(
        Duel::eTexScrap(int32_t(Duel::eTexScrap::CustomDetail_SelectNumber1) + number - 1));
    if (m_Selected == nullptr)
        return;
    Scale(m_Selected);
    // The offsets 44, 44 and -1 are repeated in the marks table of updatePosition. Change both
    // together, or the number will jump at the next full layout.
    Place(m_Selected, m_Layout, m_Position.x + 44, m_Position.y + 44, m_Position.z - 1);
    Attach(m_Selected, m_Parent);
    // A laid-out thumbnail's later moves leave its parts' layers alone: the marker takes the list's layer now.
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
}

// The button goes first, while the objects it was made from still exist. The parts are only
// forgotten, not destroyed one by one, because they hang under the root. The weapon reference is
// kept.
void cWeaponThumbnail::destroyView() {
    if (m_CustomButton != nullptr)
        m_CustomButton->clear();
    m_CustomButton = nullptr;
    m_Placed = false;
    m_RootTransform = nullptr;
    Utility::destroy(m_Parent);
    m_Back = m_MainIcon = m_Rarity = m_Specific = m_Favorite = m_Equip = m_Selected = nullptr;
}

// ---- the weapon list ----

cWeaponList::cWeaponList() {
    m_ExpandedParam = std::make_shared<cWeaponListParameter>();
    m_ExpandedParam->Layout = eLayout::CENTER;
    m_ExpandedParam->Area = TavroEngine::Rect(300, 128, 400, 448);
    m_ExpandedParam->RowNum = 3;
    m_ExpandedParam->ColumnNum = 3;
    m_ExpandedParam->ItemWidth = m_ExpandedParam->ItemHeight = 140;
    // Both pointers share one parameter object, so the filter that changeMode writes through
    // m_ExpandedParam is also seen through m_Param.
    m_Param = m_ExpandedParam;
    setupTab();
    // Without a wealth object m_Box is not set here, and listup treats a null box as empty. The
    // pointer refers into the wealth object, which therefore has to outlive the list.
    if (GM::cPlayerWealth* w = HeldWealth(); w != nullptr)
        m_Box = &w->WeaponBox;
}

cWeaponList::~cWeaponList() {
    destroyView();
    // Needed on top of destroyView, which removes the tabs only if the view was created: the
    // constructor has already set them up by then. Their callback holds this, so they must not
    // remain after the list is gone.
    Common::cCommonTab::Destory();
}

void cWeaponList::destroyView() {
    if (m_Created)
        Common::cCommonTab::Destory();
    cScrollList::destroyView();
}

// The tab bar is reached through static calls and is not owned by a list object. It is rebuilt
// from scratch each time, and the last line marks the current sort type so that the choice
// survives hide and show.
void cWeaponList::setupTab() {
    std::vector<System::String> texts;
    for (const char* t : TAB_TEXTS)
        texts.push_back(System::String::FromUTF8(t));
    Common::cCommonTab::Setup();
    Common::cCommonTab::Make(texts, [this](int32_t index) { onTapTab(index); });
    Common::cCommonTab::SetPosition(eLayout::CENTER, Vector3(298, 80, -100));
    Common::cCommonTab::Select(int32_t(m_SortType));
}

// Fills the containers from the front and leaves the unused ones null at the end. With five box
// entries of which the second is null, containers 0 to 3 are filled, container 4 stays null and
// m_ContainerNumber is 4. Slots are numbered by k, not i, so a missing weapon leaves no hole in
// the grid.
void cWeaponList::listup() {
    const int32_t n = m_Box != nullptr ? m_Box->getNumber() : 0;
    m_Containers.assign(size_t(n), nullptr);
    m_ContainerNumber = 0;
    for (int32_t i = 0; i < n; ++i) {
        const WeaponRef weapon = m_Box->getWeapon(i);
        if (weapon == nullptr)
            continue;
        const int32_t k = m_ContainerNumber++;
        auto thumb = std::make_shared<cWeaponThumbnail>(Sys::eLayer::GUI_Divide);
        m_Containers[size_t(k)] = thumb;
        // The thumbnail takes touches once the list shows it (its first update).
        thumb->setShown(false);
        thumb->setTapCallBack(
            [this](const WeaponRef& data, Sys::cButtonInfo& info) { return tapThumbnail(data, info); });
        // The slot is given before the weapon, because setWeapon lays the thumbnail out at once
        // from the stored position.
        thumb->setPosition(m_Param->Layout, SlotPosition(k, *m_Param, 0));
        thumb->setWeapon(weapon);
    }
}

void cWeaponList::createExpansion() {
    listup();
    sort();
    const std::string count = std::to_string(m_Containers.size());
    // The origins keep the counter steady around the slash at 570: the left number ends at 560 and
    // grows leftwards, the right one starts at 580 and grows rightwards. The table needs an entry
    // for each element of m_Counter.
    const struct {
        const char* text;
        eOriginIs origin;
        float x;
    } parts[] = {{"所持数:", eOriginIs::LEFT_TOP, 400},
                 {nullptr, eOriginIs::RIGHT_TOP, 560},
                 {"/", eOriginIs::CENTER_TOP, 570},
                 {nullptr, eOriginIs::LEFT_TOP, 580}};
    for (size_t i = 0; i < m_Counter.size(); ++i) {
        m_Counter[i] = MakeText(parts[i].text != nullptr ? parts[i].text : count, Sys::cTextObjParam::DEFAULT_FONT_SIZE,
                                parts[i].origin);
        Scale(m_Counter[i]);
        Place(m_Counter[i], eLayout::CENTER, parts[i].x, 592, -100);
    }
}

void cWeaponList::activationExpansion(bool active) {
    for (const Obj<GameObject>& t : m_Counter)
        Duel::cAssist::changeColor(t, active ? kWhite : kDark);
}

void cWeaponList::destroyExpansion() {
    for (ContainerRef& c : m_Containers)
        if (c != nullptr) {
            // Taken down explicitly, because m_SelectedContainer may still share ownership of a
            // thumbnail; dropping the list's reference alone would then leave its objects on
            // screen.
            c->destroyView();
            c = nullptr;
        }
    m_Containers.clear();
    m_ContainerNumber = 0;
    for (Obj<GameObject>& t : m_Counter)
        Utility::destroy(t);
}

// Reduces each sort type to one integer so that a single comparison serves them all. Date goes by
// the serial number. A value outside the enum gives 0 for every weapon, which makes them all
// equal.
int64_t cWeaponList::SortKey(const GM::cWeapon& w, eSortType type) {
    switch (type) {
    case eSortType::Rarity:
        return w.getRarity();
    case eSortType::Atk:
        return w.getAttack();
    case eSortType::Name:
        return WeaponNameKey(w.getName());
    case eSortType::Date:
        return w.getSerial();
    }
    return 0;
}

// Smaller keys come first. Equal keys give false in both directions, as a strict ordering
// requires, and a missing thumbnail or weapon is never placed in front.
bool cWeaponList::checkMoreFront(const ContainerRef& thum1, const ContainerRef& thum2) {
    if (thum1 == nullptr || thum2 == nullptr || thum1->getWeapon() == nullptr || thum2->getWeapon() == nullptr)
        return false;
    return SortKey(*thum1->getWeapon(), m_SortType) < SortKey(*thum2->getWeapon(), m_SortType);
}

void cWeaponList::show() {
    cScrollList::show();
    for (const Obj<GameObject>& t : m_Counter)
        if (t != nullptr)
            t->SetActive(true);
    setupTab();
}

void cWeaponList::hide() {
    cScrollList::hide();
    for (const Obj<GameObject>& t : m_Counter)
        if (t != nullptr)
            t->SetActive(false);
    // Hiding removes the shared tab bar altogether instead of deactivating it; show builds it
    // again through setupTab.
    Common::cCommonTab::Destory();
}

// The mode is part of how the list is built, so a change takes the whole view down and creates it
// again. Setting the current mode does nothing and keeps the view.
void cWeaponList::changeMode(eWeaponListMode mode) {
    if (mode == m_Mode)
        return;
    m_Mode = mode;
    destroyView();
    m_ExpandedParam->Filter =
        mode == eWeaponListMode::SynthesisSelect ? eWeaponFilter::NotEquip : eWeaponFilter::AsSynthesisBase;
    createView();
}

// Returns true only if the tap selected a weapon. Taps are refused while the list is inactive or
// held.
bool cWeaponList::tapThumbnail(const WeaponRef& data, Sys::cButtonInfo& info) {
    if (!m_Active || isHold() || Sys::cLayout::instance() == nullptr || data == nullptr)
        return false;
    // The mouse position is converted into the list's own layout first, because the area is given
    // in those units. The area test then drops taps on the part of a thumbnail that has scrolled
    // past the list's edge.
    const Vector3 p = Sys::cLayout::ConvertMousePosition(m_Param->Layout, info.m_mousePosition);
    if (!InListArea(m_Param->Area, p.x, p.y))
        return false;
    for (const ContainerRef& c : m_Containers)
        if (c != nullptr && c->getData() == data) {
            m_SelectedContainer = c;
            break;
        }
    m_SelectedData = data;
    PrintfConsole("cWeaponList: %s\n", data->getName().c_str());
    return true;
}

void cWeaponList::onTapTab(int32_t index) {
    // The current tab is ignored, so tapping it neither plays the sound nor sorts again. The upper
    // bound relies on Date being the last sort type.
    if (index == int32_t(m_SortType) || index < 0 || index > int32_t(eSortType::Date))
        return;
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    // Stored before sorting, because checkMoreFront reads the sort type from the member.
    m_SortType = eSortType(index);
    sort();
    PrintfConsole("cWeaponList: sort %d\n", index);
}

// ---- the orbium pits of a weapon ----

namespace {
// Top-left corners of the four pits: the editor's one row and the picture's two rows of two.
constexpr float kWindowPits[4][2] = {{16, 24}, {136.9f, 24}, {257.8f, 24}, {378.7f, 24}};
// Pits 0 and 1 form the upper row, 2 and 3 the lower one. The link sprites depend on this order,
// since they join 0 with 1 and 2 with 3.
constexpr float kCompactPits[4][2] = {{0, 0}, {70.68f, 0}, {0, 75.81f}, {70.68f, 75.81f}};

void Put(const Obj<GameObject>& obj, float x, float y, float z, float scale, const Obj<GameObject>& parent) {
    Utility::set2D(obj, eLayout::LEFT, Vector3(x, y, z), Vector3(scale, scale, scale), parent);
}

// The icon of a pit's orbium; its number stands in when the kind's icon is not loaded, so a fitted pit shows what
// it holds.
Obj<GameObject> OrbiumIcon(const OrbiumRef& o) {
    // Null means an empty pit and yields no object. The caller decides what that means: the mount
    // leaves the pit bare, the editor puts in an empty object.
    if (o == nullptr)
        return nullptr;
    if (Obj<GameObject> icon = Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, o->getID(), eOriginIs::LEFT_TOP))
        return icon;
    // A holder at the pit's corner with the number at the pit's middle (the pit frame is 114 units square).
    const Obj<GameObject> holder = Empty("orbium_number");
    if (const Obj<GameObject> number = MakeText(std::to_string(o->getID()), 36, eOriginIs::CENTER)) {
        number->transform()->SetParent(holder->transform(), false);
        number->transform()->set_localPosition(Vector3(57, -57, -1));
    }
    return holder;
}
} // namespace

// The percentage is cut, not rounded: 0.255 gives "25%" and 0.005 gives "0%". Zero, negative and
// NaN ratios give an empty string, which callers take as a sign to create no label.
std::string RatioText(float ratio) {
    if (!(ratio > 0))
        return "";
    return std::to_string(int32_t(double(ratio) * 100.0)) + "%";
}

// Draws the weapon's pits as the small two-by-two picture. The root stays at the layout origin;
// the owning window places and attaches it afterwards.
void cOrbiumMount::createView() {
    destroyView();
    if (m_Weapon == nullptr)
        return;
    const GM::cWeapon& w = *m_Weapon;
    m_Parent = Empty("cOrbiumMount");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    // Capped at 4 because the corner table has four entries. Pits from a upwards are locked: with
    // 4 pits and 2 available, pits 0 and 1 show their orbiums and pits 2 and 3 a lock.
    const int32_t p = std::min(w.getMaxPitNumber(), 4), a = w.getAvailablePitNumber();
    m_Pits.assign(size_t(p), nullptr);
    m_Orbiums.assign(size_t(p), nullptr);
    m_Ratios.assign(size_t(p), nullptr);
    for (int32_t i = 0; i < p; ++i) {
        const float x = kCompactPits[i][0], y = kCompactPits[i][1];
        m_Pits[size_t(i)] = AtlasSprite("mt_slot1");
        Put(m_Pits[size_t(i)], x, y, 0, OrbiumScale, m_Parent);
        // An open pit without an orbium shows nothing of its own.
        m_Orbiums[size_t(i)] = i < a ? OrbiumIcon(w.getOrbium(i)) : AtlasSprite("mt_lock");
        Put(m_Orbiums[size_t(i)], x, y, -1, OrbiumScale, m_Parent);
        if (const std::string ratio = RatioText(w.getOrbiumRatio(i)); !ratio.empty()) {
            m_Ratios[size_t(i)] = MakeText(ratio, 18, eOriginIs::CENTER_TOP);
            // The label offsets are fixed numbers and do not follow OrbiumScale, so changing that
            // scale means adjusting them as well. The same goes for the link offset below.
            Put(m_Ratios[size_t(i)], x + 21.66f, y + 47.32f, -1, 1, m_Parent);
        }
    }
    const int32_t c = w.getConnect();
    // The connect value works like two bits: 1 links the first pair, 2 the second and 3 both. Any
    // other value draws no link.
    if (c == 1 || c == 3) {
        m_1stLink = AtlasSprite("mt_slot2");
        Put(m_1stLink, kCompactPits[0][0] + 34.2f, 0, 0, OrbiumScale, m_Parent);
    }
    if (c == 2 || c == 3) {
        m_2ndLink = AtlasSprite("mt_slot2");
        Put(m_2ndLink, kCompactPits[0][0] + 34.2f, kCompactPits[2][1], 0, OrbiumScale, m_Parent);
    }
}

// Clearing the vectors matters as much as destroying the objects, since their size tells how many
// pits are currently built.
void cOrbiumMount::destroyView() {
    for (auto* v : {&m_Pits, &m_Orbiums, &m_Ratios}) {
        for (Obj<GameObject>& o : *v)
            Utility::destroy(o);
        v->clear();
    }
    Utility::destroy(m_1stLink);
    Utility::destroy(m_2ndLink);
    Utility::destroy(m_Parent);
}

// ---- the weapon detail window ----

void cWeaponDetailWindow::setWeapon(const WeaponRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
}

// Grade and attack are layout-scaled, while the speed row and the special texts keep a local scale
// of one, so the rows are not interchangeable by copying a call.
void cWeaponDetailWindow::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const GM::cWeapon& w = *m_Data;
    m_Parent = Empty("cWeaponDetailWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    m_Window = WindowAt(WINDOW_WIDTH, WINDOW_HEIGHT, eLayout::LEFT, 0, 0, 10, m_Parent);
    m_Name = TextAt(w.getName(), 26, eLayout::LEFT, 24, 20, 0, m_Parent);
    m_SkillCaption = TextAt("特性", 22, eLayout::LEFT, 64, 225, 0, m_Parent);
    m_SkillContent = UnitTextAt("なし", 18, 170, 225, m_Parent);
    m_SpecialCaption = UnitTextAt("特効", 22, 64, 275, m_Parent);
    m_SpecialContent = UnitTextAt("なし", 18, 170, 275, m_Parent);
    m_GradeCaption = CaptionAt("Grade :", 22, 160, 86, 256, true, m_Parent);
    m_GradeValue = TextAt(Decimal(w.getLevel()), 22, eLayout::LEFT, 256, 86, 0, m_Parent, eOriginIs::Left);
    m_AttackCaption = CaptionAt("攻撃力 :", 22, 160, 118, 256, true, m_Parent);
    m_AttackValue = TextAt(Decimal(w.getAttack()), 22, eLayout::LEFT, 256, 118, 0, m_Parent);
    m_SpeedCaption = CaptionAt("攻撃速度 :", 22, 160, 150, 256, false, m_Parent);
    m_SpeedValue = UnitTextAt(SpeedText(w.getSpeed()), 22, 256, 150, m_Parent);
    // The title rule at local scale one, the rule under the specials with the layout.
    m_TitleBar = Common::cCommonLine::GenerateObj(Common::eLineKind::TWO, 616.0f, eOriginIs::LEFT_TOP);
    Utility::set2D(m_TitleBar, eLayout::LEFT, Vector3(12, 46, 0), Vector3(1, 1, 1), m_Parent);
    m_HorizontalBar = Common::cCommonLine::GenerateObj(Common::eLineKind::ONE, 616.0f, eOriginIs::LEFT_TOP);
    Scale(m_HorizontalBar);
    Place(m_HorizontalBar, eLayout::LEFT, 12, 206, 0);
    Attach(m_HorizontalBar, m_Parent);
    m_Thumbnail = std::make_unique<cWeaponThumbnail>();
    m_Thumbnail->setPosition(eLayout::LEFT, Vector3(32, 72, -1));
    m_Thumbnail->setData(m_Data);
    Attach(m_Thumbnail->getGameObject(), m_Parent);
    m_OrbiumMount = std::make_unique<cOrbiumMount>();
    // The mount builds its own root at the origin here; only then can it be placed at the right of
    // the window and attached.
    m_OrbiumMount->setWeapon(m_Data);
    Place(m_OrbiumMount->getGameObject(), eLayout::LEFT, 470, 60, -1);
    Attach(m_OrbiumMount->getGameObject(), m_Parent);
    // Moves the finished window. Parts added after this line with layout coordinates would miss
    // the root's shift, so new ones belong above it.
    Place(m_Parent, eLayout::CENTER, 106.5f, 145, -200);
}

void cWeaponDetailWindow::destroyView() {
    for (Obj<GameObject>* o : {&m_Window, &m_Name, &m_SkillCaption, &m_SkillContent, &m_SpecialCaption,
                               &m_SpecialContent, &m_GradeCaption, &m_GradeValue, &m_AttackCaption, &m_AttackValue,
                               &m_SpeedCaption, &m_SpeedValue, &m_TitleBar, &m_HorizontalBar})
        Utility::destroy(*o);
    // The child views take their own objects down before they are released, and the root goes
    // last, once nothing hangs under it any more.
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
    if (m_OrbiumMount != nullptr)
        m_OrbiumMount->destroyView();
    m_OrbiumMount = nullptr;
    Utility::destroy(m_Parent);
}

// ---- the weapon status panel ----

void cWeaponStatusPanel::setWeapon(const WeaponRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
}

void cWeaponStatusPanel::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    // Counts actual builds only: the early return for a missing weapon comes before it, and
    // setting the same weapon again never gets here.
    ++m_Builds;
    const GM::cWeapon& w = *m_Data;
    m_Parent = Empty(m_RootName);
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    m_Window = WindowAt(WINDOW_WIDTH, WINDOW_HEIGHT, eLayout::LEFT, 0, 0, 10, m_Parent);
    // Fixes the font size, layout and root for this panel's plain texts. It reads m_Parent when
    // called, so it can be used only after the root has been made.
    const auto text = [this](const std::string& t, eOriginIs origin, float x, float y) {
        return TextAt(t, 24, eLayout::LEFT, x, y, 0, m_Parent, origin);
    };
    m_Name = text(w.getName(), eOriginIs::LEFT_TOP, 24, 24);
    m_SkillCaption = text("特性", eOriginIs::LEFT_TOP, 24, 206);
    m_GradeCaption = CaptionAt("Grade :", 24, 160, 56, 256, true, m_Parent);
    m_GradeString = Decimal(w.getRarity());
    m_GradeValue = text(m_GradeString, eOriginIs::Left, 256, 56);
    m_AttackCaption = CaptionAt("攻撃力 :", 24, 160, 88, 256, true, m_Parent);
    m_AttackValue = text(Decimal(w.getAttack()), eOriginIs::LEFT_TOP, 256, 88);
    m_ExpCaption = text("EXP :", eOriginIs::LEFT_TOP, 160, 120);
    m_ExpBar = Empty("ExpBar_Dummy");
    Place(m_ExpBar, eLayout::LEFT, 160, 120, 0);
    Attach(m_ExpBar, m_Parent);
    m_ExpValue = text("", eOriginIs::RIGHT_TOP, 500, 152);
    m_HorizontalBar = Empty("HorizontalBar_Dummy");
    Place(m_HorizontalBar, eLayout::LEFT, 160, 168, 0);
    Attach(m_HorizontalBar, m_Parent);
    m_Thumbnail = std::make_unique<cWeaponThumbnail>();
    m_Thumbnail->setData(m_Data);
    m_Thumbnail->setPosition(eLayout::LEFT, Vector3(16, 56, -1));
    Attach(m_Thumbnail->getGameObject(), m_Parent);
    m_OrbiumPits.assign(1, nullptr);
    m_Orbiums.assign(1, nullptr);
    m_ViewButton = Common::cCommonButton::GenerateObj(System::String(u"3D VIEW"), 128, nullptr);
    Utility::set2D(m_ViewButton, eLayout::LEFT, Vector3(550, 48, 0), Vector3(1, 1, 1), m_Parent);
    Place(m_Parent, eLayout::CENTER, 106.5f, 160, -200);
}

void cWeaponStatusPanel::destroyView() {
    for (Obj<GameObject>* o : {&m_Window, &m_Name, &m_SkillCaption, &m_GradeCaption, &m_GradeValue, &m_AttackCaption,
                               &m_AttackValue, &m_ExpCaption, &m_ExpBar, &m_ExpValue, &m_HorizontalBar, &m_ViewButton})
        Utility::destroy(*o);
    // The pit vectors are emptied along with the single objects, so the next build starts from
    // size 0.
    for (auto* v : {&m_OrbiumPits, &m_Orbiums, &m_OrbiumLinks}) {
        for (Obj<GameObject>& o : *v)
            Utility::destroy(o);
        v->clear();
    }
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
    Utility::destroy(m_Parent);
}

// ---- the catalogue window and the cost ----

void cWeaponCatalogWindow::setWeapon(const WeaponRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
}

// A shorter relative of the detail window: it builds no skill or special rows and no second rule.
// The value rows and the thumbnail sit 6 units higher than there, for example the grade at y 80
// instead of 86.
void cWeaponCatalogWindow::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const GM::cWeapon& w = *m_Data;
    m_Parent = Empty("cWeaponDetailWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    m_Window = WindowAt(WINDOW_WIDTH, WINDOW_HEIGHT, eLayout::LEFT, 0, 0, 10, m_Parent);
    m_Name = TextAt(w.getName(), 26, eLayout::LEFT, 24, 16, 0, m_Parent);
    m_GradeCaption = CaptionAt("Grade :", 22, 160, 80, 256, true, m_Parent);
    m_GradeString = Decimal(w.getLevel());
    m_GradeValue = TextAt(m_GradeString, 22, eLayout::LEFT, 256, 80, 0, m_Parent, eOriginIs::Left);
    m_AttackCaption = CaptionAt("攻撃力 :", 22, 160, 112, 256, true, m_Parent);
    m_AttackValue = TextAt(Decimal(w.getAttack()), 22, eLayout::LEFT, 256, 112, 0, m_Parent);
    m_SpeedCaption = CaptionAt("攻撃速度 :", 22, 160, 144, 256, false, m_Parent);
    m_SpeedValue = UnitTextAt(SpeedText(w.getSpeed()), 22, 256, 144, m_Parent);
    m_TitleBar = Common::cCommonLine::GenerateObj(Common::eLineKind::TWO, 616.0f, eOriginIs::LEFT_TOP);
    Utility::set2D(m_TitleBar, eLayout::LEFT, Vector3(12, 42, 0), Vector3(1, 1, 1), m_Parent);
    m_Thumbnail = std::make_unique<cWeaponThumbnail>();
    m_Thumbnail->setData(m_Data);
    m_Thumbnail->setPosition(eLayout::LEFT, Vector3(32, 66, -1));
    Attach(m_Thumbnail->getGameObject(), m_Parent);
    m_OrbiumMount = std::make_unique<cOrbiumMount>();
    m_OrbiumMount->setWeapon(m_Data);
    Place(m_OrbiumMount->getGameObject(), eLayout::LEFT, 470, 60, -1);
    Attach(m_OrbiumMount->getGameObject(), m_Parent);
    Place(m_Parent, eLayout::CENTER, 106.5f, 215, -200);
}

void cWeaponCatalogWindow::destroyView() {
    for (Obj<GameObject>* o : {&m_Window, &m_Name, &m_SkillCaption, &m_SkillContent, &m_SpecialCaption,
                               &m_SpecialContent, &m_GradeCaption, &m_GradeValue, &m_AttackCaption, &m_AttackValue,
                               &m_SpeedCaption, &m_SpeedValue, &m_TitleBar, &m_HorizontalBar})
        Utility::destroy(*o);
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
    if (m_OrbiumMount != nullptr)
        m_OrbiumMount->destroyView();
    m_OrbiumMount = nullptr;
    Utility::destroy(m_Parent);
}

// Cost and money stand in two rows 32 units apart. Both numbers use a right-hand origin at x 0, so
// their last digits line up whatever their length. There is no early return, so a call always
// rebuilds the view from the stored amounts.
void cExpenseView::createView() {
    destroyView();
    m_Parent = Empty("cExpenseView");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    // One prefix, worked out from cost and money together, goes in front of both the money caption
    // and its number, so the two always match. The cost row never gets it.
    const std::string prefix = Prefix(m_Cost, m_Money);
    m_CurrentCaptionText = prefix + "所持金:";
    m_CurrentNumberText = prefix + Decimal(m_Money);
    m_CostCaption = MakeText("費用:", 24, eOriginIs::LEFT_TOP);
    Utility::set2D(m_CostCaption, eLayout::LEFT, Vector3(-440, 0, 0), Vector3(1, 1, 1), m_Parent);
    m_CostNumber = TextAt(Decimal(m_Cost), 24, eLayout::LEFT, 0, 0, 0, m_Parent, eOriginIs::RIGHT_TOP);
    m_CurrentCaption = TextAt(m_CurrentCaptionText, 24, eLayout::LEFT, -440, 32, 0, m_Parent);
    m_CurrentNumber = TextAt(m_CurrentNumberText, 24, eLayout::LEFT, 0, 32, 0, m_Parent, eOriginIs::RIGHT_TOP);
    Place(m_Parent, eLayout::CENTER, 106.5f, 160, -200);
}

void cExpenseView::destroyView() {
    for (Obj<GameObject>* o : {&m_CostCaption, &m_CostNumber, &m_CurrentCaption, &m_CurrentNumber})
        Utility::destroy(*o);
    Utility::destroy(m_Parent);
}

// ---- the pit editor ----

void cOrbiumMountWindow::setWeapon(const WeaponRef& weapon) {
    m_Weapon = weapon;
    loadOrbiumPits();
    searchEmptyPit();
    createView();
}

// Makes the working copy that the editor changes. It covers every pit, locked ones too, and is not
// capped at 4, so storing it later hands back the pits that are not drawn as well.
void cOrbiumMountWindow::loadOrbiumPits() {
    if (m_Weapon == nullptr)
        return;
    m_CandidateOrbiums.assign(size_t(m_Weapon->getMaxPitNumber()), nullptr);
    for (int32_t i = 0; i < m_Weapon->getMaxPitNumber(); ++i)
        m_CandidateOrbiums[size_t(i)] = m_Weapon->getOrbium(i);
}

// Finds the first empty pit that is open, or -1. With 3 open pits, of which only the first is
// filled, the result is 1; with all 3 filled it is -1, even if a locked fourth is empty. setOrbium
// does not refresh this index.
void cOrbiumMountWindow::searchEmptyPit() {
    if (m_Weapon == nullptr)
        return;
    m_NextIndex = -1;
    // The smaller of the two counts keeps the loop inside the candidate vector if more pits are
    // reported as available than were loaded.
    const int32_t open = std::min<int32_t>(m_Weapon->getAvailablePitNumber(), int32_t(m_CandidateOrbiums.size()));
    for (int32_t i = 0; i < open && m_NextIndex < 0; ++i)
        if (m_CandidateOrbiums[size_t(i)] == nullptr)
            m_NextIndex = i;
}

int32_t cOrbiumMountWindow::getOrbiumIndex(const OrbiumRef& orbium) const {
    // A null orbium ends the loop at once and gives -1; otherwise it would match the first empty
    // pit.
    for (size_t i = 0; orbium != nullptr && i < m_CandidateOrbiums.size(); ++i)
        if (m_CandidateOrbiums[i] == orbium)
            return int32_t(i);
    return -1;
}

// The only place here that writes to the weapon. Empty candidates are passed on as null, so an
// orbium taken out in the editor is also taken out of the weapon.
void cOrbiumMountWindow::storeOrbiumPits() const {
    if (m_Weapon == nullptr)
        return;
    for (size_t i = 0; i < m_CandidateOrbiums.size(); ++i)
        m_Weapon->setOrbium(int32_t(i), m_CandidateOrbiums[i]);
}

void cOrbiumMountWindow::createView() {
    destroyView();
    if (m_Weapon == nullptr)
        return;
    const GM::cWeapon& w = *m_Weapon;
    m_Parent = Empty("cOrbiumMountWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    m_Window = Common::cCommonWindow::GenerateObj(468.8f, 138.1f, eOriginIs::LEFT_TOP);
    Put(m_Window, 0, 0, 10, 1, m_Parent);
    // Bounded by the weapon, by the four entries of the corner table and by the loaded candidates,
    // since the loop indexes all three.
    const int32_t p = std::min<int32_t>({w.getMaxPitNumber(), 4, int32_t(m_CandidateOrbiums.size())});
    const int32_t a = w.getAvailablePitNumber();
    for (auto* v : {&m_Pits, &m_Orbiums, &m_Ratios, &m_Indexes})
        v->assign(size_t(p), nullptr);
    for (int32_t i = 0; i < p; ++i) {
        const float x = kWindowPits[i][0], y = kWindowPits[i][1];
        m_Pits[size_t(i)] = AtlasSprite("mt_slot1");
        Put(m_Pits[size_t(i)], x, y, -1 + 1, OrbiumScale, m_Parent);
        // Players see the pits numbered from 1, while the code counts from 0.
        m_Indexes[size_t(i)] = MakeText(std::to_string(i + 1), 22, eOriginIs::CENTER_TOP);
        Put(m_Indexes[size_t(i)], x + 37.05f, y - 18, -1, 1, m_Parent);
        if (i < a) {
            // Drawn from the candidates, not from the weapon, so a rebuild keeps changes that have
            // not been stored. The ratios below do come from the weapon.
            m_Orbiums[size_t(i)] = OrbiumIcon(m_CandidateOrbiums[size_t(i)]);
            if (m_Orbiums[size_t(i)] == nullptr)
                m_Orbiums[size_t(i)] = Empty("dummy_orbium");
        } else {
            m_Orbiums[size_t(i)] = AtlasSprite("mt_lock");
        }
        Put(m_Orbiums[size_t(i)], x, y, -1, OrbiumScale, m_Parent);
        if (const std::string ratio = RatioText(w.getOrbiumRatio(i)); !ratio.empty()) {
            m_Ratios[size_t(i)] = MakeText(ratio, 22, eOriginIs::CENTER_TOP);
            Put(m_Ratios[size_t(i)], x + 37.05f, y + 78.1f, -1, 1, m_Parent);
        }
    }
    const int32_t c = w.getConnect();
    if (c == 1 || c == 3) {
        m_1stLink = AtlasSprite("mt_slot2");
        Put(m_1stLink, kWindowPits[0][0] + 58.499996f, 24, 0, OrbiumScale, m_Parent);
    }
    if (c == 2 || c == 3) {
        m_2ndLink = AtlasSprite("mt_slot2");
        // The second link is measured from pit 2, since the four pits stand in one row here, while
        // the mount puts it in its lower row.
        Put(m_2ndLink, kWindowPits[2][0] + 58.499996f, 24, 0, OrbiumScale, m_Parent);
    }
}

// Changes one pit without rebuilding the window; a null orbium empties it. The candidate is
// updated first, so the change counts even when no view exists, and an index outside the pits is
// ignored.
void cOrbiumMountWindow::setOrbium(const OrbiumRef& orbium, int32_t index) {
    if (index < 0 || size_t(index) >= m_CandidateOrbiums.size())
        return;
    m_CandidateOrbiums[size_t(index)] = orbium;
    if (size_t(index) >= m_Orbiums.size() || m_Parent == nullptr)
        return;
    Obj<GameObject>& content = m_Orbiums[size_t(index)];
    Vector3 world(0, 0, 0), scale(OrbiumScale, OrbiumScale, OrbiumScale);
    if (content != nullptr) {
        // Read before the old object is destroyed, as the new icon has to appear in exactly the
        // same spot.
        world = content->transform()->position();
        scale = content->transform()->localScale();
    }
    Utility::destroy(content);
    content = OrbiumIcon(orbium);
    if (content == nullptr)
        content = Empty("dummy_orbium");
    content->transform()->set_position(world);
    content->transform()->SetParent(m_Parent->transform(), true);
    // Set after the parent, because attaching with the world position kept can alter the local
    // scale.
    content->transform()->set_localScale(scale);
}

// The candidates and the next index are left alone: only the view goes, so createView can bring
// the same editing state back.
void cOrbiumMountWindow::destroyView() {
    for (auto* v : {&m_Pits, &m_Orbiums, &m_Ratios, &m_Indexes}) {
        for (Obj<GameObject>& o : *v)
            Utility::destroy(o);
        v->clear();
    }
    Utility::destroy(m_1stLink);
    Utility::destroy(m_2ndLink);
    Utility::destroy(m_Window);
    Utility::destroy(m_Parent);
}

} // namespace Tovrin1::Custom
