/*
 * Steps an alpha over time and shows it as a tinted plane or a GUI texture. fadeStart only records
 * the target, speed and clock; Update does the moving, so a started fade stands still until its
 * owner steps it. The plane kinds run the base step first and then copy the state to the renderer,
 * making the plane on demand. The behaviour at the end owns the game-wide screen fade and drives
 * it each frame.
 */
#include "game/sys/cFade.h"

#include "engine/gui/api/GUI.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cMisc.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTexObj.h"
#include "game/sys/mbGameManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Sys {

using TavroEngine::GameObject;

namespace {
// Shows or hides a plane and tints its material.
void ShowFadePlane(const Obj<GameObject>& plane, bool shown, TavroEngine::Color color) {
    // A plane without a renderer is left alone. The tint is written only while shown, so a hidden
    // plane keeps its last colour until the next showing sets it again.
    Obj<TavroEngine::Renderer> renderer = plane->GetComponent<TavroEngine::Renderer>();
    if (renderer == nullptr)
        return;
    renderer->set_enabled(shown);
    if (shown) {
        if (Obj<TavroEngine::Material> material = renderer->sharedMaterial())
            material->set_color(color);
    }
}
} // namespace

cFadeBase::cFadeBase() {
    m_tex = TavroEngine::Texture2D::Create(1, 1);
    // A white texel leaves a multiplied tint unchanged, so one texture serves every fade colour.
    m_tex->SetPixel(0, 0, Color(1, 1, 1, 1));
    m_tex->Apply();
    m_color = Color(0, 0, 0, 0);
}

// Virtual because fadeStart and Update must read the same clock: the elapsed time is the
// difference of their readings.
float cFadeBase::GetTime() {
    return TavroEngine::Time::time();
}

void cFadeBase::fadeStart(Color color, float dist, float span_sec) {
    m_color.r = color.r;
    m_color.g = color.g;
    m_color.b = color.b;
    // A negative span would give a negative speed, which never reaches the target: it counts as no time at all.
    const float span = span_sec < 0 ? 0 : span_sec;
    // Speed is alpha per second: from 0 to 1 over 0.5 s gives 2, so a frame of 0.02 s moves 0.04.
    // A span of 0 gives infinity, or NaN when the alpha is already at the target; Update handles
    // both.
    m_speedAlpha = std::fabs(dist - m_nowAlpha) / span;
    // The new colour takes over at the alpha shown now, so a fade started in the middle of another
    // does not jump in strength.
    m_color.a = m_nowAlpha;
    m_distAlpha = dist;
    // Written as a negated comparison so that NaN is logged as well as a very slow or zero speed.
    if (!(m_speedAlpha >= 0.01f))
        Logger::info("m_speedAlph:" + std::to_string(m_speedAlpha));
    m_stat = eStat::FADE_EXEC;
    m_prevTime = GetTime();
}

// Also cancels a running fade, since the state leaves FADE_EXEC. The old target and speed stay
// behind, but nothing reads them before the next fadeStart replaces them.
void cFadeBase::fadeSet(Color color, float alpha) {
    m_color = Color(color.r, color.g, color.b, alpha);
    m_nowAlpha = alpha;
    m_stat = alpha != 0 ? eStat::FADE_STOP : eStat::NONE;
}

void cFadeBase::Update() {
    if (m_stat != eStat::FADE_EXEC)
        return;
    const float t = GetTime();
    const float elapsed = t - m_prevTime;
    m_prevTime = t;
    const float step = m_speedAlpha * elapsed;
    const float remaining = std::fabs(m_distAlpha - m_nowAlpha);
    // An infinite or undefined step (a span of 0) lands on the target.
    if (step < remaining)
        m_nowAlpha += m_distAlpha > m_nowAlpha ? step : -step;
    else
        m_nowAlpha = m_distAlpha;
    m_color.a = m_nowAlpha;
    // Exact comparison works here because the last step assigns the target itself instead of
    // adding up to it. A fade that ends at 0 goes to NONE, one that ends at another alpha is held.
    if (m_nowAlpha == m_distAlpha)
        m_stat = m_nowAlpha == 0 ? eStat::NONE : eStat::FADE_STOP;
}

// --- cFade3D

void cFade3D::createObj() {
    // Without the quad service (not yet set up, or shut down) the level still moves; nothing is drawn.
    if (cTexObj::instance() == nullptr)
        return;
    m_obj = cTexObj::Generate(m_tex, float(cScreen::width()), float(cScreen::height()), Color(1, 1, 1, 1),
                              eOriginIs::CENTER);
    m_obj->set_name(System::String::FromUTF8(OBJ_NAME));
    m_obj->transform()->set_position({0, 0, m_z});
}

