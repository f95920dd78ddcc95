/*
 * Builds a panel where the player picks one sort type and flips element bits. The constructor
 * makes the touch objects and then the view, but nothing is placed or wired until setPosition has
 * run, so the opener has to call it. From then on a tap goes through a handler table to a tap
 * method, which changes the stored sort type or mask and swaps the button looks to match. Closing
 * is only a raised flag, and the opener reads the state back and destroys the window.
 */
#include "game/custom/legacy/cOrbiumSortWindow.h"

#include "game/custom/Utility.h"
#include "game/custom/legacy/Legacy2D.h"
#include "game/duel/c2dResourceManager.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cSe.h"

namespace Tovrin1::Custom {

using Sys::eLayout;
using TavroEngine::GameObject;
using namespace Legacy2D;

namespace {

constexpr std::array<const char*, 8> kSortNames{"Element", "Rarity", "Atk", "Favorite", "Level", "Cost", "Hp", "Date"};
constexpr std::array<const char*, 10> kElementNames{"Fire",    "Freeze", "Thunder", "Earth", "Poison",
                                                    "Gravity", "Water",  "Air",     "Holy",  "None"};
// GameEnum::Element value -> eFilterElement bit, by member name.
constexpr std::array<int32_t, 10> kElementBit{9, 0, 2, 1, 6, 7, 3, 5, 4, 8};

// Taking a plain number lets callers walk a run of scraps with base + i, so the scraps of a run
// have to be consecutive and in the order that i counts.
Obj<GameObject> ScrapAt(int32_t scrap) {
    return Duel::c2dResourceManager::createTexObj(Duel::eTexScrap(scrap));
}

} // namespace

const char* ToString(eSortType type) {
    const int32_t v = int32_t(type);
    return v >= 0 && v < 8 ? kSortNames[size_t(v)] : "Max";
}

const char* ToString(eFilterElement element) {
    const int32_t v = int32_t(element);
    return v >= 0 && v < 10 ? kElementNames[size_t(v)] : "Max";
}

cOrbiumSortWindow::cOrbiumSortWindow(eSortType type, int32_t elements_flags)
    : m_SortType(type), m_ElementFilters(elements_flags) {
    // The touches are made before createView, which already uses the cancel touch and clears all
    // of them through destoryView.
    for (auto& t : m_ElementTouches)
        t = std::make_shared<cCustomButton>();
    for (auto& t : m_SortTouches)
        t = std::make_shared<cCustomButton>();
    m_CancelButtonTouch = std::make_shared<cCustomButton>();
    createView();
}

GameEnum::Element cOrbiumSortWindow::eFilterElement2eElement(eFilterElement fe) {
    // Searches the table backwards: bit 0 sits at index 1, so Fire gives element value 1. Each bit
    // from 0 to 9 occurs once in the table, so the first hit is the only one.
    for (int32_t el = 0; el < 10; ++el)
        if (kElementBit[size_t(el)] == int32_t(fe))
            return GameEnum::Element(el);
    // Max has no element: it reads as none.
    return GameEnum::Element::None;
}

eFilterElement cOrbiumSortWindow::eElement2eFilterElement(GameEnum::Element el) {
    // A value outside the table falls back to None, bit 9, which is also where element value 0
    // lands.
    const int32_t v = int32_t(el);
    return v >= 0 && v < 10 ? eFilterElement(kElementBit[size_t(v)]) : eFilterElement::None;
}

bool cOrbiumSortWindow::checkElementFilter(int32_t mask, GameEnum::Element el) {
    // True means the bit is set, the opposite sense of elementShowsOn. Element value 3 maps to bit
    // 1, so it is tested against 2: a mask of 6 gives true, a mask of 4 false.
    return (mask & (1 << int32_t(eElement2eFilterElement(el)))) != 0;
}

void cOrbiumSortWindow::createView() {
    destoryView();
    m_Canceled = false;
    m_Root = GameObject::Create(System::String(u"OrbiumSortWindow"));
    m_Caption = ScrapAt(int32_t(Duel::eTexScrap::OrbiumFilter_Text));
    m_CancelButton = ScrapAt(int32_t(Duel::eTexScrap::Window00_CrossMark));
    m_Window = Common::cCommonWindow::GenerateObj(WINDOW_WIDTH, WINDOW_HEIGHT, Sys::eOriginIs::LEFT_TOP);
    m_CancelButtonTouch->setCallBack([this](Sys::cButtonInfo& info) { return tapCancel(info); });
    m_CancelButtonTouch->setObject(m_CancelButton, m_CancelButton, nullptr, nullptr);
    for (int32_t i = 0; i < ELEMENTS; ++i) {
        m_ElementOnButtons[size_t(i)] = ScrapAt(int32_t(Duel::eTexScrap::ElementIcon_Fire_Selected) + i);
        m_ElementOffButtons[size_t(i)] = ScrapAt(int32_t(Duel::eTexScrap::ElementIcon_Fire) + i);
        m_ElementDummyButtons[size_t(i)] = GameObject::Create(System::String::FromUTF8(kElementNames[size_t(i)]));
        Attach(m_ElementOnButtons[size_t(i)], m_ElementDummyButtons[size_t(i)]);
        Attach(m_ElementOffButtons[size_t(i)], m_ElementDummyButtons[size_t(i)]);
    }
    for (int32_t j = 0; j < SORTS; ++j) {
        // The labels are crossed compared with the element icons: the On object takes the plain
        // scrap and the Off object the _Selected one, so the chosen sort rests plain.
        m_SortOnButtons[size_t(j)] = ScrapAt(int32_t(Duel::eTexScrap::OrbiumFilter_Element) + j);
        m_SortOffButtons[size_t(j)] = ScrapAt(int32_t(Duel::eTexScrap::OrbiumFilter_Element_Selected) + j);
        m_SortDummyButtons[size_t(j)] = GameObject::Create(System::String::FromUTF8(kSortNames[size_t(j)]));
        Attach(m_SortOnButtons[size_t(j)], m_SortDummyButtons[size_t(j)]);
        Attach(m_SortOffButtons[size_t(j)], m_SortDummyButtons[size_t(j)]);
    }
}

void cOrbiumSortWindow::setPosition(eLayout layout, TavroEngine::Vector3 pos) {
    m_Layout = layout;
    m_Position = pos;
    updatePosition();
}

void cOrbiumSortWindow::updatePosition() {
    if (m_Root == nullptr)
        return;
    const float x = m_Position.x, y = m_Position.y, z = m_Position.z;
    // The parts leave the root before it is placed, since moving a parent carries its children
    // along, and they rejoin it below once they have their own places.
    for (const Obj<GameObject>& o : {m_Caption, m_Window, m_CancelButton})
        Detach(o);
    for (const auto& h : m_ElementDummyButtons)
        Detach(h);
    for (const auto& h : m_SortDummyButtons)
        Detach(h);
    Place(m_Root, m_Layout, x, y, z);
    Place(m_Caption, m_Layout, x + 10, y + 10, z);
    Place(m_Window, m_Layout, x, y, z + 5);
    if (m_Window != nullptr)
        Sys::cLayout::SetScale(m_Window->transform());
    Place(m_CancelButton, m_Layout, x + 400, y + 12, z);
    // Both looks of a button share one place, so swapping them does not shift it. The icons run
    // from x + 70 to x + 70 + 33 * 9 = x + 367.
    for (int32_t i = 0; i < ELEMENTS; ++i)
        for (const Obj<GameObject>& icon : {m_ElementOnButtons[size_t(i)], m_ElementOffButtons[size_t(i)]})
            Place(icon, m_Layout, x + 70 + 33 * float(i), y + 50, z);
    // Integer division gives the column and the remainder the row: j = 6 is column 1, row 2, so x
    // + 244 and y + 192.
    for (int32_t j = 0; j < SORTS; ++j)
        for (const Obj<GameObject>& label : {m_SortOnButtons[size_t(j)], m_SortOffButtons[size_t(j)]})
            Place(label, m_Layout, x + 64 + 180 * float(j / 4), y + 112 + 40 * float(j % 4), z);
    for (const Obj<GameObject>& o : {m_Caption, m_Window, m_CancelButton})
        Attach(o, m_Root);
    for (const auto& h : m_ElementDummyButtons)
        Attach(h, m_Root);
    for (const auto& h : m_SortDummyButtons)
        Attach(h, m_Root);
    // Buttons are wired at the first placement only; a later one just moves the objects.
    for (int32_t i = 0; i < ELEMENTS; ++i)
        if (m_ElementTouches[size_t(i)]->getCallBack() == nullptr) {
            lookElement(i);
            m_ElementTouches[size_t(i)]->setCallBack(elementHandler(i));
        }
    for (int32_t j = 0; j < SORTS; ++j)
        if (m_SortTouches[size_t(j)]->getCallBack() == nullptr)
            m_SortTouches[size_t(j)]->setCallBack(sortHandler(j));
    // Passing the current type sets the looks again without a sound, because the type does not
    // change.
    selectSortType(m_SortType);
}

Sys::dButtonReceiverCB cOrbiumSortWindow::elementHandler(int32_t i) {
    using Handler = bool (cOrbiumSortWindow::*)(Sys::cButtonInfo&);
    // The order must match eFilterElement, since i picks the entry and the entry toggles its own
    // fixed bit. i is not checked here and has to be 0 to 9.
    static constexpr std::array<Handler, 10> handlers{
        &cOrbiumSortWindow::tapElementFire,    &cOrbiumSortWindow::tapElementBlizzard,
        &cOrbiumSortWindow::tapElementThunder, &cOrbiumSortWindow::tapElementEarth,
        &cOrbiumSortWindow::tapElementPoison,  &cOrbiumSortWindow::tapElementGravity,
        &cOrbiumSortWindow::tapElementWater,   &cOrbiumSortWindow::tapElementAir,
        &cOrbiumSortWindow::tapElementHoly,    &cOrbiumSortWindow::tapElementNone};
    const Handler h = handlers[size_t(i)];
    // The callback holds a bare this, so it may run only while the window lives; the destructor
    // clears the touches.
    return [this, h](Sys::cButtonInfo& info) { return (this->*h)(info); };
}

Sys::dButtonReceiverCB cOrbiumSortWindow::sortHandler(int32_t j) {
    using Handler = bool (cOrbiumSortWindow::*)(Sys::cButtonInfo&);
    static constexpr std::array<Handler, 8> handlers{
        &cOrbiumSortWindow::tapSortElement,  &cOrbiumSortWindow::tapSortRarity, &cOrbiumSortWindow::tapSortAtk,
        &cOrbiumSortWindow::tapSortFavorite, &cOrbiumSortWindow::tapSortLevel,  &cOrbiumSortWindow::tapSortCost,
        &cOrbiumSortWindow::tapSortHp,       &cOrbiumSortWindow::tapSortDate};
    const Handler h = handlers[size_t(j)];
    return [this, h](Sys::cButtonInfo& info) { return (this->*h)(info); };
}

bool cOrbiumSortWindow::elementShowsOn(int32_t i) const {
    return (m_ElementFilters & (1 << i)) == 0;
}

bool cOrbiumSortWindow::sortShowsOn(int32_t j) const {
    return j == int32_t(m_SortType);
}

void cOrbiumSortWindow::lookElement(int32_t i) {
    const size_t k = size_t(i);
    // A clear bit rests highlighted and shows plain while touched; a set bit the other way round.
    if (elementShowsOn(i))
        m_ElementTouches[k]->setObject(m_ElementDummyButtons[k], m_ElementOnButtons[k], m_ElementOffButtons[k],
                                       nullptr);
    else
        m_ElementTouches[k]->setObject(m_ElementDummyButtons[k], m_ElementOffButtons[k], m_ElementOnButtons[k],
                                       nullptr);
}

void cOrbiumSortWindow::toggleElement(eFilterElement element) {
    // The XOR below flips just this one bit: mask 5 with Thunder, bit 2, becomes 1, and a second
    // tap brings back 5.
    const int32_t e = int32_t(element);
    if (e < 0 || e >= ELEMENTS)
        return;
    // The look follows the new bit: a bit cleared rests highlighted, a bit set plain.
    m_ElementFilters ^= 1 << e;
    lookElement(e);
}

void cOrbiumSortWindow::selectSortType(eSortType type) {
    // All buttons are set again, so the one chosen before loses its look. The chosen one has no
    // separate touched look, while the others show the On label under a touch.
    for (int32_t j = 0; j < SORTS; ++j) {
        const size_t k = size_t(j);
        if (j == int32_t(type))
            m_SortTouches[k]->setObject(m_SortDummyButtons[k], m_SortOnButtons[k], nullptr, nullptr);
        else
            m_SortTouches[k]->setObject(m_SortDummyButtons[k], m_SortOffButtons[k], m_SortOnButtons[k], nullptr);
    }
    // The comparison has to come before m_SortType is overwritten. A tap on the sort already
    // chosen stays silent.
    if (type != m_SortType)
        Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    m_SortType = type;
}

bool cOrbiumSortWindow::tapElement(eFilterElement e) {
    toggleElement(e);
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    return false;
}

bool cOrbiumSortWindow::tapSort(eSortType t) {
    selectSortType(t);
    return false;
}

bool cOrbiumSortWindow::tapCancel(Sys::cButtonInfo&) {
    Sys::cSe::PlayOneShot(Sys::eSeId::CANCEL);
    // The view stays up, because tearing it down here would clear the cancel touch in the middle
    // of its own callback.
    m_Canceled = true;
    return false;
}

void cOrbiumSortWindow::destoryView() {
    // The touches are cleared before the objects they were given are destroyed. createView also
    // comes here before anything exists, so the method has to cope with empty fields.
    for (auto& t : m_ElementTouches)
        if (t != nullptr)
            t->clear();
    for (auto& t : m_SortTouches)
        if (t != nullptr)
            t->clear();
    if (m_CancelButtonTouch != nullptr)
        m_CancelButtonTouch->clear();
    Utility::destroy(m_Caption);
    Utility::destroy(m_Window);
    Utility::destroy(m_CancelButton);
    for (int32_t i = 0; i < ELEMENTS; ++i) {
        Utility::destroy(m_ElementDummyButtons[size_t(i)]);
        // The icons hang under the holder destroyed above, so only the references are dropped.
        m_ElementOnButtons[size_t(i)] = m_ElementOffButtons[size_t(i)] = nullptr;
    }
    for (int32_t j = 0; j < SORTS; ++j) {
        Utility::destroy(m_SortDummyButtons[size_t(j)]);
        m_SortOnButtons[size_t(j)] = m_SortOffButtons[size_t(j)] = nullptr;
    }
    Utility::destroy(m_Root);
}

} // namespace Tovrin1::Custom
