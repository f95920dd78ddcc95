#pragma once

// The steps the plain message box and the icon message box share: both show a caption, a message and an OK or a
// Yes/No pair, and answer one handler once. Included by their two .cpp files only.

#include <algorithm>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UILabel.h"

namespace QuestionBox {

// The tutorial's current step steps aside while a box shows.
void ShowTutorialStep(bool show);

inline void SetText(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}

inline void SetActive(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}

// Shows the box with the texts as given and the button texts looked up.
template <class Box>
void Open(Box& box, const System::String& caption, const System::String& message, MessageBox::Kind kind,
          MessageBox::ClickEventHandler handler, MessageBox::Selected select, const System::String& okText,
          const System::String& yesText, const System::String& noText) {
    box.activate(true);
    SetText(box.caption, caption);
    SetText(box.message, message);
    box.Handler = std::move(handler);
    box.BoxKind = kind;
    const bool isOk = kind != MessageBox::Kind::YesNo;
    if (isOk) {
        SetText(box.okLabel, Localization::Get(okText));
    } else {
        SetText(box.yesLabel, Localization::Get(yesText));
        SetText(box.noLabel, Localization::Get(noText));
    }
    SetActive(box.yesNoObject, !isOk);
    SetActive(box.confirmObject, isOk);
    box.defaultSelect = isOk ? MessageBox::Selected::Ok : select;
    if (!box.IsTutorialNotHide)
        ShowTutorialStep(false);
    // The kit's Return presses the last selected object again: with the box up that would be the button behind it
    // that opened the box. The box is modal, so nothing stays selected; its own keys answer it (BoxKeys.h).
    UICamera::set_selectedObject(nullptr);
    // What the player is asked or told, one line in the engine log (a headless run's record of its boxes).
    std::string said = message.ToUTF8();
    std::replace(said.begin(), said.end(), '\n', ' ');
    PrintfConsole("MessageBox: \"%s\" \"%s\"\n", caption.ToUTF8().c_str(), said.c_str());
}

// Hides the box and answers: the handler runs once with the box already hidden; one that opens a new question
// leaves the box shown with the new handler.
template <class Box> void Close(Box& box, MessageBox::Selected selected) {
    static constexpr const char* kNames[] = {"Yes", "No", "Ok"};
    const auto index = static_cast<uint32_t>(selected);
    PrintfConsole("MessageBox: answered %s\n", index < 3 ? kNames[index] : "?");
    box.activate(false);
    if (box.Handler) {
        MessageBox::ClickEventHandler handler = std::move(box.Handler);
        box.Handler = nullptr;
        handler(selected);
    } else {
        Logger::info("[MessageBox] No Target.");
    }
    if (!box.IsTutorialNotHide)
        ShowTutorialStep(true);
    box.IsTutorialNotHide = false;
}

// The default answer; a stored value outside the three does nothing.
template <class Box> void AnswerDefault(Box& box) {
    switch (box.defaultSelect) {
    case MessageBox::Selected::Yes:
    case MessageBox::Selected::No:
    case MessageBox::Selected::Ok:
        Close(box, box.defaultSelect);
        break;
    }
}

// What Return answers: the box's decide button, Yes on a Yes/No box, OK on an OK box.
template <class Box> void AnswerDecide(Box& box) {
    Close(box, box.BoxKind == MessageBox::Kind::YesNo ? MessageBox::Selected::Yes : MessageBox::Selected::Ok);
}

// A key's answer: Return the decide button, Escape the default (what the phone's back button answers).
template <class Box> void AnswerKey(Box& box, BoxKeys::Press press) {
    if (press == BoxKeys::Press::Decide)
        AnswerDecide(box);
    else if (press == BoxKeys::Press::Cancel)
        AnswerDefault(box);
}

} // namespace QuestionBox
