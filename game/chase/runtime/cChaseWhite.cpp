/*
 * Builds a screen-sized quad in Start and recolours it in Update from a stored colour. fadeSet
 * only writes m_color, so a change shows at the next Update and holds until another call replaces
 * it. If Start could not make the texture or the quad, m_obj is null and Update returns at once,
 * while fadeSet can still be called.
 */
#include "game/chase/runtime/cChaseWhite.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/Exception.h"
#include "game/data/util/Logger.h"
#include "game/sys/cTexObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

// For example, a colour of (1, 0, 0, 1) with alpha 0.5 is stored as (1, 0, 0, 0.5).
void cChaseWhite::fadeSet(TavroEngine::Color color, float alpha) {
    m_color = TavroEngine::Color(color.r, color.g, color.b, alpha);
}

void cChaseWhite::Start() {
    // A size of 0 or -3 becomes 2 here, so the fill loop below writes 4 pixels.
    if (m_Size < 2)
        m_Size = 2;
    const TavroEngine::Color white(1, 1, 1, 1);
    // A size the device refuses makes no texture; the fade then stays without its quad (Update draws nothing) rather
    // than filling a texture that is not there.
    try {
        m_tex = TavroEngine::Texture2D::Create(m_Size, m_Size);
    } catch (const System::Exception&) {
        m_tex = nullptr;
    }
    if (m_tex == nullptr) {
        Logger::warning("WhiteFade: no " + std::to_string(m_Size) + "x" + std::to_string(m_Size) +
                        " texture could be made; the fade shows nothing");
        return;
    }
    for (int32_t y = 0; y < m_Size; ++y)
        for (int32_t x = 0; x < m_Size; ++x)
            m_tex->SetPixel(x, y, white);
    m_tex->Apply();
    // Alpha 0 keeps the quad hidden from the first Update on. It also replaces a colour that
    // fadeSet stored before Start ran.
    m_color = TavroEngine::Color(1, 1, 1, 0);
    m_obj =
        Tovrin1::Sys::cTexObj::Generate(m_tex, float(TavroEngine::Screen::width()),
                                        float(TavroEngine::Screen::height()), white, Tovrin1::Sys::eOriginIs::CENTER);
    if (m_obj == nullptr)
        return;
    m_obj->set_name(System::String::FromUTF8(OBJ_NAME));
    m_obj->transform()->set_position(TavroEngine::Vector3(0, 0, m_Z));
    m_obj->transform()->set_parent(transform());
}

void cChaseWhite::Update() {
    if (m_obj == nullptr)
        return;
    const Obj<TavroEngine::Renderer> renderer = m_obj->GetComponent<TavroEngine::Renderer>();
    if (renderer == nullptr)
        return;
    // The material is left as it was while hidden; its colour is written again once the alpha is
    // above 0.
    if (m_color.a <= 0) {
        renderer->set_enabled(false);
        return;
    }
    renderer->set_enabled(true);
    renderer->material()->set_color(m_color);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseWhite, "", "Tovrin1.dll") {
    klass.Fields<&cChaseWhite::m_tex, &cChaseWhite::m_color, &cChaseWhite::m_Z, &cChaseWhite::m_FadeColor,
                 &cChaseWhite::m_Size, &cChaseWhite::m_obj>();
    klass.Method<&cChaseWhite::fadeSet>();
}
