#pragma once

// The older customisation mode's views of one orbium or one material and the lists made of them, all on the 2D
// layer and reading the local model only. The list items: cOrbiumThumbnail (icon on a back plate, its name, the
// selection number), cOrbiumThumbnailOld (favourite and new/equip badges and one parameter: level, rarity plate or
// cost), cOrbiumSimpleWindow (a framed panel around an old thumbnail with name, attack and HP) and
// cIngredientThumbnail (icon, back and the count held). cIngredientDetailWindow is a free panel of one material.
// The lists: cOrbiumList (thumbnails, with the pit editor's numbers), cOrbiumListOld (panels, with the sort window
// and the parameter plate), cIngredientList (the material kinds held, with their counts) and cIngredientListOld
// (the orbium that exist only to be used up in a synthesis). Main thread only.

#include "game/custom/legacy/cOrbiumSortWindow.h"
#include "game/custom/legacy/cWeaponViews.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Tovrin1::Common {
class cCommonString;
}

namespace Tovrin1::Custom {

using IngredientDBRef = std::shared_ptr<GM::cIngredientDB>;

enum class eOrbiumParam : int32_t { Level = 0, Rarity = 1, Cost = 2, Max = 3 };
const char* ToString(eOrbiumParam param);
enum class eOrbiumListMode : int32_t { SingleSelect = 0, SynthesisSelect = 1 };
enum class eIngredientListMode : int32_t { SingleSelect = 0, SynthesisSelect = 1 };
enum class eOrbiumFilter : int32_t { All = 0, AsSynthesisBase = 1, NotEquip = 2, Equip = 3 };
enum class eIngredientFilter : int32_t { All = 0, AsSynthesisBase = 1, NotEquip = 2, Equip = 3, Ingredient = 4 };

// The detail window's value texts: "―" below the threshold, else "+" and the value (percent with one decimal).
std::string GradeText(float ratio);
std::string AttackPlusText(int64_t attack);
// The names the thumbnails' roots carry: the member name of the id in eOrbium / eIngredient, or its number when the
// enumeration has no member of that value.
std::string OrbiumMemberName(int32_t id);
std::string IngredientMemberName(int32_t id);
// The style of the old thumbnail's level and cost digits: HTECHNO2, white, black edge, 24.
Ref<Common::cCommonString> OldThumbnailNumberStyle();

class cOrbiumThumbnail : public cScrollListItem<OrbiumRef> {
public:
    cOrbiumThumbnail() = default;
    explicit cOrbiumThumbnail(int32_t layer) : cScrollListItem(layer) {}
    ~cOrbiumThumbnail() override { destroyView(); }
    void setData(const OrbiumRef& data) override;
    void createView() override;
    void destroyView() override;
    // 1 to 5 show the selection number; anything else only removes it.
    void select(int32_t number) override;
    void updatePosition() override;
    void setShown(bool shown) override;
    void setNameVisible(bool flag);
    const OrbiumRef& getOrbium() const { return m_Data; }
    bool hasButton() const { return m_CustomButton != nullptr; }

    Obj<TavroEngine::GameObject> m_Back, m_MainIcon, m_Favorite, m_Equip, m_Name, m_Selected;
    // The selection number shown (1 to 5), 0 for none.
    int32_t m_SelectNumber = 0;

private:
    std::shared_ptr<cCustomButton> m_CustomButton;
    bool m_Shown = true;
};

class cOrbiumThumbnailOld : public cScrollListItem<OrbiumRef> {
public:
    cOrbiumThumbnailOld() = default;
    explicit cOrbiumThumbnailOld(int32_t layer) : cScrollListItem(layer) {}
    ~cOrbiumThumbnailOld() override { destroyView(); }
    void setData(const OrbiumRef& data) override { setOrbium(data); }
    void setOrbium(const OrbiumRef& orbium);
    void createView() override;
    void destroyView() override;
    void select(int32_t number) override;
    void updatePosition() override;
    void setShown(bool shown) override;
    // Rebuilds the parameter shown: level or cost with its caption, the rarity's plate, or nothing.
    void changeParam(eOrbiumParam ptype);
    const OrbiumRef& getOrbium() const { return m_Data; }
    bool hasButton() const { return m_CustomButton != nullptr; }

