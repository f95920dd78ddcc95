/*
 * Turns requests for a weapon, bike or character into shown models in two steps. A set call
 * records the wanted id and registers its bundle; a later Update finds the bundle registered and
 * runs the kind's change method, which passes the id to that kind's own display and to the
 * diorama. The shown id, the wanted id and the list of open bundle names link the two steps, so an
 * arriving bundle is compared with what is still wanted. The setEquip calls start earlier, with a
 * database read whose answer ends in the same set call. The mode only decides which display is
 * visible.
 */
#include "game/gui3d/model/mbCommonModel2.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/model/mbCommonModelDiorama.h"
#include "game/gui3d/model/mbCommonModelDisplays.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/RequestHelper.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebug.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using namespace Tovrin1::GM;
using Tovrin1::Sys::cResources;
using Tovrin1_Debug::cDebug;

TAVRO_REGISTER_SCRIPT_TYPE(eCommonModel2, "", "eCommonModel2", "Tovrin1.dll") {
    klass.EnumValue("NONE", eCommonModel2::NONE);
    klass.EnumValue("DIORAMA", eCommonModel2::DIORAMA);
    klass.EnumValue("WEAPON", eCommonModel2::WEAPON);
    klass.EnumValue("BIKE", eCommonModel2::BIKE);
    klass.EnumValue("CHARA", eCommonModel2::CHARA);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModel2, "", "Tovrin1.dll") {
    // m_load, m_remove and the three id strings are not registered here; they are plain run-time
    // state.
    klass.Fields<&mbCommonModel2::m_diorama, &mbCommonModel2::m_weapon, &mbCommonModel2::m_bike,
                 &mbCommonModel2::m_chara, &mbCommonModel2::m_mode, &mbCommonModel2::m_nowChara,
                 &mbCommonModel2::m_nowWeapon, &mbCommonModel2::m_nowBike, &mbCommonModel2::m_nextChara,
                 &mbCommonModel2::m_nextWeapon, &mbCommonModel2::m_nextBike,
                 &mbCommonModel2::DuelAssetBundlePrefixLength>();
}

void mbCommonModel2::Awake() {
    m_load.clear();
    m_remove.clear();
    // Overwrites whatever value the registered field carried, so Update cuts bundle names by the
    // length of the prefix constant itself.
    DuelAssetBundlePrefixLength = int32_t(cGM::DuelAssetBundlePrefix.size());
}

// Moves the displays to the player model layer and takes that layer out of the main camera, so the
// models are drawn only by cameras that still include it. The shift is done unsigned, which keeps
// it well defined even for bit 31; with layer 3, for example, a mask of 0xFF would become 0xF7.
void mbCommonModel2::Start() {
    const int32_t layer = Tovrin1::Sys::eLayer::mdl_player;
    if (Obj<TavroEngine::Camera> main = TavroEngine::Camera::main(); main != nullptr)
        main->set_cullingMask(int32_t(uint32_t(main->cullingMask()) & ~(1u << uint32_t(layer))));
    if (m_diorama != nullptr)
        m_diorama->setLayer(layer);
    if (m_weapon != nullptr)
        m_weapon->setLayer(layer);
    if (m_bike != nullptr)
        m_bike->setLayer(layer);
    if (m_chara != nullptr)
        m_chara->setLayer(layer);
}

// Gives null for NONE, for a value outside the enum and for a display that was not assigned, so
// callers have to test the result. The pointer does not own the display and should not be kept.
mbCommonModelBase* mbCommonModel2::display(eCommonModel2 mode) const {
    const auto raw = [](const auto& handle) -> mbCommonModelBase* {
        return static_cast<mbCommonModelBase*>(handle.Get());
    };
    switch (mode) {
    case eCommonModel2::DIORAMA:
        return raw(m_diorama);
    case eCommonModel2::WEAPON:
        return raw(m_weapon);
    case eCommonModel2::BIKE:
        return raw(m_bike);
    case eCommonModel2::CHARA:
        return raw(m_chara);
    default:
        return nullptr;
    }
}

