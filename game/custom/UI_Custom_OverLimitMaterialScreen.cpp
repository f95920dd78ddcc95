/*
 * Drives the choice of an over-limit material as a fixed flow whose gaps a derived screen fills
 * through virtual hooks. Entering reads the item and asks for the list; a tapped candidate passes
 * the warnings and the final question, and Yes leads to materialChosen and then sendRequest. The
 * outcome returns through onOverLimited, which starts the presentation on Frame, or
 * onOverLimitFailed, which can send again. While Frame->IsRunDirection is set, material taps are
 * ignored and back ends the presentation instead of leaving.
 */
#include "game/custom/UI_Custom_OverLimitMaterialScreen.h"

#include "engine/script/api/Time.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_VeylMessageBox.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_OverLimitMaterialScreen, "", "Tovrin1.dll") {
    using S = UI_Custom_OverLimitMaterialScreen;
    klass.Fields<&S::scrollView, &S::materialParent, &S::feverParent, &S::feverPosition, &S::direction,
                 &S::directionSecond>();
    klass.Method<&S::Update>();
    klass.Method<&S::onClick_Back>();
}

namespace {
// A Yes/No box whose Yes runs `onYes` (the warnings before the final question).
void AskYes(const String& message, const char16_t* yesKey, std::function<void()> onYes) {
    // Without a message box instance nothing opens and onYes is never run, so the flow stops here
    // and no request goes out.
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            String::Empty(), message, MessageBox::Kind::YesNo,
            [onYes = std::move(onYes)](MessageBox::Selected s) {
                if (s == MessageBox::Selected::Yes && onYes)
                    onYes();
            },
            MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(yesKey), String(u"Label_Menu_Cancel"));
}
} // namespace

void UI_Custom_OverLimitMaterialScreen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // Must run before the first hasItem test: that answer decides between reading the list and
    // fading in empty.
    readItem();
    // A box left open by the last visit must not greet this one.
    if (Obj<UI_VeylMessageBox> box = veylBox())
        box->gameObject()->SetActive(false);
    Frame->directionSecond = directionSecond;
    // A box left open on the last visit would otherwise greet this one with another material's compositions.
    if (Obj<UI_VeylMessageBox> box = veylBox())
        box->gameObject()->SetActive(false);
    // The list is asked for first; its reply comes in a later frame.
    if (hasItem())
        readList();
    if (hasFever()) {
        ClearChildren(feverParent);
        // The gauge is shown without a target: this screen shows no success rate.
        UI_Fever::create(feverParent, feverPosition, Obj<GameObject>());
    }
    // With no item no list is read, so onListBuilt will not come to fade the screen in; it is done
    // here instead.
    if (!hasItem()) {
        Logger::warning("[OverLimitMaterial] no item selected");
        startFadeIn();
    }
}

// readList has to end here, even for an empty list, because this is where a screen with an item
// fades in.
void UI_Custom_OverLimitMaterialScreen::onListBuilt() {
    TavroLibs::LoomUtils::resetScroll(scrollView, materialParent);
    startFadeIn();
}

String UI_Custom_OverLimitMaterialScreen::itemName() const {
    return String::Empty();
}

const UI_Custom_OverLimitMaterialScreen::Texts& UI_Custom_OverLimitMaterialScreen::texts() const {
    static const Texts none{u"", u"", u"", u"", u"", u"", u"", u"", u""};
    return none;
}

