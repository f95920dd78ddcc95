/*
 * Decides what the customisation hub shows on entry and opens the screens behind its buttons.
 * onEnter waits for an explanation page to close, then initialize either asks the tutorial
 * question or goes straight to setDisplay. The two questions can pass control back and forth until
 * the player follows the tutorial or confirms the skip, which sends a request whose answer returns
 * through Listener. These paths meet in setDisplay, which reads the tutorial flags afresh, sets
 * the buttons and starts the fade-in, so the screen stays unshown until it runs.
 */
#include "game/custom/UI_Custom.h"

#include "engine/script/api/Transform.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomRules.h"
#include "game/custom/UI_Fever.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom, "", "Tovrin1.dll") {
    klass.Fields<&UI_Custom::feverParent, &UI_Custom::feverPosition, &UI_Custom::equipChangeButton,
                 &UI_Custom::weaponButton, &UI_Custom::orbiumButton, &UI_Custom::bikeButton, &UI_Custom::costumeButton,
                 &UI_Custom::materialButton, &UI_Custom::weaponButtonEffect, &UI_Custom::orbiumButtonEffect,
                 &UI_Custom::bikeButtonEffect>();
    klass.Method<&UI_Custom::onClick_Weapon>();
    klass.Method<&UI_Custom::onClick_Orbium>();
    klass.Method<&UI_Custom::onClick_Bike>();
    klass.Method<&UI_Custom::onClick_Costume>();
    klass.Method<&UI_Custom::onClick_Material>();
    klass.Method<&UI_Custom::onClick_ChangeEquip>();
}

class UI_Custom::Listener : public Tovrin1::Network::UpdateTutorialProgressListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom> screen) : m_Screen(std::move(screen)) {}
    void onUpdateTutorialProgress(Tovrin1::Network::UpdateTutorialProgressResponse*) override {
        // The screen may be gone by the time the server answers, and the answer is then dropped.
        if (m_Screen != nullptr)
            m_Screen->onUpdateTutorialProgress();
    }
    void onUpdateTutorialProgressFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onUpdateTutorialProgressFailed(code);
    }

private:
    Obj<UI_Custom> m_Screen;
};

using namespace Tovrin1::Custom::Kit;

namespace {

Tovrin1::Custom::TutorialFlags Flags() {
    Tovrin1::Custom::TutorialFlags f;
    const gv* g = gv::Instance();
    // Without session data the flags keep their defaults, so callers need no null test of their
    // own.
    if (g == nullptr || g->My == nullptr || g->My->Tutorial == nullptr)
        return f;
    const TutorialData& t = *g->My->Tutorial;
    f.tutorial = t.IsShowCustomTutorial;
    f.weaponStrengthen = t.IsShowCustomWeaponStrengthen;
    f.equipOrbium = t.IsShowCustomEquipOrbium;
    f.bikeStrengthen = t.IsShowCustomBikeStrengthen;
    f.orbiumStrengthen = t.IsShowCustomOrbiumStrengthen;
    return f;
}

void Enable(const Obj<UIButton>& button, bool on) {
    if (button != nullptr)
        button->set_isEnabled(on);
}

// One of the two skip questions: empty caption, Yes and No, No by default; the button texts are keys.
void Ask(const char16_t* messageKey, const char16_t* yesKey, const char16_t* noKey,
         std::function<void(bool yes)> answer) {
    Obj<MessageBox> box = MessageBox::Instance();
    // The answer is not called in this case, so nothing that depends on it, such as setDisplay,
    // follows.
    if (box == nullptr) {
        Logger::warning("[UI_Custom] no message box for the tutorial question");
        return;
    }
    // The answer is moved into the box's callback because the box calls it after Ask has returned.
    box->open(
        String::Empty(), Localization::Get(messageKey), MessageBox::Kind::YesNo,
        [answer = std::move(answer)](MessageBox::Selected selected) {
            answer(selected == MessageBox::Selected::Yes); // any other choice counts as No
        },
        MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(yesKey), String(noKey));
}
} // namespace

void UI_Custom::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // Only one of the two branches may call initialize, or the question or the display would run
    // twice for one entry.
    if (ExplanationShowing())
        StartCoroutine(waitExplanationStepFinish(Obj<UI_Custom>(this)));
    else
        initialize();
}

IEnumerator UI_Custom::waitExplanationStepFinish(Obj<UI_Custom> self) {
    // Yielding null gives up one frame at a time. The coroutine is static and holds the screen in
    // its own parameter, so the test after the loop does not touch a member of a screen that went
    // away during the wait.
    while (ExplanationShowing())
        co_yield nullptr;
    if (self != nullptr)
        self->initialize();
}

void UI_Custom::initialize() {
    gv* g = gv::Instance();
    // Once the question has been asked, later visits skip it even if the tutorial is still
    // pending; setDisplay then sets the buttons from the flags. Without session data the hub is
    // simply displayed.
    if (Flags().tutorial && g != nullptr && !g->IsShowedCustomTutorialSkip)
        confirmTutorialSkip();
    else
        setDisplay();
}

