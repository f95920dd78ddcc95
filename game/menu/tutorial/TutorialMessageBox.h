#pragma once

// The tutorial guide's message window: a name and a message anchored at the top, centre or bottom of the screen,
// either closed by a tap (with a tap hint and a dimming filter behind it) or left up until the program closes it;
// and a full-screen filter window shown over an explanation page, closed by a tap. Closing runs the callback given
// when the window was opened, once; a temporary close (while a dialog covers the tutorial) keeps it for the next
// close. A window a tap closes answers Return and Escape as a tap (BoxKeys.h): its one button is both its default and
// its close; the menu controller leaves the keys alone while the tutorial plays. One instance on the menu scene.
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/script/api/GameObject.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/List.h"

class UIAnchor;
class UIButton;
class UILabel;

class TutorialMessageBox : public UniqueComponent<TutorialMessageBox> {
    TAVRO_SCRIPT_CLASS(TutorialMessageBox, MyScriptBehaviour)
public:
    enum class TutorialMessageBoxKind : int32_t { Tap = 0, NoTap = 1 };
    enum class TutorialMessageBoxPosition : int32_t { Top = 0, Center = 1, Bottom = 2 };
    using TutorialMessageBoxCallback = std::function<void()>;
    using AnchorList = System::Collections::Generic::List<Obj<UIAnchor>>;

    Obj<UILabel> nameValue;
    Obj<UILabel> messageValue;
    Obj<TavroEngine::GameObject> fillter; // the dimming filter behind the message window
    Obj<TavroEngine::GameObject> messageWindow;
    Ref<AnchorList> messageWindowPositionAnchor; // reference anchors, by TutorialMessageBoxPosition
    Obj<UIButton> messageWindowButton;
    Obj<TavroEngine::GameObject> iconFinger; // the tap hint of a tap-to-close message
    Obj<UIAnchor> messageWindowAnchor;       // places the message window
    Obj<TavroEngine::GameObject> filterWindow;
    Obj<TavroEngine::GameObject> fiterIconFinger; // the tap hint of the filter window

    TutorialMessageBoxCallback Callback;
    TutorialMessageBoxKind Kind = TutorialMessageBoxKind::Tap;

    // A tap-to-close message over the dimming filter: the localised `messageId`, its "{0}"... filled from `args`.
    static void info(const System::String& name, const System::String& messageId, TutorialMessageBoxCallback okEvent,
                     TutorialMessageBoxPosition pos, const std::vector<System::String>& args = {});
    // A message a tap does not close, without the filter; the localised `messageId` as it is.
    static void infoNoTap(const System::String& name, const System::String& messageId,
                          TutorialMessageBoxCallback okEvent, TutorialMessageBoxPosition pos);
    static void show(const System::String& name, const System::String& message, bool isFillter,
                     TutorialMessageBoxKind kind, TutorialMessageBoxCallback callback);
    static void showFilter(TutorialMessageBoxCallback callback);

    void initialize() override;
    // Hides both windows; unless `isTemporary`, runs the callback once (a callback that opens the box again keeps
    // its new one). Nothing while the box is closed.
    void close(bool isTemporary);
    bool isOpen() const;
    void setMessage(const System::String& m);
    void setName(const System::String& name);
    void setPosition(TutorialMessageBoxPosition kind);
    // The tap of either window (its button's click list gets it when the box wakes).
    void onClick_Window();

private:
    void Awake() { UniqueAwake(); }
    void Start() {}
    void Update();
    // Whether a shown window closes on a tap (the explanation page's filter, a tap message).
    bool closesOnTap() const;
    // Marks a window shown now: keys answer it from the next frame, and the kit selects nothing beneath it.
    void opened();

    BoxKeys m_keys;
};
