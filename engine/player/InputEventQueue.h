#pragma once

#include <cstddef>
#include <deque>

#include "engine/player/InputEvent.h"

// The process-wide first-in first-out list of pending input events (mouse and keyboard) for the immediate-mode GUI
// and the scripts' event popping. The platform layer appends during the frame, the GUI removes the events it used,
// and the player loop empties the list at the end of every frame, so an event lives at most until the end of the
// frame that queued it. Main thread only.
class InputEventQueue {
public:
    // Copies the event in; events of type "ignore" are dropped.
    void Push(const InputEvent& event);
    // Copies the oldest event into `out` and removes it; false (and `out` untouched) when the queue is empty.
    bool Pop(InputEvent& out);
    void Clear() { m_Events.clear(); }
    size_t Count() const { return m_Events.size(); }
    // 0 is the oldest event. An index at or past Count() is reported and answers an ignored event.
    const InputEvent& At(size_t index) const;
    InputEvent& At(size_t index);
    // Removes one event, keeping the order of the others; an index past the end is reported and ignored.
    void RemoveAt(size_t index);

private:
    std::deque<InputEvent> m_Events;
};

// Start-up and shut-down steps (registered with the engine's start-up table, so the queue exists before any
// platform input arrives and after the last frame). Creation installs ClearInputEventQueue as the player loop's
// end-of-frame clear.
void CreateInputEventQueue();
void ClearInputEventQueue();
void DestroyInputEventQueue();
// The global queue; null before start-up and after shut-down.
InputEventQueue* GetInputEventQueue();
