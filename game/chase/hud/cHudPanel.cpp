/*
 * Implements the helpers and small behaviours that chase HUD panels are built from. A controller
 * gets its object from CreatePanelObj, which loads, places and scales it, then finds its view
 * through ViewOf, and later gives the object up in Destroy. The Hud functions keep no state
 * between calls apart from a cached property name. Pause hiding is a two-state switch that acts
 * only when the pause state changes, and mbDefeatNumber reuses it with its own visibility flag as
 * the stored state.
 */
#include "game/chase/hud/cHudPanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace Hud {

std::string PrefabPath(std::string_view name) {
    std::string path(RES_LOCATION);
    path.append(name).append("/").append(name).append(".prefab");
    return path;
}

std::string NumberedPrefabPath(std::string_view dir, std::string_view file, int32_t number) {
    char digits[16];
    // The format pads to two digits but does not cut: 3 gives "03" and 123 gives "123". Sixteen
    // bytes hold the longest 32-bit value, 11 characters with its sign, plus the terminator.
    std::snprintf(digits, sizeof digits, "%02d", int(number));
    std::string path(dir);
    path.append("/").append(file).append(digits).append(".prefab");
    return path;
}

Vector3 MarkPosition(const Obj<TavroEngine::Camera>& camera, const Vector3& world, float yOffset, float z, bool show) {
    const Obj<TavroEngine::Camera> cam = camera != nullptr ? camera : TavroEngine::Camera::main();
    if (cam == nullptr)
        return Vector3(0, 0, OUT_OF_VIEW_Z);
    const Vector3 screen = cam->WorldToScreenPoint(world);
    const Vector3 layer = Sys::cCoordinate::ScreenToObject(TavroEngine::Vector2(screen.x, screen.y));
    // Hiding changes only the depth; x and y are still computed, so the mark is already in place
    // when it comes back. A screen depth of exactly 0 counts as in front of the camera.
    return Vector3(layer.x, layer.y + yOffset, show && screen.z >= 0 ? z : OUT_OF_VIEW_Z);
}

void SetMeshAlpha(const Obj<GameObject>& obj, float a) {
    if (obj == nullptr)
        return;
    static const System::String colorName(u"_Color");
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::MeshRenderer>();
    for (int32_t r = 0; renderers != nullptr && r < renderers->Length(); ++r) {
        const auto materials = (*renderers)[r]->materials();
        for (int32_t m = 0; materials != nullptr && m < materials->Length(); ++m) {
            const Obj<TavroEngine::Material> material = (*materials)[m];
            // Materials without the property are skipped before the colour is read, so objects
            // with mixed materials can be passed in.
            if (material == nullptr || !material->HasProperty(colorName))
                continue;
            // The colour is a local copy, so the new alpha takes effect only through the SetColor
            // call.
            TavroEngine::Color c = material->GetColor(colorName);
            c.a = a;
            material->SetColor(colorName, c);
        }
    }
}

Ref<Sys::cMesh> MeshCopy(const Obj<GameObject>& obj) {
    const Obj<TavroEngine::Mesh> mesh = obj != nullptr ? Sys::cMisc::GetMesh(obj) : nullptr;
    return mesh != nullptr ? MakeRef<Sys::cMesh>(mesh) : nullptr;
}

Ref<Common::cCommonString> TextGenerator(std::u16string_view style) {
    Ref<Common::cCommonString> gen = MakeRef<Common::cCommonString>(Common::eFont::NRODIN1);
    gen->readAttr(style);
    return gen;
}

// The player's paralysis and the stage's "no operation" state come from their owners; kept together here.
bool TapRefused() {
    return cChasePlayer::get_ParalyzeCount() > 0 || cMakeMap::PlayerNoOp() || Sys::cScreen::IsFade();
}

} // namespace Hud

void cHudPanel::Destroy() {
    Sys::cMisc::DestroyObj(m_obj);
}

Obj<GameObject> cHudPanel::CreatePanelObj(const std::string& path, Sys::eLayout anchor, float x, float y, float z) {
    Obj<GameObject> obj = Sys::cMisc::CreateObj(path);
    // The assert only reports; the null test after it is what lets the caller carry on without a
    // panel.
    Tovrin1_Debug::cDebug::Assert(obj != nullptr, "no obj:" + path);
    if (obj == nullptr)
        return nullptr;
    // A stage run without a 2D layout (the stage's own tests) leaves the panel where it was made.
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetPosition(obj->transform(), anchor, x, y, z);
        Sys::cLayout::SetScale(obj->transform());
    }
    return obj;
}

// Kept out of the header so that the ViewOf template does not pull in the debug header. The caller
// has already found the view missing, hence the constant false.
void cHudPanel::ReportNoScript() {
    Tovrin1_Debug::cDebug::Assert(false, "no script");
}

void mbHudOneShot::Awake() {
    // An animation already assigned to the field wins; the lookup on the own object is only a
    // fallback.
    if (m_anim == nullptr)
        m_anim = GetComponent<TavroEngine::Animation>();
}

void mbHudOneShot::Start() {
    if (m_anim != nullptr && !System::String::IsNullOrEmpty(m_openClip))
        m_anim->Play(m_openClip);
}

void mbHudOneShot::Update() {
    // This also covers an empty clip name: Start then plays nothing, and unless the animation is
    // already playing by itself the object goes on its first Update.
    if (m_anim == nullptr || !m_anim->isPlaying())
        TavroEngine::Object::Destroy(gameObject());
}

// Call it on every frame, paused or not, since it finds the start and end of a pause by comparing
// with m_hidden. A null transform leaves the state as it was, so a pending hide or restore happens
// on a later call.
bool cHudPauseHide::Update(const Obj<TavroEngine::Transform>& t, bool paused, const Vector3* restore) {
    if (t == nullptr)
        return m_hidden;
    if (paused && !m_hidden) {
        t->set_localScale(Vector3(0, 0, 0));
        m_hidden = true;
    } else if (!paused && m_hidden) {
        if (restore != nullptr) {
            t->set_localScale(*restore);
        } else {
            // Without a stored scale, the zero scale must be replaced by one before the layout
            // scale is applied.
            t->set_localScale(Vector3(1, 1, 1));
            Sys::cLayout::SetScale(t);
        }
        m_hidden = false;
    }
    return m_hidden;
}

void mbDefeatNumber::Update() {
    // The helper is rebuilt each frame from m_visible, which remains the only stored state. On the
    // first paused frame m_visible is true, so m_hidden starts false, the scale goes to zero,
    // Update returns true and m_visible becomes false. The scale restored is the m_scale field,
    // not one measured when hiding.
    cHudPauseHide hide{!m_visible};
    m_visible = !hide.Update(transform(), Sys::cPauseManager::isPause(), &m_scale);
}

TAVRO_REGISTER_SCRIPT_CLASS(cHudPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbHudOneShot, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbHudOneShot::m_anim, &mbHudOneShot::m_openClip, &mbHudOneShot::m_target, &mbHudOneShot::m_offset>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDefeatNumber, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbDefeatNumber::m_Se, &mbDefeatNumber::m_visible, &mbDefeatNumber::m_scale>();
}

} // namespace Tovrin1::Chase
