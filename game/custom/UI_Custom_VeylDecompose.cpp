/*
 * Lists the veyl frames of the selected weapon or bike and removes one blend at the cost of a
 * release tool. A tap on a frame sends its blend id to the screen, which asks for confirmation,
 * sends the request and then reads the equipment again. The new row goes into gv while the screen
 * keeps the old one, so the result box can show the frame counts before and after. Closing that
 * box leads to the veyl hub of the weapon or bike. A weapon takes precedence throughout: the bike
 * is used only when no weapon is set.
 */
#include "game/custom/UI_Custom_VeylDecompose.h"

#include "engine/core/log/Log.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::EquipmentVeylCompositionParam;
using Tovrin1::Model::Item;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylDecomposeItem, "", "Tovrin1.dll") {
    using S = UI_VeylDecomposeItem;
    klass.Fields<&S::compositionPanel, &S::noCompositionPanel, &S::title, &S::elementIcon, &S::elementTextIcon,
                 &S::effectValue, &S::composeRankIcon, &S::composeRankLabel>();
    klass.Method<&S::onClick_Decompose>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_VeylDecompose, "", "Tovrin1.dll") {
    using S = UI_Custom_VeylDecompose;
    klass.Fields<&S::scrollView, &S::parent, &S::veylReleaesToolIcon, &S::veylReleaseToolCount, &S::veylFrameCount>();
    // The frame sends its tap under this method's name as a string, so renaming one means renaming
    // the other.
    klass.Method<&S::onClick_VeylCompositionItem>();
    klass.Method<&S::onClick_Back>();
}

namespace {

// The effect of a blend: "+{0}" in the element's attack (weapon) or defence (bike) text.
String EffectText(const EquipmentVeylCompositionParam& p, bool isWeapon) {
    // The element's number completes the text key. A weapon blend of element 3 with value 120
    // reads "Label_UI_VeylStatusItem_EffectAttackValue_3" and puts 120 into its placeholder.
    return String::Format(Localization::Get((isWeapon ? String(u"Label_UI_VeylStatusItem_EffectAttackValue_")
                                                      : String(u"Label_UI_VeylStatusItem_EffectDefenceValue_")) +
                                            Decimal(int64_t(p.Element))),
                          Decimal(p.EffectValue));
}

// The frames of a row as the list shows them: sorted, one entry per frame; a list shorter than its frames shows
// the missing ones empty rather than reading past it.
std::vector<EquipmentVeylCompositionParam> Frames(std::vector<EquipmentVeylCompositionParam> params, int64_t limit) {
    // The parameter is the function's own copy, so sorting it leaves the order in the weapon's or
    // bike's row alone.
    Tovrin1::Model::SortVeylCompositionParams(params);
    std::vector<EquipmentVeylCompositionParam> out;
    // The limit decides the length, not the number of blends: 2 blends with a limit of 4 give two
    // filled and two empty entries, and 5 blends with a limit of 3 give the first three after
    // sorting. A limit of zero or less gives an empty list, and 1000 caps a very large one.
    for (int64_t i = 0; i < limit && i < 1000; ++i)
        out.push_back(size_t(i) < params.size() ? params[size_t(i)] : EquipmentVeylCompositionParam());
    return out;
}

// The result points into the caller's vector, so it holds only while that vector lives unchanged.
// It is null when no blend has the id, which callers answer with empty texts.
const EquipmentVeylCompositionParam* ParamById(const std::vector<EquipmentVeylCompositionParam>& params, int64_t id) {
    for (const EquipmentVeylCompositionParam& p : params)
        if (p.Id == id)
            return &p;
    return nullptr;
}

} // namespace

// ---- a frame ----------------------------------------------------------------------------------------------------

