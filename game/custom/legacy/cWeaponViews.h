#pragma once

// The views the older weapon screens are made of, all on the 2D layer and all reading the local model only:
// cWeaponList (a 3 x 3 scrolling grid of the weapon box's thumbnails with a sort tab and a held-count line),
// cWeaponThumbnail (one weapon's sprite stack and its tap button), cWeaponDetailWindow (name, grade, attack, speed,
// the thumbnail and the orbium pits), the create and strengthen screens' catalogue window, recipe, cost and
// additional-material slot, the material and orbium lists and the pit editor. Views are rebuilt by createView and
// removed by destroyView; none keeps the model's objects alive beyond what it shows. Main thread only.

#include "game/custom/legacy/cCustomButton.h"
#include "game/custom/legacy/cScrollList.h"
#include "game/custom/legacy/cWeaponCraft.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

using WeaponRef = std::shared_ptr<GM::cWeapon>;
using OrbiumRef = std::shared_ptr<GM::cOrbium>;

// The pieces of one material kind the player holds, as the material list shows them.
struct cIngredientStack {
    Tovrin1::Model::eIngredient Id = Tovrin1::Model::eIngredient::None;
    int32_t Count = 0;
};
using IngredientRef = std::shared_ptr<cIngredientStack>;

enum class eWeaponFilter : int32_t { All = 0, AsSynthesisBase = 1, NotEquip = 2, Equip = 3, Weapon = 4 };
enum class eWeaponListMode : int32_t { SingleSelect = 0, SynthesisSelect = 1 };

class cWeaponListParameter : public cScrollListParameter {
public:
    eWeaponFilter Filter = eWeaponFilter::AsSynthesisBase;
};

// The sort key of a weapon name: its first four UTF-8 bytes folded by 16 (so neighbouring bytes overlap and names
// order only roughly); a name shorter than four bytes is padded with zero bytes.
int64_t WeaponNameKey(const std::string& name);
// The speed line of the detail window: speed x 100 with one decimal and "%".
std::string SpeedText(float speed);
// Whether a layout point lies in a list's area, all four edges included.
bool InListArea(const TavroEngine::Rect& area, float x, float y);

class cWeaponThumbnail : public cScrollListItem<WeaponRef> {
public:
    cWeaponThumbnail() : cScrollListItem(Sys::eLayer::GUI3D) {}
    explicit cWeaponThumbnail(int32_t layer) : cScrollListItem(layer) {}
    ~cWeaponThumbnail() override { destroyView(); }

    void createView() override;
    void destroyView() override;
    // Numbers 1 to 5 show the selection marker; anything else only removes it.
    void select(int32_t number) override;
    void updatePosition() override;
    // The tap button exists while the list shows the thumbnail (a thumbnail outside any list counts as shown).
    void setShown(bool shown) override;
    void setData(const WeaponRef& weapon) override { setWeapon(weapon); }
    void setWeapon(const WeaponRef& weapon);
    const WeaponRef& getWeapon() const { return m_Data; }
    bool hasButton() const { return m_CustomButton != nullptr; }
    const Obj<TavroEngine::GameObject>& selectedMarker() const { return m_Selected; }

    Obj<TavroEngine::GameObject> m_Back, m_MainIcon, m_Rarity, m_Specific, m_Favorite, m_Equip, m_Selected;
    TavroEngine::Vector2 m_RarityOffset{57, 75};
    TavroEngine::Vector2 m_SpecificOffset{0, 57};

private:
    void updateButton();

    std::shared_ptr<cCustomButton> m_CustomButton;
    bool m_Shown = true;
    // Whether the parts stand at their offsets from the root, and for which layout and equip mark.
    bool m_Placed = false;
    bool m_PlacedEquip = false;
    Sys::eLayout m_PlacedLayout = Sys::eLayout::LEFT;
    // The root's transform, kept while the root lives: a scroll moves it every frame for each thumbnail in view, and
    // looking it up through the root each time cost about as much as the move.
    Obj<TavroEngine::Transform> m_RootTransform;
};

