#pragma once

// The older 2D layer's scrolling text menu: one column of common buttons, one per string, on the generic scroll
// list; a tap reports the index of the first entry whose text equals the tapped one. Taps count only while the list
// is active and inside its area (edges included). The user icon list: player icons five to a row, a tap reporting
// the icon's id (the area's far edges are outside); cUserIconPanel makes the icon sprites ("ui0001" to "ui0050").
// Main thread only.

#include "game/custom/legacy/cScrollList.h"

#include <string>
#include <vector>

namespace Tovrin1::Common {

class cScrollSelectContainer : public Custom::cScrollListItem<std::string> {
public:
    cScrollSelectContainer(int32_t layer, std::shared_ptr<Custom::cScrollListParameter> param, int32_t wid)
        : cScrollListItem(layer), m_param(std::move(param)), m_wid(wid) {}
    void createView() override;
    // Centres the button in its cell.
    void updatePosition() override;

    std::shared_ptr<Custom::cScrollListParameter> m_param;
    int32_t m_wid = 0;
};

class cScrollSelect : public Custom::cScrollList<std::string, cScrollSelectContainer> {
public:
    cScrollSelect(std::vector<std::string> menu, std::function<void(int32_t)> onTap, Sys::eLayout layout,
                  TavroEngine::Rect area);
    ~cScrollSelect() override { destroyView(); }
    void setItemSpace(int32_t x, int32_t y);
    void createExpansion() override;
    void update() override { cScrollList::update(); }
    void destroyExpansion() override;

    bool tapContainer(const std::string& data, Sys::cButtonInfo& info);
    const TavroEngine::Vector2& itemSpace() const { return m_itemSpace; }

private:
    void setParam(Sys::eLayout layout, TavroEngine::Rect area);

    std::vector<std::string> m_menu;
    std::function<void(int32_t)> m_onTap;
    TavroEngine::Vector2 m_itemSpace;
};

// Whether a layout point lies in a list's area: the text menu counts all four edges in, the icon list (the
// rectangle test of the engine) only the near ones.
bool InAreaWithEdges(const TavroEngine::Rect& area, TavroEngine::Vector3 pos);
bool InAreaHalfOpen(const TavroEngine::Rect& area, TavroEngine::Vector3 pos);

class cUserIconItem {
public:
    explicit cUserIconItem(int32_t id) : id(id) {}
    int32_t id = 0;
    bool equip = false;
};
using UserIconRef = std::shared_ptr<cUserIconItem>;

class cUserIconPanel {
public:
    static constexpr const char* FOLDER = "Assets/ABResources/UserIcon/";
    static constexpr float SIZE = 114;
    static void Setup();
    static void Remove() { s_inst = nullptr; }
    // Null when not set up.
    static Obj<TavroEngine::GameObject> GenerateObj(int32_t id, Sys::eOriginIs originIs);
    // The icon number clamped to 1 .. 50: "ui0001" .. "ui0050".
    static std::string GetFileName(int32_t id);
    static std::string GetFilePath(int32_t id) { return FOLDER + GetFileName(id) + ".png"; }
    // A new material of the 2D layer's shader showing icon `id`, owned by the caller (the icon's own plane is not
    // made); it needs no set-up.
    static Obj<TavroEngine::Material> GetMaterial(int32_t id);
    Obj<TavroEngine::GameObject> generateObj(int32_t id, Sys::eOriginIs originIs);

private:
    Obj<TavroEngine::Shader> m_shader;
    static inline std::shared_ptr<cUserIconPanel> s_inst;
};

class cUserIconListContainer : public Custom::cScrollListItem<UserIconRef> {
public:
    cUserIconListContainer() : cScrollListItem(Sys::eLayer::GUI_Divide) {}
    void createView() override;
    void updatePosition() override;
};

class cUserIconList : public Custom::cScrollList<UserIconRef, cUserIconListContainer> {
public:
    cUserIconList(std::vector<UserIconRef> list, std::function<void(int32_t)> select);
    ~cUserIconList() override { destroyView(); }
    void createExpansion() override;
    void update() override { cScrollList::update(); }
    void destroyExpansion() override;
    bool tapContainer(const UserIconRef& data, Sys::cButtonInfo& info);

private:
    std::vector<UserIconRef> m_list;
    std::function<void(int32_t)> m_select;
};

} // namespace Tovrin1::Common