Obj<GameObject> UI_VeylDecomposeItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                             const EquipmentVeylCompositionParam& param, int32_t index, bool isWeapon) {
    // The prefix is the object's whole name here, for example "004_" for index 4; the zeros keep
    // names in list order when sorted as text up to 999.
    char name[16];
    std::snprintf(name, sizeof name, "%03d_", index);
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_VeylDecomposeItem"), String::FromUTF8(name), parent, true);
    const Obj<UI_VeylDecomposeItem> w =
        go != nullptr ? go->GetComponent<UI_VeylDecomposeItem>() : Obj<UI_VeylDecomposeItem>();
    // Callers get null both when the prefab cannot be made and when it lacks the component.
    if (w == nullptr)
        return Obj<GameObject>();
    w->Target = target;
    w->setVeylParam(param, isWeapon);
    return go;
}

// Fills the cell from one blend. An id of 0 marks an empty frame, which is what the entries added
// by Frames rely on.
void UI_VeylDecomposeItem::setVeylParam(const EquipmentVeylCompositionParam& p, bool isWeapon) {
    // Stored before the test for an empty frame, so the cell always holds the id of what it shows.
    // A tap on an empty one then sends 0, which the screen ignores.
    VeylCompositionParamId = p.Id;
    const bool filled = p.Id != 0;
    // Both panels are set each time, so exactly one of them is on whatever state the prefab was
    // saved in.
    Show(compositionPanel, filled);
    Show(noCompositionPanel, !filled);
    if (!filled)
        return; // an empty frame offers nothing to remove
    SetText(title, Localization::Get(Text(p.CompositionName)));
    SetSprite(elementIcon, MenuHelper::getElementTypeSpriteName(p.Element));
    SetSprite(elementTextIcon, MenuHelper::getElementTypeTextSpriteName(p.Element));
    SetText(effectValue, String::Format(Localization::Get(isWeapon ? u"Label_UI_VeylDecomposeItem_WeaponEffectValue"
                                                                   : u"Label_UI_VeylDecomposeItem_Bike_EffectValue"),
                                        Decimal(p.EffectValue)));
    SetSprite(composeRankIcon, MenuHelper::getVeylCompositionResultSpriteName(p.CompositionRank));
    SetText(composeRankLabel, String::Format(Localization::Get(u"Label_UI_VeylDecomposeItem_ComposeRankPrefix"),
                                             MenuHelper::getVeylCompositionResultString(p.CompositionRank)));
}

void UI_VeylDecomposeItem::onClick_Decompose() {
    Logger::info("Click => VeylDecomposeItem");
    // SendMessage takes an object, so the id travels boxed and reaches onClick_VeylCompositionItem
    // as an int64_t.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_VeylCompositionItem"),
                            MakeRef<System::Boxed<int64_t>>(VeylCompositionParamId),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}

// ---- the screen -------------------------------------------------------------------------------------------------

class UI_Custom_VeylDecompose::Listener : public Tovrin1::Network::VeylDecomposeBikeListener::IEventListener,
                                          public Tovrin1::Network::VeylDecomposeWeaponListener::IEventListener {
public:
    // One listener serves both request kinds and forwards them to the same two screen methods. The
    // screen handle is tested in each callback, since an answer can come after the screen is gone.
    explicit Listener(Obj<UI_Custom_VeylDecompose> screen) : m_Screen(std::move(screen)) {}
    void onVeylDecomposeBike(Tovrin1::Network::VeylDecomposeBikeResponse* r) override {
        // An answer without a response object counts as success with no returned items, which
        // leads to the plain result message.
        if (m_Screen != nullptr)
            m_Screen->onVeylDecompose(r != nullptr ? r->Items : std::vector<Item>());
    }
    void onVeylDecomposeBikeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylDecomposeFailed(code);
    }
    void onVeylDecomposeWeapon(Tovrin1::Network::VeylDecomposeWeaponResponse* r) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylDecompose(r != nullptr ? r->Items : std::vector<Item>());
    }
    void onVeylDecomposeWeaponFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onVeylDecomposeFailed(code);
    }

private:
    Obj<UI_Custom_VeylDecompose> m_Screen;
};