class cWeaponList : public cScrollList<WeaponRef, cWeaponThumbnail> {
public:
    enum class eSortType : int32_t { Rarity = 0, Atk = 1, Name = 2, Date = 3 };
    static constexpr std::array<const char*, 4> TAB_TEXTS{"レアリティ", "攻撃力", "名前", "入手順"};

    cWeaponList();
    ~cWeaponList() override;

    void createExpansion() override;
    void update() override { cScrollList::update(); }
    // The tab strip is destroyed with the view (the base only forgets it, which would leave its buttons).
    void destroyView() override;
    void activationExpansion(bool active) override;
    void destroyExpansion() override;
    bool checkMoreFront(const ContainerRef& thum1, const ContainerRef& thum2) override;
    void show() override;
    void hide() override;

    void setupTab();
    void listup();
    void changeMode(eWeaponListMode mode);
    bool tapThumbnail(const WeaponRef& data, Sys::cButtonInfo& info);
    void onTapTab(int32_t index);
    static int64_t SortKey(const GM::cWeapon& weapon, eSortType type);

    // The box listed; the player's weapon box unless a sequence lists its own.
    GM::cWeaponBox* Box() const { return m_Box; }
    void set_Box(GM::cWeaponBox* box) { m_Box = box; }
    eSortType sortType() const { return m_SortType; }
    const std::shared_ptr<cWeaponListParameter>& expandedParam() const { return m_ExpandedParam; }
    const std::array<Obj<TavroEngine::GameObject>, 4>& counter() const { return m_Counter; }

private:
    GM::cWeaponBox* m_Box = nullptr;
    std::shared_ptr<cWeaponListParameter> m_ExpandedParam;
    eWeaponListMode m_Mode = eWeaponListMode::SingleSelect;
    eSortType m_SortType = eSortType::Date;
    // The held-count line: caption, current, slash, maximum.
    std::array<Obj<TavroEngine::GameObject>, 4> m_Counter;
};

// The window frame, a text and a rule: small building blocks the windows below share.
Obj<TavroEngine::GameObject> MakeText(const std::string& text, int32_t fontSize, Sys::eOriginIs origin);

class cOrbiumMount {
public:
    ~cOrbiumMount() { destroyView(); }
    void createView();
    void destroyView();

    Obj<TavroEngine::GameObject> m_Parent;
    WeaponRef m_Weapon;
};

class cWeaponDetailWindow {
public:
    static constexpr int32_t WINDOW_WIDTH = 640, WINDOW_HEIGHT = 350;
    ~cWeaponDetailWindow() { destroyView(); }
    void setWeapon(const WeaponRef& data);
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    WeaponRef m_Data;
    Obj<TavroEngine::GameObject> m_Parent;

private:
    std::vector<Obj<TavroEngine::GameObject>> m_Parts;
    std::unique_ptr<cWeaponThumbnail> m_Thumbnail;
    std::unique_ptr<cOrbiumMount> m_OrbiumMount;
};

// The create and strengthen screens' window of one weapon: name, grade, attack, speed and its thumbnail.
class cWeaponCatalogWindow {
public:
    ~cWeaponCatalogWindow() { destroyView(); }
    void createView();
    void destroyView();

    WeaponRef m_Data;
    Obj<TavroEngine::GameObject> m_Parent;

private:
    std::unique_ptr<cWeaponThumbnail> m_Thumbnail;
};

// A recipe's materials, one line each: the material, the pieces needed and the pieces held.
class cRecipeView {
public:
    ~cRecipeView() { destroyView(); }
    static std::vector<std::string> Lines(GM::eWeaponRecipe recipe, const GM::cIngredientBox& box);
    void createView();
    void destroyView();

    GM::eWeaponRecipe m_ID = GM::eWeaponRecipe::None;
    Obj<TavroEngine::GameObject> m_Parent;
};

class cExpenseView {
public:
    ~cExpenseView() { destroyView(); }
    static std::string Text(int64_t cost, int64_t money);
    void createView();
    void destroyView();

    int64_t m_Cost = 0, m_Money = 0;
    Obj<TavroEngine::GameObject> m_Parent;
};

// The strengthen screen's slot of one additional material; a tap on it calls m_CallBack.
class cAdditionRecipe {
public:
    ~cAdditionRecipe() { destroyView(); }
    void createView();
    void destroyView();

