/*
 * Supplies the orbium's part of an evolution screen whose general flow is in
 * UI_Custom_OverLimitScreen. readItem takes the selected orbium from gv and fills the "before"
 * card; the server's preview then goes through showPreview to setEvolveData, which builds
 * AfterOrbiumData and fills the "after" card. The evolution itself is asked for in confirmItem,
 * sent by sendRequest and answered in onEvolveOrbium, which stores the result in gv and hands the
 * direction to the base class. Several methods use SelectedOrbiumData without testing it, so they
 * need readItem to have found an orbium first.
 */
#include "game/custom/UI_Custom_Orbium_Evolve.h"

#include "game/custom/CustomKit.h"
#include "game/custom/DirectionEvolutionBike.h"
#include "game/custom/UI_OrbiumMaterialItems.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Orbium;
using Tovrin1::Network::PreCompositionResponse;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Orbium_Evolve, "", "Tovrin1.dll") {
    using S = UI_Custom_Orbium_Evolve;
    klass.Fields<&S::beforeIconBg, &S::beforeIcon, &S::isBeforeEquip, &S::isBeforeProtect, &S::isBeforeNew,
                 &S::beforeRarity, &S::beforeName, &S::beforeLevel, &S::beforeEffectValue, &S::afterIconBg,
                 &S::afterIcon, &S::isAfterEquip, &S::isAfterProtect, &S::isAfterNew, &S::afterRarity, &S::afterName,
                 &S::afterLevel, &S::afterEffectValue>();
    klass.Method<&S::onClick_SelectOrbium>();
    klass.Method<&S::onClick_SelectOrbiumEvoutionTicket>();
    klass.Method<&S::onClick_BeforeOrbium>();
    klass.Method<&S::onClick_AfterOrbium>();
}

// Passes the evolution's answer to the screen. A missing response becomes a null orbium, which
// onEvolveOrbium logs and drops; a failure goes to the base class's onOverLimitFailed, so it is
// handled like the other over-limit errors.
class UI_Custom_Orbium_Evolve::EvolveListener : public Tovrin1::Network::EvolveOrbiumListener::IEventListener {
public:
    explicit EvolveListener(Obj<UI_Custom_Orbium_Evolve> screen) : m_Screen(std::move(screen)) {}
    void onEvolveOrbium(Tovrin1::Network::EvolveOrbiumResponse* response) override {
        if (m_Screen != nullptr)
            m_Screen->onEvolveOrbium(response != nullptr ? response->EvolveOrbium : nullptr);
    }
    void onEvolveOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onOverLimitFailed(code);
    }

private:
    Obj<UI_Custom_Orbium_Evolve> m_Screen;
};

namespace {
// The equip mark of an orbium card: its preset look when the current weapon does not hold the orbium.
void EvolveCardMarks(const Orbium& o, const Obj<GameObject>& isEquip, const Obj<GameObject>& isProtect,
                     const Obj<GameObject>& isNew) {
    // The mark is shown for an orbium equipped anywhere, and the preset look then tells where.
    // Equipped and held by the current weapon gives the normal look; equipped but not held gives
    // the preset one. With no current weapon the look is left as it is.
    Show(isEquip, o.IsEquipped);
    const gv* g = gv::Instance();
    if (isEquip != nullptr && g != nullptr && g->CurrentEquipWeapon != nullptr)
        MenuHelper::setPresetEquip(isEquip, !g->CurrentEquipWeapon->isEquipOrbium(o.Id));
    Show(isProtect, o.Protected);
    Show(isNew, o.IsNew);
}
} // namespace

void UI_Custom_Orbium_Evolve::readItem() {
    const gv* g = gv::Instance();
    SelectedOrbiumData = g != nullptr ? g->CustomSelectedOrbium : nullptr;
    // The evolved orbium and the list of the same kind belong to the orbium shown before. Left in
    // place, they would let onClick_AfterOrbium open the wrong orbium until the new preview
    // arrives.
    AfterOrbiumData.reset();
    m_SameKind.clear();
    if (SelectedOrbiumData != nullptr)
        setData(*SelectedOrbiumData);
}