// Draws the frames at once from the row already selected; only the tool's count waits for an
// answer.
void UI_Custom_VeylDecompose::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    const gv* g = gv::Instance();
    // The screen keeps its own pointer to the selected row. gv is later given a new object rather
    // than a changed one, so this pointer still leads to the state from before the decomposition.
    WeaponData = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    BikeData = g != nullptr ? g->CustomSelectedBike : nullptr;
    BindHeaderBack(this);
    // No value means that nothing was returned; a list left from an earlier decomposition would
    // otherwise pick the wrong result message.
    Items.reset();
    setVeylCompositionParamData();
    // The same counter also numbers the read after a decomposition, so starting that read discards
    // a tool answer still on its way.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_VeylDecompose> self(this);
    RequestHelper::getConsumptionItem({[self, serial](std::optional<Item> row) {
                                           if (self != nullptr && serial == self->m_ReadSerial)
                                               self->onGetConsumptionItem(row);
                                       },
                                       [] { Tovrin1::Custom::AnswerReadFailure(); }},
                                      GameEnum::MaterialType::VeylReleaseTool);
    // The fade-in does not wait for the tool, because the frames are already in place.
    startFadeIn();
}

void UI_Custom_VeylDecompose::onLeave(CompleteEventHandler handler) {
    ClearChildren(parent);
    MenuContents::onLeave(std::move(handler));
}

// Builds the list anew. The old cells go first, so a repeated call replaces them instead of adding
// to them.
void UI_Custom_VeylDecompose::setVeylCompositionParamData() {
    ClearChildren(parent);
    const bool isWeapon = WeaponData != nullptr;
    // With neither a weapon nor a bike there is no row to read, so the list stays empty and the
    // lines below can rely on one of the two pointers.
    if (!isWeapon && BikeData == nullptr) {
        Logger::warning("[UI_Custom_VeylDecompose] no weapon or bike selected");
        return;
    }
    const auto& params = isWeapon ? WeaponData->VeylCompositionParams : BikeData->VeylCompositionParams;
    const int64_t limit =
        isWeapon ? WeaponData->VeylCompositionLimitFrameCount : BikeData->VeylCompositionLimitFrameCount;
    // The used count comes from the row itself, not from counting the filled cells. With 2 used
    // and a limit of 5, the label receives 2 and 5.
    const int64_t used = isWeapon ? WeaponData->VeylCompositionFrameCount : BikeData->VeylCompositionFrameCount;
    const std::vector<EquipmentVeylCompositionParam> frames = Frames(params, limit);
    for (size_t i = 0; i < frames.size(); ++i)
        UI_VeylDecomposeItem::create(gameObject(), parent, frames[i], int32_t(i), isWeapon);
    // The scroll is reset only after the cells exist, since its range depends on them.
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
    SetText(veylFrameCount,
            String::Format(Localization::Get(u"Label_Menu_Custom_VeylDecompose_Frame"), Decimal(used), Decimal(limit)));
}

// Takes the held tool's row, whose Count decides whether a tap asks for confirmation and whose Id
// goes out with the request.
void UI_Custom_VeylDecompose::onGetConsumptionItem(const std::optional<Item>& item) {
    if (item) {
        VeylReleaseTool = *item;
    } else {
        // None held: the login's description, so the tool is still shown.
        const gv* g = gv::Instance();
        // Starting from a blank item clears the Id and other values of an earlier row; only name,
        // icon and rarity are then filled in from gv.
        VeylReleaseTool = Item();
        if (g != nullptr) {
            VeylReleaseTool.set_AssetName(g->VeylReleaseTool.AssetName);
            VeylReleaseTool.Name = g->VeylReleaseToolName;
            VeylReleaseTool.Rarity = g->VeylReleaseTool.Rarity;
        }
        VeylReleaseTool.Count = 0;
    }
    if (veylReleaesToolIcon != nullptr)
        LoadIcon(veylReleaesToolIcon->gameObject(), VeylReleaseTool.AssetName());
    SetText(veylReleaseToolCount, Decimal(VeylReleaseTool.Count));
}

