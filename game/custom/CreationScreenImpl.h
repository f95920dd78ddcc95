/*
 * Runs a creation screen from entry to result: onEnter picks the design and asks for the preview,
 * the answer starts the fade-in, and a confirmed execute sends the request whose answer starts the
 * presentation. Self::kBuildsOnPreview decides at compile time whether the cells are built on
 * entry or when the preview arrives. Update reads the held counts and ends the presentation, after
 * which the result menu is selected. Late answers are held off by null tests on the screen handle,
 * by m_ReadSerial for material reads, and by the active test in onPreComposition.
 */
#pragma once

// The bodies of CreationScreenOf (CreationScreen.h); included only by the bike's and the weapon's creation screens,
// each instantiating it for itself.

#include "game/custom/CompositionRules.h"
#include "game/custom/CreationScreen.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/MaterialCellReads.h"
#include "game/custom/UI_CreateMaterialItem.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/framework/RowMessage.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

namespace Tovrin1::Custom {

// The creation screens' methods; the fields are each screen's, in its prefab's order.
template <class S> void DescribeCreationMethods(ScriptClassBuilder<S>& klass) {
    klass.template Method<&S::Update>();
    klass.template Method<&S::onClick_Execute>();
    klass.template Method<&S::onClick_Back>();
    klass.template Method<&S::onClick_MaterialIcon>();
    klass.template Method<&S::onChargeFeverGauge>();
}

// Passes the preview's answers on to the screen, testing the handle before each call. A null
// response still counts as an arrival when kBuildsOnPreview is set, and the 0 passed then is not
// read; otherwise a null response is dropped.
template <class Self, class Design, class Row>
class CreationScreenOf<Self, Design, Row>::Listener : public Tovrin1::Network::PreCompositionListener::IEventListener {
public:
    explicit Listener(Obj<Self> screen) : m_Screen(std::move(screen)) {}
    void onPreComposition(Tovrin1::Network::PreCompositionResponse* response) override {
        // The weapon's screen reads no value of the reply, only its arrival.
        if (m_Screen != nullptr && (response != nullptr || Self::kBuildsOnPreview))
            m_Screen->onPreComposition(response != nullptr ? response->GreatSuccessProb : 0);
    }
    void onPreCompositionFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onPreCompositionFailed(code);
    }

private:
    Obj<Self> m_Screen;
};

namespace CreationDetail {
constexpr int32_t kExecuteCreate = 1; // GameEnum's CustomExecuteType
inline std::string Line(const char* screen, const char* text) {
    return std::string("[") + screen + "] " + text;
}
} // namespace CreationDetail

// With a design, the fade-in is left to onPreComposition, so the screen appears once the preview
// has answered. Without one no request goes out, so the fade-in has to start here.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    SelectedData = g != nullptr ? Self::SelectedDesign(*g) : nullptr;
    // build() waits for the reply on this kind of screen while Update may already run, so the
    // previous visit's cells are dropped now to keep them from being read.
    if constexpr (Self::kBuildsOnPreview) {
        MaterialObjectList.clear();
        GetMaterialIndex = 0;
        IsMaterialDataGetting = false;
    }
    Kit::BindHeaderBack(&self());
    // Copied on each entry because the presentation's clock works from Frame, not from the
    // screen's own field.
    Frame.directionSecond = directionSecond;
    IsPlayVoice = false;
    if (SelectedData == nullptr) {
        Logger::warning(CreationDetail::Line(Self::kScreen, "no design selected"));
        startFadeIn();
        return;
    }
    if constexpr (!Self::kBuildsOnPreview) {
        // A bare percent sign stands in until onPreComposition writes the rate, such as "30%".
        Kit::SetText(successValue, System::String(u"%"));
        build(*SelectedData);
    }
    preComposition();
    if constexpr (!Self::kBuildsOnPreview)
        makeFever();
}