// Works on the mode being left first, so m_mode must not be overwritten before the switch. Leaving
// NONE or DIORAMA forgets nothing. Setting the current mode again still counts as leaving it:
// CHARA to CHARA clears the shown character id. Pending requests are left alone and are still
// served by Update.
void mbCommonModel2::setMode(eCommonModel2 mode) {
    // The shown model of the mode being left is forgotten; its bundle stays registered.
    switch (m_mode) {
    case eCommonModel2::CHARA:
        // With the shown id back at None, asking for the same character later counts as a new
        // request instead of being dropped as already shown.
        m_nowChara = eCharaId::None;
        // The diorama holds a character, a bike and a weapon together, so it has to drop the one
        // whose id was just forgotten.
        if (m_diorama != nullptr)
            m_diorama->setChara(eCharaId::None);
        break;
    case eCommonModel2::BIKE:
        m_nowBike = eBike::None;
        if (m_diorama != nullptr)
            m_diorama->setBike(eBike::None);
        break;
    case eCommonModel2::WEAPON:
        m_nowWeapon = eWeapon::None;
        if (m_diorama != nullptr)
            m_diorama->setWeapon(eWeapon::None);
        break;
    default:
        break;
    }
    m_mode = mode;
    if (m_diorama != nullptr)
        m_diorama->setVisible(mode == eCommonModel2::DIORAMA);
    if (m_weapon != nullptr)
        m_weapon->setVisible(mode == eCommonModel2::WEAPON);
    if (m_bike != nullptr)
        m_bike->setVisible(mode == eCommonModel2::BIKE);
    if (m_chara != nullptr)
        m_chara->setVisible(mode == eCommonModel2::CHARA);
}

namespace {

// One request of a kind, shared by the three: see the header for the states.
template <class Id>
bool RequestModel(Id id, bool clrPrev, Id& now, Id& next, std::vector<std::string>& load,
                  void (mbCommonModel2::*change)(), mbCommonModel2& self) {
    // Covers None while nothing is shown, too. A bundle already requested for another id stays in
    // the load list; when it arrives it no longer matches and Update releases it.
    if (id == now) {
        next = Id::None;
        return false;
    }
    // None asks for no bundle ("Duel_None" names none): it clears the kind at once.
    if (id == Id::None || (now != Id::None && clrPrev)) {
        // The change method moves next into now, so next must be None before the call for the kind
        // to end up empty. Example: 2 is shown and 5 is requested with clrPrev; the change
        // releases the bundle of 2 and empties the displays, then 5 becomes pending. Without
        // clrPrev, 2 stays visible until the bundle of 5 is there.
        next = Id::None;
        if (now != Id::None)
            (self.*change)();
        if (id == Id::None)
            return false;
    }
    // The latest request wins: an older pending id is simply overwritten, while its name stays in
    // the load list for Update to deal with.
    next = id;
    const std::string name = cGM::getAssetBundleName(id);
    // One entry per name is enough, as in the sequence A, B, A: the first entry of A is still
    // waiting and matches again because next is A once more.
    if (std::find(load.begin(), load.end(), name) != load.end())
        return false;
    cResources::RegistAssetBundleLoad(name);
    load.push_back(name);
    return true;
}

} // namespace

void mbCommonModel2::setWeapon(eWeapon id, bool clrPrev) {
    RequestModel(id, clrPrev, m_nowWeapon, m_nextWeapon, m_load, &mbCommonModel2::changeWeapon, *this);
}
void mbCommonModel2::setBike(eBike id, bool clrPrev) {
    RequestModel(id, clrPrev, m_nowBike, m_nextBike, m_load, &mbCommonModel2::changeBike, *this);
}
void mbCommonModel2::setChara(eCharaId id, bool clrPrev) {
    RequestModel(id, clrPrev, m_nowChara, m_nextChara, m_load, &mbCommonModel2::changeChara, *this);
}
void mbCommonModel2::setWeapon(const std::string& WeaponId, bool clrPrev) {
    setWeapon(cGM::intParse(WeaponId, eWeapon(1)), clrPrev);
}
void mbCommonModel2::setBike(const std::string& BikeId, bool clrPrev) {
    setBike(cGM::intParse(BikeId, eBike(1)), clrPrev);
}
void mbCommonModel2::setChara(const std::string& CostumeId, bool clrPrev) {
    setChara(cGM::intParse(CostumeId, eCharaId(1)), clrPrev);
}

