/*
 * Draws the player's fever state and runs the charge that raises it. setFeverStatus fills the
 * friend count, the gauge and the cached captions on creation and after a charge, while Update
 * refreshes the caption and time every frame from the same gv record. A charge goes from the
 * button through a confirmation box to the server, and its listener ends it in onUseCrystal, which
 * redraws and informs Target, or in onUseCrystalFailed, which can send it again. The record itself
 * is only read here.
 */
#include "game/custom/UI_Fever.h"

#include "engine/script/api/Transform.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomRules.h"
#include "game/data/session/EventRecords.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Fever, "", "Tovrin1.dll") {
    klass.Fields<&UI_Fever::feverFriendLabel, &UI_Fever::feverGaugeLabel, &UI_Fever::feverGaugeSlider,
                 &UI_Fever::feverLimitTime, &UI_Fever::Target>();
    klass.Method<&UI_Fever::onClick_ChargePoint>();
    klass.Method<&UI_Fever::Update>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_FeverInformation, "", "Tovrin1.dll") {
    klass.Fields<&UI_FeverInformation::information>();
    klass.Method<&UI_FeverInformation::onClick>();
}

class UI_Fever::Listener : public Tovrin1::Network::UseCrystalListener::IEventListener {
public:
    explicit Listener(Obj<UI_Fever> gauge) : m_Gauge(std::move(gauge)) {}
    // A reply without a body still counts as a success and reports a probability of 0.
    void onUseCrystal(Tovrin1::Network::UseCrystalResponse* response) override {
        if (m_Gauge != nullptr) // a gauge destroyed with its screen ignores the reply
            m_Gauge->onUseCrystal(response != nullptr ? response->GreatSuccessProb : 0);
    }
    void onUseCrystalFailed(int code) override {
        if (m_Gauge != nullptr)
            m_Gauge->onUseCrystalFailed(code);
    }

private:
    Obj<UI_Fever> m_Gauge;
};

namespace {
// Looked up again on each call because the pointer is borrowed from gv, which may replace the
// record; do not keep it across frames. Null means there is no gv or no record yet.
const FeverTime* Fever() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->MyFeverInfo.get() : nullptr;
}
} // namespace

void UI_Fever::create(const Obj<GameObject>& parent, TavroEngine::Vector3 pos, const Obj<GameObject>& target) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_Fever"), String(u"UI_Fever"), parent, true);
    if (go == nullptr)
        return;
    go->transform()->set_localPosition(pos);
    Obj<UI_Fever> gauge = go->GetComponent<UI_Fever>();
    if (gauge == nullptr) {
        Logger::warning("[UI_Fever] the prefab carries no gauge");
        return;
    }
    gauge->setFeverStatus();
    // Set after the fill, which sends no messages and so does not need it.
    gauge->Target = target;
}

// The friend count and the fill change only when this runs, so code that alters the record has to
// call it for the gauge to follow. Without a record the widgets stay as they are.
void UI_Fever::setFeverStatus() {
    const FeverTime* f = Fever();
    if (f == nullptr)
        return;
    if (feverFriendLabel != nullptr)
        feverFriendLabel->set_text(String::Format(Localization::Get(u"Label_UI_Fever_Friend"),
                                                  String::FromUTF8(std::to_string(f->FriendCount))));
    if (feverGaugeSlider != nullptr)
        feverGaugeSlider->set_value(Tovrin1::Custom::FeverFill(f->Point));
    // The two captions are cached because Update needs one of them every frame.
    fever = Localization::Get(u"Label_UI_Fever_Gauge_Fever");
    notFever = Localization::Get(u"Label_UI_Fever_Gauge_Normal");
}

void UI_Fever::Update() {
    const FeverTime* f = Fever();
    if (f == nullptr)
        return;
    // Asked anew each frame, so the end of fever shows without a reply from the server.
    const bool inFever = f->isFever();
    if (feverGaugeLabel != nullptr)
        feverGaugeLabel->set_text(inFever ? fever : notFever);
    // The text is written even while the label is hidden, so it is already current in the frame
    // that shows it.
    if (feverLimitTime != nullptr) {
        if (Obj<UILabel> time = feverLimitTime->GetComponent<UILabel>())
            time->set_text(String::Format(Localization::Get(u"Label_UI_Fever_Gauge_Limit_Time"),
                                          String::FromUTF8(f->getFeverSpanString())));
        // SetActive is called only when the state changes, not every frame.
        if (feverLimitTime->activeSelf() != inFever)
            feverLimitTime->SetActive(inFever);
    }
}

void UI_Fever::onClick_ChargePoint() {
    Logger::info("Click => Custom_ChargePoint");
    const gv* g = gv::Instance();
    // A missing user counts as 0 crystals. With 5 crystals the box names a cost of 1, a stock of 5
    // and a remainder of 4.
    const int64_t crystal = g != nullptr && g->My != nullptr ? g->My->Crystal : 0;
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    // The box can outlive the gauge, so its callback holds a handle and tests it.
    Obj<UI_Fever> self(this);
    // The box does not check the count: the server's reply tells a player without crystals.
    box->open(
        Localization::Get(u"Caption_UI_Fever_Check"),
        String::Format(Localization::Get(u"Message_UI_Fever_Check"), String::FromUTF8(std::to_string(UseGem)),
                       String::FromUTF8(std::to_string(crystal)), String::FromUTF8(std::to_string(crystal - UseGem))),
        MessageBox::Kind::YesNo,
        [self](MessageBox::Selected selected) {
            // Any answer other than Yes sends nothing.
            if (self != nullptr && selected == MessageBox::Selected::Yes)
                self->useCrystall();
        },
        MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(u"Confirm_UI_Fever_Check_Yes"),
        String(MessageBox::Default_Cancel_Text));
}

void UI_Fever::useCrystall() {
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Fever>(this));
    // The request carries the purpose but no amount: UseGem only feeds the texts of the box, so
    // changing it does not change what is sent.
    Tovrin1::Network::RequestHelper::useCrystal(m_Listener, ChargeFeverGauge, nullptr);
}

void UI_Fever::onUseCrystal(int32_t greatSuccessProb) {
    // Redraws from gv.MyFeverInfo, so the gauge shows whatever that record holds when the reply is
    // delivered.
    setFeverStatus();
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(u"Caption_UI_Fever_Invoke"), Localization::Get(u"Message_UI_Fever_Invoke"),
                  MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                  String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
    // Sent without waiting for the box above to be closed. The receiver is found by this method
    // name, and a target without such a method is accepted.
    if (Target != nullptr)
        Target->SendMessage(String(u"onChargeFeverGauge"), greatSuccessProb,
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

void UI_Fever::onUseCrystalFailed(int errorCode) {
    Logger::warning("[UI_Fever] the charge failed with " + std::to_string(errorCode));
    Obj<UI_Fever> self(this);
    // These two codes have texts of their own. The callback sends the charge again directly,
    // without a second confirmation.
    Tovrin1::Custom::AnswerFailure(errorCode, {{41, u"Error_Shop_Not_Exist"}, {39, u"Error_Crystal_Not_Enough"}},
                                   [self] {
                                       if (self != nullptr)
                                           self->useCrystall();
                                   });
}

// The result is true whether or not the prefab could be made, so it does not tell that the notice
// is on screen.
bool UI_FeverInformation::notify(const Obj<GameObject>& parent) {
    PrefabFactory::create(String(u"Prefabs/UI/UI_FeverInformation"), String(u"UI_FeverInformation"), parent, true);
    return true;
}

void UI_FeverInformation::onClick() {
    suicide();
}