void UI_Custom_Orbium_Evolve::setData(const Orbium& o) {
    SetSprite(beforeIconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, o.Rarity, GameEnum::IconBackground(0)));
    LoadIcon(beforeIcon, o.AssetName());
    SetSprite(beforeRarity, MenuHelper::getRaritySpriteName(o.Rarity));
    SetText(beforeName, Localization::Get(Text(o.Name)));
    // Level 20 of at most 50 reads "20/50".
    SetText(beforeLevel, String::Format(String(u"{0}/{1}"), Decimal(o.Level), Decimal(o.MaxLevel)));
    SetText(beforeEffectValue, Decimal(o.EffectValue()));
    // The chance is not known before the preview, so the percent sign stands without a number;
    // setEvolveData writes the real value.
    showSuccess(String::Format(String(u"{0} %"), String::Empty()));
    showCost();
    EvolveCardMarks(o, isBeforeEquip, isBeforeProtect, isBeforeNew);
    // The parent is emptied first so that setting the data again does not add a second entry, and
    // it is laid out after the new entry is in.
    ClearChildren(materialParent);
    UI_EvolveOrbiumItem::create(materialParent, o);
    TavroLibs::LoomUtils::reposition(materialParent);
}

String UI_Custom_Orbium_Evolve::itemName() const {
    // The orbium's Name is a localization key, not text to show. SelectedOrbiumData must be set
    // here.
    return Localization::Get(Text(SelectedOrbiumData->Name));
}

const UI_Custom_OverLimitScreen::Texts& UI_Custom_Orbium_Evolve::texts() const {
    // Static because the method returns a reference, which has to stay valid after the call. The
    // values are matched to the members of Texts by position, so their order matters.
    static const Texts orbium{u"Menu_Custom_Orbium_EvolveMaterial", u"Error_Orbium_Evolve_Material_Not_Enough",
                              u"Message_Menu_Custom_Orbium_Evolve_Check_OrbiumEvoutionTicket",
                              u"Confirm_Menu_Custom_Orbium_Evolve_Yes", u"Menu_Custom_Orbium_ResultEvolve"};
    return orbium;
}

const char16_t* UI_Custom_Orbium_Evolve::ticketMessageKey() const {
    // The question follows the way chosen: the evolution ticket's, the material's, and no text for any other.
    switch (SelectedProcess) {
    case ProcessSelectType::OrbiumEvoutionTicket:
        return texts().itemTicketMessage;
    case ProcessSelectType::NeedMaterial:
        return u"Message_Menu_Custom_Orbium_Evolve_Check";
    }
    return u"";
}

std::vector<Tovrin1::Custom::KnownError> UI_Custom_Orbium_Evolve::knownErrors() const {
    // 40 also names a second key, "Failed", while 247 leaves it out and takes the default.
    return {{247, u"Error_OrbiumEvoutionTicket_Not_Exists"}, {40, u"Error_Kor_Not_Enough", u"Failed"}};
}

const gv::ItemDescription& UI_Custom_Orbium_Evolve::itemTicketValues() const {
    const gv* g = gv::Instance();
    // The method returns a reference, so it must have something to refer to even without gv; the
    // base class's values fill that place.
    return g != nullptr ? g->OrbiumEvolveTicket : UI_Custom_OverLimitScreen::itemTicketValues();
}

void UI_Custom_Orbium_Evolve::onPreCompositionFailed(int errorCode) {
    // 204 is the one code handled here; the base class answers the others.
    if (errorCode != 204) {
        UI_Custom_OverLimitScreen::onPreCompositionFailed(errorCode);
        return;
    }
    // Not an orbium that evolves: after the box, back to where the player came from.
    Logger::warning("[Orbium_Evolve] the preview says the orbium does not evolve (204)");
    // The callback ignores which button was pressed and captures nothing, so going back does not
    // depend on this screen still being there.
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(
            Localization::Get(u"Error_Message"), Localization::Get(u"Error_Not_Target_Evolve_Orbium"),
            MessageBox::Kind::Ok,
            [](MessageBox::Selected) {
                if (Obj<MenuController> menus = MenuController::Instance())
                    menus->back();
            },
            MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
            String(MessageBox::Default_No_Text));
}

// Returns false when the screen is inactive or has no orbium, and the reply is then not used. The
// test also covers setEvolveData, which dereferences SelectedOrbiumData at once.
bool UI_Custom_Orbium_Evolve::showPreview(const PreCompositionResponse& response) {
    if (!gameObject()->activeSelf() || SelectedOrbiumData == nullptr)
        return false;
    setEvolveData(response);
    return true;
}

