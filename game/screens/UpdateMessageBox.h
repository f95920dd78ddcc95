#pragma once

// The box that tells the player the installed application is too old: a caption, a message, a fixed hint that
// points to the store, and an OK button or a Yes and a No button. It is separate from the menus' common box, so a
// login failure can show it on the title, where the menus' box may be busy. Every text it is given is a
// localisation key and is looked up here. One instance (UniqueComponent) on a persistent object, hidden from
// Start on; it counts as shown while its game object is active. Return and Escape answer its default choice
// (BoxKeys.h). Main thread only.

#include <cstdint>
#include <functional>

#include "game/menu/widgets/BoxKeys.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/String.h"

class UILabel;

class UpdateMessageBox : public UniqueComponent<UpdateMessageBox> {
    TAVRO_SCRIPT_CLASS(UpdateMessageBox, MyScriptBehaviour)
public:
    enum class UpdateSelected : int32_t { Yes = 0, No = 1, Ok = 2 };
    enum class UpdateKind : int32_t { YesNo = 0, Ok = 1 };
    using ClickEventHandler = std::function<void(UpdateSelected)>;

    Obj<UILabel> message;
    Obj<UILabel> storeMessage;
    Obj<UILabel> okLabel;
    Obj<UILabel> yesLabel;
    Obj<UILabel> noLabel;
    Obj<UILabel> caption;
    Obj<TavroEngine::GameObject> yesNoObject;
    Obj<TavroEngine::GameObject> confirmObject;

    UpdateSelected defaultSelect = UpdateSelected::Yes;
    ClickEventHandler Handler;
    UpdateKind BoxUpdateKind = UpdateKind::YesNo;
    bool IsTutorialNotHide = false;

    void set_Caption(const System::String& value);
    void set_Message(const System::String& value);

    void open(const System::String& caption, const System::String& message, UpdateKind kind, ClickEventHandler handler,
              UpdateSelected defaultSelect, const System::String& okText, const System::String& yesText,
              const System::String& noText);
    void ok(const System::String& caption, const System::String& message, const System::String& okText,
            ClickEventHandler handler, UpdateSelected defaultSelect);
    void yesNo(const System::String& caption, const System::String& message, const System::String& yesText,
               const System::String& noText, ClickEventHandler handler, UpdateSelected defaultSelect);

    // Hides the box, then hands the choice to the handler; a handler that opens the box again keeps its new one.
    void close(UpdateSelected selected);
    // Ok for an OK box, otherwise No.
    void close();
    void onClick_Ok() { close(UpdateSelected::Ok); }
    void onClick_Yes() { close(UpdateSelected::Yes); }
    void onClick_No() { close(UpdateSelected::No); }
    void onClick_Default() { close(defaultSelect); }

    bool isShowing();
    static bool IsShowing() {
        Obj<UpdateMessageBox> box = Instance();
        return box != nullptr && box->isShowing();
    }
    static void DefaultEventHandler(UpdateSelected selected);

private:
    void Awake() { UniqueAwake(); }
    void Start();
    void OnEnable() { m_keys.shown(); }
    // Return presses Yes (OK on an OK box), Escape the default, as the menus' boxes answer them.
    void Update() {
        const BoxKeys::Press press = m_keys.take();
        if (press == BoxKeys::Press::Decide)
            close(BoxUpdateKind == UpdateKind::YesNo ? UpdateSelected::Yes : UpdateSelected::Ok);
        else if (press == BoxKeys::Press::Cancel)
            onClick_Default();
    }

    BoxKeys m_keys;
};

TAVRO_DECLARE_SCRIPT_TYPE(UpdateMessageBox::UpdateSelected)
TAVRO_DECLARE_SCRIPT_TYPE(UpdateMessageBox::UpdateKind)
