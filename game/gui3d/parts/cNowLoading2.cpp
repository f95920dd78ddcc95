/*
 * Shows download progress as a gauge and a counter. Open builds the single screen from its prefab,
 * and the static setters forward to it until Close destroys it. Each progress call yields a fill
 * rate, which moves one edge of the gauge's quad together with its texture coordinates, and a
 * counter text. The behaviour on the prefab holds the parts, plays the animations and keeps the
 * meshes made at run time, so that they are freed when it is destroyed.
 */
#include "game/gui3d/parts/cNowLoading2.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tovrin1::Common {

using Sys::cMisc;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {

// A text object of the prefab is written into a mesh of its own, so the prefab's stays as built.
void OwnMesh(mbNowLoading2& owner, const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    Obj<TavroEngine::MeshFilter> filter = obj->GetComponent<TavroEngine::MeshFilter>();
    if (filter == nullptr)
        filter = obj->AddComponent<TavroEngine::MeshFilter>();
    const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    // OnDestroy frees just the meshes recorded here; one left out would not be freed with the
    // screen.
    owner.keepMesh(mesh);
    filter->set_sharedMesh(mesh);
}

void WriteText(const Ref<Sys::cTextObj>& gen, const Obj<GameObject>& obj, const System::String& text, eOriginIs origin) {
    if (gen != nullptr && obj != nullptr)
        gen->ChangeText(obj, text, origin);
}

} // namespace

// ---- the screen ----

Ref<Sys::cTextObj> cNowLoading2::getGenText() { return MakeRef<Sys::cTextObj>(Sys::cTextObjParam()); }

cNowLoading2::cNowLoading2() {
    m_dialog = nullptr;
    m_genText = getGenText();
    // Looked up before makeGauge and setGauge run below, since both return at once while
    // m_gaugeInfo is null.
    if (const Ref<cCommonAtlas> atlas = cCommonAtlas::instance(); atlas != nullptr)
        m_gaugeInfo = atlas->GetInfo(GAUGE_SPRITE);
    m_obj = cMisc::CreateObj(PREFAB_PATH);
    if (m_obj == nullptr)
        return; // "no prefab:" is logged; every operation on this screen does nothing
    m_script = m_obj->GetComponent<mbNowLoading2>();
    const Obj<TavroEngine::Transform> t = m_obj->transform();
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetPosition(t, Sys::eLayout::CENTER, 426, 320, -100);
        Sys::cLayout::SetScale(t);
    }
    Sys::cGUIRoot::Add(m_obj);
    // Comes before setGauge, which edits the mesh made here and does nothing when the gauge has
    // none.
    makeGauge();
    setGauge(0);
    setPercent(System::String(u""));
}

void cNowLoading2::makeGauge() {
    // The gauge's quad is the atlas entry at its pixel size, starting at the gauge object's origin; the content
    // builder has no mesh form of an atlas quad, so the screen cuts it here.
    if (m_script == nullptr || m_script->m_gauge == nullptr || m_gaugeInfo == nullptr)
        return;
    const Obj<GameObject> gauge = m_script->m_gauge;
    // A gauge that already has a mesh is left as it is, so a second call adds neither a mesh nor a
    // material.
    if (cMisc::GetSharedMesh(gauge) != nullptr)
        return;
    const Ref<cCommonAtlas> atlas = cCommonAtlas::instance();
    const Obj<TavroEngine::Mesh> mesh =
        atlas->script()->GenerateMesh(GAUGE_SPRITE, TavroEngine::Color(1, 1, 1, 1), Vector3(0, 0, 0),
                                      eOriginIs::LEFT_MIDDLE, float(m_gaugeInfo->texWid),
                                      float(m_gaugeInfo->texHei), false);
    Obj<TavroEngine::MeshFilter> filter = gauge->GetComponent<TavroEngine::MeshFilter>();
    if (filter == nullptr)
        filter = gauge->AddComponent<TavroEngine::MeshFilter>();
    filter->set_sharedMesh(mesh);
    m_script->keepMesh(mesh);
    Obj<TavroEngine::MeshRenderer> renderer = gauge->GetComponent<TavroEngine::MeshRenderer>();
    if (renderer == nullptr)
        renderer = gauge->AddComponent<TavroEngine::MeshRenderer>();
    renderer->set_sharedMaterial(atlas->material());
}

// Corners 1 and 2 are the moving right edge, and corner 0 gives the fixed left one. With texWid
// 200 and rate 0.25 they go to x0 + 50, and their u to u0 plus a quarter of the sprite's width.
// Moving both cuts the image off; moving the positions alone would squeeze the whole sprite into
// the shorter quad. Each call measures from corner 0, so repeated calls don't add up.
void cNowLoading2::setGauge(float rate) {
    if (m_script == nullptr || m_gaugeInfo == nullptr)
        return;
    const Obj<TavroEngine::Mesh> mesh = cMisc::GetSharedMesh(m_script->m_gauge);
    if (mesh == nullptr)
        return;
    const Ref<System::Array<Vector3>> v = mesh->vertices();
    const Ref<System::Array<Vector2>> uv = mesh->uv();
    if (v == nullptr || uv == nullptr || v->Length() < 4 || uv->Length() < 4)
        return;
    const float x0 = (*v)[0].x, u0 = (*uv)[0].x;
    (*v)[1].x = (*v)[2].x = x0 + rate * float(m_gaugeInfo->texWid);
    (*uv)[1].x = (*uv)[2].x = u0 + rate * m_gaugeInfo->width;
    mesh->set_vertices(v);
    mesh->set_uv(uv);
}