void cFade3D::fadeSet(Color color, float alpha) {
    cFadeBase::fadeSet(color, alpha);
    // Set to 0 the fade stops stepping, so the plane is hidden here.
    if (m_obj != nullptr)
        ShowFadePlane(m_obj, m_stat != eStat::NONE, m_color);
}

void cFade3D::Update() {
    if (m_stat == eStat::NONE)
        return;
    // This step may end the fade in NONE. The plane must still be updated below, because the next
    // call returns early and would leave it visible.
    cFadeBase::Update();
    if (m_obj == nullptr)
        createObj();
    if (m_obj != nullptr)
        ShowFadePlane(m_obj, m_stat != eStat::NONE, m_color);
}

// Lets an owner have the plane before the first fade, for example to parent it or keep it across
// loads. It stays hidden until a set or a step shows it.
Obj<GameObject> cFade3D::obj() {
    if (m_obj == nullptr) {
        createObj();
        if (m_obj != nullptr)
            ShowFadePlane(m_obj, false, m_color);
    }
    return m_obj;
}

// Removes the plane but not the fade state: if that is not NONE, the next Update makes a new
// plane, without the parent or the keeping across loads given to the old one.
void cFade3D::Destroy() {
    if (m_obj != nullptr)
        TavroEngine::Object::Destroy(m_obj);
    m_obj = nullptr;
}

// Has no effect before the plane exists, and the request is not remembered; call obj() first. The
// same holds for SetChildOf.
void cFade3D::DontDestroyOnLoad() {
    if (m_obj != nullptr)
        TavroEngine::Object::DontDestroyOnLoad(m_obj);
}

void cFade3D::SetChildOf(const Obj<GameObject>& parent) {
    if (m_obj != nullptr && parent != nullptr)
        m_obj->transform()->set_parent(parent->transform());
}

float cFade3DForPause::GetTime() {
    return TavroEngine::Time::realtimeSinceStartup();
}

// --- cFadeScreen

void ReportFadeExists() { Logger::error("s_inst already exist"); }

void cFadeScreen::fadeSet(Color color, float alpha) {
    cFadeBase::fadeSet(color, alpha);
    updateObj();
}

void cFadeScreen::Update() {
    if (m_stat == eStat::NONE)
        return;
    cFadeBase::Update();
    updateObj();
}

// Runs on every set and every step, so the plane is made at first use, even by a set to alpha 0,
// which leaves it hidden. Without a game manager it stays unparented.
void cFadeScreen::updateObj() {
    if (m_obj == nullptr) {
        m_obj = cObjUtil::GenerateColorPlane(float(cScreen::width()), float(cScreen::height()), eOriginIs::CENTER);
        m_obj->set_name(System::String(u"FadeScreen"));
        m_obj->transform()->set_position({0, 0, eGUI3Dz::FADE_SCREEN});
        if (Obj<mbGameManager> manager = mbGameManager::get_instance())
            m_obj->transform()->set_parent(manager->transform());
    }
    ShowFadePlane(m_obj, m_stat != eStat::NONE, m_color);
}

// --- cFadeGUI


void cFadeGUI::OnGUI() {
    if (m_stat == eStat::NONE || cLayout::instance() == nullptr)
        return;
    TavroEngine::GUI::set_depth(eGUIDepth::FADE);
    TavroEngine::GUI::set_color(m_color);
    TavroEngine::GUI::DrawTexture(cLayout::instance()->screenRect(), m_tex, TavroEngine::ScaleMode::StretchToFill, true,
                                  0);
}

} // namespace Tovrin1::Sys

void mbFade::Awake() {
    if (s_inst != nullptr) {
        // The duplicate leaves before taking a fade, so its m_fade stays null and its Update and
        // OnGUI do nothing.
        TavroEngine::Object::Destroy(gameObject());
        return;
    }
    s_inst = Obj<mbFade>(this);
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
    // Setup must come first, as it creates the instance fetched on the next line.
    Tovrin1::Sys::cFadeScreen::Setup();
    m_fade = Tovrin1::Sys::cFadeScreen::instance();
}

void mbFade::OnDestroy() {
    // The fade goes with its stepper, so a later one starts afresh instead of stepping a plane that is gone.
    if (s_inst.Get() != this)
        return;
    s_inst = nullptr;
    // Another Setup may have replaced the instance since Awake; a newer one is left in place.
    if (Tovrin1::Sys::cFadeScreen::instance() == m_fade)
        Tovrin1::Sys::cFadeScreen::Remove();
    m_fade = nullptr;
}

void mbFade::Update() {
    if (m_fade != nullptr)
        m_fade->Update();
}

void mbFade::OnGUI() {
    if (m_fade != nullptr)
        m_fade->OnGUI();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbFade, "Tovrin1.Sys", "Tovrin1.dll") {}
