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
// `width`, when given, receives the text's width in design pixels.
Obj<TavroEngine::GameObject> MakeText(const std::string& text, int32_t fontSize, Sys::eOriginIs origin,
                                      float* width = nullptr);
// A caption that must end before its value column: the pixel font draws wide letters, so a caption of `width` wider
// than `room` is narrowed across (its local x scale, after its placement) until it ends there; its height and its
// left edge stay.
void FitWidth(const Obj<TavroEngine::GameObject>& caption, float width, float room);

// The small read-only picture of a weapon's pits inside the weapon windows: two rows of two, each pit's frame, its
// orbium's icon (an open pit without one shows nothing), the lock of a closed pit, its ratio and the links.
class cOrbiumMount {
public:
    static constexpr float OrbiumScale = 0.38f;
    ~cOrbiumMount() { destroyView(); }
    // Stores the weapon and rebuilds the view every time.
    void setWeapon(const WeaponRef& weapon) {
        m_Weapon = weapon;
        createView();
    }
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    Obj<TavroEngine::GameObject> m_Parent;
    std::vector<Obj<TavroEngine::GameObject>> m_Pits, m_Orbiums, m_Ratios;
    Obj<TavroEngine::GameObject> m_1stLink, m_2ndLink;
    WeaponRef m_Weapon;
};

// The ratio text of a pit: the whole percent, truncated, and "%"; empty for 0 or less.
std::string RatioText(float ratio);

class cWeaponDetailWindow {
public:
    static constexpr int32_t WINDOW_WIDTH = 640, WINDOW_HEIGHT = 350;
    ~cWeaponDetailWindow() { destroyView(); }
    void setWeapon(const WeaponRef& data);
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    WeaponRef m_Data;
    Obj<TavroEngine::GameObject> m_Parent, m_Window, m_Name, m_SkillCaption, m_SkillContent, m_SpecialCaption,
        m_SpecialContent, m_GradeCaption, m_GradeValue, m_AttackCaption, m_AttackValue, m_SpeedCaption, m_SpeedValue,
        m_TitleBar, m_HorizontalBar;
    std::unique_ptr<cWeaponThumbnail> m_Thumbnail;
    std::unique_ptr<cOrbiumMount> m_OrbiumMount;
};

// The weapon status panel the create sequence keeps (three classes of one shape, differing only in their root's
// name): frame, name, the skill caption, "Grade :" with the rarity, attack, the EXP caption with its empty bar and
// value, the thumbnail and a "3D VIEW" button without a callback.
class cWeaponStatusPanel {
public:
    static constexpr float WINDOW_WIDTH = 640, WINDOW_HEIGHT = 320;
    explicit cWeaponStatusPanel(const char* rootName) : m_RootName(rootName) {}
    virtual ~cWeaponStatusPanel() { destroyView(); }
    cWeaponStatusPanel(const cWeaponStatusPanel&) = delete;
    cWeaponStatusPanel& operator=(const cWeaponStatusPanel&) = delete;
    // Rebuilt only for another weapon; null tears the panel down.
    void setWeapon(const WeaponRef& data);
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    WeaponRef m_Data;
    Obj<TavroEngine::GameObject> m_Parent, m_Window, m_Name, m_SkillCaption, m_GradeCaption, m_GradeValue,
        m_AttackCaption, m_AttackValue, m_ExpCaption, m_ExpBar, m_ExpValue, m_HorizontalBar, m_ViewButton;
    std::vector<Obj<TavroEngine::GameObject>> m_OrbiumPits, m_Orbiums, m_OrbiumLinks;
    std::unique_ptr<cWeaponThumbnail> m_Thumbnail;
    // How many times the panel was built, and its Grade text (the rarity), for checks.
    int32_t m_Builds = 0;
    std::string m_GradeString;

private:
    const char* m_RootName;
};

class cFeverGage : public cWeaponStatusPanel {
public:
    cFeverGage() : cWeaponStatusPanel("cFeverGage") {}
};
class cFeverMenu : public cWeaponStatusPanel {
public:
    cFeverMenu() : cWeaponStatusPanel("cFeverMenu") {}
};
class cSuccessRatio : public cWeaponStatusPanel {
public:
    cSuccessRatio() : cWeaponStatusPanel("cSuccessRatio") {}
};

// The create and strengthen screens' window of one weapon: name, "Grade :" with the level, attack, speed, the
// thumbnail and the compact pit picture.
class cWeaponCatalogWindow {
public:
    static constexpr float WINDOW_WIDTH = 640, WINDOW_HEIGHT = 210;
    ~cWeaponCatalogWindow() { destroyView(); }
    // Rebuilt only for another weapon.
    void setWeapon(const WeaponRef& data);
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    WeaponRef m_Data;
    Obj<TavroEngine::GameObject> m_Parent, m_Window, m_Name, m_SkillCaption, m_SkillContent, m_SpecialCaption,
        m_SpecialContent, m_GradeCaption, m_GradeValue, m_AttackCaption, m_AttackValue, m_SpeedCaption, m_SpeedValue,
        m_TitleBar, m_HorizontalBar;
    std::unique_ptr<cOrbiumMount> m_OrbiumMount;
    std::unique_ptr<cWeaponThumbnail> m_Thumbnail;
    // The Grade text (the level), for checks.
    std::string m_GradeString;
};

// The cost of a step and the money held; both lines carry the red tag when the cost is above the money.
class cExpenseView {
public:
    static constexpr float WINDOW_WIDTH = 640, WINDOW_HEIGHT = 320;
    ~cExpenseView() { destroyView(); }
    // The warning prefix of the money lines.
    static std::string Prefix(int64_t cost, int64_t money) { return cost > money ? "[c赤]" : ""; }
    // Rebuilt every time.
    void setMoney(int64_t cost, int64_t current) {
        m_Cost = cost;
        m_Money = current;
        createView();
    }
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    int64_t m_Cost = 0, m_Money = 0;
    Obj<TavroEngine::GameObject> m_Parent, m_CostCaption, m_CostNumber, m_CurrentCaption, m_CurrentNumber;
    // The two money lines as built, for checks.
    std::string m_CurrentCaptionText, m_CurrentNumberText;
};

// The pit editor of one weapon: a working copy of its pits (the candidates) drawn large in one row with their
// numbers; the next empty open pit; an orbium put in or taken out of a pit; the copy written back on request.
class cOrbiumMountWindow {
public:
    static constexpr float OrbiumScale = 0.65f;
    ~cOrbiumMountWindow() { destroyView(); }
    void setWeapon(const WeaponRef& weapon);
    void loadOrbiumPits();
    void searchEmptyPit();
    int32_t getNextIndex() const { return m_NextIndex; }
    // The pit holding this very orbium (identity), or -1.
    int32_t getOrbiumIndex(const OrbiumRef& orbium) const;
    // Puts the orbium (null empties) into the pit and redraws it; an index outside the candidates does nothing.
    void setOrbium(const OrbiumRef& orbium, int32_t index);
    void storeOrbiumPits() const;
    void createView();
    void destroyView();
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }

    Obj<TavroEngine::GameObject> m_Parent;
    std::vector<Obj<TavroEngine::GameObject>> m_Pits, m_Orbiums, m_Ratios, m_Indexes;
    Obj<TavroEngine::GameObject> m_1stLink, m_2ndLink, m_Window;
    WeaponRef m_Weapon;
    int32_t m_NextIndex = -1;
    std::vector<OrbiumRef> m_CandidateOrbiums;
};

} // namespace Tovrin1::Custom
