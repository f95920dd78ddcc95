#include "game/gui3d/old/cScrollSelect.h"

#include "game/gui3d/common/cCommonButton.h"
#include "game/sys/cDebug.h"

namespace Tovrin1::Common {

using TavroEngine::GameObject;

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
    Sys::cButtonReceiver::Regist(m_Parent, [this](Sys::cButtonInfo& info) { return tap(info); });
}

void cScrollSelectContainer::updatePosition() {
    if (m_Parent == nullptr || m_param == nullptr)
        return;
    Sys::cLayout::SetPosition(m_Parent->transform(), m_Layout, m_Position.x + m_param->ItemWidth * 0.5f,
                              m_Position.y + m_param->ItemHeight * 0.5f, m_Position.z);
}

cScrollSelect::cScrollSelect(std::vector<std::string> menu, std::function<void(int32_t)> onTap, Sys::eLayout layout,
                             TavroEngine::Rect area)
    : m_menu(std::move(menu)), m_onTap(std::move(onTap)), m_itemSpace(area.width() * 0.25f, 20) {
    m_Param = std::make_shared<Custom::cScrollListParameter>();
    setParam(layout, area);
}

void cScrollSelect::setParam(Sys::eLayout layout, TavroEngine::Rect area) {
    m_Param->Layout = layout;
    m_Param->Area = area;
    m_Param->ItemWidth = area.width();
    m_Param->ItemHeight = m_itemSpace.y + 60;
    m_Param->RowNum = std::max(1, int32_t(area.height() / m_Param->ItemHeight));
    m_Param->ColumnNum = 1;
}

void cScrollSelect::setItemSpace(int32_t x, int32_t y) {
    m_itemSpace = TavroEngine::Vector2(float(x), float(y));
    setParam(m_Param->Layout, m_Param->Area);
}

void cScrollSelect::createExpansion() {
    m_Containers.assign(m_menu.size(), nullptr);
    m_ContainerNumber = 0;
    const auto w = int32_t(m_Param->ItemWidth - m_itemSpace.x);
    for (const std::string& entry : m_menu) {
        const int32_t count = m_ContainerNumber++;
        auto c = std::make_shared<cScrollSelectContainer>(Sys::eLayer::GUI_Divide, m_Param, w);
        m_Containers[size_t(count)] = c;
        c->setData(entry);
        c->createView();
        c->setPosition(m_Param->Layout, Custom::SlotPosition(count, *m_Param, 0));
        c->setTapCallBack([this](const std::string& data, Sys::cButtonInfo& info) { return tapContainer(data, info); });
    }
}

void cScrollSelect::destroyExpansion() {
    for (const ContainerRef& c : m_Containers)
        if (c != nullptr)
            c->destroyView();
}

bool cScrollSelect::tapContainer(const std::string& data, Sys::cButtonInfo& info) {
    if (!m_Active || Sys::cLayout::instance() == nullptr)
        return false;
    const TavroEngine::Vector3 pos = Sys::cLayout::ConvertMousePosition(m_Param->Layout, info.m_mousePosition);
    const TavroEngine::Rect& a = m_Param->Area;
    if (pos.x < a.x() || pos.x > a.x() + a.width() || pos.y < a.y() || pos.y > a.y() + a.height())
        return false;
    if (data.empty())
        return false;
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

} // namespace Tovrin1::Common
