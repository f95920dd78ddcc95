/*
 * Draws and animates the pieces that the experience rows share, keeping no state of its own: the
 * callers pass in the objects and store what comes back. Text is changed by building a new object
 * and moving it into the old one's place, so a reference held elsewhere to the old object goes
 * stale. The two effects are coroutines that advance by frame time and end by themselves.
 */
#include "game/gui3d/result/mbPanelPartsBase.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(mbPanelPartsBase, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbRankBarParts, "", "Tovrin1.dll") {
    klass.Fields<&mbRankBarParts::m_rank, &mbRankBarParts::m_title, &mbRankBarParts::m_sub, &mbRankBarParts::m_value,
                 &mbRankBarParts::m_score2, &mbRankBarParts::m_score3>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbRankBarParts2, "", "Tovrin1.dll") { klass.Fields<&mbRankBarParts2::m_value2>(); }

void mbPanelPartsBase::setExpGauge(const GameObjectRef& gauge, const GameObjectRef& bg, float r) {
    r = std::clamp(r, 0.0f, 1.0f);
    if (gauge == nullptr || bg == nullptr)
        return;
    const Vector3 base = bg->transform()->localPosition();
    // Scaling shrinks the bar around its centre, so it is moved left by half the lost width. At r
    // = 0.25 the bar is 56 wide and shifted by -0.75 * 112 = -84, which spans -112 to -56 from the
    // background's centre.
    gauge->transform()->set_localPosition(Vector3(base.x + (r - 1) * BAR_W * 0.5f, base.y, -1));
    gauge->transform()->set_localScale(Vector3(r, 1, 1));
}

mbPanelPartsBase::GameObjectRef mbPanelPartsBase::changeText(const GameObjectRef& o, int32_t fsize,
                                                             const System::String& str, eOriginIs origin) {
    Tovrin1::Sys::cTextObjParam param;
    param.fontSize = fsize;
    Ref<Tovrin1::Sys::cTextObj> text = MakeRef<Tovrin1::Sys::cTextObj>(param);
    const GameObjectRef made = text->GenerateObj(str, origin);
    // Without a font nothing is made; the prefab's object stays rather than leaving the row without its text.
    if (made == nullptr)
        return o;
    return changeGameObject(o, made);
}

mbPanelPartsBase::GameObjectRef mbPanelPartsBase::changeGameObject(const GameObjectRef& o, const GameObjectRef& n) {
    // A null `n` comes back as null with `o` left alive; changeText returns `o` before getting
    // here in that case.
    if (o == nullptr || n == nullptr)
        return n;
    n->set_name(o->name());
    // The parent is set first because the position and scale that follow are local to it. Active
    // state and rotation are not copied.
    n->transform()->set_parent(o->transform()->parent());
    n->transform()->set_localPosition(o->transform()->localPosition());
    n->transform()->set_localScale(o->transform()->localScale());
    TavroEngine::Object::Destroy(o);
    return n;
}

IEnumerator mbPanelPartsBase::seqPop(GameObjectRef up, float up_y) {
    if (up == nullptr)
        co_return;
    if (!up->activeSelf())
        up->SetActive(true);
    float t = 0;
    while (t < POP_TIME) {
        t += TavroEngine::Time::deltaTime();
        // Checked again after each wait, as the label may have gone in the meantime.
        if (up == nullptr)
            co_return;
        // The height grows from near 0 through 1 at about 0.15 seconds to about 1.73 at 0.3, then
        // drops back to 1 after the loop. The offset is counted from up_y, not from the current
        // height, so overlapping pops do not add up.
        const float s = std::sin(t * 3.5f) * 2;
        const Vector3 p = up->transform()->localPosition();
        up->transform()->set_localScale(Vector3(1, s, 1));
        up->transform()->set_localPosition(Vector3(p.x, up_y + (s - 1) * 7, p.z));
        co_yield nullptr;
    }
    if (up == nullptr)
        co_return;
    const Vector3 p = up->transform()->localPosition();
    up->transform()->set_localPosition(Vector3(p.x, up_y, p.z));
    up->transform()->set_localScale(Vector3(1, 1, 1));
}

IEnumerator mbPanelPartsBase::seqBlink(GameObjectRef ef) {
    if (ef == nullptr)
        co_return;
    Obj<TavroEngine::Material> mat = Tovrin1::Sys::cMisc::GetMaterial(ef);
    if (mat != nullptr) {
        Obj<TavroEngine::Shader> shader = TavroEngine::Shader::Find(u"GUI3D/Additive Back");
        if (shader != nullptr)
            mat->set_shader(shader);
    }
    TavroEngine::Color c(0.5f, 0.5f, 0.5f, 1);
    ef->SetActive(true);
    float t = 0;
    while (t < BLINK_TIME) {
        t += TavroEngine::Time::deltaTime();
        // Alpha falls from 0.75 to about 0.41 over the 0.2 seconds, as cos(1) is about 0.54; then
        // the object is hidden. Without a material the effect is only shown and hidden.
        c.a = std::cos(t * 5) * 0.75f;
        if (mat != nullptr)
            mat->set_color(c);
        co_yield nullptr;
    }
    if (ef != nullptr)
        ef->SetActive(false);
}