    Obj<TavroEngine::GameObject> m_Back, m_MainIcon, m_ParamName, m_ParamNumber, m_Favorite, m_Equip, m_Selected;
    eOrbiumParam m_ParamSelect = eOrbiumParam::Max;
    int32_t m_SelectNumber = 0;
    TavroEngine::Vector2 m_ParamNameOffset{0, 0}, m_ParamNumberOffset{0, 0};
    // What the parameter shows as text (the number, or the plate's scrap value for the rarity), for checks.
    std::string m_ParamText;

private:
    std::shared_ptr<cCustomButton> m_CustomButton;
    bool m_Shown = true;
};

class cOrbiumSimpleWindow : public cScrollListItem<OrbiumRef> {
public:
    static constexpr float THUMBNAIL_X = 15, THUMBNAIL_Y = 13, NAME_X = 140, NAME_Y = 34, NAME_UNDER_BAR_X = 136,
                           NAME_UNDER_BAR_Y = 60, ATK_LABEL_X = 146, ATK_LABEL_Y = 72, HP_LABEL_X = 146,
                           HP_LABEL_Y = 100, ATK_STR_X = 332, ATK_STR_Y = 75, HP_STR_X = 332, HP_STR_Y = 103,
                           WINDOW_WIDTH = 368, WINDOW_HEIGHT = 142;
    explicit cOrbiumSimpleWindow(int32_t layer);
    ~cOrbiumSimpleWindow() override;
    void setData(const OrbiumRef& data) override { setOrbium(data); }
    void setOrbium(const OrbiumRef& orbium);
    void createView() override;
    void destroyView() override;
    void updatePosition() override;
    void setShown(bool shown) override;
    void changeParam(eOrbiumParam ptype);
    const OrbiumRef& getOrbium() const { return m_Data; }
    const std::shared_ptr<cOrbiumThumbnailOld>& getThumbnail() const { return m_Thumbnail; }
    bool hasButton() const { return m_CustomButton != nullptr; }

    Obj<TavroEngine::GameObject> m_Window, m_Name, m_NameUnderBar, m_AtkLabel, m_HpLabel, m_AtkStr, m_HpStr;
    // The style of the attack and HP numbers: NRODIN1, white, black edge, 26.
    Ref<Common::cCommonString> m_ParamStringProperty;

private:
    void conectParent();
    void releaseParent();

    std::shared_ptr<cOrbiumThumbnailOld> m_Thumbnail;
    std::shared_ptr<cCustomButton> m_CustomButton;
    bool m_Shown = true;
};

class cIngredientThumbnail : public cScrollListItem<IngredientDBRef> {
public:
    cIngredientThumbnail() = default;
    explicit cIngredientThumbnail(int32_t layer) : cScrollListItem(layer) {}
    ~cIngredientThumbnail() override { destroyView(); }
    void setData(const IngredientDBRef& data) override { setIngredientDB(data); }
    void setIngredientDB(const IngredientDBRef& data);
    // A count differing from the one shown is stored and its text rebuilt; -1 shows none.
    void setNumber(int32_t number);
    void createView() override;
    void destroyView() override;
    void select(int32_t number) override;
    void updatePosition() override;
    void setShown(bool shown) override;
    bool hasButton() const { return m_CustomButton != nullptr; }
    const std::string& numberText() const { return m_NumberString; }

    int32_t m_Number = -1;
    Obj<TavroEngine::GameObject> m_NumberText, m_Back, m_MainIcon, m_Selected;
    int32_t m_SelectNumber = 0;

private:
    void updateNumber();
    const Obj<TavroEngine::GameObject>& touchLook() const;