// Turns false once each wanted id has been taken over or dropped. Names left in m_load by replaced
// requests do not count, and neither does a database read that has not answered yet.
bool mbCommonModel2::isLoading() const {
    return m_nextChara != eCharaId::None || m_nextWeapon != eWeapon::None || m_nextBike != eBike::None;
}

// Serves the names whose bundles are registered and leaves the others in m_load, to be asked about
// again next frame. With included assets there is no bundle to wait for, so each name is served at
// once.
void mbCommonModel2::Update() {
    const bool inclusion =
        Tovrin1_Debug::cDebugSetting::assetBundleFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION;
    for (const std::string& name : m_load) {
        bool fromBundle = false;
        if (!inclusion) {
            if (!cResources::IsRegistAssetBundle(name))
                continue;
            fromBundle = true;
        }
        // Served names are collected and erased after the loop, because erasing from m_load here
        // would invalidate the iteration. A name is collected whether or not it is still wanted.
        m_remove.push_back(name);
        // The text after the prefix starts with the letter of the kind: b for bike, w for weapon,
        // p for character. The start is clamped to the name's length because substr throws beyond
        // it; a name no longer than the prefix gives an empty text and matches no kind.
        const std::string_view text =
            std::string_view(name).substr(std::min(name.size(), size_t(std::max(DuelAssetBundlePrefixLength, 0))));
        bool matched = false;
        switch (text.empty() ? '\0' : text.front()) {
        case 'b':
            // Compared with the pending id, not the shown one. If bikes A and B were requested in
            // turn, A arrives, differs from B and is released below, and B is shown when its own
            // name is served.
            if ((matched = cGM::enumParse(text, eBike::None) == m_nextBike))
                changeBike();
            break;
        case 'w':
            if ((matched = cGM::enumParse(text, eWeapon::None) == m_nextWeapon))
                changeWeapon();
            break;
        case 'p':
            if ((matched = cGM::enumParse(text, eCharaId::None) == m_nextChara))
                changeChara();
            break;
        default:
            break;
        }
        // A request replaced or dropped meanwhile: its model is never shown.
        if (!matched && fromBundle)
            cResources::RemoveAssetBundle(name);
    }
    if (!m_remove.empty()) {
        for (const std::string& name : m_remove)
            m_load.erase(std::remove(m_load.begin(), m_load.end(), name), m_load.end());
        m_remove.clear();
    }
}

// The old bundle's name is built from m_nowWeapon, so the release must come before the new id is
// stored. Clearing m_nextWeapon ends the loading state for this kind. The new id may be None, when
// the kind is being cleared, and the displays are told that as well.
void mbCommonModel2::changeWeapon() {
    if (m_nowWeapon != eWeapon::None)
        cResources::RemoveAssetBundle(cGM::getAssetBundleName(m_nowWeapon));
    m_nowWeapon = m_nextWeapon;
    m_nextWeapon = eWeapon::None;
    if (m_weapon != nullptr)
        m_weapon->setWeapon(m_nowWeapon);
    if (m_diorama != nullptr)
        m_diorama->setWeapon(m_nowWeapon);
}

// Same order as for the weapon: release by the old id, take over the pending one, then tell both
// displays.
void mbCommonModel2::changeBike() {
    if (m_nowBike != eBike::None)
        cResources::RemoveAssetBundle(cGM::getAssetBundleName(m_nowBike));
    m_nowBike = m_nextBike;
    m_nextBike = eBike::None;
    if (m_bike != nullptr)
        m_bike->setBike(m_nowBike);
    if (m_diorama != nullptr)
        m_diorama->setBike(m_nowBike);
}