// Two facts pick the question: whether the material's count is above the item's, and whether it
// carries veyl frames. With the item at 2 and no frames, a material at 2 goes straight to
// finalConfirm and one at 3 is first warned about with that 3 in the text. With frames there is
// always a warning, worded by the same comparison.
void UI_Custom_OverLimitMaterialScreen::chooseMaterial(const Candidate& material) {
    if (!hasItem() || Frame->IsRunDirection)
        return;
    const Texts& t = texts();
    const bool notMore = material.compositionCount <= itemCompositionCount();
    Obj<UI_Custom_OverLimitMaterialScreen> self(this);
    // The material is captured by value because the answer comes after this call has returned,
    // when the caller's reference may be gone.
    auto next = [self, material] {
        if (self != nullptr)
            self->finalConfirm(material);
    };
    if (material.veylFrameCount <= 0) {
        if (notMore)
            finalConfirm(material);
        else
            AskYes(String::Format(Localization::Get(t.moreOverLimit), Decimal(material.compositionCount)), t.warningYes,
                   next);
        return;
    }
    // The veyl compositions the material carries are lost with it: the player is asked first, in the veyl box that
    // lists them when the screen has one.
    const String message = Localization::Get(notMore ? t.veyl : t.moreOverLimitVeyl);
    if (Obj<UI_VeylMessageBox> box = veylBox()) {
        // fillVeylBox gets no argument, so the derived screen must already know which material was
        // tapped.
        fillVeylBox();
        box->open(message, [next](UI_VeylMessageBox::Selected s) {
            if (s == UI_VeylMessageBox::Selected::Yes)
                next();
        });
        return;
    }
    AskYes(message, t.warningYes, next);
}

void UI_Custom_OverLimitMaterialScreen::finalConfirm(const Candidate& material) {
    if (!hasItem())
        return;
    const Texts& t = texts();
    String message = String::Format(Localization::Get(t.message), itemName(), Decimal(itemLevel()));
    // Presets count from 0 but are shown from 1, so preset 0 reads as 1; -1 leaves the line out.
    // Widening before the addition keeps the largest int32_t from overflowing.
    if (const int32_t preset = materialPreset(material.id); preset >= 0)
        message = message + String(u"\n") + String::Format(Localization::Get(t.preset), Decimal(int64_t(preset) + 1));
    Obj<UI_Custom_OverLimitMaterialScreen> self(this);
    confirmItem(Localization::Get(t.caption), message, [self, material] {
        if (self != nullptr) {
            // The choice is stored before the request because sendRequest takes no material and
            // has to find it in the screen's own state.
            self->materialChosen(material);
            self->overLimitRequest();
        }
    });
}

void UI_Custom_OverLimitMaterialScreen::overLimitRequest() {
    if (hasItem())
        sendRequest();
}

void UI_Custom_OverLimitMaterialScreen::onOverLimited(
    const Tovrin1::Custom::CompositionFrame::MakePresentation& presentation) {
    Frame->startDirection(presentation);
}

void UI_Custom_OverLimitMaterialScreen::onOverLimitFailed(int errorCode) {
    Logger::warning("[OverLimitMaterial] the over-limit failed with " + std::to_string(errorCode));
    Obj<UI_Custom_OverLimitMaterialScreen> self(this);
    // A retry skips the questions and does not call materialChosen again, so the stored choice
    // must survive until the request succeeds.
    Tovrin1::Custom::AnswerFailure(errorCode, knownErrors(), [self] {
        if (self != nullptr)
            self->overLimitRequest();
    });
}

void UI_Custom_OverLimitMaterialScreen::Update() {
    if (Frame->IsRunDirection && Frame->directionDone())
        endDirection();
}

void UI_Custom_OverLimitMaterialScreen::endDirection() {
    Frame->endDirection();
    Select(texts().result);
}

// Back undoes the topmost thing first: a running presentation, then an open veyl box, and only
// then the menu itself.
void UI_Custom_OverLimitMaterialScreen::onClick_Back() {
    Logger::info("Click => Custom_OverLimitMaterial_Back");
    if (Frame->IsRunDirection) {
        endDirection();
        return;
    }
    // A shown veyl box is answered No; the choice stays open.
    if (Obj<UI_VeylMessageBox> box = veylBox(); box != nullptr && box->isOpen()) {
        box->close();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_OverLimitMaterialScreen::onLeave(CompleteEventHandler handler) {
    beforeLeave();
    // Both branches take down the same list and gauge and differ only in their order against the
    // base call, which receives the handler once either way.
    if (clearsAfterLeave()) {
        MenuContents::onLeave(std::move(handler));
        PlaceholderList::ClearOf(materialParent);
        ClearChildren(feverParent);
        return;
    }
    PlaceholderList::ClearOf(materialParent);
    ClearChildren(feverParent);
    MenuContents::onLeave(std::move(handler));
}
