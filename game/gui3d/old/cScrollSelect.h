#pragma once

// The older 2D layer's scrolling text menu: one column of common buttons, one per string, on the generic scroll
// list; a tap reports the index of the first entry whose text equals the tapped one. Taps count only while the list
// is active and inside its area (edges included). Main thread only.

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

} // namespace Tovrin1::Common
