/*
 * Builds a one-line price window out of separate pieces (frame, title, gem icon, number) hung
 * under one inner object, m_Top. createObj is the way in: it places the root, has initialize build
 * the pieces and then starts the opening motion. Later calls to setNumber swap the number and
 * frame for new ones or hide the whole, and destroy takes everything down.
 */
#include "game/roulette/mbRoulettePriceWindow.h"

#include "engine/script/api/Transform.h"
#include "game/duel/mb2dMotion.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/sys/Layers.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(mbRoulettePriceWindow, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace {
// `obj` under `parent` at a local place and scale, on the 2D layer; nothing for a missing piece.
void Hang(const Obj<GameObject>& obj, const Obj<GameObject>& parent, Vector3 pos, Vector3 scale) {
    if (obj == nullptr)
        return;
    // Parented first, so that the place and scale set next are relative to the new parent.
    obj->transform()->SetParent(parent->transform(), false);
    obj->transform()->set_localPosition(pos);
    obj->transform()->set_localScale(scale);
    Tovrin1::Sys::cMisc::SetLayerRecursively(obj, Tovrin1::Sys::eLayer::GUI3D);
}
} // namespace

Obj<mbRoulettePriceWindow> mbRoulettePriceWindow::createObj() {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbRoulettePriceWindow"));
    Tovrin1::Sys::cLayout::SetPosition(obj->transform(), Tovrin1::Sys::eLayout::LEFT, 8, MAIN_Y, -100);
    obj->transform()->set_localScale(Vector3(1, 1, 1));
    Tovrin1::Sys::cLayout::SetScale(obj->transform());
    obj->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    Obj<mbRoulettePriceWindow> window = obj->AddComponent<mbRoulettePriceWindow>();
    window->initialize();
    // The motion sits on m_Top, not the root, so the root keeps its layout place and scale. m_Top
    // exists only once initialize has run.
    window->m_Top->AddComponent<mb2dBand>()->open(0.5f);
    return window;
}

// The origin is the left middle, so a wider frame grows to the right and its left edge stays put.
Obj<GameObject> mbRoulettePriceWindow::frame(float width) {
    return ::Tovrin1::Common::cCommonWindow::GenerateObj(width, WINDOW_HEIGHT, eOriginIs::LEFT_MIDDLE);
}

void mbRoulettePriceWindow::initialize() {
    m_Top = GameObject::Create(System::String(u"dummy"));
    const Obj<TavroEngine::Transform> t = m_Top->transform();
    t->set_parent(transform());
    t->set_localScale(Vector3(1, 1, 1));
    t->set_localPosition(Vector3(0, 0, 1));
    m_Top->set_layer(Tovrin1::Sys::eLayer::GUI3D);
    m_Window = frame(WINDOW_WIDTH);
    Hang(m_Window, m_Top, Vector3(0, 0, 0), Vector3(1, 1, 1));
    Tovrin1::Sys::cTextObjParam param;
    param.fontSize = 20;
    Tovrin1::Sys::cTextObj gen(param);
    m_Title =
        gen.GenerateObj(Localization::Get(System::String(u"roulette_gems_for_next_item")), eOriginIs::LEFT_MIDDLE);
    Hang(m_Title, m_Top, Vector3(16, 0, -1), Vector3(1, 1, 1));
    m_GemIcon = RouletteSprites::sprite("roulette_jem", eOriginIs::CENTER);
    Hang(m_GemIcon, m_Top, Vector3(204, 0, -1), Vector3(0.25f, 0.25f, 1));
    // A starting number; setNumber later takes over its place and scale.
    m_GemNumber = RouletteSprites::digits(System::String(u"\u00d71"), eOriginIs::LEFT_MIDDLE);
    Hang(m_GemNumber, m_Top, Vector3(224, 0, -1), Vector3(0.5f, 0.5f, 1));
}

// A negative value hides the window, while 0 is shown as "×0". A later value of 0 or more shows it
// again.
void mbRoulettePriceWindow::setNumber(int32_t value) {
    if (value < 0) {
        if (m_Top != nullptr)
            m_Top->SetActive(false);
        return;
    }
    if (m_Top == nullptr)
        return;
    m_Top->SetActive(true);
    m_Text = "\u00d7" + std::to_string(value);
    const System::String text = System::String::FromUTF8(m_Text);
    const float w = RouletteSprites::digitsWidth(text);
    Obj<GameObject> number = RouletteSprites::digits(text, eOriginIs::LEFT_MIDDLE);
    if (number == nullptr)
        number = GameObject::Create(System::String(u"dummy"));
    // Read before the old number is destroyed below.
    const Vector3 pos = m_GemNumber != nullptr ? m_GemNumber->transform()->localPosition() : Vector3(224, 0, -1);
    const Vector3 scale = m_GemNumber != nullptr ? m_GemNumber->transform()->localScale() : Vector3(0.5f, 0.5f, 1);
    Tovrin1::Sys::cMisc::DestroyObj(m_GemNumber);
    m_GemNumber = number;
    Hang(m_GemNumber, m_Top, pos, scale);
    // The frame is made anew to fit the number.
    Tovrin1::Sys::cMisc::DestroyObj(m_Window);
    // The digits are drawn at half scale, so only half of their extra width is added. A width of
    // 128 gives WINDOW_WIDTH exactly, 192 adds 32, and 64 takes 32 off.
    m_Window = frame((w - 128) * 0.5f + WINDOW_WIDTH);
    Hang(m_Window, m_Top, Vector3(0, 0, 0), Vector3(1, 1, 1));
}

void mbRoulettePriceWindow::destroy() {
    // Goes through pointers so that DestroyObj receives the members themselves. m_Top comes last
    // because the other pieces hang under it.
    for (Obj<GameObject>* part : {&m_Title, &m_GemIcon, &m_GemNumber, &m_Window, &m_Top})
        Tovrin1::Sys::cMisc::DestroyObj(*part);
    TavroEngine::Object::Destroy(gameObject());
}

} // namespace Tovrin1::Duel
