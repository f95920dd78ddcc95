/*
 * Turns pointer input into button callbacks by keeping one list of registrations and walking it
 * once per update. The statics forward to a shared instance; registering, layering and lookup edit
 * the list, and update() drops entries with null objects, refreshes rectangles, sorts by depth and
 * only then runs each live button's state step. That order matters, because the sort key is
 * computed with the rectangle and the hit test reads it. Entries to be dropped are gathered first
 * and erased together by deletePending().
 */
#include "game/sys/cButtonReceiver.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/SendMessageOptions.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovrin1::Sys {

using TavroEngine::Bounds;
using TavroEngine::GameObject;
using TavroEngine::Matrix4x4;
using TavroEngine::Vector3;

const char* ToString(eButtonStat stat) {
    switch (stat) {
    case eButtonStat::NONE:
        return "NONE";
    case eButtonStat::RELEASE:
        return "RELEASE";
    case eButtonStat::TOUCH:
        return "TOUCH";
    case eButtonStat::TAP:
        return "TAP";
    }
    return "?";
}

namespace {
// Exact comparison, no tolerance: the smallest movement counts as a change, and an unmoved object
// skips the rectangle work.
bool SameL2WMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int32_t i = 0; i < 16; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}
Vector3 BoundsMin3(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 BoundsMax3(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
} // namespace

// --- statics

void cButtonReceiver::Setup() {
    // A second call keeps the instance and only empties its list, so references obtained through
    // instance() remain valid.
    if (s_inst == nullptr)
        s_inst = MakeRef<cButtonReceiver>();
    else
        s_inst->clear();
}

void cButtonReceiver::Remove() {
    // Emptied before the reference is dropped, because a caller may still hold the instance and
    // would otherwise keep the buttons and their callbacks alive.
    if (s_inst != nullptr)
        s_inst->clear();
    s_inst = nullptr;
}

void cButtonReceiver::Update() {
    if (s_inst != nullptr)
        s_inst->update();
}

void cButtonReceiver::Clear() {
    if (s_inst != nullptr)
        s_inst->clear();
}

void cButtonReceiver::PushLayer() {
    if (s_inst != nullptr)
        s_inst->pushLayer();
}

void cButtonReceiver::PopLayer() {
    if (s_inst != nullptr)
        s_inst->popLayer();
}

void cButtonReceiver::Regist(const Obj<GameObject>& obj, Bounds bounds, dButtonReceiverCB cb) {
    if (!cb)
        cb = &cButtonReceiver::DefaultCallback;
    if (s_inst != nullptr)
        s_inst->regist(obj, bounds, std::move(cb));
}

void cButtonReceiver::Release(const Obj<GameObject>& obj) {
    if (s_inst != nullptr)
        s_inst->release(obj);
}

void cButtonReceiver::SetUserData(const Obj<GameObject>& obj, Ref<System::Object> data) {
    if (s_inst == nullptr)
        return;
    // Does nothing for an unregistered object. The data lives in the button's info, so registering
    // the object again loses it.
    if (Ref<cButton> b = s_inst->search(obj))
        b->m_info->m_userData = std::move(data);
}

bool cButtonReceiver::IsContain(const Obj<GameObject>& obj, TavroEngine::Vector2 pos) {
    return s_inst != nullptr && s_inst->isContain(obj, pos);
}

void cButtonReceiver::Reset() {
    if (s_inst != nullptr)
        s_inst->reset();
}

Bounds cButtonReceiver::GetBounds(const Obj<GameObject>& obj) {
    const float inf = std::numeric_limits<float>::infinity();
    // Starts inverted so that the first mesh's corners replace both values in the min/max steps.
    Vector3 mn(inf, inf, inf), mx(-inf, -inf, -inf);
    if (obj == nullptr) {
        Logger::error("no obj");
    } else {
        const Matrix4x4 w2l = obj->transform()->worldToLocalMatrix();
        auto filters = obj->GetComponentsInChildren<TavroEngine::MeshFilter>(false);
        if (filters->Length() == 0)
            Logger::error("no mesh filter");
        for (const Obj<TavroEngine::MeshFilter>& filter : *filters) {
            // Our 2D objects each own their mesh, so the shared mesh is the object's own; asking for an instance
            // copy here would clone it behind the clean-up behaviours' backs.
            Obj<TavroEngine::Mesh> mesh = filter->sharedMesh();
            if (mesh == nullptr || !filter->gameObject()->activeInHierarchy())
                continue;
            mesh->RecalculateBounds();
            const Bounds b = mesh->bounds();
            // Goes from the mesh's own space through world space into the space of obj, so the box
            // does not depend on where obj itself stands.
            const Matrix4x4 m = w2l * filter->transform()->localToWorldMatrix();
            mn = BoundsMin3(mn, m.MultiplyPoint3x4(b.min()));
            mx = BoundsMax3(mx, m.MultiplyPoint3x4(b.max()));
        }
    }
    mn.z = 0;
    mx.z = 0;
    Bounds result;
    result.SetMinMax(mn, mx);
    return result;
}

// Returns true whatever the stat, so a button with this callback uses up the touch even when no
// message is sent. "Touch" goes out on each update while the finger stays on a touched button,
// "Tap" once on lifting.
bool cButtonReceiver::DefaultCallback(cButtonInfo& info) {
    if (info.m_stat == eButtonStat::TAP)
        info.m_obj->SendMessage(System::String(u"Tap"), TavroEngine::SendMessageOptions::DontRequireReceiver);
    else if (info.m_stat == eButtonStat::TOUCH)
        info.m_obj->SendMessage(System::String(u"Touch"), TavroEngine::SendMessageOptions::DontRequireReceiver);
    return true;
}

// --- instance

Ref<cButtonReceiver::cButton> cButtonReceiver::search(const Obj<GameObject>& obj) const {
    for (const Ref<cButton>& b : m_buttons)
        if (b->m_info->m_obj == obj)
            return b;
    return nullptr;
}

// Keeps one registration per object. The replacement starts with stat NONE and overlap 0, so it
// belongs to the layer that is on top now, whichever layer the old one was in.
void cButtonReceiver::regist(const Obj<GameObject>& obj, Bounds bounds, dButtonReceiverCB cb) {
    if (Ref<cButton> old = search(obj))
        m_buttons.erase(std::find(m_buttons.begin(), m_buttons.end(), old));
    m_buttons.push_back(MakeRef<cButton>(obj, bounds, std::move(cb)));
}

void cButtonReceiver::release(const Obj<GameObject>& obj) {
    if (Ref<cButton> b = search(obj))
        m_buttons.erase(std::find(m_buttons.begin(), m_buttons.end(), b));
}

void cButtonReceiver::pushLayer() {
    for (const Ref<cButton>& b : m_buttons) {
        ++b->m_overlap;
        // Dropping a touch in progress here means that lifting the finger later gives no TAP on a
        // covered button.
        b->m_info->m_stat = eButtonStat::NONE;
    }
}

void cButtonReceiver::popLayer() {
    // A button registered before the push goes from 1 back to 0 and reacts again; one registered
    // after it goes from 0 to -1 and is removed. Removal waits for the loop to end, since erasing
    // inside it would invalidate the iteration.
    for (const Ref<cButton>& b : m_buttons)
        if (--b->m_overlap < 0)
            m_delete.push_back(b);
    deletePending();
}

void cButtonReceiver::deletePending() {
    for (const Ref<cButton>& b : m_delete) {
        auto it = std::find(m_buttons.begin(), m_buttons.end(), b);
        if (it != m_buttons.end())
            m_buttons.erase(it);
    }
    m_delete.clear();
}

// Ends touches without calling callbacks; unlike clear(), the buttons stay registered.
void cButtonReceiver::reset() {
    for (const Ref<cButton>& b : m_buttons) {
        if (b->m_info->m_stat == eButtonStat::NONE)
            continue;
        const std::string name = b->m_info->m_obj != nullptr ? b->m_info->m_obj->name().ToUTF8() : "null";
        Logger::warning("cButtonReciever.reset:" + name + " stat:" + Sys::ToString(b->m_info->m_stat));
        b->m_info->m_stat = eButtonStat::NONE;
    }
}

bool cButtonReceiver::isContain(const Obj<GameObject>& obj, TavroEngine::Vector2 pos) {
    Ref<cButton> b = search(obj);
    if (b == nullptr)
        return false;
    // The object may have moved since the last update, so the rectangle is refreshed before the
    // test. Layer and active state are not considered here.
    updateRect(*b);
    return b->m_wRect.Contains(cCoordinate::ScreenToObject(pos));
}

void cButtonReceiver::updateRect(cButton& b) {
    const Matrix4x4 l2w = b.m_info->m_obj->transform()->localToWorldMatrix();
    // Only the matrix is compared; the local bounds stay as given at registration.
    if (SameL2WMatrix(l2w, b.m_l2wMat))
        return;
    b.m_l2wMat = l2w;
    const Vector3 p0 = l2w.MultiplyPoint3x4(b.m_lBounds.center() - b.m_lBounds.extents());
    const Vector3 p1 = l2w.MultiplyPoint3x4(b.m_lBounds.center() + b.m_lBounds.extents());
    // No normalisation: a mirrored object gets a negative size and contains nothing.
    b.m_wRect = TavroEngine::Rect(p0.x, p0.y, p1.x - p0.x, p1.y - p0.y);
    // Depth in hundredths, cut to an integer: a mean z of 1.239 gives 123, and depths that cut to
    // the same number count as equal in the sort.
    b.m_intZ = int32_t((p0.z + p1.z) * 0.5f * 100);
}

void cButtonReceiver::update() {
    Vector3 pos;
    m_anyKeyDown = cInput::GetTouchDown(pos);
    if (m_anyKeyDown)
        m_anyKey = true;
    else
        m_anyKey = cInput::GetTouch(pos);
    // Without a touch the last position is kept.
    if (m_anyKey)
        m_mousePos = cCoordinate::ScreenToObject({pos.x, pos.y});

    for (const Ref<cButton>& b : m_buttons) {
        const Obj<GameObject>& obj = b->m_info->m_obj;
        if (obj == nullptr)
            m_delete.push_back(b);
        else if (obj->activeInHierarchy() && b->m_overlap == 0)
            updateRect(*b);
        else
            b->m_info->m_stat = eButtonStat::NONE;
    }
    deletePending();
    std::sort(m_buttons.begin(), m_buttons.end(),
              [](const Ref<cButton>& a, const Ref<cButton>& b) { return a->m_intZ < b->m_intZ; });
    m_doneCB = false;
    // By index with the count read afresh: callbacks may register or release buttons during the pass.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        Ref<cButton> b = m_buttons[i];
        // Checked again because an earlier callback in this pass may have hidden the object or
        // pushed a layer.
        if (b->m_info->m_obj != nullptr && b->m_info->m_obj->activeInHierarchy() && b->m_overlap == 0)
            updateButton(*b);
    }
}

