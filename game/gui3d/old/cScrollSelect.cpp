/*
 * Builds two tap lists on the generic scroll list: a column of text buttons and a grid of player
 * icons. A list's constructor fills the parameter block, then createExpansion makes one container
 * per entry, has it create its view, and places it at the slot of its index. Each view is
 * registered with the button receiver, and a press comes back to the list's tapContainer, which
 * turns it down while the list is inactive or the point lies outside the area. Icon views come
 * from the shared cUserIconPanel, so its Setup has to run before an icon list is expanded.
 */
#include "game/gui3d/old/cScrollSelect.h"
#include "engine/core/log/Log.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Common {

using TavroEngine::GameObject;

// Any earlier button is dropped first, so the call can be repeated. An empty string gets no
// button, but its container still takes up a slot, which leaves a gap in the column.
void cScrollSelectContainer::createView() {
    cScrollListItem::destroyView();
    if (m_Data.empty())
        return;
    m_Parent = cCommonButton::GenerateObj(System::String::FromUTF8(m_Data), m_wid, nullptr);
    ::Tovrin1_Debug::cDebug::Assert(m_Parent != nullptr, "no obj");
    if (m_Parent == nullptr)
        return;
    Sys::cLayout::SetScale(m_Parent->transform());
    m_Parent->SendMessage(System::String(u"SetLayer"), MakeRef<System::Boxed<int32_t>>(m_Layer));
    // The callback holds a bare this, so the container has to live as long as the registration.
    Sys::cButtonReceiver::Regist(m_Parent, [this](Sys::cButtonInfo& info) { return tap(info); });
}

void cScrollSelectContainer::updatePosition() {
    if (m_Parent == nullptr || m_param == nullptr)
        return;
    // The slot position is the cell's top-left corner, and half a cell is added to reach its
    // centre: a 400 x 80 cell at (0, 80) puts the button at (200, 120).
    Sys::cLayout::SetPosition(m_Parent->transform(), m_Layout, m_Position.x + m_param->ItemWidth * 0.5f,
                              m_Position.y + m_param->ItemHeight * 0.5f, m_Position.z);
}

// The horizontal spacing starts at a quarter of the area's width and the vertical at 20. setParam
// reads m_itemSpace, so it runs in the body, after the initialisers.
cScrollSelect::cScrollSelect(std::vector<std::string> menu, std::function<void(int32_t)> onTap, Sys::eLayout layout,
                             TavroEngine::Rect area)
    : m_menu(std::move(menu)), m_onTap(std::move(onTap)), m_itemSpace(area.width() * 0.25f, 20) {
    m_Param = std::make_shared<Custom::cScrollListParameter>();
    setParam(layout, area);
}

// A row is 60 units plus the vertical spacing, 80 by default. An area 300 high gives 3.75, cut to
// 3 rows; one 50 high gives 0, raised to 1.
void cScrollSelect::setParam(Sys::eLayout layout, TavroEngine::Rect area) {
    m_Param->Layout = layout;
    m_Param->Area = area;
    m_Param->ItemWidth = area.width();
    m_Param->ItemHeight = m_itemSpace.y + 60;
    m_Param->RowNum = std::max(1, int32_t(area.height() / m_Param->ItemHeight));
    m_Param->ColumnNum = 1;
}

// The parameter block is shared with the containers, so the new row height reaches them, but a
// button's width is fixed when its container is made. Set the spacing before createExpansion for
// both to apply.
void cScrollSelect::setItemSpace(int32_t x, int32_t y) {
    m_itemSpace = TavroEngine::Vector2(float(x), float(y));
    setParam(m_Param->Layout, m_Param->Area);
}

void cScrollSelect::createExpansion() {
    m_Containers.assign(m_menu.size(), nullptr);
    m_ContainerNumber = 0;
    // The horizontal spacing is taken off the button, not the cell: an area 400 wide with spacing
    // 100 gives buttons 300 wide.
    const auto w = int32_t(m_Param->ItemWidth - m_itemSpace.x);
    for (const std::string& entry : m_menu) {
        const int32_t count = m_ContainerNumber++;
        auto c = std::make_shared<cScrollSelectContainer>(Sys::eLayer::GUI_Divide, m_Param, w);
        // A container's index equals its entry's index in m_menu; tapContainer relies on this when
        // it reports a tap.
        m_Containers[size_t(count)] = c;
        c->setData(entry);
        c->createView();
        // updatePosition does nothing without an object, so the view is created before the
        // position is set.
        c->setPosition(m_Param->Layout, Custom::SlotPosition(count, *m_Param, 0));
        c->setTapCallBack([this](const std::string& data, Sys::cButtonInfo& info) { return tapContainer(data, info); });
    }
}