void UI_Custom_Orbium_Evolve::setEvolveData(const PreCompositionResponse& response) {
    const Orbium& s = *SelectedOrbiumData;
    const auto& v = response.PreOrbiumResult;
    if (v == nullptr) {
        Logger::warning("[Orbium_Evolve] the preview holds no orbium value");
        return;
    }
    // Builds a full orbium out of the preview's values, because onClick_AfterOrbium hands it to
    // the detail screen as if it were an owned one. The selected orbium gives it the id and the
    // marks.
    auto after = std::make_shared<Orbium>();
    after->Id = s.Id;
    // The preview gives the name as a number, and its decimal text is the localization key; the
    // label below looks up the same number.
    after->Name = std::to_string(v->EvolveName);
    after->Level = v->EvolveLevel;
    after->MaxLevel = v->EvolveLimitLevel;
    after->Exp = v->EvolveExperience;
    after->NextExp = v->EvolveNextExperience;
    // A rarity outside the enum's range is logged and left as none rather than cast in.
    if (v->EvolveRarity >= 0 && v->EvolveRarity <= int64_t(GameEnum::Rarity::Ssrp))
        after->Rarity = GameEnum::Rarity(v->EvolveRarity);
    else
        Logger::warning("[Orbium_Evolve] the evolved rarity " + std::to_string(v->EvolveRarity) + " is out of range");
    after->EffectType = v->EvolveEffectType;
    after->RecoveryTime = v->EvolveRecoveryTime;
    after->AssetBundleName = v->EvolveAssetBundleName;
    // The text is read as a decimal number: "120" gives 120, while a missing value or one that
    // does not begin with a number gives 0.
    after->EffectDescription = std::strtoll(v->EvolveEffectDescription.value_or("0").c_str(), nullptr, 10);
    after->IsEquipped = s.IsEquipped;
    after->Protected = s.Protected;
    after->IsNew = s.IsNew;
    // The attack values come in two forms. With attack power 0, element 2 and effect value 50,
    // AttackElement[2] becomes 50 and the other slots keep their defaults. With a positive attack
    // power, that power and the whole element array are copied instead.
    if (v->EvolveAttackPower <= 0) {
        // No attack power: the evolved effect value stands in the slot of the orbium's own element.
        const int32_t element = int32_t(s.Element());
        if (element >= 0 && element < Orbium::ElementCount)
            after->AttackElement[element] = v->EvolveEffectValue();
        else
            Logger::warning("[Orbium_Evolve] the orbium's element " + std::to_string(element) + " indexes nothing");
    } else {
        after->AttackPower = v->EvolveAttackPower;
        for (int i = 0; i < Orbium::ElementCount; ++i)
            after->AttackElement[i] = v->EvolveAttackElement[size_t(i)];
    }
    // Set once the orbium is complete. Until then it is null, and a click on the "after" card does
    // nothing.
    AfterOrbiumData = after;
    SetSprite(afterIconBg,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Orbium, after->Rarity, GameEnum::IconBackground(0)));
    LoadIcon(afterIcon, after->AssetName());
    SetSprite(afterRarity, MenuHelper::getRaritySpriteName(after->Rarity));
    SetText(afterName, Localization::Get(Decimal(v->EvolveName)));
    SetText(afterLevel, String::Format(String(u"{0}/{1}"), Decimal(1), Decimal(v->EvolveLimitLevel)));
    SetText(afterEffectValue, Decimal(v->EvolveEffectValue()));
    EvolveCardMarks(*after, isAfterEquip, isAfterProtect, isAfterNew);
    // A probability of 15 reads "15%".
    showSuccess(Decimal(response.GreatSuccessProb) + String(u"%"));
}

void UI_Custom_Orbium_Evolve::readSameKind() {
    Obj<UI_Custom_Orbium_Evolve> self(this);
    // The reply feeds two lists. The base class gets ids and levels; m_SameKind also keeps the
    // maximum level, which the orbium's own material rule is given.
    RequestHelper::getSameOrbiumList({[self](std::vector<Orbium> list) {
                                          if (self == nullptr)
                                              return;
                                          // m_SameKind must be filled before onGetSameKindList is
                                          // called, because sameKindShort answers from it.
                                          // Clearing it first keeps a second reply from adding the
                                          // same orbiums again.
                                          self->m_SameKind.clear();
                                          std::vector<Tovrin1::Custom::SameKindItem> sameKind;
                                          for (const Orbium& o : list) {
                                              self->m_SameKind.push_back({o.Id.value_or(""), o.Level, o.MaxLevel});
                                              sameKind.push_back({o.Id.value_or(""), o.Level});
                                          }
                                          self->onGetSameKindList(sameKind);
                                      },
                                      [self] {
                                          if (self != nullptr)
                                              self->onGetSameKindListFailed();
                                      }},
                                     *SelectedOrbiumData);
}

