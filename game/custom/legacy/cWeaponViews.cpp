#include "game/custom/legacy/cWeaponViews.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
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
using TavroEngine::Vector3;

namespace {

const TavroEngine::Color kWhite(1, 1, 1, 1);
const TavroEngine::Color kDark(0.25f, 0.25f, 0.25f, 1);

Obj<GameObject> Empty(const char* name) {
    return GameObject::Create(System::String::FromUTF8(name));
}

void Place(const Obj<GameObject>& obj, eLayout layout, float x, float y, float z) {
    if (obj != nullptr)
        Sys::cLayout::SetPosition(obj->transform(), layout, x, y, z);
}

void Attach(const Obj<GameObject>& obj, const Obj<GameObject>& parent) {
    if (obj != nullptr && parent != nullptr)
        obj->transform()->SetParent(parent->transform(), true);
}

void Detach(const Obj<GameObject>& obj) {
    if (obj != nullptr)
        obj->transform()->set_parent(nullptr);
}

void Scale(const Obj<GameObject>& obj) {
    if (obj != nullptr)
        Sys::cLayout::SetScale(obj->transform());
}

// The back of an icon: a window frame of the icon's size.
Obj<GameObject> IconBack(float size) {
    return Common::cCommonWindow::GenerateObj(size, size, eOriginIs::LEFT_TOP);
}

// A text object (layout-scaled) placed under `parent` at a layout point.
Obj<GameObject> TextAt(const std::string& text, int32_t size, eLayout layout, float x, float y, float z,
                       const Obj<GameObject>& parent, eOriginIs origin = eOriginIs::LEFT_TOP) {
    const Obj<GameObject> obj = MakeText(text, size, origin);
    Scale(obj);
    Place(obj, layout, x, y, z);
    Attach(obj, parent);
    return obj;
}

Obj<GameObject> WindowAt(float w, float h, eLayout layout, float x, float y, float z, const Obj<GameObject>& parent) {
    const Obj<GameObject> frame = Common::cCommonWindow::GenerateObj(w, h, eOriginIs::LEFT_TOP);
    Scale(frame);
    Place(frame, layout, x, y, z);
    Attach(frame, parent);
    return frame;
}

void DestroyAll(std::vector<Obj<GameObject>>& objs) {
    for (Obj<GameObject>& o : objs)
        Utility::destroy(o);
    objs.clear();
}

std::string Decimal(int64_t v) {
    return std::to_string(v);
}

std::string IngredientName(Tovrin1::Model::eIngredient id) {
    char text[24];
    std::snprintf(text, sizeof text, "素材%02d", int32_t(id));
    return text;
}

GM::cPlayerWealth* HeldWealth() {
    return GM::cPlayerWealth::Instance().get();
}

} // namespace

Obj<GameObject> MakeText(const std::string& text, int32_t fontSize, eOriginIs origin) {
    if (fontSize == Sys::cTextObjParam::DEFAULT_FONT_SIZE)
        return Sys::cTextObj::Generate(System::String::FromUTF8(text), origin);
    Sys::cTextObjParam param;
    param.fontSize = fontSize;
    const Ref<Sys::cTextObj> gen = MakeRef<Sys::cTextObj>(param);
    return gen->GenerateObj(System::String::FromUTF8(text), origin);
}

int64_t WeaponNameKey(const std::string& name) {
    int64_t key = 0;
    for (size_t i = 0; i < 4; ++i)
        key = key * 16 + (i < name.size() ? int64_t(static_cast<unsigned char>(name[i])) : 0);
    return key;
}

std::string SpeedText(float speed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", double(speed) * 100.0);
    return text;
}

bool InListArea(const TavroEngine::Rect& a, float x, float y) {
    return x >= a.x() && x <= a.x() + a.width() && y >= a.y() && y <= a.y() + a.height();
}

// ---- the weapon thumbnail ----

void cWeaponThumbnail::setWeapon(const WeaponRef& weapon) {
    if (weapon == m_Data)
        return;
    m_Data = weapon;
    createView();
    updatePosition();
}