// Same order as for the weapon; both the character display and the diorama receive the id,
// whichever mode is showing.
void mbCommonModel2::changeChara() {
    if (m_nowChara != eCharaId::None)
        cResources::RemoveAssetBundle(cGM::getAssetBundleName(m_nowChara));
    m_nowChara = m_nextChara;
    m_nextChara = eCharaId::None;
    if (m_chara != nullptr)
        m_chara->setChara(m_nowChara);
    if (m_diorama != nullptr)
        m_diorama->setChara(m_nowChara);
}

namespace {

using Tovrin1::Network::RequestHelper;

// A check of the equipped reads: with a text it reports "ASSERT:" + text, without one "ASSERT".
void CheckEquipped(bool condition, const char* text) {
    if (text != nullptr)
        cDebug::Assert(condition, text);
    else
        cDebug::Assert(condition);
}

// The player record, after the checks the equipped reads report; null when the session or the record is missing.
const User* EquippedPlayer(const char* sessionText, const char* playerText) {
    gv* session = gv::Instance();
    // The assertion only reports, so the null test after it is still needed to stop the read.
    CheckEquipped(session != nullptr, sessionText);
    if (session == nullptr)
        return nullptr;
    const User* my = session->My.get();
    CheckEquipped(my != nullptr, playerText);
    return my;
}

// A read's answer reaches the facade only while it lives (the scene may have changed meanwhile).
template <class Row, class OnRow, class OnFailed>
void ReadRow(void (*read)(Tovrin1::Network::RowCallback<Row>, const NString&), const NString& id,
             Obj<mbCommonModel2> self, OnRow onRow, OnFailed onFailed) {
    try {
        // The callbacks capture the handle by value and test it when they run. The row pointer
        // refers to the callback's own argument, so a handler must copy out what it needs before
        // returning.
        read({[self, onRow](std::optional<Row> row) {
                  if (self != nullptr)
                      (self.Get()->*onRow)(row ? &*row : nullptr);
              },
              [self, onFailed] {
                  if (self != nullptr)
                      (self.Get()->*onFailed)();
              }},
             id);
    } catch (const System::Exception&) {
        ((*self).*onFailed)(); // no database to read from
    }
}

} // namespace

// Starts the read, then clears the shown weapon if the equipped id differs from the one of the
// last call. That clearing relies on the answer coming in a later frame, so it cannot undo the new
// request. When the id is unchanged, the shown weapon stays and an answer naming it changes
// nothing.
void mbCommonModel2::setEquipWeapon() {
    const User* my = EquippedPlayer(nullptr, "gv.Instance.My!=null");
    if (my == nullptr)
        return;
    // A missing id is reported but does not stop the call; the read is still made with the empty
    // value.
    cDebug::Assert(my->EquipWeaponId.has_value(), "gv.Instance.My.EquipWeaponId!=null");
    const NString id = my->EquipWeaponId;
    ReadRow<Tovrin1::Model::Weapon>(&RequestHelper::getWeapon, id, GetComponent<mbCommonModel2>(),
                                    &mbCommonModel2::onGetWeapon, &mbCommonModel2::onGetWeaponFailed);
    if (m_nowWeaponIDStr != id.value_or("")) {
        if (m_diorama != nullptr)
            m_diorama->setWeapon(eWeapon::None);
        m_nowWeapon = eWeapon::None;
        m_nowWeaponIDStr = id.value_or("");
    }
}

// Follows the same steps as setEquipWeapon; its answer additionally clears shadows left directly
// under this object.
void mbCommonModel2::setEquipBike() {
    const User* my = EquippedPlayer("gv.Instance!=null", "gv.Instance.My!=null");
    if (my == nullptr)
        return;
    cDebug::Assert(my->EquipBikeId.has_value(), "gv.Instance.My.EquipBikeId!=null");
    const NString id = my->EquipBikeId;
    ReadRow<Tovrin1::Model::Bike>(&RequestHelper::getBike, id, GetComponent<mbCommonModel2>(),
                                  &mbCommonModel2::onGetBike, &mbCommonModel2::onGetBikeFailed);
    if (m_nowBikeIDStr != id.value_or("")) {
        if (m_diorama != nullptr)
            m_diorama->setBike(eBike::None);
        m_nowBike = eBike::None;
        m_nowBikeIDStr = id.value_or("");
    }
}