// Remembers the tapped blend and then either asks for confirmation or reports that no tool is
// held.
void UI_Custom_VeylDecompose::onClick_VeylCompositionItem(int64_t veylCompositionParamId) {
    if (veylCompositionParamId == 0)
        return; // an empty frame: nothing to take off
    // Set before any box opens: the question, the request, a retry and the result text all find
    // the blend through this member.
    VeylComposeParamId = veylCompositionParamId;
    if (VeylReleaseTool.Count > 0) {
        openCheckMessageBox();
        return;
    }
    const gv* g = gv::Instance();
    // This message is answered locally and sends no request. The server's own refusal, code 253,
    // is shown with the same text in onVeylDecomposeFailed.
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(String::Empty(),
                  String::Format(Localization::Get(u"Error_Veyl_Release_Item_Not_Exists"),
                                 Localization::Get(g != nullptr ? Text(g->VeylReleaseToolName) : String::Empty())),
                  MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                  String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
}

// Needs WeaponData or BikeData to be set, which openCheckMessageBox tests before calling it.
String UI_Custom_VeylDecompose::getCheckMessage() const {
    const bool isWeapon = WeaponData != nullptr;
    const auto& params = isWeapon ? WeaponData->VeylCompositionParams : BikeData->VeylCompositionParams;
    const EquipmentVeylCompositionParam* p = ParamById(params, VeylComposeParamId);
    // The text takes five values in this order: equipment name, level, blend name, effect, tool
    // name. A translation must use the same positions. An unknown blend leaves its name and effect
    // empty instead of stopping the question.
    return String::Format(Localization::Get(u"Message_Menu_Custom_VeylDecompose_Check"),
                          Localization::Get(Text(isWeapon ? WeaponData->Name : BikeData->Name)),
                          Decimal(isWeapon ? WeaponData->Level : BikeData->Level),
                          p != nullptr ? Localization::Get(Text(p->CompositionName)) : String::Empty(),
                          p != nullptr ? EffectText(*p, isWeapon) : String::Empty(),
                          Localization::Get(Text(VeylReleaseTool.Name)));
}

void UI_Custom_VeylDecompose::openCheckMessageBox() {
    Obj<IconMessageBox> box = IconMessageBox::Instance();
    // Tested before the text is built, because both getCheckMessage and the icon code below read
    // the bike when there is no weapon.
    if (box == nullptr || (WeaponData == nullptr && BikeData == nullptr))
        return;
    Obj<UI_Custom_VeylDecompose> self(this);
    // The question is formatted already (not a key): the box opens with it.
    box->openText(
        String::Empty(), getCheckMessage(), IconMessageBox::Kind::YesNo,
        [self](IconMessageBox::Selected selected) {
            // Anything but Yes ends here, before a tool is spent. The handle is tested as well,
            // since the box can outlast the screen.
            if (self == nullptr || selected != IconMessageBox::Selected::Yes)
                return;
            // The filter goes up before the request and stays through the read that follows. Each
            // end of that chain must take it down: openResultMessageBox, onVeylDecomposeFailed or
            // the failed read in onVeylDecompose.
            if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
                filter->show(false);
            self->decompose();
        },
        IconMessageBox::Selected::No, String(IconMessageBox::Default_Ok_Text),
        String(u"Label_Menu_Custom_VeylDecomposition_Check_Yes"), String(IconMessageBox::Default_Cancel_Text));
    const User* my = My();
    if (WeaponData != nullptr) {
        const Tovrin1::Model::Weapon& w = *WeaponData;
        box->setIcon(GameEnum::Item::Weapon, w, w.Rarity, GameEnum::IconBackground(0));
        // The flags are, in order, equipped, protected, new and part of a preset. Without user
        // data the equipped and preset marks stay off.
        box->setIconInfo(my != nullptr && w.Id == my->EquipWeaponId, w.Protected, w.IsNew,
                         my != nullptr && my->isPresetWeapon(w.Id));
    } else {
        const Tovrin1::Model::Bike& b = *BikeData;
        box->setIcon(GameEnum::Item::Bike, b, b.Rarity, GameEnum::IconBackground(0));
        box->setIconInfo(my != nullptr && b.Id == my->EquipBikeId, b.Protected, b.IsNew,
                         my != nullptr && my->isPresetBike(b.Id));
    }
}

// Sends the request for the remembered blend. The retry after a failure comes through here too, so
// it repeats the same blend id and tool.
void UI_Custom_VeylDecompose::decompose() {
    // The listener is made on the first request and reused afterwards; it keeps nothing but the
    // screen handle, so no state carries over between requests.
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_VeylDecompose>(this));
    // The request takes the blend's id as text, so 15 goes out as "15".
    const NString id = std::to_string(VeylComposeParamId);
    if (WeaponData != nullptr)
        RequestHelper::veylDecomposeWeapon(m_Listener, *WeaponData, id, VeylReleaseTool.Id);
    else if (BikeData != nullptr)
        RequestHelper::veylDecomposeBike(m_Listener, *BikeData, id, VeylReleaseTool.Id);
}