void cWeaponThumbnail::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    m_Parent = GameObject::Create(System::String::FromUTF8("WeaponThumbnail_" + m_Data->getName()));
    m_Parent->set_layer(m_Layer);
    m_RootTransform = m_Parent->transform();
    m_Back = IconBack(128);
    Scale(m_Back);
    m_MainIcon = Sys::cIconManager::GenerateObj(Sys::eIcon::WEAPON, m_Data->getID(), eOriginIs::LEFT_TOP);
    Scale(m_MainIcon);
    m_Rarity = Empty("rarity_dummy");
    Scale(m_Rarity);
    // Favourite and specific weapons have no marker art of their own: both get a placeholder like the others, so
    // their thumbnail is complete.
    m_Specific = m_Data->checkFlag(GM::eOrbiumFlag::Specific) ? Empty("Specific_Dummy") : nullptr;
    Scale(m_Specific);
    m_Favorite = Empty("Favorite_Dummy");
    Scale(m_Favorite);
    m_Equip = Empty("EquipIcon_Dummy");
    Scale(m_Equip);
    for (const Obj<GameObject>& part : {m_Back, m_MainIcon, m_Rarity, m_Specific, m_Favorite, m_Equip})
        Attach(part, m_Parent);
}

void cWeaponThumbnail::updatePosition() {
    if (m_Parent == nullptr)
        return;
    const float x = m_Position.x, y = m_Position.y, z = m_Position.z;
    const bool equipped = m_Data != nullptr && m_Data->checkFlag(GM::eOrbiumFlag::Equip);
    if (m_Placed && m_PlacedLayout == m_Layout && m_PlacedEquip == equipped) {
        // A scroll only moves the anchor: the parts hang under the root at their offsets, so the root alone moves.
        Sys::cLayout::SetPosition(m_RootTransform, m_Layout, x, y, z);
        return;
    }
    for (const Obj<GameObject>& part : {m_Back, m_MainIcon, m_Favorite, m_Equip})
        Detach(part);
    Place(m_Parent, m_Layout, x, y, z);
    Place(m_Back, m_Layout, x - 7, y - 7, z + 10);
    Place(m_MainIcon, m_Layout, x, y, z + 5);
    Place(m_Favorite, m_Layout, x + 82, y + 4, z);
    Place(m_Equip, m_Layout, x + 4, y + (equipped ? 2.0f : 4.0f), z);
    for (const Obj<GameObject>& part : {m_Back, m_MainIcon, m_Favorite, m_Equip})
        Attach(part, m_Parent);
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
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
    m_Placed = true;
    m_PlacedLayout = m_Layout;
    m_PlacedEquip = equipped;
    updateButton();
}

void cWeaponThumbnail::setShown(bool shown) {
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    updateButton();
}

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
    m_CustomButton->setCallBack([this](Sys::cButtonInfo& info) { return tap(info); });
    m_CustomButton->setObject(m_Parent, idle, nullptr, nullptr);
}

void cWeaponThumbnail::select(int32_t number) {
    Utility::destroy(m_Selected);
    if (number < 1 || number > 5 || m_Parent == nullptr)
        return;
    m_Selected = Duel::c2dResourceManager::createTexObj(
        Duel::eTexScrap(int32_t(Duel::eTexScrap::CustomDetail_SelectNumber1) + number - 1));
    if (m_Selected == nullptr)
        return;
    Scale(m_Selected);
    Place(m_Selected, m_Layout, m_Position.x + 44, m_Position.y + 44, m_Position.z - 1);
    Attach(m_Selected, m_Parent);
    // A laid-out thumbnail's later moves leave its parts' layers alone: the marker takes the list's layer now.
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Parent->layer());
}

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
    m_Param = m_ExpandedParam;
    setupTab();
    if (GM::cPlayerWealth* w = HeldWealth(); w != nullptr)
        m_Box = &w->WeaponBox;
}

cWeaponList::~cWeaponList() {
    destroyView();
    Common::cCommonTab::Destory();
}

void cWeaponList::destroyView() {
    if (m_Created)
        Common::cCommonTab::Destory();
    cScrollList::destroyView();
}

void cWeaponList::setupTab() {
    std::vector<System::String> texts;
    for (const char* t : TAB_TEXTS)
        texts.push_back(System::String::FromUTF8(t));
    Common::cCommonTab::Setup();
    Common::cCommonTab::Make(texts, [this](int32_t index) { onTapTab(index); });
    Common::cCommonTab::SetPosition(eLayout::CENTER, Vector3(298, 80, -100));
    Common::cCommonTab::Select(int32_t(m_SortType));
}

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
        thumb->setPosition(m_Param->Layout, SlotPosition(k, *m_Param, 0));
        thumb->setWeapon(weapon);
    }
}

