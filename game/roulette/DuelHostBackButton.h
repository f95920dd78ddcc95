#pragma once

// The duel's back arrow as the menu screens see a host's back button: what the roulettes hand to the gem shop and
// the reward detail they show inside their scenes. A button that has gone reads unlocked and not ended.

#include "game/duel/mbDuelButton.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/framework/MenuContents.h"
#include "game/screens/HostBackButton.h"
#include "game/sys/cLayout.h"
#include "game/uikit/UIPanel.h"

namespace Tovrin1::Duel {

class DuelHostBackButton : public IHostBackButton {
public:
    explicit DuelHostBackButton(Obj<mbDuelBackButton> button) : m_Button(std::move(button)) {}
    bool IsLock() const override { return m_Button != nullptr && m_Button->IsLock(); }
    void set_IsLock(bool value) override {
        if (m_Button != nullptr)
            m_Button->set_IsLock(value);
    }
    bool IsEnd() const override { return m_Button != nullptr && m_Button->IsEnd; }
    void set_IsEnd(bool value) override {
        if (m_Button != nullptr)
            m_Button->IsEnd = value;
    }
    void setCallBack(ClickBackHandler handler) override {
        if (m_Button != nullptr)
            m_Button->setCallBack([handler = std::move(handler)] {
                if (handler)
                    handler();
            });
    }
    Obj<TavroEngine::GameObject> ButtonObject() const override {
        return m_Button != nullptr ? m_Button->gameObject() : nullptr;
    }

private:
    Obj<mbDuelBackButton> m_Button;
};

// A menu screen visited inside a roulette scene (its object and its screen component): shown with a new back arrow
// at anchor right (773, 592), entered and drawn at full alpha; and left again, hidden, the arrow destroyed.
template <class Screen>
Obj<mbDuelBackButton> EnterVisitedScreen(const Obj<TavroEngine::GameObject>& obj, const Obj<Screen>& screen) {
    obj->SetActive(true);
    const Obj<mbDuelBackButton> back_button = mbDuelBackButton::createObj();
    Tovrin1::Sys::cLayout::SetPosition(back_button->transform(), Tovrin1::Sys::eLayout::RIGHT, 773, 592, -200);
    screen->setDuelBackButton(std::make_shared<DuelHostBackButton>(back_button));
    screen->onEnter(::MenuContents::CompleteEventHandler([] {}));
    if (const Obj<UIPanel> panel = obj->GetComponent<UIPanel>(); panel != nullptr)
        panel->set_alpha(1);
    return back_button;
}

template <class Screen>
void LeaveVisitedScreen(const Obj<TavroEngine::GameObject>& obj, const Obj<Screen>& screen,
                        const Obj<mbDuelBackButton>& back_button) {
    screen->onLeave(::MenuContents::CompleteEventHandler([] {}));
    screen->setDuelBackButton(nullptr);
    obj->SetActive(false);
    if (back_button != nullptr)
        TavroEngine::Object::Destroy(back_button->gameObject());
}

} // namespace Tovrin1::Duel