bool UI_Custom_Orbium_Evolve::sameKindShort(const std::vector<Tovrin1::Custom::SameKindItem>&) const {
    // The list passed in is ignored because it lacks the maximum level; the id of the selected
    // orbium goes along with m_SameKind.
    return Tovrin1::Custom::OrbiumEvolveMaterialShort(SelectedOrbiumData->Id.value_or(""), m_SameKind);
}

void UI_Custom_Orbium_Evolve::confirmItem(const String& message, std::function<void()> onYes) {
    const Orbium& o = *SelectedOrbiumData;
    const gv* g = gv::Instance();
    // The box takes two separate equip flags that are never both true. An equipped orbium held by
    // the current weapon sets the first, and one that is equipped but not held sets the second.
    // Without a current weapon held is false, so an equipped orbium counts as the second kind.
    const bool held = g != nullptr && g->CurrentEquipWeapon != nullptr && g->CurrentEquipWeapon->isEquipOrbium(o.Id);
    Tovrin1::Custom::CompositionFrame::confirm(String::Empty(), message, texts().yes, GameEnum::Item::Orbium, o,
                                               o.Rarity, o.IsEquipped && held, o.Protected, o.IsNew,
                                               o.IsEquipped && !held, std::move(onYes));
}

std::shared_ptr<Tovrin1::Model::Item> UI_Custom_Orbium_Evolve::ticketFor(int32_t) const {
    const gv* g = gv::Instance();
    if (g == nullptr)
        return nullptr;
    // The number passed in plays no part, as the ticket is built from gv's OrbiumEvolveTicket
    // alone. The caller gets a new item that it owns, or null without gv.
    return std::make_shared<Tovrin1::Model::Item>(Tovrin1::Custom::CompositionFrame::ticketItem(
        GameEnum::MaterialType::OrbiumEvoutionTicket, g->OrbiumEvolveTicket));
}

void UI_Custom_Orbium_Evolve::sendRequest(const Tovrin1::Model::Item* ticket) {
    // The listener is created on the first request and used again for later ones.
    // SelectedOrbiumData is dereferenced below and must be set.
    if (!m_EvolveListener)
        m_EvolveListener = std::make_shared<EvolveListener>(Obj<UI_Custom_Orbium_Evolve>(this));
    RequestHelper::evolveOrbium(m_EvolveListener, *SelectedOrbiumData, nullptr, ticket);
}

void UI_Custom_Orbium_Evolve::onEvolveOrbium(std::shared_ptr<Orbium> evolved) {
    gv* g = gv::Instance();
    if (evolved == nullptr || g == nullptr || SelectedOrbiumData == nullptr) {
        Logger::warning("[Orbium_Evolve] the reply holds no orbium");
        return;
    }
    // Stored before onOverLimited, so the result is in gv whatever that call goes on to open.
    g->ComposedOrbiumResult = evolved;
    // The lambda captures by reference, the local evolved among them, so it may be used while this
    // call is running but not kept for later. The orbiums and the ticket are passed as plain
    // pointers and stay owned here.
    onOverLimited([&] {
        return DirectionEvolutionOrbium::create(direction, SelectedOrbiumData.get(), nullptr, evolved.get(), Ticket.get());
    });
}

void UI_Custom_Orbium_Evolve::onClick_BeforeOrbium() {
    Logger::info("Click => Custom_Orbium_Evolve_Before");
    gv* g = gv::Instance();
    if (g == nullptr || g->CustomSelectedOrbium == nullptr)
        return;
    // The detail screen gets a copy, so changes to OrbiumDetailData do not reach the selected
    // orbium.
    g->OrbiumDetailData = std::make_shared<Orbium>(*g->CustomSelectedOrbium);
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_Orbium_Evolve::onClick_AfterOrbium() {
    Logger::info("Click => Custom_Orbium_Evolve_After");
    gv* g = gv::Instance();
    // Before the preview has arrived there is no evolved orbium, and the click has no effect.
    if (g == nullptr || AfterOrbiumData == nullptr)
        return;
    g->OrbiumDetailData = std::make_shared<Orbium>(*AfterOrbiumData);
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_Orbium_Evolve::beforeLeave() {
    // Removes the entry made by setData, together with whatever the fever parent holds.
    ClearChildren(materialParent);
    ClearChildren(feverParent);
}
