#pragma once

// The keys that answer a shown box, as taps on its buttons would: Return (and the keypad's Enter) presses the box's
// decide button (Yes, OK, Decide), Escape presses its cancel or back, the answer a phone's back button gives (the
// box's default). One press answers one box: the first box that asks in a frame takes the press, so a box opened
// by that answer (or asking later in the same frame) waits for the next one. A box never takes a press in the frame
// it appeared in, so the press that made it show does not also close it. Each box holds one of these, calls
// shown() from its OnEnable and take() from its Update. The menus' back key ("a") is not one of these keys: the
// menu controller and the title give it to their boxes; a dialog of a scene without either asks with
// `withBackKey` set. Main thread only.

#include <cstdint>

class BoxKeys {
public:
    enum class Press : int32_t { None = 0, Decide = 1, Cancel = 2 };

    void shown();
    // The key that went down this frame when no other box took it and the box has shown since an earlier frame.
    Press take(bool withBackKey = false);

    // Whether Return went down this frame, no other box took the frame's press and the box has shown since an earlier
    // frame; a cancel is left to the back key's owner (a screen's own panel whose back is the screen's back).
    bool takeDecide();

    // The frame's press, for a box that is not a behaviour of its own (the press is then taken for the frame).
    static Press TakeFramePress(bool withBackKey = false);
    // The frame's press when it is a cancel (Escape, or with `withBackKey` the back key "a"), taken for the frame;
    // a Return is left for the box that asks for it. The menus' and the title's back key reads this, so one press
    // of either key answers one box or goes one step back, whichever of them asks first.
    static bool TakeBackPress(bool withBackKey);
    // The frame's press when it is a Return that no box took yet and `answer` (the dialogs the menu controller
    // knows) takes: taken for the frame then. A Return nobody answers is left for a box that asks later.
    static bool TakeDecidePress(bool (*answer)());

private:
    int32_t m_from = 0;
};