// Follows the same steps as setEquipWeapon, but its checks report without a text.
void mbCommonModel2::setEquipChara() {
    const User* my = EquippedPlayer(nullptr, nullptr);
    if (my == nullptr)
        return;
    CheckEquipped(my->EquipCostumeId.has_value(), nullptr);
    const NString id = my->EquipCostumeId;
    ReadRow<Tovrin1::Model::Costume>(&RequestHelper::getUserCostume, id, GetComponent<mbCommonModel2>(),
                                     &mbCommonModel2::onGetUserCostume, &mbCommonModel2::onGetUserCostumeFailed);
    if (m_nowCharaIDStr != id.value_or("")) {
        if (m_diorama != nullptr)
            m_diorama->setChara(eCharaId::None);
        m_nowChara = eCharaId::None;
        m_nowCharaIDStr = id.value_or("");
    }
}

void mbCommonModel2::onGetWeapon(const Tovrin1::Model::Weapon* data) {
    Logger::info("===onGetWeapon===");
    // Passing false for clrPrev keeps a model that is still shown in place until the new bundle is
    // registered.
    setWeapon(cWeapon::wep2ID(data), false);
}
void mbCommonModel2::onGetWeaponFailed() {
    Logger::error("===onGetWaponFailed===");
}

void mbCommonModel2::onGetBike(const Tovrin1::Model::Bike* data) {
    Logger::info("===onGetBike===");
    setBike(cBike::bike2ID(data), false);
    removeStrayShadows();
}
void mbCommonModel2::onGetBikeFailed() {
    Logger::error("===onGetBikeFailed===");
}

void mbCommonModel2::onGetUserCostume(const Tovrin1::Model::Costume* data) {
    Logger::info("===onGetUserCostume===");
    // A missing row or a row without a costume id falls back to character 1, so a request is made
    // in either case.
    const eCharaId id = data != nullptr && data->CostumeId ? cGM::intParse(*data->CostumeId, eCharaId(1)) : eCharaId(1);
    setChara(id, false);
}
void mbCommonModel2::onGetUserCostumeFailed() {
    Logger::error("===onGetUserCostumeFailed===");
}

// Destroys the objects of active shadows that are direct children of this object. Shadows deeper
// down, such as those inside a display's own hierarchy, have another parent and are kept. Does
// nothing while the FindShadows link is empty.
void mbCommonModel2::removeStrayShadows() {
    Obj<TavroEngine::Transform> own = transform();
    for (const Obj<TavroEngine::Behaviour>& shadow : cCommonModelLinks::Shadows(gameObject(), false))
        if (shadow != nullptr && shadow->transform()->parent() == own)
            TavroEngine::Object::Destroy(shadow->gameObject());
}

// Answers for the display of the current mode, so the result changes with setMode and is null in
// NONE; the two getters below work the same way.
Obj<TavroEngine::Camera> mbCommonModel2::getLocalCamera() {
    mbCommonModelBase* d = display(m_mode);
    return d ? d->getLocalCamera() : nullptr;
}
Obj<TavroEngine::GameObject> mbCommonModel2::getLocalObj() {
    mbCommonModelBase* d = display(m_mode);
    return d ? d->getLocalObj() : nullptr;
}
Obj<TavroEngine::GameObject> mbCommonModel2::getLocalRotObj() {
    mbCommonModelBase* d = display(m_mode);
    return d ? d->getLocalRotObj() : nullptr;
}
Tovrin1::Common::iCommonModel2* mbCommonModel2::getScript() {
    return display(m_mode);
}

// Written straight to the diorama in any mode, visible or not. Without a diorama the value is
// dropped, not kept for later.
void mbCommonModel2::setDioramaCameraTargetOffset(const TavroEngine::Vector3& offset) {
    if (m_diorama != nullptr)
        m_diorama->m_cameraTargetOffset = offset;
}
void mbCommonModel2::setDioramaCameraSize(float size) {
    if (m_diorama != nullptr)
        m_diorama->m_cameraSize = size;
}
