#pragma once

// The duel's back arrow as the menu screens see a host's back button: what the roulettes hand to the gem shop and
// the reward detail they show inside their scenes. A button that has gone reads unlocked and not ended.

#include "game/duel/mbDuelButton.h"
#include "game/screens/HostBackButton.h"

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

} // namespace Tovrin1::Duel