void cWeaponList::createExpansion() {
    listup();
    sort();
    const std::string count = std::to_string(m_Containers.size());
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
            c->destroyView();
            c = nullptr;
        }
    m_Containers.clear();
    m_ContainerNumber = 0;
    for (Obj<GameObject>& t : m_Counter)
        Utility::destroy(t);
}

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
    Common::cCommonTab::Destory();
}

void cWeaponList::changeMode(eWeaponListMode mode) {
    if (mode == m_Mode)
        return;
    m_Mode = mode;
    destroyView();
    m_ExpandedParam->Filter =
        mode == eWeaponListMode::SynthesisSelect ? eWeaponFilter::NotEquip : eWeaponFilter::AsSynthesisBase;
    createView();
}

bool cWeaponList::tapThumbnail(const WeaponRef& data, Sys::cButtonInfo& info) {
    if (!m_Active || isHold() || Sys::cLayout::instance() == nullptr || data == nullptr)
        return false;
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
    if (index == int32_t(m_SortType) || index < 0 || index > int32_t(eSortType::Date))
        return;
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    m_SortType = eSortType(index);
    sort();
    PrintfConsole("cWeaponList: sort %d\n", index);
}

// ---- the orbium pits of a weapon ----

void cOrbiumMount::createView() {
    destroyView();
    if (m_Weapon == nullptr)
        return;
    m_Parent = Empty("cOrbiumMount");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    for (int32_t i = 0; i < m_Weapon->getAvailablePitNumber(); ++i) {
        const float x = float(i % 2) * 70, y = float(i / 2) * 70;
        WindowAt(60, 60, eLayout::LEFT, x, y, 0, m_Parent);
        if (const OrbiumRef o = m_Weapon->getOrbium(i); o != nullptr)
            TextAt(std::to_string(o->getID()), 18, eLayout::LEFT, x + 10, y + 20, -1, m_Parent);
    }
}

void cOrbiumMount::destroyView() {
    Utility::destroy(m_Parent);
}

// ---- the weapon detail window ----

void cWeaponDetailWindow::setWeapon(const WeaponRef& data) {
    if (data == m_Data)
        return;
    m_Data = data;
    createView();
}

void cWeaponDetailWindow::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const GM::cWeapon& w = *m_Data;
    m_Parent = Empty("cWeaponDetailWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    m_Parts.push_back(WindowAt(WINDOW_WIDTH, WINDOW_HEIGHT, eLayout::LEFT, 0, 0, 10, m_Parent));
    const struct {
        int32_t size;
        std::string text;
        float x, y;
    } texts[] = {{26, w.getName(), 24, 20},
                 {22, "特性", 64, 225},
                 {18, "なし", 170, 225},
                 {22, "特効", 64, 275},
                 {18, "なし", 170, 275},
                 {22, "Grade :", 160, 86},
                 {22, Decimal(w.getLevel()), 300, 86},
                 {22, "攻撃力 :", 160, 118},
                 {22, Decimal(w.getAttack()), 300, 118},
                 {22, "攻撃速度 :", 160, 150},
                 {22, SpeedText(w.getSpeed()), 300, 150}};
    for (const auto& t : texts)
        m_Parts.push_back(TextAt(t.text, t.size, eLayout::LEFT, t.x, t.y, 0, m_Parent));
    for (const auto& [kind, y] :
         {std::pair{Common::eLineKind::TWO, 46.0f}, std::pair{Common::eLineKind::ONE, 206.0f}}) {
        const Obj<GameObject> rule = Common::cCommonLine::GenerateObj(kind, 616.0f, eOriginIs::LEFT_TOP);
        Scale(rule);
        Place(rule, eLayout::LEFT, 12, y, 0);
        Attach(rule, m_Parent);
        m_Parts.push_back(rule);
    }
    m_Thumbnail = std::make_unique<cWeaponThumbnail>();
    m_Thumbnail->setPosition(eLayout::LEFT, Vector3(32, 72, -1));
    m_Thumbnail->setData(m_Data);
    Attach(m_Thumbnail->getGameObject(), m_Parent);
    m_OrbiumMount = std::make_unique<cOrbiumMount>();
    m_OrbiumMount->m_Weapon = m_Data;
    m_OrbiumMount->createView();
    Place(m_OrbiumMount->m_Parent, eLayout::LEFT, 470, 60, -1);
    Attach(m_OrbiumMount->m_Parent, m_Parent);
    Place(m_Parent, eLayout::CENTER, 106.5f, 145, -200);
}