// Can run again for a repeated preview, so it empties the old cells and resets the read position
// before adding new ones.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::build(const Design& design) {
    using namespace Kit;
    self().makeStatus(design);
    SetText(costValue, MenuHelper::getKorString(design.CreateCost));
    if (costValue != nullptr)
        costValue->set_color(MenuHelper::getNecessaryCostTextColor(design.CreateCost));
    ClearChildren(materialParent);
    MaterialObjectList.clear();
    GetMaterialIndex = 0;
    IsMaterialDataGetting = false;
    // Makes reads begun for the old list fail the comparison in Update; without it a late answer
    // could move the new list's index.
    ++m_ReadSerial;
    // A material without an id gets no cell, so cell positions can differ from positions in
    // design.Materials: ids A, empty, B give A cell 0 and B cell 1.
    for (const typename Design::CreateMaterial& m : design.Materials)
        if (m.MaterialId && !m.MaterialId->empty())
            MaterialObjectList.push_back(UI_CreateMaterialItem::create(materialParent, gameObject(), m));
    TavroLibs::LoomUtils::reposition(materialParent);
}

// Clearing first replaces a gauge left by an earlier visit or preview instead of adding a second
// one.
template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::makeFever() {
    Kit::ClearChildren(feverParent);
    UI_Fever::create(feverParent, feverPosition, gameObject());
}

// Also the retry path after a failed preview; the listener is made once and reused by later
// requests.
template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::preComposition() {
    if (SelectedData == nullptr)
        return;
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<Self>(&self()));
    Tovrin1::Network::RequestHelper::preComposition(m_Listener, SelectedData->Id, Self::kCategory,
                                                    CreationDetail::kExecuteCreate, std::nullopt);
}

// An answer that comes after the screen was deactivated is ignored, so it neither rebuilds cells
// nor starts a fade-in.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onPreComposition(int32_t greatSuccessProb) {
    if constexpr (Self::kBuildsOnPreview) {
        // Only the reply's arrival counts: it builds the whole screen.
        if (!gameObject()->activeSelf() || SelectedData == nullptr)
            return;
        build(*SelectedData);
        makeFever();
    } else {
        if (!gameObject()->activeSelf())
            return;
        Kit::SetText(successValue, System::String::Format(System::String(u"{0}%"), Kit::Decimal(greatSuccessProb)));
    }
    startFadeIn();
}

// No refusal texts are handed over, only a callback that sends the same preview request again.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onPreCompositionFailed(int errorCode) {
    Logger::warning(CreationDetail::Line(Self::kScreen, "the preview failed with ") + std::to_string(errorCode));
    Obj<Self> me(&self());
    AnswerFailure(errorCode, {}, [me] {
        if (me != nullptr)
            me->preComposition();
    });
}

template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::Update() {
    // The held counts, one material at a time in material order.
    using Reads = MaterialCellReads<UI_CreateMaterialItem>;
    Obj<Self> me(&self());
    const uint32_t serial = m_ReadSerial;
    // The callback looks the list up afresh whenever it is called. If the serial was 4 when the
    // read began and build() has since made it 5, it returns nullopt and the new list's index and
    // flag stay untouched.
    ReadNextMaterialCell<UI_CreateMaterialItem>([me, serial]() -> std::optional<Reads> {
        if (me == nullptr || serial != me->m_ReadSerial)
            return std::nullopt;
        return Reads{&me->MaterialObjectList, &me->GetMaterialIndex, &me->IsMaterialDataGetting};
    });
    // The running flag is tested first, so the clock is not consulted outside a presentation.
    if (Frame.IsRunDirection && CreationDirectionDone(Frame, voiceStartSec, [me] {
            if (me != nullptr)
                me->playVoice();
        }))
        endDirection();
}

template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onClick_MaterialIcon(Ref<RowMessage> row) {
    if (row != nullptr)
        OpenMaterialDetail(row->Row<Tovrin1::Model::Item>());
}

// Writes the same label as onPreComposition, so whichever comes later is what the player sees.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onChargeFeverGauge(int32_t greatSuccessProb) {
    Kit::SetText(successValue, System::String::Format(System::String(u"{0}%"), Kit::Decimal(greatSuccessProb)));
}