// The decomposition has succeeded at this point, but the answer carries only returned items. The
// equipment is therefore read again to learn its new frame counts before the result is shown.
void UI_Custom_VeylDecompose::onVeylDecompose(const std::vector<Item>& items) {
    // A returned-item list that is present but empty names nothing: the plain result.
    Items = items.empty() ? std::nullopt : std::optional<std::vector<Item>>(items);
    // Raising the number also drops the answer of an earlier read, so only the newest one can open
    // the result box.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_VeylDecompose> self(this);
    // Shared by the error callback and by an answer without a row. The filter is hidden before the
    // message, since no later step of this chain would do it.
    auto failed = [self] {
        if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
            filter->hide();
        Tovrin1::Custom::AnswerReadFailure();
    };
    if (WeaponData != nullptr)
        RequestHelper::getWeapon({[self, serial, failed](std::optional<Tovrin1::Model::Weapon> w) {
                                      if (self == nullptr || serial != self->m_ReadSerial)
                                          return;
                                      // The request worked but brought no such weapon, so there is
                                      // nothing to compare with and it is answered as a failed
                                      // read.
                                      if (!w)
                                          return failed();
                                      // Only gv gets the new row. Replacing WeaponData as well
                                      // would make the before and after counts equal and lose the
                                      // removed blend's name.
                                      if (gv* g = gv::Instance())
                                          g->CustomSelectedWeapon = std::make_shared<Tovrin1::Model::Weapon>(*w);
                                      self->onGetReloaded();
                                  },
                                  failed},
                                 WeaponData->Id);
    else if (BikeData != nullptr)
        RequestHelper::getBike({[self, serial, failed](std::optional<Tovrin1::Model::Bike> b) {
                                    // The bike follows the same steps as the weapon above: stale
                                    // answers are dropped, a missing row is a failure, and
                                    // BikeData keeps its old state.
                                    if (self == nullptr || serial != self->m_ReadSerial)
                                        return;
                                    if (!b)
                                        return failed();
                                    if (gv* g = gv::Instance())
                                        g->CustomSelectedBike = std::make_shared<Tovrin1::Model::Bike>(*b);
                                    self->onGetReloaded();
                                },
                                failed},
                               BikeData->Id);
}

void UI_Custom_VeylDecompose::onGetReloaded() {
    openResultMessageBox();
}

// Picks the menu to return to by the same weapon-first test as the requests, so the hub matches
// the equipment that was changed.
const char* UI_Custom_VeylDecompose::hubMenu() const {
    return WeaponData != nullptr ? "Menu_Custom_Weapon_VeylCompose" : "Menu_Custom_Bike_VeylCompose";
}