void cButtonReceiver::updateButton(cButton& b) {
    cButtonInfo& info = *b.m_info;
    // Holds the info through the callback, as the code below still writes to it afterwards.
    Ref<cButtonInfo> keep = b.m_info;
    auto callBack = [&] {
        // Once a callback has returned true, later buttons still change state but are no longer
        // called.
        if (m_doneCB)
            return;
        info.m_mousePosition = TavroEngine::Input::mousePosition();
        m_doneCB = b.m_callback(info);
    };
    if (m_anyKey) {
        if (b.m_wRect.Contains(m_mousePos)) {
            // TOUCH starts only on the frame the pointer goes down. A finger sliding in from
            // outside leaves the stat unchanged, though the callback still runs.
            if (info.m_stat != eButtonStat::TOUCH && m_anyKeyDown) {
                info.m_stat = eButtonStat::TOUCH;
                info.m_touchTime = 0;
            } else {
                info.m_touchTime += TavroEngine::Time::deltaTime();
            }
            callBack();
        } else if (info.m_stat == eButtonStat::TOUCH) {
            info.m_stat = eButtonStat::RELEASE;
            callBack();
            // RELEASE lasts only for the callback, whereas TAP stays until the next update turns
            // it into NONE.
            info.m_stat = eButtonStat::NONE;
        } else {
            info.m_stat = eButtonStat::NONE;
        }
    } else if (info.m_stat == eButtonStat::TOUCH) {
        info.m_stat = eButtonStat::TAP;
        callBack();
    } else {
        info.m_stat = eButtonStat::NONE;
    }
}

} // namespace Tovrin1::Sys