void cWeaponDetailWindow::destroyView() {
    DestroyAll(m_Parts);
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
    if (m_OrbiumMount != nullptr)
        m_OrbiumMount->destroyView();
    m_OrbiumMount = nullptr;
    Utility::destroy(m_Parent);
}

// ---- the catalogue window, recipe, cost and additional material ----

void cWeaponCatalogWindow::createView() {
    destroyView();
    if (m_Data == nullptr)
        return;
    const GM::cWeapon& w = *m_Data;
    m_Parent = Empty("cWeaponCatalogWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    WindowAt(640, 200, eLayout::LEFT, 0, 0, 10, m_Parent);
    TextAt(w.getName(), 26, eLayout::LEFT, 24, 20, 0, m_Parent);
    TextAt("Grade : " + Decimal(w.getLevel()) + " / " + Decimal(w.getMaxLevel()), 22, eLayout::LEFT, 180, 70, 0,
           m_Parent);
    TextAt("攻撃力 : " + Decimal(w.getAttack()), 22, eLayout::LEFT, 180, 102, 0, m_Parent);
    TextAt("攻撃速度 : " + SpeedText(w.getSpeed()), 22, eLayout::LEFT, 180, 134, 0, m_Parent);
    TextAt("オルビウム穴 : " + Decimal(w.getAvailablePitNumber()), 22, eLayout::LEFT, 420, 102, 0, m_Parent);
    m_Thumbnail = std::make_unique<cWeaponThumbnail>();
    m_Thumbnail->setPosition(eLayout::LEFT, Vector3(32, 56, -1));
    m_Thumbnail->setData(m_Data);
    Attach(m_Thumbnail->getGameObject(), m_Parent);
}

void cWeaponCatalogWindow::destroyView() {
    if (m_Thumbnail != nullptr)
        m_Thumbnail->destroyView();
    m_Thumbnail = nullptr;
    Utility::destroy(m_Parent);
}

std::vector<std::string> cRecipeView::Lines(GM::eWeaponRecipe recipe, const GM::cIngredientBox& box) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < GM::cWeaponRecipeDB::getIngredientNumber(recipe); ++i) {
        const Tovrin1::Model::eIngredient id = GM::cWeaponRecipeDB::getIngredient(recipe, i);
        lines.push_back(IngredientName(id) + "  " + std::to_string(GM::cWeaponRecipeDB::getNumber(recipe, i)) + " / " +
                        std::to_string(box.getNumber(id)));
    }
    return lines;
}

void cRecipeView::createView() {
    destroyView();
    GM::cPlayerWealth* wealth = HeldWealth();
    if (m_ID == GM::eWeaponRecipe::None || wealth == nullptr)
        return;
    m_Parent = Empty("cRecipeView");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    WindowAt(420, 200, eLayout::LEFT, 0, 0, 10, m_Parent);
    TextAt("必要素材 (必要 / 所持)", 22, eLayout::LEFT, 20, 16, 0, m_Parent);
    float y = 56;
    for (const std::string& line : Lines(m_ID, wealth->IngredientBox)) {
        TextAt(line, 22, eLayout::LEFT, 40, y, 0, m_Parent);
        y += 40;
    }
}

void cRecipeView::destroyView() {
    Utility::destroy(m_Parent);
}

std::string cExpenseView::Text(int64_t cost, int64_t money) {
    return "コスト " + std::to_string(cost) + " コル\n所持 " + std::to_string(money) + " コル";
}

void cExpenseView::createView() {
    destroyView();
    m_Parent = Empty("cExpenseView");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    WindowAt(300, 84, eLayout::LEFT, -140, -12, 10, m_Parent);
    TextAt(Text(m_Cost, m_Money), 22, eLayout::LEFT, -124, 4, 0, m_Parent);
}

void cExpenseView::destroyView() {
    Utility::destroy(m_Parent);
}