// Reports the removed blend with the frame counts before and after. If the old row has 3 of 5
// frames used and the new one 2 of 5, the message receives 3, 5, 2 and 5.
void UI_Custom_VeylDecompose::openResultMessageBox() {
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->hide();
    const gv* g = gv::Instance();
    const bool isWeapon = WeaponData != nullptr;
    // The removed blend is looked up in the row from before the decomposition.
    const auto& params = isWeapon ? WeaponData->VeylCompositionParams : BikeData->VeylCompositionParams;
    // The new row in gv should no longer contain this blend, so only the old one can still supply
    // its name and effect.
    const EquipmentVeylCompositionParam* p = ParamById(params, VeylComposeParamId);
    const String name = p != nullptr ? Localization::Get(Text(p->CompositionName)) : String::Empty();
    const String effect = p != nullptr ? EffectText(*p, isWeapon) : String::Empty();
    const int64_t before = isWeapon ? WeaponData->VeylCompositionFrameCount : BikeData->VeylCompositionFrameCount;
    const int64_t beforeLimit =
        isWeapon ? WeaponData->VeylCompositionLimitFrameCount : BikeData->VeylCompositionLimitFrameCount;
    // The after values start as the before values, so without a row in gv the message shows
    // unchanged counts rather than zeros.
    int64_t after = before, afterLimit = beforeLimit;
    if (isWeapon && g != nullptr && g->CustomSelectedWeapon != nullptr) {
        after = g->CustomSelectedWeapon->VeylCompositionFrameCount;
        afterLimit = g->CustomSelectedWeapon->VeylCompositionLimitFrameCount;
    } else if (!isWeapon && g != nullptr && g->CustomSelectedBike != nullptr) {
        after = g->CustomSelectedBike->VeylCompositionFrameCount;
        afterLimit = g->CustomSelectedBike->VeylCompositionLimitFrameCount;
    }
    String message;
    // The two texts number their values differently: the plain one has the counts at {2} to {5},
    // while the one with an item has its name and amount at {2} and {3} and the counts at {4} to
    // {7}. Only the first returned item is named. Reading it needs no further test, because
    // onVeylDecompose stores an empty list as no value.
    if (!Items)
        message = String::Format(Localization::Get(u"Message_Menu_Custom_VeylDecompose_Result"), name, effect,
                                 Decimal(before), Decimal(beforeLimit), Decimal(after), Decimal(afterLimit));
    else
        message = String::Format(Localization::Get(u"Message_Menu_Cusotm_VeylDecompose_ResultWithItem"), name, effect,
                                 Localization::Get(Text((*Items)[0].Name)), Decimal((*Items)[0].Count), Decimal(before),
                                 Decimal(beforeLimit), Decimal(after), Decimal(afterLimit));
    // The menu name is copied into the callback, so closing the box does not depend on this screen
    // still existing.
    const String hub = String::FromUTF8(hubMenu());
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            String::Empty(), message, MessageBox::Kind::Ok,
            [hub](MessageBox::Selected) {
                // The way on is the hub, not this list: the frames shown here still come from the
                // row before the decomposition.
                if (Obj<MenuController> menus = MenuController::Instance()) {
                    menus->popMenuStack(hub);
                    menus->select(hub, false);
                }
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
            String(MessageBox::Default_No_Text));
}

// Answers a refused or failed request. The filter comes down first, whichever message follows.
void UI_Custom_VeylDecompose::onVeylDecomposeFailed(int errorCode) {
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->hide();
    const bool isWeapon = WeaponData != nullptr;
    if (errorCode == 253) {
        // The tool's name goes into the message: a row of its own rather than the table's plain key.
        const gv* g = gv::Instance();
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(Localization::Get(u"Error_Message"),
                      String::Format(Localization::Get(u"Error_Veyl_Release_Item_Not_Exists"),
                                     Localization::Get(g != nullptr ? Text(g->VeylReleaseToolName) : String::Empty())),
                      MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                      String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
        return;
    }
    Obj<UI_Custom_VeylDecompose> self(this);
    // Code 249 is known for both kinds, while the code for missing equipment depends on the
    // request: 48 for a weapon, 45 for a bike. A 45 answering a weapon request is therefore not in
    // the list.
    std::vector<Tovrin1::Custom::KnownError> known{{249, u"Error_Veyl_Material_Not_Exists"}};
    known.push_back(isWeapon ? Tovrin1::Custom::KnownError{48, u"Error_Weapon_Not_Exist"}
                             : Tovrin1::Custom::KnownError{45, u"Error_Bike_Not_Exist"});
    // The callback repeats the request, so it puts the filter, hidden above, back up first.
    // VeylComposeParamId is unchanged, so the same blend is meant.
    Tovrin1::Custom::AnswerFailure(errorCode, known, [self] {
        if (self == nullptr)
            return;
        if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
            filter->show(false);
        self->decompose();
    });
}

void UI_Custom_VeylDecompose::onClick_Back() {
    Logger::info("Click => Custom_VeylDecompose_Back");
    // There is no window of its own to close first here, so a single press leaves the screen.
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
