/*
 * Steps a view's coroutine chain on an explicit stack, so that one try block covers the outer
 * sequence and whatever it yields into, and adds small helpers for the duel views. The helpers
 * that reach into a shared store or an object test it for null first, so callers need no check of
 * their own.
 */
#include "game/duel/cDuelViewRunner.h"

#include "game/data/util/Logger.h"

#include <exception>
#include <vector>

namespace Tovrin1::Duel {

IEnumerator RunGuarded(IEnumerator body, std::string name, std::function<void()> onEnd) {
    std::vector<IEnumerator> stack{std::move(body)};
    while (!stack.empty()) {
        bool more = false;
        Ref<System::Object> yielded;
        try {
            more = stack.back().MoveNext();
            if (more)
                yielded = stack.back().Current();
        } catch (const std::exception& e) {
            Logger::error(name + ": the sequence ended by an exception: " + e.what());
            // Sequences still below the failed one on the stack are not resumed.
            break;
        } catch (...) {
            Logger::error(name + ": the sequence ended by an exception");
            break;
        }
        if (!more) {
            stack.pop_back();
            continue;
        }
        // Entering a nested sequence costs no yield: its first step runs at once, as does its
        // parent's next step after the pop above.
        if (auto nested = RefAs<System::Collections::EnumeratorObject>(yielded); nested != nullptr) {
            stack.push_back(IEnumerator(nested));
            continue;
        }
        co_yield yielded;
    }
    // Not reached if the coroutine is dropped while suspended at the co_yield.
    if (onEnd)
        onEnd();
}

} // namespace Tovrin1::Duel

#include "engine/script/api/GameObject.h"
#include "game/duel/Common.h"
#include "game/duel/mbLoomObjects.h"
#include "game/sys/cInput.h"
#include "game/uikit/Localization.h"
#include "game/gui3d/parts/mbAudioStore.h"

namespace Tovrin1::Duel {

Obj<TavroEngine::GameObject> LoomObject(const System::String& name) {
    return Common::LoomObjects != nullptr ? Common::LoomObjects->getObject(name) : nullptr;
}

bool cViewInput::TouchUp() { return touchUp ? touchUp() : Sys::cInput::GetTouchUp(); }
bool cViewInput::TouchDown() { return touchDown ? touchDown() : Sys::cInput::GetTouchDown(); }

System::String ViewText(const char16_t* key) { return Localization::Get(System::String(key)); }

void SetActiveIf(const Obj<TavroEngine::GameObject>& obj, bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}

void PlayViewSe(const System::String& name) {
    if (Common::AudioStore != nullptr)
        Common::AudioStore->playOneShot(name);
}

} // namespace Tovrin1::Duel