    dCallBack<Tovrin1::Model::eIngredient> m_CallBack;
    Tovrin1::Model::eIngredient m_ID = Tovrin1::Model::eIngredient::None;
    Obj<TavroEngine::GameObject> m_Parent;

private:
    std::shared_ptr<cCustomButton> m_Button;
};

class cIngredientDetailWindow {
public:
    ~cIngredientDetailWindow() { destroyView(); }
    // Rebuilt when the material differs; None removes the window.
    void setIngredient(Tovrin1::Model::eIngredient id);
    void destroyView();

    Tovrin1::Model::eIngredient m_ID = Tovrin1::Model::eIngredient::None;
    Obj<TavroEngine::GameObject> m_Parent;
};

// A square list item with a caption, used by the material and orbium lists: a frame, the icon when the icon set
// has it loaded, a caption below it and an optional selection number.
template <class Data> class cSimpleThumbnail : public cScrollListItem<Data> {
public:
    cSimpleThumbnail() : cScrollListItem<Data>(Sys::eLayer::GUI_Divide) {}
    ~cSimpleThumbnail() override { destroyView(); }
    // The icon may be null (not loaded): the frame alone then carries the button.
    void build(const Obj<TavroEngine::GameObject>& icon, const std::string& caption);
    void destroyView() override;
    void select(int32_t number) override;
    void updatePosition() override;
    const std::string& caption() const { return m_Caption; }
    int32_t number() const { return m_Number; }

private:
    Obj<TavroEngine::GameObject> m_Selected;
    Obj<TavroEngine::GameObject> m_Registered;
    std::string m_Caption;
    int32_t m_Number = -1;
};

class cIngredientList : public cScrollList<IngredientRef, cSimpleThumbnail<IngredientRef>> {
public:
    cIngredientList();
    ~cIngredientList() override { destroyView(); }
    // Leaves the weapon list's tab strip alone.
    void destroyView() override;
    // The material kinds held, one entry each with its count, in id order.
    static std::vector<IngredientRef> Stacks(const GM::cIngredientBox& box);
    void createExpansion() override;
    void destroyExpansion() override;
    bool tapItem(const IngredientRef& data, Sys::cButtonInfo& info);

    bool IsReinforce = false;
};

class cOrbiumMountWindow;

class cOrbiumList : public cScrollList<OrbiumRef, cSimpleThumbnail<OrbiumRef>> {
public:
    cOrbiumList();
    // A list over another area of the screen (the synthesis keeps its buttons below the grid).
    explicit cOrbiumList(TavroEngine::Rect area);
    ~cOrbiumList() override { destroyView(); }
    // Leaves the weapon list's tab strip alone.
    void destroyView() override;
    void createExpansion() override;
    void destroyExpansion() override;
    bool tapItem(const OrbiumRef& data, Sys::cButtonInfo& info);
    // Every thumbnail shows the pit (from 1) the window holds its orbium in, or no number.
    void updateEquip(const cOrbiumMountWindow& window);

    // An orbium the list leaves out (the synthesis base among its materials), or null.
    OrbiumRef Exclude;
};

// The pit editor of one weapon: the edited pit contents (cOrbiumPits) and a row of pit frames showing them.
class cOrbiumMountWindow {
public:
    ~cOrbiumMountWindow() { destroyView(); }
    void loadOrbiumPits() { m_Pits.loadOrbiumPits(m_Weapon.get()); }
    void searchEmptyPit();
    void createView();
    void destroyView();
    int32_t getOrbiumIndex(const OrbiumRef& o) const { return m_Pits.pitOf(o); }
    void setOrbium(const OrbiumRef& o, int32_t index);
    void storeOrbiumPits() const {
        if (m_Weapon != nullptr)
            m_Pits.storeOrbiumPits(*m_Weapon);
    }
    const cOrbiumPits& pits() const { return m_Pits; }

    Obj<TavroEngine::GameObject> m_Parent;
    WeaponRef m_Weapon;
    int32_t m_NextIndex = -1;

private:
    void drawPit(int32_t index);
    cOrbiumPits m_Pits;
    std::vector<Obj<TavroEngine::GameObject>> m_PitObjs;
};

} // namespace Tovrin1::Custom