float cNowLoading2::GaugeRate(float done, float all) {
    // Written as a negated test so that a total that is not a number is caught too: comparing it
    // with 0 is false, and "all <= 0" would let it through.
    if (!(all > 0) || std::isnan(done))
        return 0;
    // 3 of 4 gives 0.75, 5 of 4 is held at 1, and a negative done gives 0.
    return std::clamp(done / all, 0.0f, 1.0f);
}

std::string cNowLoading2::CounterText(float done, float all) {
    auto whole = [](double v) -> long long {
        // Tested before the clamp, which would pass such a value on to an integer conversion with
        // no defined result.
        if (std::isnan(v))
            return 0;
        // The bounds keep the value inside the range of long long; converting a larger one would
        // be undefined.
        return (long long)std::clamp(v, -1e15, 1e15);
    };
    // The longest text is two clamped negative numbers of 17 characters and the slash, 35 in all,
    // so nothing is cut off.
    char text[64];
    std::snprintf(text, sizeof text, "%lld/%2lld", whole(std::ceil(double(done))), whole(std::trunc(double(all))));
    return text;
}

// The gauge uses the exact values and the counter rounded ones: 2.3 of 5.9 fills about 0.39 of the
// gauge while the text reads "3/ 5".
void cNowLoading2::setProgress(float done, float all) {
    setGauge(GaugeRate(done, all));
    setPercent(System::String(CounterText(done, all).c_str()));
}

void cNowLoading2::setPercent(const System::String& str) {
    // The origin is the text's right end, so added digits extend it to the left.
    if (m_script != nullptr)
        WriteText(m_genText, m_script->m_percentText, str, eOriginIs::RIGHT_MIDDLE);
}

void cNowLoading2::setProgressText(const System::String& text) {
    if (m_script == nullptr || m_script->m_progressText == nullptr)
        return;
    WriteText(m_genText, m_script->m_progressText, text, eOriginIs::CENTER);
}

void cNowLoading2::Destroy() {
    // Destroying the object also ends its behaviour, whose OnDestroy frees the run-time meshes.
    cMisc::DestroyObj(m_obj);
    cMisc::DestroyObj(m_dialog);
}

void cNowLoading2::Open() {
    // A second Open keeps the current screen and the progress it shows.
    if (s_inst == nullptr)
        s_inst = MakeRef<cNowLoading2>();
}

void cNowLoading2::Close() {
    if (s_inst == nullptr)
        return;
    // Called before s_inst is cleared, since the screen is reached through it. Once it is null,
    // the next Open builds a new screen.
    s_inst->Destroy();
    s_inst = nullptr;
}

void cNowLoading2::SetProgress(float done, float all) {
    if (s_inst != nullptr)
        s_inst->setProgress(done, all);
}

void cNowLoading2::SetProgressText(const System::String& text) {
    if (s_inst != nullptr)
        s_inst->setProgressText(text);
}

// ---- the prefab's behaviour ----

void mbNowLoading2::Awake() {
    // Both texts get their own meshes before the caption is written; in the other order the
    // caption would go into the old mesh and then be replaced by an empty one.
    OwnMesh(*this, m_progressText);
    OwnMesh(*this, m_percentText);
    WriteText(cNowLoading2::getGenText(), m_progressText, Localization::Get(System::String(u"TextCommon_DataDownLoad")),
              eOriginIs::CENTER);
}

void mbNowLoading2::Start() {
    if (m_bikeAnim != nullptr) {
        // Once lets the start clip run out, and that end is what Update waits for.
        m_bikeAnim->set_wrapMode(TavroEngine::WrapMode::Once);
        m_bikeAnim->Play(System::String(u"BikeStart"));
    }
    if (m_lineAnim != nullptr)
        m_lineAnim->Play(System::String(u"LinesLoop"));
}

void mbNowLoading2::Update() {
    // In Loop mode the clip keeps playing, so this branch is not entered again unless something
    // stops the animation.
    if (m_bikeAnim != nullptr && !m_bikeAnim->isPlaying()) {
        m_bikeAnim->set_wrapMode(TavroEngine::WrapMode::Loop);
        m_bikeAnim->Play(System::String(u"BikeLoop"));
    }
}

void mbNowLoading2::OnDestroy() {
    // The meshes this screen made for its texts and gauge go with it; the prefab's own stay.
    for (const Obj<TavroEngine::Mesh>& mesh : m_madeMeshes)
        if (mesh != nullptr)
            TavroEngine::Object::Destroy(mesh);
    m_madeMeshes.clear();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbNowLoading2, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbNowLoading2::m_bikeAnim, &mbNowLoading2::m_lineAnim, &mbNowLoading2::m_progress,
                 &mbNowLoading2::m_loading, &mbNowLoading2::m_gauge, &mbNowLoading2::m_progressText,
                 &mbNowLoading2::m_percentText, &mbNowLoading2::m_loadingText>();
}

} // namespace Tovrin1::Common