// Ignored while a presentation runs, which keeps a second creation from being confirmed over the
// first.
template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::onClick_Execute() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Execute"));
    if (SelectedData == nullptr || Frame.IsRunDirection)
        return;
    // This reference serves only the confirm call; the callback captures the screen handle alone,
    // and createItem reads SelectedData again when the player answers.
    const Design& u = *SelectedData;
    Obj<Self> me(&self());
    // No check of cost or counts here: the server decides and its refusal is told.
    CompositionFrame::confirm(
        Self::kCaption != nullptr ? Localization::Get(Self::kCaption) : System::String::Empty(),
        System::String::Format(Localization::Get(Self::kMessage), Localization::Get(Kit::Text(u.Name))), Self::kYes,
        Self::kItemKind, u, u.Rarity, false, false, false, false, [me] {
            if (me != nullptr)
                me->createItem();
        });
}

// Reached from the confirm box and from the retry after a failure, both after a delay, hence the
// renewed null test.
template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::createItem() {
    if (SelectedData == nullptr)
        return;
    self().sendCreate(*SelectedData);
}

// The result is stored before the presentation starts, because a touch or the back key can open
// the result menu early. The builder captures item by reference, so it has to run before this
// method returns.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onCreated(std::shared_ptr<Row> item) {
    if (gv* g = gv::Instance())
        Self::KeepResult(*g, item);
    IsPlayVoice = false;
    // The flag, the camera and the veil are set before the presentation is built, as every composition screen does.
    Frame.startDirection([this, &item] { return self().presentation(item); });
}

// The kind's closed and full codes get their own texts; the retry callback goes straight to
// createItem, without a second confirmation.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onCreateFailed(int errorCode) {
    Logger::warning(CreationDetail::Line(Self::kScreen, "the creation failed with ") + std::to_string(errorCode));
    Obj<Self> me(&self());
    AnswerFailure(errorCode, CreationRefusals(Self::kClosedCode, Self::kClosedKey, Self::kFullCode, Self::kFullKey),
                  [me] {
                      if (me != nullptr)
                          me->createItem();
                  });
}

template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::playVoice() {
    PlayCreationVoice(IsPlayVoice, voiceClips, Self::kScreen);
}

// Shared by the presentation's normal end in Update and by the back key. The voice flag goes along
// so that a clip already started is not played again.
template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::endDirection() {
    set_Alpha(0);
    EndCreationDirection(Frame, IsPlayVoice, voiceClips, Self::kScreen);
    Kit::Select(Self::kResult);
}

// The cells go first on both paths, and the new serial drops a read still under way. During a
// presentation the method returns before menus->back(), since endDirection already selects the
// next menu.
template <class Self, class Design, class Row> void CreationScreenOf<Self, Design, Row>::onClick_Back() {
    Logger::info(Kit::ClickLine(Self::kScreen, "Back"));
    Kit::ClearChildren(materialParent);
    MaterialObjectList.clear();
    ++m_ReadSerial;
    if (Frame.IsRunDirection) {
        endDirection(); // the creation has happened: back skips to the result
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

// The handler is moved into the base call, so it must not be used after it. Both branches raise
// the serial, so a count arriving after the screen is left finds no list.
template <class Self, class Design, class Row>
void CreationScreenOf<Self, Design, Row>::onLeave(CompleteEventHandler handler) {
    if constexpr (Self::kFeverFadesOut) {
        // The gauge fades out with the screen (the next visit makes a new one); only the materials go at once.
        MenuContents::onLeave(std::move(handler));
        Kit::ClearChildren(materialParent);
        MaterialObjectList.clear();
        ++m_ReadSerial;
    } else {
        // Here the cells and the gauge are cleared before the base class starts leaving, so
        // neither takes part in the fade.
        Kit::ClearChildren(materialParent);
        Kit::ClearChildren(feverParent);
        MaterialObjectList.clear();
        ++m_ReadSerial;
        MenuContents::onLeave(std::move(handler));
    }
}

} // namespace Tovrin1::Custom
