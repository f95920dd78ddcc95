/*
 * Drives three small menu popups that share only the tween helper. The achievement bar shows its
 * text, waits, then plays closing tweens whose finish hides it. The chapter presentation runs its
 * tweens until its time is up or a key ends it, then hides itself and asks its question in a
 * message box; the callback given to open runs only once that is answered. The collaboration menu
 * loads a banner and reports its close button to a target object by message. Pending work holds
 * object handles, and the box and banner callbacks test theirs before use.
 */
#include "game/menu/popups/MenuPopups.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/Localization.h"
#include "game/uikit/TweenAlpha.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UITweener.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(AchievementBar, "", "Tovrin1.dll") {
    klass.Fields<&AchievementBar::message, &AchievementBar::waitShowSeconds, &AchievementBar::finishTweenList>();
    // ensureClosingTween binds this method by its name as text, so a rename must be made there as
    // well.
    klass.Method<&AchievementBar::onTweenFinished>();
}

TAVRO_REGISTER_SCRIPT_CLASS(ChapterClear, "", "Tovrin1.dll") {
    klass.Fields<&ChapterClear::directionSecond, &ChapterClear::tweens>();
}

TAVRO_REGISTER_SCRIPT_CLASS(CollaborationMenu, "", "Tovrin1.dll") {
    klass.Fields<&CollaborationMenu::bannerSprite>();
    klass.Method<&CollaborationMenu::onClick_Close>();
}

namespace {
// Rewinds every tween in the list and, with play set, runs it forward from the start. A missing
// list and empty slots are skipped.
void RestartTweens(const Ref<System::Array<Obj<UITweener>>>& list, bool play) {
    if (list == nullptr)
        return;
    for (const Obj<UITweener>& t : *list)
        if (t != nullptr) {
            t->ResetToBeginning();
            if (play)
                t->PlayForward();
        }
}
} // namespace

// ---- AchievementBar ---------------------------------------------------------------------------------------------

System::String AchievementBar::Message() const {
    return message != nullptr ? message->text() : System::String();
}
void AchievementBar::set_Message(const System::String& value) {
    if (message != nullptr)
        message->set_text(value);
}

void AchievementBar::open(int64_t clearCount) {
    // The bar is switched on before its coroutine is started, since the coroutine runs on this
    // object.
    activate(true);
    set_Message(System::String::Format(Localization::Get(u"Label_Common_Achievement_Clear"), clearCount));
    StartCoroutine(finishSeq(Obj<AchievementBar>(this)));
    MenuHelper::set_IsAPAllReceipt(false);
    MenuHelper::UpdateAPWork();
}

void AchievementBar::ensureClosingTween() {
    // One real tween is enough to leave the list alone; an array holding only empty slots counts
    // as having none. Since the bar's own fade is put into this list below, later openings find it
    // here and no second one is added.
    if (finishTweenList != nullptr)
        for (const Obj<UITweener>& t : *finishTweenList)
            if (t != nullptr)
                return;
    // A bar whose layout brings no closing tween (the content builder cannot make the kit's tweens) would stay up
    // for good: it fades out by a tween of its own, whose finish hides it as the layout's would.
    Obj<TweenAlpha> fade = gameObject()->AddComponent<TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.3f;
    // A tween that has just been added must not run yet: finishSeq starts it after the wait.
    fade->set_enabled(false);
    EventDelegate::Add(fade->onFinished, MakeRef<EventDelegate>(Obj<TavroEngine::ScriptBehaviour>(this),
                                                                System::String(u"onTweenFinished")));
    finishTweenList = MakeRef<System::Array<Obj<UITweener>>>(1);
    (*finishTweenList)[0] = fade;
}

IEnumerator AchievementBar::finishSeq(Obj<AchievementBar> self) {
    // Comes first because both restarts below work on the list it may fill. The first restart only
    // rewinds, which brings a bar faded out by an earlier showing back to full alpha; the second,
    // after the wait, plays. With the bar's own fade it is gone 0.3 s after waitShowSeconds.
    self->ensureClosingTween();
    RestartTweens(self->finishTweenList, false);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(self->waitShowSeconds);
    RestartTweens(self->finishTweenList, true);
}

// ---- ChapterClear -----------------------------------------------------------------------------------------------

void ChapterClear::registerWithMenuController() {
    MenuController::RegisterPopupOf(MenuController::Popup::ChapterClear, this);
    // Either key ends the presentation at once, on to its question (a message box, which answers its own keys).
    MenuController::RegisterDialogKeysOf<&ChapterClear::close, &ChapterClear::close>(
        MenuController::BackKeyReceiver::ChapterClear, this);
}

void ChapterClear::OnEnable() {
    MenuController::DialogOpened();
}

