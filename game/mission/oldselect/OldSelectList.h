#pragma once

// The steps the older select's three list components share (categories, themes, missions), each written once and
// called by the three select coroutines. The panels slide in from the right; the touch probe follows a held finger,
// once every 1/30-second tick, and is parked off screen on release (so a press and release on one panel is a tap
// through its collider, read by the step's OnGUI); a left list fades out under "EndObject" and is destroyed. A list
// of five panels or more scrolls: its panels are drawn through a clipping camera over the window of four, with a
// scroll bar beside it; a drag that moves the list more than 2 units cancels any tap for the rest of that touch, and
// after the release the list snaps to a whole panel at the top, one halfway step a tick, and only the four panels
// then in the window take taps. `S` is one of cMissionSelectCategory, cMissionSelectTheme and cMissionSelectNormal
// (instantiated for those three only). Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/IEnumerator.h"

#include <vector>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine
class cMissionSelect;

namespace OldSelectList {

using Panels = std::vector<Obj<TavroEngine::GameObject>>;

// A panel's renderers and box colliders on or off.
void Show(const Obj<TavroEngine::GameObject>& panel, bool renderers, bool boxes);
// Every material under `root` to white of alpha `a`.
void SetAlpha(const Obj<TavroEngine::GameObject>& root, float a);
// A left list fading under its "EndObject": alpha from 1 down by `speed` a second, one value a frame, drawn at 1
// first. Started on the step: `co_yield StartCoroutine(FadeOut(m_EndObj, speed))`.
IEnumerator FadeOut(Obj<TavroEngine::GameObject> endObj, float speed);

struct Window {
    float x, y, W, visH, total;
    const char* cameraName; // the clipping camera's object ("DIV Camera Cat", "DIV Camera Theme", ...)
};
// With five panels or more: the scroll bar (on `rootObj`, so it slides in with the panels) and the clipping camera
// of the window of four at (x, y), W wide and `visH` high, of a list `total` high.
template <class S> void MakeScroll(S& s, const Window& window, const Obj<TavroEngine::GameObject>& rootObj);
// The list in place: the panel root at the step's middle less the scroll point.
template <class S> void PlaceRoot(S& s, float x);
// The probe parked off screen (which ends a tap on a panel).
template <class S> void Park(S& s);
// The scrolling list in place: the panels go to the clipped layer, all drawn (the camera cuts them at the window),
// and the bar stays where it is while the panel root scrolls.
template <class S> void IntoWindow(S& s);
// A tap: both flags of an enabled panel collider (a deaf one forgets its flags); at most one a call.
template <class S> void ReadTap(S& s);
// The select loop, until the mode is no longer the step's, a panel is selected or (released) the back bar was
// pressed. Started on the step: `co_yield s->StartCoroutine(SelectLoop(s))`.
template <class S> IEnumerator SelectLoop(Obj<S> s);
// The panels and the bar under a new "EndObject" of the step, the panel root back at the middle.
template <class S> void PrepareDestroyPanel(S& s);
// The panels, the bar, the clipping camera and "EndObject" destroyed.
template <class S> void DestroyPanel(S& s);

} // namespace OldSelectList