void cAdditionRecipe::createView() {
    destroyView();
    m_Parent = Empty("cAdditionRecipe");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    TextAt("追加素材", 22, eLayout::LEFT, 0, -30, 0, m_Parent);
    const Obj<GameObject> frame = WindowAt(128, 128, eLayout::LEFT, 0, 0, 0, m_Parent);
    if (m_ID != Tovrin1::Model::eIngredient::None)
        TextAt(IngredientName(m_ID), 22, eLayout::LEFT, 16, 52, -1, m_Parent);
    else
        TextAt("なし", 22, eLayout::LEFT, 40, 52, -1, m_Parent);
    if (frame == nullptr)
        return;
    m_Button = std::make_shared<cCustomButton>();
    m_Button->setCallBack([this](Sys::cButtonInfo& info) {
        const dCallBack<Tovrin1::Model::eIngredient> cb = m_CallBack;
        return cb != nullptr && info.m_stat == Sys::eButtonStat::TAP && cb(m_ID, info);
    });
    m_Button->setObject(m_Parent, frame, nullptr, nullptr);
}

void cAdditionRecipe::destroyView() {
    if (m_Button != nullptr)
        m_Button->clear();
    m_Button = nullptr;
    Utility::destroy(m_Parent);
}

void cIngredientDetailWindow::setIngredient(Tovrin1::Model::eIngredient id) {
    if (id == m_ID && (m_Parent != nullptr || id == Tovrin1::Model::eIngredient::None))
        return;
    destroyView();
    m_ID = id;
    if (id == Tovrin1::Model::eIngredient::None)
        return;
    const GM::cIngredientDB data(id);
    GM::cPlayerWealth* wealth = HeldWealth();
    m_Parent = Empty("cIngredientDetailWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    WindowAt(400, 300, eLayout::LEFT, 0, 0, 10, m_Parent);
    const std::string lines[] = {
        IngredientName(id),
        "所持数 : " + std::to_string(wealth != nullptr ? wealth->IngredientBox.getNumber(id) : 0),
        "攻撃力 +" + std::to_string(data.getAttack()),
        "攻撃速度 +" + SpeedText(data.getSpeed()),
        "オルビウム力 +" + SpeedText(data.getOrbiumPower()),
    };
    float y = 20;
    for (const std::string& line : lines) {
        TextAt(line, 22, eLayout::LEFT, 24, y, 0, m_Parent);
        y += 44;
    }
    Place(m_Parent, eLayout::CENTER, 226, 120, -300);
}

void cIngredientDetailWindow::destroyView() {
    Utility::destroy(m_Parent);
}

// ---- the simple thumbnail and the material and orbium lists ----

template <class Data> void cSimpleThumbnail<Data>::build(const Obj<GameObject>& icon, const std::string& caption) {
    destroyView();
    m_Caption = caption;
    this->m_Parent = Empty("SimpleThumbnail");
    const Obj<GameObject> back = IconBack(128);
    Scale(back);
    Attach(back, this->m_Parent);
    if (icon != nullptr) {
        Scale(icon);
        icon->transform()->set_localPosition(Vector3(7, -7, -5));
        Attach(icon, this->m_Parent);
    }
    const Obj<GameObject> text = MakeText(caption, 18, eOriginIs::LEFT_TOP);
    Scale(text);
    if (text != nullptr) {
        text->transform()->SetParent(this->m_Parent->transform(), false);
        text->transform()->set_localPosition(Vector3(12, -90, -6));
    }
    if (back != nullptr)
        back->transform()->set_localPosition(Vector3(0, 0, 10));
    Sys::cMisc::SetLayerRecursively(this->m_Parent, this->m_Layer);
    // Registered directly, so that a touch the list refuses (a row scrolled out of its area) goes on to what lies
    // behind it, such as the buttons under the grid.
    Sys::cButtonReceiver::Regist(this->m_Parent, [this](Sys::cButtonInfo& info) { return this->tap(info); });
    m_Registered = this->m_Parent;
}

template <class Data> void cSimpleThumbnail<Data>::destroyView() {
    if (m_Registered != nullptr)
        Sys::cButtonReceiver::Release(m_Registered);
    m_Registered = nullptr;
    m_Selected = nullptr;
    cScrollListItem<Data>::destroyView();
}

template <class Data> void cSimpleThumbnail<Data>::select(int32_t number) {
    m_Number = number;
    Utility::destroy(m_Selected);
    if (number < 1 || this->m_Parent == nullptr)
        return;
    m_Selected = number <= 7 ? Duel::c2dResourceManager::createTexObj(
                                   Duel::eTexScrap(int32_t(Duel::eTexScrap::CustomDetail_SelectNumber1) + number - 1))
                             : nullptr;
    if (m_Selected == nullptr)
        return;
    Scale(m_Selected);
    m_Selected->transform()->SetParent(this->m_Parent->transform(), false);
    m_Selected->transform()->set_localPosition(Vector3(88, -44, -8));
    Sys::cMisc::SetLayerRecursively(this->m_Parent, this->m_Layer);
}

template <class Data> void cSimpleThumbnail<Data>::updatePosition() {
    Place(this->m_Parent, this->m_Layout, this->m_Position.x, this->m_Position.y, this->m_Position.z);
}

template class cSimpleThumbnail<IngredientRef>;
template class cSimpleThumbnail<OrbiumRef>;

namespace {
void ListParam(const std::shared_ptr<cScrollListParameter>& p) {
    p->Layout = eLayout::CENTER;
    p->Area = TavroEngine::Rect(300, 128, 400, 448);
    p->RowNum = 3;
    p->ColumnNum = 3;
    p->ItemWidth = p->ItemHeight = 140;
}

template <class Data, class List> bool TapListItem(List& list, const Data& data, Sys::cButtonInfo& info) {
    if (!list.Activation() || list.isHold() || Sys::cLayout::instance() == nullptr || data == nullptr)
        return false;
    const Vector3 p = Sys::cLayout::ConvertMousePosition(list.param()->Layout, info.m_mousePosition);
    if (!InListArea(list.param()->Area, p.x, p.y))
        return false;
    if (info.m_stat != Sys::eButtonStat::TAP)
        return true;
    for (int32_t i = 0; i < list.containerNumber(); ++i)
        if (list.container(i) != nullptr && list.container(i)->getData() == data) {
            list.set_SelectedContainer(list.container(i));
            break;
        }
    list.set_SelectedData(data);
    return true;
}
} // namespace

cIngredientList::cIngredientList() {
    m_Param = std::make_shared<cScrollListParameter>();
    ListParam(m_Param);
}

std::vector<IngredientRef> cIngredientList::Stacks(const GM::cIngredientBox& box) {
    std::vector<IngredientRef> stacks;
    std::vector<int32_t> ids;
    for (const auto& piece : box.ingredients())
        if (piece != nullptr && std::find(ids.begin(), ids.end(), piece->getID()) == ids.end())
            ids.push_back(piece->getID());
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
        auto s = std::make_shared<cIngredientStack>();
        s->Id = Tovrin1::Model::eIngredient(id);
        s->Count = box.getNumber(s->Id);
        stacks.push_back(std::move(s));
    }
    return stacks;
}