// Destroys the views but keeps the containers and their count; the next createExpansion replaces
// both.
void cScrollSelect::destroyExpansion() {
    for (const ContainerRef& c : m_Containers)
        if (c != nullptr)
            c->destroyView();
}

// False means the press is not taken. Inside the area, release and touch just pass their look on
// to the pressed object, and a tap also selects the entry.
bool cScrollSelect::tapContainer(const std::string& data, Sys::cButtonInfo& info) {
    if (!m_Active || Sys::cLayout::instance() == nullptr)
        return false;
    if (!InAreaWithEdges(m_Param->Area, Sys::cLayout::ConvertMousePosition(m_Param->Layout, info.m_mousePosition)))
        return false;
    if (data.empty())
        return false;
    // The pressed object may have no handler for the message, hence DontRequireReceiver.
    const auto send = [&](const char16_t* message) {
        if (info.m_obj != nullptr)
            info.m_obj->SendMessage(System::String(message), nullptr,
                                    TavroEngine::SendMessageOptions::DontRequireReceiver);
    };
    switch (info.m_stat) {
    case Sys::eButtonStat::RELEASE:
        send(u"Release");
        return true;
    case Sys::eButtonStat::TOUCH:
        send(u"Touch");
        return true;
    case Sys::eButtonStat::TAP:
        break;
    default:
        return true;
    }
    send(u"Tap");
    // The search is by text and stops at the first match: with "A", "B", "A", a tap on the third
    // button selects the first container and reports 0. m_SelectedContainer is already set when
    // m_onTap runs, while m_SelectedData follows after it.
    for (int32_t i = 0; i < int32_t(m_Containers.size()); ++i) {
        if (m_Containers[size_t(i)] != nullptr && m_Containers[size_t(i)]->getData() == data) {
            m_SelectedContainer = m_Containers[size_t(i)];
            if (m_onTap)
                m_onTap(i);
            break;
        }
    }
    m_SelectedData = data;
    return true;
}

bool InAreaWithEdges(const TavroEngine::Rect& a, TavroEngine::Vector3 p) {
    return p.x >= a.x() && p.x <= a.x() + a.width() && p.y >= a.y() && p.y <= a.y() + a.height();
}

bool InAreaHalfOpen(const TavroEngine::Rect& a, TavroEngine::Vector3 p) {
    return p.x >= a.x() && p.x < a.x() + a.width() && p.y >= a.y() && p.y < a.y() + a.height();
}

// ---- the user icons ----

void cUserIconPanel::Setup() {
    // A second call keeps the existing panel and its shader.
    if (s_inst != nullptr)
        return;
    s_inst = std::make_shared<cUserIconPanel>();
    s_inst->m_shader = Sys::cMisc::GetGUIShader();
}

Obj<GameObject> cUserIconPanel::GenerateObj(int32_t id, Sys::eOriginIs originIs) {
    return s_inst != nullptr ? s_inst->generateObj(id, originIs) : Obj<GameObject>();
}

// Ids out of range still give a name: 0 becomes "ui0001" and 73 becomes "ui0050". The six
// characters and the terminator fit the buffer.
std::string cUserIconPanel::GetFileName(int32_t id) {
    char name[16];
    std::snprintf(name, sizeof(name), "ui%04d", std::clamp(id, 1, 50));
    return name;
}

Obj<TavroEngine::Material> cUserIconPanel::GetMaterial(int32_t id) {
    const Obj<TavroEngine::Material> m = TavroEngine::Material::Create(Sys::cMisc::GetGUIShader());
    Logger::info("GetMaterial:" + GetFilePath(id));
    if (m == nullptr)
        return m;
    m->set_mainTexture(Sys::cResources::Load(GetFilePath(id)).As<TavroEngine::Texture>());
    m->set_color(TavroEngine::Color(1, 1, 1, 1));
    return m;
}

