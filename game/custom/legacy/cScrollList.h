#pragma once

// The older 2D layer's scrolling grid list: one view container per data item in a grid of rows and columns inside
// a rectangle of the screen, clipped to it by a divide camera, scrolled vertically by a scroll bar that follows
// drags inside the rectangle, tinted dark while inactive, and remembering the data and container of the item last
// tapped. A concrete list derives from cScrollList, sets m_Param in its constructor and fills m_Containers in
// createExpansion; its containers derive from cScrollListItem, which owns the item's root object, data, anchor and
// tap callback. Header-only (templates), used by the 2D layer's screens and the customisation mode. Main thread.

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/old/cCommonSelect.h"
#include "game/sys/Layers.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDivideCamera.h"
#include "game/sys/cLayout.h"
#include "game/sys/mbGuiScrollBar.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Tovrin1::Custom {

class cScrollListParameter {
public:
    virtual ~cScrollListParameter() = default;

    Sys::eLayout Layout = Sys::eLayout::CENTER;
    TavroEngine::Rect Area{75, 64, 570, 480};
    int32_t RowNum = 3;
    int32_t ColumnNum = 4;
    float ItemWidth = 140;
    float ItemHeight = 140;
};

// Rows a list of `count` items needs, and the scroll bar's minimum: the rows beyond the visible ones times the row
// height, with 10 units left below the last row (0 when everything fits). A column count below 1 counts as 1.
inline int32_t ScrollRows(int32_t count, const cScrollListParameter& p) {
    const int32_t columns = p.ColumnNum < 1 ? 1 : p.ColumnNum;
    return count <= 0 ? 0 : (count + columns - 1) / columns;
}
inline float ScrollMinimum(int32_t count, const cScrollListParameter& p) {
    const int32_t rows = ScrollRows(count, p);
    return rows > p.RowNum ? 10 - float(rows - p.RowNum) * p.ItemHeight : 0;
}
// The layout position of grid slot `index` at scroll point `scroll` (y grows downwards).
inline TavroEngine::Vector3 SlotPosition(int32_t index, const cScrollListParameter& p, float scroll) {
    const int32_t columns = p.ColumnNum < 1 ? 1 : p.ColumnNum;
    return {p.Area.x() + p.ItemWidth * float(index % columns),
            p.Area.y() + p.ItemHeight * float(index / columns) + scroll, -100};
}

// True consumes the touch.
template <class OriginalData> using dCallBack = std::function<bool(const OriginalData& data, Sys::cButtonInfo& info)>;

template <class OriginalData> class cScrollListItem {
public:
    cScrollListItem() = default;
    explicit cScrollListItem(int32_t layer) : m_Layer(layer) {}
    virtual ~cScrollListItem() = default;
    cScrollListItem(const cScrollListItem&) = delete;
    cScrollListItem& operator=(const cScrollListItem&) = delete;

    virtual void createView() {}
    virtual void destroyView() {
        if (m_Parent != nullptr)
            TavroEngine::Object::Destroy(m_Parent);
        m_Parent = nullptr;
    }
    virtual void select(int32_t) {}
    virtual void updatePosition() {}
    // Whether the list shows the item's row now (its slot in the area, with a row of margin); told every update.
    virtual void setShown(bool) {}
    virtual void setData(const OriginalData& data) { m_Data = data; }

    void setPosition(Sys::eLayout layout, TavroEngine::Vector3 pos) {
        m_Layout = layout;
        m_Position = pos;
        updatePosition();
    }
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_Parent; }
    const OriginalData& getData() const { return m_Data; }
    // False (not consumed) without a callback; otherwise the callback's answer for the item's current data.
    bool tap(Sys::cButtonInfo& info) {
        if (m_TapCallBack == nullptr)
            return false;
        // A copy: the callback may replace this item's callback or data.
        const dCallBack<OriginalData> cb = m_TapCallBack;
        const OriginalData data = getData();
        return cb(data, info);
    }
    void setTapCallBack(dCallBack<OriginalData> call_back) { m_TapCallBack = std::move(call_back); }
    // Which touches the item's button takes (its list's area); all of them when unset.
    void setTouchTest(Sys::dButtonReceiverCB test) { m_TouchTest = std::move(test); }

    Obj<TavroEngine::GameObject> m_Parent;
    OriginalData m_Data{};
    int32_t m_Layer = Sys::eLayer::GUI3D;
    Sys::eLayout m_Layout = Sys::eLayout::LEFT;
    TavroEngine::Vector3 m_Position{0, 0, 0};
    dCallBack<OriginalData> m_TapCallBack;
    Sys::dButtonReceiverCB m_TouchTest;
};