void cIngredientList::createExpansion() {
    GM::cPlayerWealth* wealth = HeldWealth();
    const std::vector<IngredientRef> stacks =
        wealth != nullptr ? Stacks(wealth->IngredientBox) : std::vector<IngredientRef>{};
    m_Containers.assign(stacks.size(), nullptr);
    m_ContainerNumber = 0;
    for (const IngredientRef& s : stacks) {
        auto item = std::make_shared<cSimpleThumbnail<IngredientRef>>();
        item->setData(s);
        item->build(Sys::cIconManager::GenerateObj(Sys::eIcon::INGREDIENT, int32_t(s->Id), eOriginIs::LEFT_TOP),
                    IngredientName(s->Id) + " x" + std::to_string(s->Count));
        item->setTapCallBack([this](const IngredientRef& d, Sys::cButtonInfo& info) { return tapItem(d, info); });
        item->setPosition(m_Param->Layout, SlotPosition(m_ContainerNumber, *m_Param, 0));
        m_Containers[size_t(m_ContainerNumber++)] = item;
    }
}

void cIngredientList::destroyExpansion() {
    for (ContainerRef& c : m_Containers)
        if (c != nullptr)
            c->destroyView();
    m_Containers.clear();
    m_ContainerNumber = 0;
}

void cIngredientList::destroyView() {
    if (!m_Created)
        return;
    m_Created = false;
    destroyBase();
    destroyExpansion();
    Utility::destroy(m_GameObject);
}

bool cIngredientList::tapItem(const IngredientRef& data, Sys::cButtonInfo& info) {
    return TapListItem(*this, data, info);
}

cOrbiumList::cOrbiumList() {
    m_Param = std::make_shared<cScrollListParameter>();
    ListParam(m_Param);
}

cOrbiumList::cOrbiumList(TavroEngine::Rect area) : cOrbiumList() {
    m_Param->Area = area;
}