void UI_Custom::confirmTutorialSkip() {
    // Asked at most once per login session, even when the hub is left while the question is open.
    if (gv* g = gv::Instance())
        g->IsShowedCustomTutorialSkip = true;
    Obj<UI_Custom> self(this);
    // Yes means following the tutorial: the hub is shown and the tutorial moves one step on. No
    // does not skip yet, it leads to the second question.
    Ask(u"Message_Menu_Custom_ConfirmTutorialSkip", u"Label_Title_ConfirmTutorialSkip_MessageBox_Yes",
        u"Label_Title_ConfirmTutorialSkip_MessageBox_No", [self](bool yes) {
            if (self == nullptr)
                return;
            if (yes) {
                self->setDisplay();
                NextTutorialStep();
            } else {
                self->reconfirmTutorialSkip();
            }
        });
}

void UI_Custom::reconfirmTutorialSkip() {
    Obj<UI_Custom> self(this);
    // Here Yes confirms the skip and sends the request, while No returns to the first question.
    // That call goes directly to confirmTutorialSkip, because initialize would find the question
    // already marked as asked and display the hub instead.
    Ask(u"Message_Title_ReconfirmTutorialSkip", u"Label_Title_ReConfirmTutorialSkip_MessageBox_Yes",
        u"Label_Title_ReConfirmTutorialSkip_MessageBox_No", [self](bool yes) {
            if (self == nullptr)
                return;
            if (yes)
                self->tutorialRequest();
            else
                self->confirmTutorialSkip();
        });
}

void UI_Custom::tutorialRequest() {
    // Made on the first request and reused by retries, so repeated failures do not pile up
    // listeners.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom>(this));
    Tovrin1::Network::RequestHelper::updateTutorialProgressRequest(m_Listener, GameEnum::TutorialType::Custom);
}

void UI_Custom::onUpdateTutorialProgress() {
    Logger::info("[UI_Custom] the customisation tutorial was skipped");
    // The running tutorial's progress is cleared before setDisplay, the step that finally shows
    // the hub on this path.
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->clearProgress();
    setDisplay();
}

void UI_Custom::onUpdateTutorialProgressFailed(int errorCode) {
    Logger::warning("[UI_Custom] the tutorial progress failed with " + std::to_string(errorCode));
    // The retry sends the same request again, so another failure comes back through this method;
    // nothing here limits the number of tries.
    Obj<UI_Custom> self(this);
    // No code of its own: every failure is the common dialog's, and None leaves the screen unshown.
    Tovrin1::Custom::AnswerFailure(errorCode, {}, [self] {
        if (self != nullptr)
            self->tutorialRequest();
    });
}

void UI_Custom::setDisplay() {
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    createCommonObject();
    // Buttons and effects come from one reading of the flags, so an effect cannot belong to a
    // different tutorial stage than the enabled buttons.
    const Tovrin1::Custom::HubButtons b = Tovrin1::Custom::HubButtonsFor(Flags());
    Enable(equipChangeButton, b.equipChange);
    Enable(weaponButton, b.weapon);
    Enable(bikeButton, b.bike);
    Enable(orbiumButton, b.orbium);
    Enable(materialButton, b.material);
    Show(weaponButtonEffect, b.weaponEffect);
    Show(bikeButtonEffect, b.bikeEffect);
    Show(orbiumButtonEffect, b.orbiumEffect);
    // Comes last, so the gauge and the button states are in place before the screen is revealed.
    startFadeIn();
}

void UI_Custom::createCommonObject() {
    if (feverParent == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = feverParent->transform();
    // Everything under feverParent is removed before the new gauge is made, so a repeated
    // setDisplay leaves one gauge. Nothing else that has to last may be placed under that parent.
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
    UI_Fever::create(feverParent, feverPosition, nullptr);
}

void UI_Custom::onClick_Weapon() {
    Logger::info("Click => Custom_Weapon");
    // The weapon, orbium and bike buttons advance the tutorial before their screen opens; the
    // costume, material and equipment change buttons only open theirs.
    NextTutorialStep();
    Select(u"Menu_Custom_TopWeapon");
}
void UI_Custom::onClick_Orbium() {
    Logger::info("Click => Custom_Orbium");
    NextTutorialStep();
    Select(u"Menu_Custom_TopOrbium");
}
void UI_Custom::onClick_Bike() {
    Logger::info("Click => Custom_Bike");
    NextTutorialStep();
    Select(u"Menu_Custom_TopBike");
}
void UI_Custom::onClick_Costume() {
    Logger::info("Click => Custom_Costume");
    Select(u"Menu_Custom_TopCostume");
}
void UI_Custom::onClick_Material() {
    Logger::info("Click => Custom_Material");
    Select(u"Menu_Custom_TopMaterial");
}
void UI_Custom::onClick_ChangeEquip() {
    Logger::info("Click => Custom_ChangeEquip");
    Select(u"Menu_Custom_ChangeEquip");
}
