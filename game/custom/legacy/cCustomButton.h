#pragma once

// The older 2D layer's sprite button: a touch area (the bounds of its parent object) with an idle, an active
// (pressed) and a tapped look. A touch shows the active look, a finger sliding off the idle one; a tap asks the
// owner's handler, whose true shows the tap look and whose false sends the button back to rest. Registered with
// the touch registry from setObject until clear; the looks are the owner's to destroy. Header-only, so the 2D
// layer's screens use it without linking the customisation mode. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/sys/cButtonReceiver.h"

#include <memory>

namespace Tovrin1::Custom {

class cCustomButton : public std::enable_shared_from_this<cCustomButton> {
public:
    ~cCustomButton() { clear(); }

    // Nothing changes without a parent or an idle look. A missing active look is the idle one, a missing tap look
    // the active one; they are hidden before the idle look is shown, so a look that doubles stays visible.
    void setObject(const Obj<TavroEngine::GameObject>& parent, const Obj<TavroEngine::GameObject>& idle,
                   const Obj<TavroEngine::GameObject>& active, const Obj<TavroEngine::GameObject>& tap) {
        if (parent == nullptr || idle == nullptr)
            return;
        if (m_Parent != nullptr && m_Parent != parent)
            Sys::cButtonReceiver::Release(m_Parent);
        m_Parent = parent;
        m_IdleObj = idle;
        m_ActiveObj = active != nullptr ? active : idle;
        m_TapObj = tap != nullptr ? tap : m_ActiveObj;
        show(m_IdleObj);
        // The registry holds the button weakly: a button dropped without clear answers nothing.
        std::weak_ptr<cCustomButton> self = weak_from_this();
        Sys::cButtonReceiver::Regist(parent, [self](Sys::cButtonInfo& info) {
            const std::shared_ptr<cCustomButton> button = self.lock();
            return button != nullptr && button->callBack(info);
        });
    }
    void setCallBack(Sys::dButtonReceiverCB func) { m_TapFunc = std::move(func); }
    // A list item's button answers only touches its list takes (inside the list's area): any other touch is left
    // to what lies behind it, such as the buttons under a list whose rows are scrolled out of view.
    void setTouchTest(Sys::dButtonReceiverCB test) { m_TouchTest = std::move(test); }
    const Sys::dButtonReceiverCB& getCallBack() const { return m_TapFunc; }
    const Obj<TavroEngine::GameObject>& getParent() const { return m_Parent; }

    void clear() {
        if (m_Parent != nullptr)
            Sys::cButtonReceiver::Release(m_Parent);
        m_TapFunc = nullptr;
        m_TouchTest = nullptr;
        m_Parent = m_IdleObj = m_ActiveObj = m_TapObj = nullptr;
    }

    // The touch reaction; always uses up the touch.
    bool callBack(Sys::cButtonInfo& info) {
        if (m_TouchTest != nullptr && !m_TouchTest(info)) {
            show(m_IdleObj);
            return false;
        }
        switch (info.m_stat) {
        case Sys::eButtonStat::TOUCH:
            show(m_ActiveObj);
            break;
        case Sys::eButtonStat::RELEASE:
            show(m_IdleObj);
            break;
        case Sys::eButtonStat::TAP: {
            // The handler may clear or drop this button: what it answers is applied only to looks still held.
            const Sys::dButtonReceiverCB func = m_TapFunc;
            const bool taken = func != nullptr && func(info);
            show(taken ? m_TapObj : m_IdleObj);
            break;
        }
        default:
            break;
        }
        return true;
    }

private:
    void show(const Obj<TavroEngine::GameObject>& look) {
        for (const Obj<TavroEngine::GameObject>* o : {&m_IdleObj, &m_ActiveObj, &m_TapObj})
            if (*o != nullptr && *o != look)
                (*o)->SetActive(false);
        if (look != nullptr)
            look->SetActive(true);
    }

    Sys::dButtonReceiverCB m_TapFunc, m_TouchTest;
    Obj<TavroEngine::GameObject> m_Parent, m_IdleObj, m_ActiveObj, m_TapObj;
};

} // namespace Tovrin1::Custom