    std::string m_NumberString;
    std::shared_ptr<cCustomButton> m_CustomButton;
    bool m_Shown = true;
};

class cIngredientDetailWindow {
public:
    static constexpr float WINDOW_WIDTH = 640, WINDOW_HEIGHT = 210;
    ~cIngredientDetailWindow() { destroyView(); }
    // Stored and rebuilt when it differs from the material shown; null removes the window.
    void setIngredient(const IngredientDBRef& data);
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    IngredientDBRef m_Data;
    Obj<TavroEngine::GameObject> m_Parent, m_Window, m_Name, m_GradeCaption, m_GradeValue, m_AttackCaption,
        m_AttackValue, m_SpeedCaption, m_SpeedValue, m_TitleBar;
    std::unique_ptr<cIngredientThumbnail> m_Thumbnail;
    // The three value texts as built, for checks.
    std::string m_GradeString, m_AttackString, m_SpeedString;
};

class cOrbiumListParameter : public cScrollListParameter {
public:
    eOrbiumFilter Filter = eOrbiumFilter::AsSynthesisBase;
    eOrbiumParam ViewParam = eOrbiumParam::Level;
};

class cIngredientListParameter : public cScrollListParameter {
public:
    eIngredientFilter Filter = eIngredientFilter::AsSynthesisBase;
    eOrbiumParam ViewParam = eOrbiumParam::Level;
};

// The sort button, the parameter plate and the sort window's hand-over that cOrbiumListOld and cIngredientListOld
// share: the list gives its parameter's ViewParam, its entries' parameter change and its re-sort.
class cOrbiumListControls {
public:
    static constexpr float VIEW_PARAM_X = 16, VIEW_PARAM_Y = 32;
    ~cOrbiumListControls() { destroy(); }
    void setup(std::function<void()> tapSortCB, std::function<void()> tapViewParamCB);
    // Both halves below: the buttons, then the plate.
    void destroy();
    // The three parameter buttons and their sprites.
    void destroyButtons();
    // The parameter plate with its text and button; a sort window still open goes with it and pops its touch layer.
    void destroyPlate();
    void setViewParamText(eOrbiumParam param);
    void openSort();
    // While the window is open: false (the list stands still) until it is closed; then the choice is taken, the
    // list re-sorted by it (`sort`) while the window still stands, the window dropped and the touch layer popped.
    bool sorting() const { return m_SortingMode; }
    bool pollSort(const std::function<void()>& sort);
    const std::string& viewParamText() const { return m_ViewParamString; }
    const std::unique_ptr<cOrbiumSortWindow>& sortWindow() const { return m_SortWindow; }

    std::array<std::shared_ptr<cCustomButton>, 3> m_Buttons;
    std::array<Obj<TavroEngine::GameObject>, 3> m_ButtonIcons, m_SelectingIcons, m_ViewParamTexts;
    Obj<TavroEngine::GameObject> m_ViewParamTextParent, m_ViewParamCurrentText;
    std::shared_ptr<cCustomButton> m_ViewParamTouch;
    bool m_SortingMode = false;
    eSortType m_SortType = eSortType::Atk;
    int32_t m_ElementFlag = 0;
    std::unique_ptr<cOrbiumSortWindow> m_SortWindow;

private:
    std::string m_ViewParamString;
};

// The order of two orbium under a sort type and element priority word: true moves o2 ahead of o1.
bool OrbiumMoreFront(const GM::cOrbium* o1, const GM::cOrbium* o2, eSortType type, int32_t elementFlag);

class cOrbiumMountWindow;

// The mounting sequence's list. It carries the sort button, plate and sort window state of the synthesis lists but
// builds no controls and never opens the window: those fields keep their first values.
class cOrbiumList : public cScrollList<OrbiumRef, cOrbiumThumbnail> {
public:
    static constexpr float VIEW_PARAM_X = cOrbiumListControls::VIEW_PARAM_X;
    static constexpr float VIEW_PARAM_Y = cOrbiumListControls::VIEW_PARAM_Y;

