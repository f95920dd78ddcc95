#pragma once

// The one modal message box of the menus: a caption and a message with an OK button or a Yes and a No button; the
// button pressed goes to the handler of the question now shown. "Modal" is the callers' convention: the box counts
// as shown while its game object is active, and back keys and result sequences wait meanwhile. While it shows, the
// tutorial's current step is hidden (unless IsTutorialNotHide), and it comes back when the box closes. One instance
// (UniqueComponent) on the common UI object, hidden from Start on. Return and Escape answer its default choice, as
// onClick_Default does (BoxKeys.h). Main thread only.

#include <cstdint>
#include <functional>

#include "game/menu/widgets/BoxKeys.h"
#include "game/data/util/UniqueComponent.h"

class UILabel;

class MessageBox : public UniqueComponent<MessageBox> {
    TAVRO_SCRIPT_CLASS(MessageBox, MyScriptBehaviour)
public:
    enum class Kind : int32_t { YesNo = 0, Ok = 1 };
    enum class Selected : int32_t { Yes = 0, No = 1, Ok = 2 };
    using ClickEventHandler = std::function<void(Selected)>;

    static constexpr const char16_t* Default_Ok_Text = u"Label_MessageBox_Ok";
    static constexpr const char16_t* Default_Yes_Text = u"Label_MessageBox_Yes";
    static constexpr const char16_t* Default_No_Text = u"Label_MessageBox_No";
    static constexpr const char16_t* Default_Cancel_Text = u"Label_Menu_Cancel";

    Obj<UILabel> message;
    Obj<UILabel> okLabel;
    Obj<UILabel> yesLabel;
    Obj<UILabel> noLabel;
    Obj<UILabel> caption;
    Obj<TavroEngine::GameObject> yesNoObject;
    Obj<TavroEngine::GameObject> confirmObject;
    Selected defaultSelect = Selected::Yes;

    ClickEventHandler Handler;
    Kind BoxKind = Kind::YesNo;
    bool IsTutorialNotHide = false;

    System::String Caption() const;
    void set_Caption(const System::String& value);
    System::String Message() const;
    void set_Message(const System::String& value);

    // `caption` and `message` are shown as given (the caller localises them); the button texts are keys.
    void open(const System::String& caption, const System::String& message, Kind kind, ClickEventHandler handler,
              Selected defaultSelect, const System::String& okText, const System::String& yesText,
              const System::String& noText);
    void ok(const System::String& caption, const System::String& message, const System::String& okText,
            ClickEventHandler handler, Selected defaultSelect);
    void yesNo(const System::String& caption, const System::String& message, const System::String& yesText,
               const System::String& noText, ClickEventHandler handler, Selected defaultSelect);

    // Hides the box and gives `selected` to the handler (at most once; a handler that opens a new question keeps the
    // box shown with the new handler).
    void close(Selected selected);
    // Ok for an OK box, otherwise No.
    void close();

    void onClick_Ok();
    void onClick_Yes();
    void onClick_No();
    // The default choice; a stored value outside the three choices does nothing.
    void onClick_Default();

    bool isShowing();
    // The one instance is there and shown: what back keys ask.
    static bool IsShowing() {
        Obj<MessageBox> box = Instance();
        return box != nullptr && box->isShowing();
    }

    // A handler that only logs the choice.
    static void DefaultEventHandler(Selected selected);

private:
    void Awake() { UniqueAwake(); }
    void Start();
    void OnEnable() { m_keys.shown(); }
    void Update();

    BoxKeys m_keys;
};

TAVRO_DECLARE_SCRIPT_TYPE(MessageBox::Kind)
TAVRO_DECLARE_SCRIPT_TYPE(MessageBox::Selected)