template <class OriginalData, class Container> class cScrollList {
public:
    using ContainerRef = std::shared_ptr<Container>;

    cScrollList() = default;
    virtual ~cScrollList() = default;
    cScrollList(const cScrollList&) = delete;
    cScrollList& operator=(const cScrollList&) = delete;

    virtual void createView() {
        if (m_Created)
            return;
        m_Created = true;
        createExpansion();
        createBase();
        m_GameObject = TavroEngine::GameObject::Create(System::String(u"cScrollList"));
        hangContainers();
    }
    virtual void createExpansion() {}
    // Places every used container in its grid slot, shifted by the scroll point, every frame, shown or not (a
    // container outside the area is clipped by the divide camera and its taps are refused); each is told whether its
    // row shows (its slot in the area, with a row of margin, as backs and markers reach past the slot).
    virtual void update() { placeAt(m_ScrollBar != nullptr ? m_ScrollBar->ScrollPoint() : 0); }
    void placeAt(float scroll) {
        if (m_Param == nullptr)
            return;
        const cScrollListParameter& p = *m_Param;
        const auto shows = [&p](float y) {
            return y + p.ItemHeight > p.Area.y() - p.ItemHeight && y < p.Area.y() + p.Area.height() + p.ItemHeight;
        };
        for (int32_t i = 0; i < m_ContainerNumber && size_t(i) < m_Containers.size(); ++i) {
            Container* c = m_Containers[size_t(i)].get();
            if (c == nullptr)
                continue;
            const TavroEngine::Vector3 slot = SlotPosition(i, p, scroll);
            c->setShown(shows(slot.y));
            c->setPosition(p.Layout, slot);
        }
    }
    virtual void activationExpansion(bool) {}
    virtual void destroyView() {
        if (!m_Created)
            return;
        m_Created = false;
        destroyBase();
        destroyExpansion();
        // The tab strip goes with any list, whichever screen made it: its objects and buttons first, so no strip is
        // left on screen out of every later destroy's reach.
        Common::cCommonTab::Destory();
        Common::cCommonTab::Remove();
        if (m_GameObject != nullptr)
            TavroEngine::Object::Destroy(m_GameObject);
        m_GameObject = nullptr;
    }
    virtual void destroyExpansion() {}
    // A list that goes away by being dropped (replaced by a fresh one while its screen stays up) takes only its own
    // objects with it: the tab strip belongs to whichever list is still showing it.
    void releaseView() {
        if (!m_Created)
            return;
        m_Created = false;
        destroyBase();
        destroyExpansion();
        if (m_GameObject != nullptr)
            TavroEngine::Object::Destroy(m_GameObject);
        m_GameObject = nullptr;
    }
    // Whether container2 must stand in front of container1.
    virtual bool checkMoreFront(const ContainerRef&, const ContainerRef&) { return false; }
    virtual void show() { setShown(true); }
    virtual void hide() { setShown(false); }

    bool Activation() const { return m_Active; }
    void set_Activation(bool value) {
        if (value == m_Active)
            return;
        m_Active = value;
        if (m_ScrollBar != nullptr)
            m_ScrollBar->set_Activation(value);
        const TavroEngine::Color colour =
            value ? TavroEngine::Color(1, 1, 1, 1) : TavroEngine::Color(0.25f, 0.25f, 0.25f, 1);
        for (int32_t i = 0; i < m_ContainerNumber && size_t(i) < m_Containers.size(); ++i)
            if (m_Containers[size_t(i)] != nullptr)
                Duel::cAssist::changeColor(m_Containers[size_t(i)]->getGameObject(), colour);
        if (m_ScrollBar != nullptr)
            Duel::cAssist::changeColor(m_ScrollBar->gameObject(), colour);
        activationExpansion(m_Active);
    }
    const OriginalData& SelectedData() const { return m_SelectedData; }
    void set_SelectedData(const OriginalData& data) { m_SelectedData = data; }
    const ContainerRef& SelectedContainer() const { return m_SelectedContainer; }
    void set_SelectedContainer(const ContainerRef& c) { m_SelectedContainer = c; }

    // A stable bubble sort of the used entries by checkMoreFront.
    void sort() {
        const int32_t n = std::min<int32_t>(m_ContainerNumber, int32_t(m_Containers.size()));
        for (int32_t i = 0; i < n; ++i)
            for (int32_t j = 1; j < n - i; ++j)
                if (checkMoreFront(m_Containers[size_t(j - 1)], m_Containers[size_t(j)]))
                    std::swap(m_Containers[size_t(j - 1)], m_Containers[size_t(j)]);
    }
    // Whether a touch lies in the list's area (edges included), for its items' buttons.
    Sys::dButtonReceiverCB areaTest() const {
        const std::shared_ptr<cScrollListParameter> p = m_Param;
        return [p](Sys::cButtonInfo& info) {
            if (p == nullptr || Sys::cLayout::instance() == nullptr)
                return true;
            const TavroEngine::Vector3 at = Sys::cLayout::ConvertMousePosition(p->Layout, info.m_mousePosition);
            return at.x >= p->Area.x() && at.x <= p->Area.x() + p->Area.width() && at.y >= p->Area.y() &&
                   at.y <= p->Area.y() + p->Area.height();
        };
    }
    // The scroll bar's touch has been held past 0.35 s: the end of a drag is not a tap.
    bool isHold() const { return m_ScrollBar != nullptr && m_ScrollBar->getHoldTime() > 0.35f; }
    const Obj<TavroEngine::GameObject>& getGameObject() const { return m_GameObject; }
    bool isCreated() const { return m_Created; }
    const Obj<Sys::mbGuiScrollBar>& scrollBar() const { return m_ScrollBar; }
    const Ref<Sys::cDivideCamera>& divideCamera() const { return m_DivideCamera; }
    const std::shared_ptr<cScrollListParameter>& param() const { return m_Param; }
    int32_t containerNumber() const { return m_ContainerNumber; }
    const ContainerRef& container(int32_t i) const { return m_Containers[size_t(i)]; }

protected:
    void hangContainers() {
        if (m_GameObject == nullptr)
            return;
        for (const ContainerRef& c : m_Containers)
            if (c != nullptr && c->getGameObject() != nullptr)
                c->getGameObject()->transform()->set_parent(m_GameObject->transform());
    }
    void createBase() {
        if (m_Param == nullptr)
            return;
        Ref<Sys::cScrollBarParameter> bar = MakeRef<Sys::cScrollBarParameter>();
        bar->touch_layout = bar->visual_layout = m_Param->Layout;
        bar->touch_area = m_Param->Area;
        bar->visual_length = m_Param->Area.height();
        bar->visual_pos = TavroEngine::Vector3(m_Param->Area.x() + m_Param->Area.width(), m_Param->Area.y(), -100);
        bar->scroll_min = ScrollMinimum(m_ContainerNumber, *m_Param);
        bar->scroll_max = 0;
        m_ScrollBar = Sys::mbGuiScrollBar::create(bar);
        Sys::cDivideCameraParameter cam;
        cam.area = m_Param->Area;
        cam.layout = m_Param->Layout;
        cam.depth = 80;
        m_DivideCamera = MakeRef<Sys::cDivideCamera>(cam);
    }
    void destroyBase() {
        if (m_ScrollBar != nullptr)
            TavroEngine::Object::Destroy(m_ScrollBar->gameObject());
        m_ScrollBar = nullptr;
        if (m_DivideCamera != nullptr)
            m_DivideCamera->destroy();
        m_DivideCamera = nullptr;
    }
    void setShown(bool shown) {
        if (m_GameObject != nullptr)
            m_GameObject->SetActive(shown);
        if (m_ScrollBar != nullptr)
            m_ScrollBar->gameObject()->SetActive(shown);
        if (m_DivideCamera != nullptr && m_DivideCamera->gameObject() != nullptr)
            m_DivideCamera->gameObject()->SetActive(shown);
    }

    OriginalData m_SelectedData{};
    ContainerRef m_SelectedContainer;
    std::shared_ptr<cScrollListParameter> m_Param;
    Ref<Sys::cDivideCamera> m_DivideCamera;
    Obj<Sys::mbGuiScrollBar> m_ScrollBar;
    std::vector<ContainerRef> m_Containers;
    int32_t m_ContainerNumber = 0;
    Obj<TavroEngine::GameObject> m_GameObject;
    bool m_Active = true;
    bool m_Created = false;
};

} // namespace Tovrin1::Custom