void cOrbiumList::createExpansion() {
    GM::cPlayerWealth* wealth = HeldWealth();
    const int32_t n = wealth != nullptr ? wealth->OrbiumBox.getNumber() : 0;
    m_Containers.assign(size_t(n), nullptr);
    m_ContainerNumber = 0;
    for (int32_t i = 0; i < n; ++i) {
        const OrbiumRef o = wealth->OrbiumBox.getOrbium(i);
        if (o == nullptr || o == Exclude)
            continue;
        auto item = std::make_shared<cSimpleThumbnail<OrbiumRef>>();
        item->setData(o);
        char caption[32];
        std::snprintf(caption, sizeof caption, "No.%03d Lv%d", o->getID(), o->getLevel());
        item->build(Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, o->getID(), eOriginIs::LEFT_TOP), caption);
        item->setTapCallBack([this](const OrbiumRef& d, Sys::cButtonInfo& info) { return tapItem(d, info); });
        item->setPosition(m_Param->Layout, SlotPosition(m_ContainerNumber, *m_Param, 0));
        m_Containers[size_t(m_ContainerNumber++)] = item;
    }
}

void cOrbiumList::destroyExpansion() {
    for (ContainerRef& c : m_Containers)
        if (c != nullptr)
            c->destroyView();
    m_Containers.clear();
    m_ContainerNumber = 0;
}

void cOrbiumList::destroyView() {
    if (!m_Created)
        return;
    m_Created = false;
    destroyBase();
    destroyExpansion();
    Utility::destroy(m_GameObject);
}

bool cOrbiumList::tapItem(const OrbiumRef& data, Sys::cButtonInfo& info) {
    return TapListItem(*this, data, info);
}

void cOrbiumList::updateEquip(const cOrbiumMountWindow& window) {
    for (int32_t i = 0; i < m_ContainerNumber; ++i)
        if (const ContainerRef& c = m_Containers[size_t(i)]; c != nullptr) {
            const int32_t pit = window.getOrbiumIndex(c->getData());
            c->select(pit >= 0 ? pit + 1 : -1);
        }
}

// ---- the pit editor ----

void cOrbiumMountWindow::searchEmptyPit() {
    m_Pits.searchEmptyPit();
    m_NextIndex = m_Pits.nextIndex();
}

void cOrbiumMountWindow::createView() {
    destroyView();
    m_Parent = Empty("cOrbiumMountWindow");
    Place(m_Parent, eLayout::LEFT, 0, 0, 0);
    if (m_Weapon == nullptr)
        return;
    TextAt("オルビウム穴", 22, eLayout::LEFT, 0, -34, 0, m_Parent);
    m_PitObjs.assign(size_t(m_Pits.pitCount()), nullptr);
    for (int32_t i = 0; i < m_Pits.pitCount(); ++i)
        drawPit(i);
}

void cOrbiumMountWindow::drawPit(int32_t index) {
    if (m_Parent == nullptr || index < 0 || size_t(index) >= m_PitObjs.size())
        return;
    Utility::destroy(m_PitObjs[size_t(index)]);
    const float x = float(index % 2) * 76, y = float(index / 2) * 76;
    Obj<GameObject> pit = Empty("Pit");
    Place(pit, eLayout::LEFT, 0, 0, 0);
    WindowAt(68, 68, eLayout::LEFT, 0, 0, 0, pit);
    const OrbiumRef o = m_Pits.getOrbium(index);
    TextAt(o != nullptr ? std::to_string(o->getID()) : std::to_string(index + 1), 22, eLayout::LEFT,
           o != nullptr ? 12.0f : 26.0f, 22, -1, pit);
    if (o == nullptr)
        Duel::cAssist::changeColor(pit, kDark);
    Attach(pit, m_Parent);
    pit->transform()->set_localPosition(Vector3(x, -y, 0));
    m_PitObjs[size_t(index)] = pit;
}

void cOrbiumMountWindow::setOrbium(const OrbiumRef& o, int32_t index) {
    if (index < 0 || index >= m_Pits.pitCount())
        return;
    m_Pits.setPit(index, o);
    drawPit(index);
}

void cOrbiumMountWindow::destroyView() {
    for (Obj<GameObject>& p : m_PitObjs)
        Utility::destroy(p);
    m_PitObjs.clear();
    Utility::destroy(m_Parent);
}

} // namespace Tovrin1::Custom
