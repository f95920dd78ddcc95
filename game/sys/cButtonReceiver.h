#pragma once

// The touch registry of the 2D layer's widgets. A widget registers its game object with a hit box in local space and
// a callback; once per frame (the game manager's Update) the registry reads the primary pointer (cInput), turns it
// into 2D-layer world coordinates, refreshes the hit rectangles of buttons whose objects moved, runs each live
// button's state machine (NONE -> TOUCH -> TAP, or RELEASE when the finger slides off) and calls the callbacks,
// nearest (smallest z) first, until one returns true (touch used up). Modal widgets PushLayer when they open, so only
// buttons registered afterwards react, and PopLayer when they close, which removes those buttons. The statics do
// nothing (answer false) without the instance, which the game manager makes with Setup. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"

#include <functional>
#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Sys {

enum class eButtonStat : int32_t { NONE = 0, RELEASE = 1, TOUCH = 2, TAP = 3 };
const char* ToString(eButtonStat stat);

// What a callback receives.
class cButtonInfo : public System::Object {
public:
    explicit cButtonInfo(Obj<TavroEngine::GameObject> obj) : m_obj(std::move(obj)) {}

    Obj<TavroEngine::GameObject> m_obj;
    eButtonStat m_stat = eButtonStat::NONE;
    float m_touchTime = 0;
    TavroEngine::Vector3 m_mousePosition;
    Ref<System::Object> m_userData;
};

// True uses up the touch for this frame.
using dButtonReceiverCB = std::function<bool(cButtonInfo&)>;

class cButtonReceiver : public System::Object {
public:
    class cButton : public System::Object {
    public:
        cButton(const Obj<TavroEngine::GameObject>& obj, TavroEngine::Bounds bounds, dButtonReceiverCB callback)
            : m_info(MakeRef<cButtonInfo>(obj)), m_lBounds(bounds), m_callback(std::move(callback)) {}
        // The info's fields, read and written through the button.
        const Obj<TavroEngine::GameObject>& obj() const { return m_info->m_obj; }
        void set_obj(const Obj<TavroEngine::GameObject>& value) { m_info->m_obj = value; }
        eButtonStat stat() const { return m_info->m_stat; }
        void set_stat(eButtonStat value) { m_info->m_stat = value; }
        float touchTime() const { return m_info->m_touchTime; }
        void set_touchTime(float value) { m_info->m_touchTime = value; }
        const TavroEngine::Vector3& mousePosition() const { return m_info->m_mousePosition; }
        void set_mousePosition(const TavroEngine::Vector3& value) { m_info->m_mousePosition = value; }
        const Ref<System::Object>& userData() const { return m_info->m_userData; }
        void set_userData(const Ref<System::Object>& value) { m_info->m_userData = value; }

        Ref<cButtonInfo> m_info;
        TavroEngine::Bounds m_lBounds;
        dButtonReceiverCB m_callback;
        int32_t m_overlap = 0;
        TavroEngine::Matrix4x4 m_l2wMat; // zero until the first rectangle
        TavroEngine::Rect m_wRect;
        int32_t m_intZ = 0;
    };

    // The reference count's release stays reachable beside the static Release(obj).
    using System::Object::Release;

    static void Setup();
    static void Remove();
    static void Update();
    static void Clear();
    static void PushLayer();
    static void PopLayer();
    static void Regist(const Obj<TavroEngine::GameObject>& obj) { Regist(obj, GetBounds(obj), nullptr); }
    static void Regist(const Obj<TavroEngine::GameObject>& obj, dButtonReceiverCB cb) {
        Regist(obj, GetBounds(obj), std::move(cb));
    }
    // A null callback sends "Tap" / "Touch" to the object.
    static void Regist(const Obj<TavroEngine::GameObject>& obj, TavroEngine::Bounds bounds, dButtonReceiverCB cb);
    static void Release(const Obj<TavroEngine::GameObject>& obj);
    static void SetUserData(const Obj<TavroEngine::GameObject>& obj, Ref<System::Object> data);
    // The local hit box: the bounds of the active mesh filters of the hierarchy in the object's space, z flattened.
    static TavroEngine::Bounds GetBounds(const Obj<TavroEngine::GameObject>& obj);
    static bool IsContain(const Obj<TavroEngine::GameObject>& obj, TavroEngine::Vector2 pos);
    static void Reset();
    static Ref<cButtonReceiver> instance() { return s_inst; }

    // The registrations in their current order (for inspection).
    const std::vector<Ref<cButton>>& buttons() const { return m_buttons; }
    TavroEngine::Vector3 mousePos() const { return m_mousePos; }

private:
    static bool DefaultCallback(cButtonInfo& info);

    void regist(const Obj<TavroEngine::GameObject>& obj, TavroEngine::Bounds bounds, dButtonReceiverCB cb);
    void release(const Obj<TavroEngine::GameObject>& obj);
    void clear() { m_buttons.clear(); }
    void pushLayer();
    void popLayer();
    void update();
    void reset();
    bool isContain(const Obj<TavroEngine::GameObject>& obj, TavroEngine::Vector2 pos);
    Ref<cButton> search(const Obj<TavroEngine::GameObject>& obj) const;
    void deletePending();
    void updateRect(cButton& b);
    void updateButton(cButton& b);

    std::vector<Ref<cButton>> m_buttons;
    std::vector<Ref<cButton>> m_delete;
    TavroEngine::Vector3 m_mousePos;
    bool m_anyKeyDown = false;
    bool m_anyKey = false;
    bool m_doneCB = false;

    static inline Ref<cButtonReceiver> s_inst;
};

} // namespace Tovrin1::Sys
