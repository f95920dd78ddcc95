#pragma once

// The orbium lists' modal sort panel on the 2D layer: a caption, a frame, a close cross, ten element buttons (a
// clear bit shows the element highlighted, a set bit plain; the lists pull set-bit elements ahead) and eight sort
// buttons in two columns of four. The opener hands it the current sort type and element word, polls isCanceld every
// frame and reads the choice back once the cross was tapped; the window never closes itself. Main thread only.

#include "game/custom/legacy/cCustomButton.h"
#include "game/data/model/GameEnum.h"
#include "game/sys/cLayout.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Tovrin1::Custom {

enum class eSortType : int32_t {
    Element = 0,
    Rarity = 1,
    Atk = 2,
    Favorite = 3,
    Level = 4,
    Cost = 5,
    Hp = 6,
    Date = 7,
    Max = 8
};
enum class eFilterElement : int32_t {
    Fire = 0,
    Freeze = 1,
    Thunder = 2,
    Earth = 3,
    Poison = 4,
    Gravity = 5,
    Water = 6,
    Air = 7,
    Holy = 8,
    None = 9,
    Max = 10
};
const char* ToString(eSortType type);
const char* ToString(eFilterElement element);

class cOrbiumSortWindow {
public:
    static constexpr float WINDOW_WIDTH = 458, WINDOW_HEIGHT = 292;
    static constexpr int32_t ELEMENTS = 10, SORTS = 8;

    cOrbiumSortWindow(eSortType type, int32_t elements_flags);
    ~cOrbiumSortWindow() { destoryView(); }
    cOrbiumSortWindow(const cOrbiumSortWindow&) = delete;
    cOrbiumSortWindow& operator=(const cOrbiumSortWindow&) = delete;

    void setPosition(Sys::eLayout layout, TavroEngine::Vector3 pos);
    bool isCanceld() const { return m_Canceled; }
    eSortType getSortType() const { return m_SortType; }
    int32_t getFilterFlag() const { return m_ElementFilters; }
    void createView();
    void destoryView();

    static bool checkElementFilter(int32_t mask, GameEnum::Element el);
    static GameEnum::Element eFilterElement2eElement(eFilterElement fe);
    static eFilterElement eElement2eFilterElement(GameEnum::Element el);

    bool tapCancel(Sys::cButtonInfo& info);
    bool tapElementFire(Sys::cButtonInfo&) { return tapElement(eFilterElement::Fire); }
    bool tapElementBlizzard(Sys::cButtonInfo&) { return tapElement(eFilterElement::Freeze); }
    bool tapElementThunder(Sys::cButtonInfo&) { return tapElement(eFilterElement::Thunder); }
    bool tapElementEarth(Sys::cButtonInfo&) { return tapElement(eFilterElement::Earth); }
    bool tapElementPoison(Sys::cButtonInfo&) { return tapElement(eFilterElement::Poison); }
    bool tapElementGravity(Sys::cButtonInfo&) { return tapElement(eFilterElement::Gravity); }
    bool tapElementWater(Sys::cButtonInfo&) { return tapElement(eFilterElement::Water); }
    bool tapElementAir(Sys::cButtonInfo&) { return tapElement(eFilterElement::Air); }
    bool tapElementHoly(Sys::cButtonInfo&) { return tapElement(eFilterElement::Holy); }
    bool tapElementNone(Sys::cButtonInfo&) { return tapElement(eFilterElement::None); }
    bool tapSortElement(Sys::cButtonInfo&) { return tapSort(eSortType::Element); }
    bool tapSortRarity(Sys::cButtonInfo&) { return tapSort(eSortType::Rarity); }
    bool tapSortAtk(Sys::cButtonInfo&) { return tapSort(eSortType::Atk); }
    bool tapSortFavorite(Sys::cButtonInfo&) { return tapSort(eSortType::Favorite); }
    bool tapSortLevel(Sys::cButtonInfo&) { return tapSort(eSortType::Level); }
    bool tapSortCost(Sys::cButtonInfo&) { return tapSort(eSortType::Cost); }
    bool tapSortHp(Sys::cButtonInfo&) { return tapSort(eSortType::Hp); }
    bool tapSortDate(Sys::cButtonInfo&) { return tapSort(eSortType::Date); }

    // The look a button rests in: the element's highlighted icon (true) or its plain one; the sort's plain label
    // (true, the chosen one) or its highlighted one.
    bool elementShowsOn(int32_t i) const;
    bool sortShowsOn(int32_t j) const;
    const std::array<std::shared_ptr<cCustomButton>, ELEMENTS>& elementTouches() const { return m_ElementTouches; }
    const std::array<std::shared_ptr<cCustomButton>, SORTS>& sortTouches() const { return m_SortTouches; }
    const Obj<TavroEngine::GameObject>& root() const { return m_Root; }

    Obj<TavroEngine::GameObject> m_Caption, m_Window, m_CancelButton;
    std::array<Obj<TavroEngine::GameObject>, ELEMENTS> m_ElementOnButtons, m_ElementOffButtons, m_ElementDummyButtons;
    std::array<Obj<TavroEngine::GameObject>, SORTS> m_SortOnButtons, m_SortOffButtons, m_SortDummyButtons;

private:
    bool tapElement(eFilterElement e);
    bool tapSort(eSortType t);
    void updatePosition();
    void toggleElement(eFilterElement element);
    void lookElement(int32_t i);
    void selectSortType(eSortType type);
    Sys::dButtonReceiverCB elementHandler(int32_t i);
    Sys::dButtonReceiverCB sortHandler(int32_t j);

    std::array<std::shared_ptr<cCustomButton>, ELEMENTS> m_ElementTouches;
    std::array<std::shared_ptr<cCustomButton>, SORTS> m_SortTouches;
    std::shared_ptr<cCustomButton> m_CancelButtonTouch;
    Obj<TavroEngine::GameObject> m_Root;
    eSortType m_SortType = eSortType::Atk;
    int32_t m_ElementFilters = 0;
    Sys::eLayout m_Layout = Sys::eLayout::CENTER;
    TavroEngine::Vector3 m_Position{0, 0, 0};
    bool m_Canceled = false;
};

} // namespace Tovrin1::Custom