// Without a set-up panel the static GenerateObj never gets here. A texture that fails to load does
// not stop the plane from being made, so the result tells nothing about whether the picture was
// found.
Obj<GameObject> cUserIconPanel::generateObj(int32_t id, Sys::eOriginIs originIs) {
    const Obj<TavroEngine::Texture> tex = Sys::cResources::Load(GetFilePath(id)).As<TavroEngine::Texture>();
    const Obj<GameObject> obj = Sys::cMisc::GenerateSimplePlane(m_shader, SIZE, SIZE, nullptr, originIs);
    if (obj == nullptr)
        return nullptr;
    if (const Obj<TavroEngine::Renderer> r = obj->GetComponent<TavroEngine::Renderer>(); r != nullptr) {
        if (const Obj<TavroEngine::Material> m = r->material(); m != nullptr) {
            m->set_mainTexture(tex);
            m->set_color(TavroEngine::Color(1, 1, 1, 1));
        }
        r->set_enabled(true);
    }
    return obj;
}

void cUserIconListContainer::createView() {
    ::Tovrin1_Debug::cDebug::Assert(m_Data != nullptr, "no data");
    if (m_Data == nullptr)
        return;
    // Null when the panel is not set up; the container then stays without a button, and
    // updatePosition skips it.
    m_Parent = cUserIconPanel::GenerateObj(m_Data->id, Sys::eOriginIs::LEFT_TOP);
    if (m_Parent == nullptr)
        return;
    Sys::cLayout::SetScale(m_Parent->transform());
    Sys::cButtonReceiver::Regist(m_Parent, [this](Sys::cButtonInfo& info) { return tap(info); });
    Sys::cMisc::SetLayerRecursively(m_Parent, m_Layer);
}

void cUserIconListContainer::updatePosition() {
    // The icon's origin is its top-left corner, so the slot position is used as it is, without the
    // half cell the text buttons add.
    if (m_Parent != nullptr)
        Sys::cLayout::SetPosition(m_Parent->transform(), m_Layout, m_Position.x, m_Position.y, m_Position.z);
}

cUserIconList::cUserIconList(std::vector<UserIconRef> list, std::function<void(int32_t)> select)
    : m_list(std::move(list)), m_select(std::move(select)) {
    m_Param = std::make_shared<Custom::cScrollListParameter>();
    m_Param->Layout = Sys::eLayout::CENTER;
    // The area spans x 116 to 736 and y 102 to 598, which five columns and four rows of 124 fill
    // exactly. Icons are 114 wide, leaving 10 units between neighbours.
    m_Param->Area = TavroEngine::Rect(426 - 310, 350 - 248, 620, 496);
    m_Param->RowNum = 4;
    m_Param->ColumnNum = 5;
    m_Param->ItemWidth = m_Param->ItemHeight = 124;
}

void cUserIconList::createExpansion() {
    m_Containers.assign(m_list.size(), nullptr);
    for (size_t i = 0; i < m_list.size(); ++i) {
        auto c = std::make_shared<cUserIconListContainer>();
        c->setData(m_list[i]);
        c->createView();
        c->setTapCallBack([this](const UserIconRef& data, Sys::cButtonInfo& info) { return tapContainer(data, info); });
        c->setPosition(m_Param->Layout, Custom::SlotPosition(int32_t(i), *m_Param, 0));
        m_Containers[i] = c;
    }
    m_ContainerNumber = int32_t(m_list.size());
}

// Unlike the text menu, the containers are dropped as well, and the count goes to 0 with them so
// that no loop runs past the empty vector.
void cUserIconList::destroyExpansion() {
    for (const ContainerRef& c : m_Containers)
        if (c != nullptr)
            c->destroyView();
    m_Containers.clear();
    m_ContainerNumber = 0;
}

bool cUserIconList::tapContainer(const UserIconRef& data, Sys::cButtonInfo& info) {
    if (!m_Active || Sys::cLayout::instance() == nullptr || data == nullptr)
        return false;
    if (!InAreaHalfOpen(m_Param->Area, Sys::cLayout::ConvertMousePosition(m_Param->Layout, info.m_mousePosition)))
        return false;
    // Touch and release inside the area are taken but change nothing.
    if (info.m_stat != Sys::eButtonStat::TAP)
        return true;
    // Items are compared by pointer, so two entries with the same id are still told apart.
    for (int32_t i = 0; i < m_ContainerNumber; ++i)
        if (m_Containers[size_t(i)] != nullptr && m_Containers[size_t(i)]->getData() == data) {
            m_SelectedContainer = m_Containers[size_t(i)];
            break;
        }
    m_SelectedData = data;
    if (m_select)
        m_select(data->id);
    return true;
}

} // namespace Tovrin1::Common
