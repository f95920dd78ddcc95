#pragma once

// The older customisation mode's small generic parts. cSubSequence: one screen phase of a mode, driven by the
// mode's behaviour (start once, update every frame, onGUI every GUI pass, back on the back bar; when isEnd answers
// true the driver asks getNextPhase, ends it and starts the next), with coroutines run on the owning behaviour and
// a wait for a tap anywhere that holds a message on screen. cSelectionList (game/model/cSelectionList.h, as the game
// model's ingredient box is one): an ordered list with a current position whose indexes wrap around. Header-only
// (templates). Main thread only.

#include "engine/core/log/Log.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/Common.h"
#include "game/model/cSelectionList.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

template <class tSequence> class cSubSequence : public std::enable_shared_from_this<cSubSequence<tSequence>> {
public:
    cSubSequence() = default;
    explicit cSubSequence(Obj<TavroEngine::ScriptBehaviour> parent) : m_Parent(std::move(parent)) {}
    virtual ~cSubSequence() = default;

    virtual void update() {}
    virtual bool isEnd() { return true; }
    virtual void start() {}
    virtual void end() {}
    virtual void onGUI() {}
    virtual void back() {}
    virtual tSequence getNextPhase() = 0;

    // False (the engine's error log says so, nothing runs) without a live owner.
    bool StartCoroutine(IEnumerator routine) {
        if (m_Parent == nullptr) {
            TavroEngine::Debug::LogError("Parent is null.");
            return false;
        }
        m_Parent->StartCoroutine(std::move(routine));
        return true;
    }
    // Holds until a tap anywhere, from the next frame on (the tap that opened the message does not end it). Without
    // an owner nothing could ever clear the wait and the step would hang on it for good, so it is not begun:
    // IsButtonWait stays false (and it is logged). The same holds for a sub-sequence no shared_ptr holds, whose wait
    // could not reach it.
    void startButtonWait() {
        if (this->weak_from_this().expired()) {
            TavroEngine::Debug::LogError("cSubSequence: a wait needs a sub-sequence held by a shared_ptr.");
            return;
        }
        m_isButtonWait = true;
        if (!StartCoroutine(waitCoroutine()))
            m_isButtonWait = false;
    }
    // A new wait routine bound to this sub-sequence. It runs on the owner, not with the sub-sequence: one whose
    // sub-sequence is gone ends at its next frame without touching it.
    IEnumerator waitCoroutine() { return waitFor(this->weak_from_this()); }

private:
    static IEnumerator waitFor(std::weak_ptr<cSubSequence> self) {
        co_yield nullptr;
        while (true) {
            const std::shared_ptr<cSubSequence> seq = self.lock();
            if (seq == nullptr)
                co_return;
            if (Duel::Common::anywhereClick()) {
                seq->m_isButtonWait = false;
                co_return;
            }
            co_yield nullptr;
        }
    }

public:
    bool IsButtonWait() const { return m_isButtonWait; }
    const Obj<TavroEngine::ScriptBehaviour>& parent() const { return m_Parent; }

protected:
    Obj<TavroEngine::ScriptBehaviour> m_Parent;
    bool m_isButtonWait = false;
};

} // namespace Tovrin1::Custom
