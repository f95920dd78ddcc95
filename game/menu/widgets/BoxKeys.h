#pragma once

// The keys that answer a shown box with its default choice, as a tap on that choice would: Return, the keypad's
// Enter and Escape. One press answers one box: the first box that asks in a frame takes the press, so a box opened
// by that answer (or asking later in the same frame) waits for the next one. A box never takes a press in the frame
// it appeared in, so the press that made it show does not also close it. Each box holds one of these, calls
// shown() from its OnEnable and take() from its Update. Main thread only.

#include <cstdint>

class BoxKeys {
public:
    void shown();
    // True when a key went down this frame, no other box took it, and the box has shown since an earlier frame.
    bool take();

    // The frame's press, for a box that is not a behaviour of its own (the press is then taken for the frame).
    static bool TakeFramePress();

private:
    int32_t m_from = 0;
};
