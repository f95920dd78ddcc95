#include "game/menu/widgets/MessageBox.h"

#include "engine/core/log/Log.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/QuestionBox.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

TAVRO_REGISTER_SCRIPT_TYPE(MessageBox::Kind, "", "MessageBox/Kind", "Tovrin1.dll") {
    klass.EnumValue("YesNo", MessageBox::Kind::YesNo);
    klass.EnumValue("Ok", MessageBox::Kind::Ok);
}

TAVRO_REGISTER_SCRIPT_TYPE(MessageBox::Selected, "", "MessageBox/Selected", "Tovrin1.dll") {
    klass.EnumValue("Yes", MessageBox::Selected::Yes);
    klass.EnumValue("No", MessageBox::Selected::No);
    klass.EnumValue("Ok", MessageBox::Selected::Ok);
}

TAVRO_REGISTER_SCRIPT_CLASS(MessageBox, "", "Tovrin1.dll") {
    klass.Fields<&MessageBox::message, &MessageBox::okLabel, &MessageBox::yesLabel, &MessageBox::noLabel,
                 &MessageBox::caption, &MessageBox::yesNoObject, &MessageBox::confirmObject,
                 &MessageBox::defaultSelect>();
    klass.Method<&MessageBox::onClick_Ok>();
    klass.Method<&MessageBox::onClick_Yes>();
    klass.Method<&MessageBox::onClick_No>();
    klass.Method<&MessageBox::onClick_Default>();
}

void QuestionBox::ShowTutorialStep(bool show) {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    if (tutorial == nullptr)
        return;
    if (show)
        tutorial->showStep(true);
    else
        tutorial->hideStep();
}

System::String MessageBox::Caption() const {
    return caption != nullptr ? caption->text() : System::String();
}
void MessageBox::set_Caption(const System::String& value) {
    QuestionBox::SetText(caption, value);
}
System::String MessageBox::Message() const {
    return message != nullptr ? message->text() : System::String();
}
void MessageBox::set_Message(const System::String& value) {
    QuestionBox::SetText(message, value);
}

bool MessageBox::isShowing() {
    return gameObject()->activeSelf();
}

void MessageBox::Start() {
    activate(false);
}

void MessageBox::Update() {
    QuestionBox::AnswerKey(*this, m_keys.take());
}

void MessageBox::open(const System::String& captionText, const System::String& messageText, Kind kind,
                      ClickEventHandler handler, Selected select, const System::String& okText,
                      const System::String& yesText, const System::String& noText) {
    QuestionBox::Open(*this, captionText, messageText, kind, std::move(handler), select, okText, yesText, noText);
}

void MessageBox::ok(const System::String& captionText, const System::String& messageText, const System::String& okText,
                    ClickEventHandler handler, Selected select) {
    open(captionText, messageText, Kind::Ok, std::move(handler), select, okText, Default_Yes_Text, Default_No_Text);
}

void MessageBox::yesNo(const System::String& captionText, const System::String& messageText,
                       const System::String& yesText, const System::String& noText, ClickEventHandler handler,
                       Selected select) {
    open(captionText, messageText, Kind::YesNo, std::move(handler), select, Default_Ok_Text, yesText, noText);
}

void MessageBox::close(Selected selected) {
    QuestionBox::Close(*this, selected);
}
void MessageBox::close() {
    close(BoxKind == Kind::Ok ? Selected::Ok : Selected::No);
}

void MessageBox::onClick_Ok() {
    Logger::info("Click => Ok");
    close(Selected::Ok);
}

void MessageBox::onClick_Yes() {
    Logger::info("Click => Yes");
    close(Selected::Yes);
}

void MessageBox::onClick_No() {
    Logger::info("Click => No");
    close(Selected::No);
}

void MessageBox::onClick_Default() {
    QuestionBox::AnswerDefault(*this);
}

void MessageBox::DefaultEventHandler(Selected selected) {
    static constexpr const char* kNames[] = {"Yes", "No", "Ok"};
    const auto index = static_cast<uint32_t>(selected);
    Logger::info(std::string("[MessageBox] Seleted => ") + (index < 3 ? kNames[index] : "?"));
}
