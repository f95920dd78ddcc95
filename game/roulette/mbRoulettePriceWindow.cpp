#include "game/roulette/mbRoulettePriceWindow.h"

#include "engine/script/api/Transform.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbRoulettePriceWindow, "Tovrin1.Duel", "Tovrin1.dll") {}

Obj<mbRoulettePriceWindow> mbRoulettePriceWindow::createObj() {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"mbRoulettePriceWindow"));
    Tovrin1::Sys::cLayout::SetPosition(obj->transform(), Tovrin1::Sys::eLayout::LEFT, 8, MAIN_Y, -100);
    obj->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    Tovrin1::Sys::cLayout::SetScale(obj->transform());
    Obj<mbRoulettePriceWindow> window = obj->AddComponent<mbRoulettePriceWindow>();
    window->initialize();
    return window;
}

void mbRoulettePriceWindow::initialize() {
    m_Top = TavroEngine::GameObject::Create(System::String(u"dummy"));
    const Obj<TavroEngine::Transform> t = m_Top->transform();
    t->set_parent(transform());
    t->set_localScale(TavroEngine::Vector3(1, 1, 1));
    t->set_localPosition(TavroEngine::Vector3(0, 0, 1));
}

void mbRoulettePriceWindow::setNumber(int32_t value) {
    if (value < 0) {
        if (m_Top != nullptr)
            m_Top->SetActive(false);
        return;
    }
    if (m_Top != nullptr)
        m_Top->SetActive(true);
    m_Text = "\u00d7" + std::to_string(value);
}

void mbRoulettePriceWindow::destroy() {
    if (m_Top != nullptr)
        TavroEngine::Object::Destroy(m_Top);
    m_Top = nullptr;
    TavroEngine::Object::Destroy(gameObject());
}

} // namespace Tovrin1::Duel