double ChapterClear::StopwatchSeconds() const {
    // The value -1 means not running; otherwise this is real time since open.
    return m_stopwatchStart < 0 ? -1 : double(TavroEngine::Time::realtimeSinceStartup()) - m_stopwatchStart;
}

void ChapterClear::open(CompleteCallback callback) {
    activate(true);
    Callback = std::move(callback);
    RestartTweens(tweens, true);
    // Starting the stopwatch is what arms Update: before open and after close it stands at -1 and
    // nothing is timed.
    m_stopwatchStart = TavroEngine::Time::realtimeSinceStartup();
}

// Stores whom to tell, and with which message, when the player answers Yes; either one missing
// means nothing is sent.
void ChapterClear::setClickYesMessage(const Obj<TavroEngine::GameObject>& target, const System::String& clickMessage) {
    Target = target;
    ClickMessage = clickMessage;
}

void ChapterClear::Update() {
    if (m_stopwatchStart >= 0 && gameObject()->activeSelf() && StopwatchSeconds() * 1000.0 >= directionSecond * 1000.0)
        close();
}

void ChapterClear::close() {
    // Hiding the window does not finish the popup: the callback stays stored until the message box
    // is answered.
    activate(false);
    m_stopwatchStart = -1;
    gv* g = gv::Instance();
    const System::String name =
        Localization::Get(System::String::FromUTF8(g != nullptr ? g->ClearChapterName.value_or("") : ""));
    Obj<ChapterClear> self(this);
    // The answer can come long after this method has returned, so the lambda holds a handle and
    // gives up if the window has been destroyed by then.
    auto answered = [self](MessageBox::Selected selected) {
        if (self == nullptr)
            return;
        // The message goes out before the callback, so the target has heard of the Yes by the time
        // the chain continues.
        if (selected == MessageBox::Selected::Yes && self->Target != nullptr && !self->ClickMessage.IsNull())
            self->Target->SendMessage(self->ClickMessage);
        // The callback is taken out of the member before it is called. If it opens this window
        // again, the new callback stored by open is not wiped afterwards.
        const CompleteCallback done = std::move(self->Callback);
        self->Callback = nullptr;
        if (done)
            done.Invoke();
    };
    if (Obj<MessageBox> box = MessageBox::Instance()) {
        // With a new chapter the box asks a Yes/No question with its own button texts; otherwise
        // it only announces the cleared chapter with one Ok button. Both report to the same
        // lambda.
        if (g != nullptr && g->NewChapter)
            box->open(Localization::Get(u"Caption_ChapterClear"),
                      System::String::Format(Localization::Get(u"Message_ChapterClear_NextChapter"), name),
                      MessageBox::Kind::YesNo, answered, MessageBox::Selected::No, MessageBox::Default_Ok_Text,
                      u"Label_ChapterClear_NextChapter", u"Label_ChapterClear_Close");
        else
            box->open(Localization::Get(u"Caption_ChapterClear"),
                      System::String::Format(Localization::Get(u"Message_ChapterClear"), name), MessageBox::Kind::Ok,
                      answered, MessageBox::Selected::No, MessageBox::Default_Ok_Text, MessageBox::Default_Yes_Text,
                      MessageBox::Default_No_Text);
    } else {
        Logger::warning("[ChapterClear] no message box: the chain goes on");
        // Without a box nobody would ever answer and the callback would never run, so a No is
        // given in the player's place.
        answered(MessageBox::Selected::No);
    }
    if (g != nullptr)
        g->ChapterClear = false;
}

// ---- CollaborationMenu ------------------------------------------------------------------------------------------

void CollaborationMenu::show(const Obj<TavroEngine::GameObject>& target, const System::String& message,
                             const System::String& assetName) {
    activate(true);
    Target = target;
    Message = message;
    Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance();
    // The menu is already up at this point, so without a helper or a sprite it still opens, only
    // no banner is loaded.
    if (helper == nullptr || bannerSprite == nullptr)
        return;
    Obj<CollaborationMenu> self(this);
    // A null name is passed on as an empty string. The load may finish after the menu is gone,
    // hence the test of the handle in the callback.
    helper->loadIcon(bannerSprite->gameObject(), assetName.IsNull() ? std::string() : assetName.ToUTF8(),
                     [self](const Obj<TavroEngine::GameObject>& obj) {
                         if (self != nullptr)
                             self->onFinish_LoadIcon(obj);
                     });
}

void CollaborationMenu::onFinish_LoadIcon(const Obj<TavroEngine::GameObject>&) {
    // Done after the load, because only then does the sprite have the new picture to take its size
    // from.
    if (bannerSprite != nullptr)
        bannerSprite->MakePixelPerfect();
}

void CollaborationMenu::onClick_Close() {
    // The press is only passed on: the target decides what follows, and with no target or an empty
    // message nothing is sent.
    if (Target != nullptr && !System::String::IsNullOrEmpty(Message))
        Target->SendMessage(Message);
}