    cOrbiumList();
    // Here, where the expansion step still reaches this list's.
    ~cOrbiumList() override { releaseView(); }
    void createExpansion() override { listup(); }
    void destroyExpansion() override;
    void listup();
    void changeMode(eOrbiumListMode mode) { m_Mode = mode; }
    bool tapThumbnail(const OrbiumRef& data, Sys::cButtonInfo& info);
    // Every thumbnail shows the pit (from 1) the window holds its orbium in, or no number.
    void updateEquip(const cOrbiumMountWindow& mmw);
    const std::shared_ptr<cOrbiumListParameter>& expandedParam() const { return m_ExpandedParam; }
    const cOrbiumListControls& controls() const { return m_Controls; }

private:
    cOrbiumListControls m_Controls;
    std::shared_ptr<cOrbiumListParameter> m_ExpandedParam;
    eOrbiumListMode m_Mode = eOrbiumListMode::SingleSelect;
};

// The two panel lists of the synthesis screen, cOrbiumListOld (the base candidates) and cIngredientListOld (the
// materials): one Container per orbium of the box that Self::checkFilter lets through (rarity shown while choosing
// for a synthesis, else the list's parameter), with the sort button, the parameter plate and the sort window
// (cOrbiumListControls). They differ only in their container, their parameter (and so its filter type), their mode
// type, their area and their filter; the definitions are in cOrbiumViews.cpp, which instantiates the two.
template <class Self, class Container, class Param, class Mode>
class cOrbiumPanelListOf : public cScrollList<OrbiumRef, Container> {
public:
    using ContainerRef = typename cScrollList<OrbiumRef, Container>::ContainerRef;
    static constexpr float VIEW_PARAM_X = cOrbiumListControls::VIEW_PARAM_X;
    static constexpr float VIEW_PARAM_Y = cOrbiumListControls::VIEW_PARAM_Y;
    ~cOrbiumPanelListOf() override { this->releaseView(); }
    void createExpansion() override;
    void update() override;
    void destroyExpansion() override;
    bool checkMoreFront(const ContainerRef& thum1, const ContainerRef& thum2) override;
    void listup();
    // A new mode rebuilds the view with its filter: not equipped while choosing for a synthesis, else any base.
    void changeMode(Mode mode);
    void changeViewParam(eOrbiumParam param);
    bool tapThumbnail(const OrbiumRef& data, Sys::cButtonInfo& info);
    bool tapSort(Sys::cButtonInfo& info);
    bool tapViewParam(Sys::cButtonInfo& info);
    const std::shared_ptr<Param>& expandedParam() const { return m_ExpandedParam; }
    Mode mode() const { return m_Mode; }
    cOrbiumListControls& controls() { return m_Controls; }

protected:
    cOrbiumPanelListOf() = default;

    std::shared_ptr<Param> m_ExpandedParam;
    Mode m_Mode = Mode::SingleSelect;
    cOrbiumListControls m_Controls;
};

class cOrbiumListOld
    : public cOrbiumPanelListOf<cOrbiumListOld, cOrbiumSimpleWindow, cOrbiumListParameter, eOrbiumListMode> {
public:
    cOrbiumListOld();
    static bool checkFilter(const GM::cOrbium* orbium, eOrbiumFilter filter);
};

class cIngredientList : public cScrollList<IngredientDBRef, cIngredientThumbnail> {
public:
    cIngredientList();
    ~cIngredientList() override { releaseView(); }
    void createExpansion() override { listup(); }
    void destroyExpansion() override;
    void listup();
    void changeMode(eOrbiumListMode mode) { m_Mode = mode; }
    bool tapThumbnail(const IngredientDBRef& data, Sys::cButtonInfo& info);
    bool IsReinforce() const { return m_IsReinforce; }
    void set_IsReinforce(bool value) { m_IsReinforce = value; }
    // The sort state the list shares with the orbium lists; it never opens the sort window, so these keep their
    // first values.
    static constexpr float VIEW_PARAM_X = cOrbiumListControls::VIEW_PARAM_X;
    static constexpr float VIEW_PARAM_Y = cOrbiumListControls::VIEW_PARAM_Y;
    bool sorting() const { return m_SortingMode; }
    eSortType sortType() const { return m_SortType; }
    int32_t elementFlag() const { return m_ElementFlag; }

private:
    std::shared_ptr<cOrbiumListParameter> m_ExpandedParam;
    eOrbiumListMode m_Mode = eOrbiumListMode::SingleSelect;
    bool m_SortingMode = false;
    bool m_IsReinforce = false;
    eSortType m_SortType = eSortType::Atk;
    int32_t m_ElementFlag = 0;
    std::unique_ptr<cOrbiumSortWindow> m_SortWindow;
};

class cIngredientListOld : public cOrbiumPanelListOf<cIngredientListOld, cOrbiumThumbnailOld,
                                                     cIngredientListParameter, eIngredientListMode> {
public:
    cIngredientListOld();
    // Only the orbium flagged to be used up in a synthesis; the filter is not consulted.
    static bool checkFilter(const GM::cOrbium* orbium, eIngredientFilter filter);
};

// Defined and instantiated in cOrbiumViews.cpp.
extern template class cOrbiumPanelListOf<cOrbiumListOld, cOrbiumSimpleWindow, cOrbiumListParameter, eOrbiumListMode>;
extern template class cOrbiumPanelListOf<cIngredientListOld, cOrbiumThumbnailOld, cIngredientListParameter,
                                         eIngredientListMode>;

} // namespace Tovrin1::Custom
