/*
 * Owns the one global queue and the steps that create, empty and destroy it. Events enter at the
 * back through Push and leave from the front through Pop, or from any position through RemoveAt. A
 * static registration hands the create and destroy functions to the start-up table, and creation
 * in turn hooks the clear into the player loop.
 */
#include "engine/player/InputEventQueue.h"

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/player/PlayerHooks.h"

namespace {

InputEventQueue* gInputEventQueue = nullptr;

[[maybe_unused]] const bool gInputEventQueueRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CreateInputEventQueue, &DestroyInputEventQueue);

// What a bad index reads: a fresh ignored event, so a caller that ignores the error acts on nothing.
InputEvent& OutOfRangeEvent() {
    // One shared object serves both At overloads; resetting it on each call keeps what a caller
    // wrote through the mutable At out of the next bad read.
    static InputEvent event;
    event = InputEvent();
    return event;
}

} // namespace

void InputEventQueue::Push(const InputEvent& event) {
    if (event.type == InputEvent::kIgnore)
        return;
    m_Events.push_back(event);
}

bool InputEventQueue::Pop(InputEvent& out) {
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

const InputEvent& InputEventQueue::At(size_t index) const {
    if (index >= m_Events.size()) {
        ErrorString("InputEventQueue::At: index out of range");
        return OutOfRangeEvent();
    }
    return m_Events[index];
}

InputEvent& InputEventQueue::At(size_t index) {
    if (index >= m_Events.size()) {
        ErrorString("InputEventQueue::At: index out of range");
        return OutOfRangeEvent();
    }
    return m_Events[index];
}

void InputEventQueue::RemoveAt(size_t index) {
    if (index >= m_Events.size()) {
        ErrorString("InputEventQueue::RemoveAt: index out of range");
        return;
    }
    // Later events move down by one, so a loop that removes while walking must not advance after a
    // removal.
    m_Events.erase(m_Events.begin() + static_cast<std::ptrdiff_t>(index));
}

void ClearInputEventQueue() {
    if (gInputEventQueue != nullptr)
        gInputEventQueue->Clear();
}

void CreateInputEventQueue() {
    if (gInputEventQueue == nullptr)
        gInputEventQueue = TAVRO_NEW(InputEventQueue, kMemInput)();
    // The player loop empties the queue at the end of every frame.
    GetPlayerHooks().clearInputEvents = &ClearInputEventQueue;
}

void DestroyInputEventQueue() {
    // Cleared only while it still points at this function, so a callback installed by someone else
    // survives.
    if (GetPlayerHooks().clearInputEvents == &ClearInputEventQueue)
        GetPlayerHooks().clearInputEvents = nullptr;
    TAVRO_DELETE(gInputEventQueue, kMemInput);
    gInputEventQueue = nullptr;
}

InputEventQueue* GetInputEventQueue() {
    return gInputEventQueue;
}
