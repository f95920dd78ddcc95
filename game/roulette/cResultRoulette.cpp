/*
 * Runs the roulette scene from the draw to the claimed prizes. The constructor repairs the draw,
 * builds the pieces from it and picks one coroutine; update() then advances that coroutine once
 * per frame and steps the cards after it. In the normal mode the sequence goes through gauge,
 * bonus cards, rare drops, spin, pocket selection and claim, with each pocket's state in
 * m_Statuses and the order of bought pockets in m_PriceNums. Input reaches the sequence through
 * members such as m_SelectedIndex and m_Decided. The stop is recorded outside the object, so a
 * restarted run can resume at the selection.
 */
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRewardThumbnail.h"

#include "engine/core/log/Log.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cDuelResultView.h"
#include "game/duel/mb2dMotion.h"
#include "game/duel/mbLoomObjects.h"
#include "game/menu/tutorial/UI_TutorialIconFingerItem.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/mission/cAddRewardBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/cRouletteGemWindow.h"
#include "game/roulette/mbBonusInformationWindow.h"
#include "game/roulette/mbChargeRouletteHeader.h"
#include "game/roulette/mbResultThrough.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/roulette/mbRoulettePriceWindow.h"
#include "game/roulette/mbRouletteRareDrop.h"
#include "game/roulette/mbRouletteStage.h"
#include "game/roulette/mbRouletteStopMarker.h"
#include "game/sys/Layers.h"
#include "game/sys/NowLoading.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/sys/cBgm.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cSe.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cFade.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <limits>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Time;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRewardItemPtr;
using Tovrin1::GM::cRouletteData;
using Tovrin1::GM::cRouletteDataPtr;
using Tovrin1::Sys::cBgm;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::cScreen;
using Tovrin1::Sys::eBgmId;

namespace {

// The remainder of a negative number is negative in C++, so ten is added before the second
// remainder: -1 gives -1, then 9, then 9, the pocket before pocket 0.
int32_t Wrap10(int32_t v) {
    return ((v % 10) + 10) % 10;
}

// Takes 64 bits because the draw's stop candidates are that wide; checking before any narrowing
// keeps a huge value from wrapping into the ring.
bool InRange(int64_t v) {
    return v >= 0 && v < cResultRoulette::ITEM_NUM;
}

// The substitute for a normal prize that is missing or fails checkValid, so that no pocket of the
// ring stays without a card.
cRewardItemPtr Filler() {
    auto item = std::make_shared<cRewardItem>();
    item->setIngredient(2, 2);
    return item;
}

std::string ArrayText(const std::vector<int32_t>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i)
        s += (i > 0 ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(cResultRoulette, "Tovrin1.Duel", "Tovrin1.dll") {}

// The order of the steps matters. The draw is repaired before the gauge, the cards and the
// rare-drop box read it, the root exists before pieces are hung under it, and the stage is scanned
// before createCards looks for the saucers that carry the cards.
cResultRoulette::cResultRoulette(cRouletteDataPtr data, bool isChargeMode) {
    m_ChargeMode = isChargeMode;
    // The pocket that stands at the stop position when the scene opens. With 3 the ring starts at
    // 36 × (5 - 3) = 72 degrees, the same angle at which a spin that stops on pocket 3 ends.
    m_FirstTurnOffset = isChargeMode ? 0 : TavroEngine::Random::Range(0, 10);
    if (const Obj<GameObject> root = GameObject::Find(System::String(u"UI Root")); root != nullptr)
        m_LoomObjects = root->GetComponent<mbLoomObjects>();

    const Obj<GameObject> gaugeObj = GameObject::Find(System::String(u"mbRouletteBonusGauge"));
    if (isChargeMode) {
        if (gaugeObj != nullptr)
            gaugeObj->SetActive(false);
    } else {
        if (gaugeObj != nullptr)
            m_BonusGauge = gaugeObj->GetComponent<mbRouletteBonusGauge>();
        if (m_BonusGauge == nullptr)
            m_BonusGauge = mbRouletteBonusGauge::createObj();
    }

    // The draw is shared with the caller and not copied, so the repairs here and the LotteryIndex
    // written at the stop are visible through the caller's pointer too. From here until Finalize
    // the member is not null.
    m_RouletteData = data != nullptr ? data : debugDataCreate();
    arrangeRouletteData(m_RouletteData.get());

    // The 2D pieces under the root are built in design units; the root carries the screen's scale for all of them.
    m_Parent = GameObject::Create(System::String(u"cResultRoulette"));
    Tovrin1::Sys::cLayout::SetScale(m_Parent->transform());

    const Obj<GameObject> set =
        GameObject::Find(System::String(isChargeMode ? u"Eff_Roulette_ALL_itudemo" : u"Eff_Roulette_ALL"));
    if (set != nullptr) {
        cMisc::enableFastBloom(set);
        m_Stage = set->AddComponent<mbRouletteStage>();
        m_Stage->m_ChargeMode = isChargeMode;
        m_Stage->scan();
    } else {
        Logger::warning("Roulette: the set object is missing; the ring is kept without a stage");
    }
    if (m_BonusGauge != nullptr) {
        // The duel's result screen leaves its rank icon, caption and black on the "ForRouletteObject" for the gauge.
        Obj<mbResultThrough> through;
        if (const Obj<GameObject> carried = GameObject::Find(System::String(u"ForRouletteObject")); carried != nullptr)
            through = carried->GetComponent<mbResultThrough>();
        // The stage's rank burst and wisp template go to the gauge (the set is scanned first).
        m_BonusGauge->setup(through, m_Stage != nullptr ? m_Stage->m_GaugeBreak : nullptr,
                            m_Stage != nullptr ? m_Stage->m_WispEffect : nullptr);
        // The run's own draw: the handed-over one, or the placeholder when none was.
        m_BonusGauge->loadValues(*m_RouletteData);
        // With no points to add, coroutine() calls the gauge's skip() instead of running its
        // sequence, and the bonus fly-in is left out as well.
        if (m_RouletteData->AdditionBonusPoint <= 0)
            m_BonusGauge->set_IsSkipMode(true);
    }

    m_StopMarker = mbRouletteStopMarker::createObj();
    Tovrin1::Custom::Utility::set2D(m_StopMarker->gameObject(), Tovrin1::Sys::eLayout::CENTER,
                                    TavroEngine::Vector3(Tovrin1::Sys::cLayout::LAYOUT_CENTER_X, 560, -990),
                                    TavroEngine::Vector3(1, 1, 1), m_Parent);

    if (!isChargeMode)
        createCards();

    // Both lists are needed: the prizes, and the pockets they belong to. coroutine() uses the same
    // test before it runs the rare-drop part, so the box and its sequence go together.
    if (!isChargeMode && m_RouletteData->RareDrops != nullptr && m_RouletteData->RareDropIndexes != nullptr) {
        m_RareDropBox = mbRouletteRareDrop::createObject(int32_t(m_RouletteData->RareDrops->size()), m_Parent);
        m_RareDropBox->StartCoroutine(m_RareDropBox->coroutineMain());
    }

    // Neither the 2D pieces nor the set cast or take shadows or read light probes.
    cMisc::RegularRenderer(m_Parent);
    if (m_Stage != nullptr)
        cMisc::RegularRenderer(m_Stage->gameObject());

    // The paid mode starts half a turn round; the normal mode starts with the pocket
    // m_FirstTurnOffset at the stop position.
    setTableTurn(isChargeMode ? -180.0f : sliceAngle(36.0f * float(5 - m_FirstTurnOffset)));
    m_Enumerator = isChargeMode ? coroutineChargeMode() : coroutine();
    // A resumed roulette hears through the set's listener alone; Finalize gives the menu layer its listener back.
    if (cRouletteRestart::isRestart()) {
        ::UI_Common::EnableAudioListener(false);
        m_MenuListenerMuted = true;
    }
}

cResultRoulette::~cResultRoulette() = default;

void cResultRoulette::update() {
    // The scene has no duel driver latching taps: the roulette latches them itself, once per frame.
    Common::Update();
    // The sequence is advanced before the cards, so a pocket picked further down is seen by the
    // sequence on the next frame. A finished sequence is replaced by an empty one, which the first
    // half of the test then skips.
    if (m_Enumerator && !m_Enumerator.MoveNext()) {
        Logger::info("Coroutine has finished.");
        m_Enumerator = IEnumerator();
    }
    // A pocket is picked when the finger lifts over its card, so a finger put down on a card and dragged off it
    // picks nothing there.
    std::optional<TavroEngine::Ray> ray;
    // The ray is built once here and tested against the cards below. Outside the selection there
    // is none, so lifting a finger during the spin picks nothing.
    if (m_SelectPermission) {
        if (const Obj<TavroEngine::Camera> camera = stageCamera(); camera != nullptr) {
            using TavroEngine::Input;
            if (TavroEngine::Application::isEditor() && Input::GetMouseButtonUp(0))
                ray = camera->ScreenPointToRay(Input::mousePosition());
            if (Input::touchCount() > 0) {
                const TavroEngine::Touch touch = Input::GetTouch(0);
                if (touch.phase() == TavroEngine::TouchPhase::Ended)
                    ray = camera->ScreenPointToRay(TavroEngine::Vector3(touch.position().x, touch.position().y, 0));
            }
        }
    }
    // The paid roulette steps only its prize cards (their spread and their closing run on these steps).
    if (m_ChargeMode) {
        for (const auto& pocket : m_ChargeItemThumbnails)
            for (const auto& card : pocket)
                if (card != nullptr)
                    card->update();
        return;
    }
    const auto& d = *m_RouletteData;
    // The card is stepped before it is tested, so the ray meets its collider where this frame has
    // put it. When several cards are hit the last one tested wins, with the rare drops tested
    // after the bonus cards and those after the normal ones.
    const auto step = [&](const Ref<cRewardThumbnail>& card, int32_t pocket) {
        if (card == nullptr)
            return;
        card->update();
        if (ray && hitsCard(card, *ray))
            m_SelectedIndex = pocket;
    };
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        step(m_Items[i], i);
    // Extra cards are stored by their place in the prize list, not by pocket, so the index list
    // translates them: with TreasureIndexes {4, 7}, a hit on card 1 selects pocket 7. A card
    // without an entry gives -1, which the selection reads as no pick.
    for (int32_t j = 0; j < ITEM_NUM; ++j)
        step(m_AdditionalItems[j], j < int32_t(d.TreasureIndexes.size()) ? d.TreasureIndexes[j] : -1);
    for (int32_t j = 0; j < ITEM_NUM; ++j)
        step(m_RareDrops[j],
             d.RareDropIndexes != nullptr && j < int32_t(d.RareDropIndexes->size()) ? (*d.RareDropIndexes)[j] : -1);
}

bool cResultRoulette::hitsCard(const Ref<cRewardThumbnail>& card, const TavroEngine::Ray& ray) {
    const Obj<TavroEngine::BoxCollider> collider = card != nullptr ? card->getCollider() : nullptr;
    TavroEngine::RaycastHit hit;
    // Asks this one collider and not the whole scene, so another object in front of the card does
    // not block the hit.
    return collider != nullptr && collider->Raycast(ray, hit, std::numeric_limits<float>::infinity());
}

// Builds the ten pocket cards already open inside their holders, and the bonus and rare-drop cards
// closed under the root. Later steps find an extra card by its pocket through getAdditionItem and
// getRareDrop.
void cResultRoulette::createCards() {
    const auto& d = *m_RouletteData;
    const Obj<GameObject> flash = m_Stage != nullptr ? m_Stage->m_BonusFlash : nullptr;
    const auto isRarest = [&](const cRewardItemPtr& item) {
        return item != nullptr && d.RarestItem != nullptr && item->checkSame(*d.RarestItem);
    };
    for (int32_t i = 0; i < ITEM_NUM && i < int32_t(d.NormalItems.size()); ++i) {
        const auto card = MakeRef<cRewardThumbnail>();
        card->setData(d.NormalItems[i]);
        card->setEffect(flash);
        if (isRarest(d.NormalItems[i]))
            card->intoRarest();
        m_Items[i] = card;
        // The pocket's holder rides on the set's pocket; without the set it hangs under the model's object.
        m_ItemUnions[i] = GameObject::Create(System::String::FromUTF8("ItemUnion" + std::to_string(i)));
        const Obj<GameObject> saucer = m_Stage != nullptr ? m_Stage->m_OnSaucers[i] : nullptr;
        m_ItemUnions[i]->transform()->SetParent(saucer != nullptr ? saucer->transform() : m_Parent->transform(), false);
        // The holder's scale turns the cards' design units into the set's units: a card moved
        // aside by 33 travels 33 × 0.00175, about 0.058, in the units of its saucer.
        m_ItemUnions[i]->transform()->set_localScale(TavroEngine::Vector3(0.00175f, 0.00175f, 0.0001f));
        m_ItemUnions[i]->transform()->set_localPosition(TavroEngine::Vector3(0, 0.025f, 0.1f));
        // The stage lays the pillars down (world x -90, their models' own axes); the holder stands back up, so the
        // cards face the set's camera as the 2D layer's quads face its camera.
        if (saucer != nullptr)
            m_ItemUnions[i]->transform()->set_localEulerAngles(TavroEngine::Vector3(90, 0, 0));
        card->justOpen();
        const auto root = card->getGameObject()->transform();
        // The card keeps its own scale and takes the holder's scale on top, so its local scale is
        // carried over the change of parent unchanged.
        const TavroEngine::Vector3 scale = root->localScale();
        root->SetParent(m_ItemUnions[i]->transform(), false);
        root->set_localScale(scale);
        root->set_localPosition(TavroEngine::Vector3(0, THUMBNAIL_Y, THUMBNAIL_Z));
        // The set's camera has to see the cards, so the holder and everything under it leave the
        // layer they were built on; this runs once the card hangs under the holder, or the card
        // would be missed.
        cMisc::SetLayerRecursively(m_ItemUnions[i], Tovrin1::Sys::eLayer::Default);
        createIndexLabel(i);
    }
    // The bonus and rare-drop cards wait closed under the model's object until their fly-ins.
    const auto extras = [&](const std::vector<cRewardItemPtr>& items, std::array<Ref<cRewardThumbnail>, 10>& cards,
                            bool rareDrop) {
        for (int32_t j = 0; j < ITEM_NUM && j < int32_t(items.size()); ++j) {
            // A null prize leaves a gap at its place instead of moving the later ones up, so card
            // j still belongs to entry j of the index list.
            if (items[j] == nullptr)
                continue;
            const auto card = MakeRef<cRewardThumbnail>();
            card->setEffect(flash);
            if (rareDrop)
                card->set_IsRareDrop(true);
            else
                card->set_IsBonus(true);
            card->setData(items[j]);
            if (isRarest(items[j]))
                card->intoRarest();
            card->justClose();
            // Its own scale stays: the root's screen scale then applies to it as to every piece under the root.
            Tovrin1::Custom::Utility::changeParent(card->getGameObject(), m_Parent);
            cards[j] = card;
        }
    };
    extras(d.Treasures, m_AdditionalItems, false);
    if (d.RareDrops != nullptr)
        extras(*d.RareDrops, m_RareDrops, true);
}

// Looks up the bonus card by its pocket, or null when the pocket has none. The first match is
// returned, so two cards with one pocket number would hide the second; arrangeRouletteData
// renumbers the list when it finds such a repeat.
Ref<cRewardThumbnail> cResultRoulette::getAdditionItem(int32_t index) const {
    const auto& d = *m_RouletteData;
    for (size_t j = 0; j < d.Treasures.size() && j < d.TreasureIndexes.size() && j < m_AdditionalItems.size(); ++j)
        if (d.TreasureIndexes[j] == index)
            return m_AdditionalItems[j];
    return nullptr;
}

// The same search over the rare drops, whose two lists may be absent altogether in a draw.
Ref<cRewardThumbnail> cResultRoulette::getRareDrop(int32_t index) const {
    const auto& d = *m_RouletteData;
    if (d.RareDrops == nullptr || d.RareDropIndexes == nullptr)
        return nullptr;
    for (size_t j = 0; j < d.RareDrops->size() && j < d.RareDropIndexes->size() && j < m_RareDrops.size(); ++j)
        if ((*d.RareDropIndexes)[j] == index)
            return m_RareDrops[j];
    return nullptr;
}

namespace {
// A card put into a pocket's holder at x beside the pocket's own card, closed until its fly-in.
void putBeside(const Ref<cRewardThumbnail>& card, const Obj<GameObject>& holder, float x) {
    // Pockets without an extra card come through here as well, as the callers pass whatever the
    // lookup gives for all ten; for those nothing happens.
    if (card == nullptr || card->getGameObject() == nullptr || holder == nullptr)
        return;
    const auto root = card->getGameObject()->transform();
    const TavroEngine::Vector3 scale = root->localScale();
    root->SetParent(holder->transform(), false);
    root->set_localScale(scale);
    card->setPosition(Tovrin1::Sys::eLayout::LEFT,
                      TavroEngine::Vector3(x, cResultRoulette::THUMBNAIL_Y, cResultRoulette::THUMBNAIL_Z));
    // Written after setPosition, which works from a layout anchor, so the card ends at this place
    // in the holder's own coordinates.
    root->set_localPosition(TavroEngine::Vector3(x, cResultRoulette::THUMBNAIL_Y, cResultRoulette::THUMBNAIL_Z));
    card->getGameObject()->SetActive(true);
    cMisc::SetLayerRecursively(card->getGameObject(), Tovrin1::Sys::eLayer::Default);
    // Closed last, since the object has just been activated: the card has to stay folded until its
    // fly-in opens it.
    card->justClose();
}
} // namespace

void cResultRoulette::setTreasurePosition() {
    // A bonus card waits at -33 while the pocket's own card is still in the middle; coroutineBonus
    // later moves that one to 33, so the pair stands evenly about the centre.
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        putBeside(getAdditionItem(i), m_ItemUnions[i], -33);
}

void cResultRoulette::setRareDropPosition() {
    // With a bonus card in the pocket there will be three cards, at -66, 0 and 66, so the rare
    // drop takes 66. Without one there are two, at -33 and 33, and it takes 33.
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        putBeside(getRareDrop(i), m_ItemUnions[i], getAdditionItem(i) != nullptr ? 66.0f : 33.0f);
}

// Gives at once the arrangement that the two fly-ins reach by animation. The extra cards must
// already be in their holders through setTreasurePosition and setRareDropPosition, because a rare
// drop is only opened here and keeps the place it was given there.
void cResultRoulette::placeCardsAtOnce() {
    const auto at = [](float x) { return TavroEngine::Vector3(x, THUMBNAIL_Y, THUMBNAIL_Z); };
    for (int32_t p = 0; p < ITEM_NUM; ++p) {
        const auto item = m_Items[p], bonus = getAdditionItem(p), rare = getRareDrop(p);
        if (rare != nullptr) {
            rare->justOpen();
            if (bonus != nullptr) {
                bonus->justOpen();
                // A move with no delay and no duration, in contrast to the fly-ins, which pass
                // 0.25 and 0.75.
                bonus->move(at(-66), 0, 0);
                if (item != nullptr)
                    item->move(at(0), 0, 0);
            } else if (item != nullptr) {
                item->move(at(-33), 0, 0);
            }
        } else if (bonus != nullptr) {
            bonus->justOpen();
            if (item != nullptr)
                item->move(at(33), 0, 0);
        }
    }
}

// Answers which pocket a scene object belongs to, or -1 for none. A pocket's normal, bonus and
// rare-drop cards all lead to the same number.
int32_t cResultRoulette::pocketOfCard(const Obj<GameObject>& obj) const {
    if (obj == nullptr)
        return -1;
    // The ray hits a card's collider on its root; its picture names the card too.
    const auto owns = [&](const Ref<cRewardThumbnail>& card) {
        return card != nullptr && (card->getThumbObject() == obj || card->getGameObject() == obj);
    };
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (owns(m_Items[i]) || owns(getAdditionItem(i)) || owns(getRareDrop(i)))
            return i;
    return -1;
}

// The result says whether the tap was taken, not whether it met a card: during the selection a tap
// on empty ground gives true as well and leaves m_SelectedIndex as it was.
bool cResultRoulette::tapped(const Ref<Tovrin1::Sys::cButtonInfo>& info) {
    if (info == nullptr || info->m_stat != Tovrin1::Sys::eButtonStat::TAP || !m_SelectPermission)
        return false;
    if (info->m_obj == nullptr)
        return true;
    const auto owns = [&](const Ref<cRewardThumbnail>& card) {
        return card != nullptr && card->getThumbObject() == info->m_obj;
    };
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (owns(m_Items[i]) || owns(getAdditionItem(i)) || owns(getRareDrop(i))) {
            m_SelectedIndex = i;
            break;
        }
    return true;
}

// Decides once per frame whether the steady spin ends. The two flags belong to the caller and
// outlive the call, which is how lighting the button and starting its blink happen only once in a
// spin.
bool cResultRoulette::steadySpinStops(float time, bool& buttonOn, bool& blinkStarted) {
    constexpr float stopable_time = 0.25f, time_limit = 10;
    bool stop = false;
    if (time > stopable_time) {
        if (!buttonOn) {
            buttonOn = true;
            if (m_Stage != nullptr)
                m_Stage->setStoptButtonActive(true);
            mbRouletteManager::playSe("se_sys_roulette_light_on");
        }
        TavroEngine::Vector2 pos;
        stop = Common::anywhereClickDown(pos);
    } else {
        // Taps from the first quarter second are thrown away here, so an early one is not kept and
        // does not stop the ring as soon as the button lights.
        Common::clearClickDown();
    }
    // After ten seconds without a tap the stage's button is made to blink, and the ring stops once
    // isButtonStop reports it. Without a stage there is nothing to wait for and the spin ends at
    // once.
    if (!stop && time > time_limit) {
        if (m_Stage == nullptr || m_Stage->isButtonStop())
            stop = true;
        else if (!blinkStarted) {
            blinkStarted = true;
            m_Stage->startStopButtonBlink();
        }
    }
    return stop;
}

Obj<TavroEngine::Camera> cResultRoulette::stageCamera() const {
    if (m_Stage != nullptr && m_Stage->m_Camera != nullptr)
        return m_Stage->m_Camera;
    return TavroEngine::Camera::main();
}

// Makes an invisible button at a place given in fractions of the view. It reaches 0.1 of the width
// and 0.06 of the height to either side, so a view 1000 by 500 pixels gets a box of 200 by 60.
// Null without a camera.
Obj<GameObject> cResultRoulette::createTapBox(const char16_t* name, float x, float y) const {
    const Obj<TavroEngine::Camera> camera = stageCamera();
    if (camera == nullptr)
        return nullptr;
    // A thin box just past the near plane, facing the camera, so the cards' ray finds it before any card.
    const float depth = camera->nearClipPlane() + 0.05f;
    const float w = camera->pixelWidth(), h = camera->pixelHeight();
    const TavroEngine::Vector3 centre = camera->ScreenToWorldPoint(TavroEngine::Vector3(w * x, h * y, depth));
    const TavroEngine::Vector3 corner =
        camera->ScreenToWorldPoint(TavroEngine::Vector3(w * (x + 0.1f), h * (y + 0.06f), depth));
    const Obj<GameObject> button = GameObject::Create(System::String(name));
    button->transform()->set_parent(m_Parent->transform());
    button->transform()->set_position(centre);
    button->transform()->set_rotation(camera->transform()->rotation());
    // The corner's distance is turned into the camera's axes because the box is rotated with the
    // camera. These are half extents, possibly negative, while the collider takes whole ones,
    // hence the absolute values and the doubling.
    const TavroEngine::Vector3 half = camera->transform()->InverseTransformDirection(corner - centre);
    const Obj<TavroEngine::BoxCollider> box = button->AddComponent<TavroEngine::BoxCollider>();
    box->set_size(TavroEngine::Vector3(2 * std::abs(half.x), 2 * std::abs(half.y), 0.01f));
    return button;
}

void cResultRoulette::createDecideButton() {
    m_DecideButton = createTapBox(u"RouletteDecideButton", DECIDE_BUTTON_X, DECIDE_BUTTON_Y);
    if (m_DecideButton == nullptr)
        Logger::warning("Roulette: no camera for the decide button; decide() is the only way on");
}

// Handles a press on one of the scene's buttons and returns whether it was used. A press counts
// only while a pocket may be chosen or a decision window is open.
bool cResultRoulette::tapAt(const TavroEngine::Vector2& screen) {
    const bool inWindow = m_WindowOk != nullptr || m_WindowCancel != nullptr;
    if (!m_SelectPermission && !inWindow)
        return false;
    const Obj<TavroEngine::Camera> camera = stageCamera();
    if (camera == nullptr)
        return false;
    const TavroEngine::Ray ray = camera->ScreenPointToRay(TavroEngine::Vector3(screen.x, screen.y, 0));
    TavroEngine::RaycastHit hit;
    // The nearest collider wins. That is why the tap boxes stand so close to the camera: a press
    // on one does not go through to a card behind it.
    if (!TavroEngine::Physics::Raycast(ray, hit, camera->farClipPlane(), camera->cullingMask()) ||
        hit.collider() == nullptr)
        return false;
    const Obj<GameObject> obj = hit.collider()->gameObject();
    // An open window takes the input for itself: apart from its two buttons nothing reacts, not
    // even the decide or detail button behind it.
    if (inWindow) {
        if (obj == m_WindowOk)
            m_InChargeSelect ? tapChargeStart() : decide();
        else if (obj == m_WindowCancel)
            m_InChargeSelect ? tapChargeBack() : cancel();
        return obj == m_WindowOk || obj == m_WindowCancel;
    }
    if (obj == m_DecideButton) {
        tapDecide();
        return true;
    }
    if (obj == m_DetailButton && obj != nullptr) {
        showDetail();
        return true;
    }
    // The cards are picked by update() when the finger lifts.
    return false;
}

// Takes the scene apart. The cards go through their own destroyThumbnail before the holders they
// hang in, and the root goes after the pieces. The pointers to gauge, stage and root are cleared,
// so a second call does not destroy them again.
void cResultRoulette::Finalize() {
    m_Statuses.fill(eThumbnailStatus::Fix);
    m_PriceNums.fill(0);
    for (auto* cards : {&m_Items, &m_AdditionalItems, &m_RareDrops})
        for (auto& card : *cards) {
            if (card != nullptr)
                card->destroyThumbnail();
            card = nullptr;
        }
    for (auto* objects : {&m_IndexLabels, &m_SelectMarkers, &m_PriceMarkers, &m_ItemUnions})
        for (auto& obj : *objects)
            Tovrin1::Custom::Utility::destroy(obj);
    if (m_LoomObjects != nullptr)
        TavroEngine::Object::Destroy(m_LoomObjects->gameObject());
    m_LoomObjects = nullptr;
    if (m_BonusGauge != nullptr)
        m_BonusGauge->destroy();
    m_BonusGauge = nullptr;
    if (m_Stage != nullptr) {
        TavroEngine::Object::Destroy(m_Stage->gameObject());
        ::UI_Common::EnableAudioListener(true);
    } else if (m_MenuListenerMuted) {
        // A resumed run without its set muted the menu layer all the same: left off, the menus would stay silent.
        ::UI_Common::EnableAudioListener(true);
    }
    m_MenuListenerMuted = false;
    m_Stage = nullptr;
    if (m_Parent != nullptr)
        TavroEngine::Object::Destroy(m_Parent);
    m_Parent = nullptr;
    // Dropped last. Once it is gone, StopIndexRecord falls back to the ordinary record, since it
    // can no longer tell that the run was a raid.
    m_RouletteData = nullptr;
}

// ---- the draw

void cResultRoulette::arrangeRouletteData(cRouletteData* data) {
    // Repairs the draw in place so that the rest of the class can index it without further checks:
    // a stop list that is not empty, a lottery index inside the ring, ten valid normal prizes,
    // bonus prizes in step with their pockets, and a rarest item.
    if (data == nullptr)
        return;
    if (data->StoppableIndexes.empty()) {
        Logger::error("StoppableIndexes is null!");
        data->StoppableIndexes = {0};
    } else {
        for (int64_t& v : data->StoppableIndexes)
            if (!InRange(v)) {
                Logger::error("StoppableIndexes has an invalid value(" + std::to_string(v) + ")");
                // A bad candidate is marked and not removed, because the stop record is a position
                // in this list: taking an entry out would make an older record point at a
                // different pocket.
                v = -1;
            }
    }
    if (!InRange(data->LotteryIndex)) {
        Logger::error("DiceNumber is invalid( " + std::to_string(data->LotteryIndex) + " ) (0 <= valid < 10)");
        // A number outside the ring is replaced by a random pocket. In a normal run the stop
        // overwrites LotteryIndex anyway.
        data->LotteryIndex = TavroEngine::Random::Range(0, 10);
    }
    if (data->NormalItems.size() < size_t(ITEM_NUM)) {
        Logger::error("Lack of NormalItems");
        // A short list is thrown away whole: nine good prizes out of ten needed give ten fillers,
        // not nine prizes and one filler. A full list is repaired entry by entry below.
        data->NormalItems.clear();
        for (int32_t i = 0; i < ITEM_NUM; ++i)
            data->NormalItems.push_back(Filler());
    }
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (data->NormalItems[i] == nullptr || !data->NormalItems[i]->checkValid())
            data->NormalItems[i] = Filler();

    if (!data->Treasures.empty()) {
        auto& idx = data->TreasureIndexes;
        if (idx.empty()) {
            Logger::error("TreasureIndexes is null");
            for (int32_t i = 0; i < ITEM_NUM; ++i)
                idx.push_back(i);
        }
        if (idx.size() < data->Treasures.size()) {
            Logger::error("TreasureIndexes is shorter than Treasures");
            // The zeros added here usually repeat a pocket, and the check below then renumbers the
            // list: {4} for three prizes becomes {4, 0, 0}, is found broken, and ends as {0, 1,
            // 2}.
            idx.resize(data->Treasures.size(), 0);
        }
        bool broken = false;
        // A pocket may hold one bonus prize only, so the list is broken when a number lies outside
        // the ring or occurs twice. The whole list is then renumbered from 0, not just the bad
        // entry.
        for (size_t i = 0; i < idx.size() && !broken; ++i) {
            broken = !InRange(idx[i]);
            for (size_t j = 0; j < i && !broken; ++j)
                broken = idx[i] == idx[j];
        }
        if (broken) {
            Logger::error(ArrayText(idx));
            for (size_t i = 0; i < idx.size(); ++i)
                idx[i] = int32_t(i);
        }
        // Invalid prizes are left out together with their pocket, so both lists stay in step. If
        // the second of three prizes with pockets {4, 7, 1} is invalid, the pockets become {4, 1}.
        std::vector<cRewardItemPtr> items;
        std::vector<int32_t> pockets;
        for (size_t i = 0; i < data->Treasures.size() && items.size() < size_t(ITEM_NUM); ++i)
            if (data->Treasures[i] != nullptr && data->Treasures[i]->checkValid()) {
                items.push_back(data->Treasures[i]);
                pockets.push_back(idx[i]);
            }
        data->Treasures = std::move(items);
        data->TreasureIndexes = std::move(pockets);
    }
    if (data->RarestItem == nullptr) {
        // A copy, because its number is set to 1 next; changing the pocket's own prize would alter
        // what the player receives.
        auto rarest = std::make_shared<cRewardItem>(cRewardItem::copyOf(*data->NormalItems[0]));
        rarest->Number = 1;
        data->RarestItem = std::move(rarest);
        if (data->ProductItem != nullptr)
            Logger::error("Rarest is null but Product is not null.");
    }
}

// A random prize of one of five kinds for the placeholder draw. The rarity is set after the
// choice, so it replaces whatever the chosen setter had put there.
cRewardItemPtr cResultRoulette::debugItemCreate() {
    auto item = std::make_shared<cRewardItem>();
    switch (TavroEngine::Random::Range(0, 5)) {
    case 0:
        item->setWeapon(3);
        item->Level = 10;
        item->CompositionCount = 1;
        break;
    case 1:
        item->setParam(GameEnum::Item::Kor, 1, GameEnum::Rarity::N, 100000);
        break;
    case 2:
        item->setParam(GameEnum::Item::Crystal, 1, GameEnum::Rarity::N, 50);
        break;
    case 3:
        item->setIngredient(27, 4);
        break;
    default:
        item->setWeapon(20);
        item->Level = 3;
        item->CompositionCount = 2;
        break;
    }
    item->ItemRarity = GameEnum::Rarity::N;
    return item;
}

// The draw used when the caller hands over none. Its lists already satisfy arrangeRouletteData's
// rules for the ring, and it fills the paid mode's ChargeItems too, so either mode can run on it.
cRouletteDataPtr cResultRoulette::debugDataCreate() {
    auto data = std::make_shared<cRouletteData>();
    data->LotteryIndex = 0;
    data->AdditionBonusPoint = 150;
    data->CurrentBonusPoint = 100;
    data->MaxBonusPoint = 200;
    data->StoppableIndexes = {0, 3, 6};
    auto first = std::make_shared<cRewardItem>();
    first->setIngredient(70, 1);
    first->ItemRarity = GameEnum::Rarity::N;
    data->NormalItems.push_back(first);
    for (int32_t i = 1; i < ITEM_NUM; ++i)
        data->NormalItems.push_back(debugItemCreate());
    // Draws five different pockets: a drawn number is erased from the remaining ones, so the next
    // draw has one fewer to choose from and cannot repeat it.
    auto draw5 = [] {
        std::vector<int32_t> left{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, out;
        for (int32_t k = 0; k < 5; ++k) {
            const int32_t at = TavroEngine::Random::Range(0, int32_t(left.size()));
            out.push_back(left[at]);
            left.erase(left.begin() + at);
        }
        return out;
    };
    data->RareDrops = std::make_shared<std::vector<cRewardItemPtr>>();
    for (int32_t k = 0; k < 5; ++k) {
        data->Treasures.push_back(debugItemCreate());
        data->RareDrops->push_back(debugItemCreate());
    }
    data->TreasureIndexes = draw5();
    data->RareDropIndexes = std::make_shared<std::vector<int32_t>>(draw5());
    data->RarestItem = data->NormalItems[0];
    data->ChargeItems.assign(ITEM_NUM, {});
    for (int32_t m = 0; m < ITEM_NUM; ++m) {
        // A pocket's line is its normal prize, then the bonus and the rare drop when their draws
        // named this pocket, so a line has one to three prizes.
        data->ChargeItems[m].push_back(data->NormalItems[m]);
        for (size_t k = 0; k < data->TreasureIndexes.size(); ++k)
            if (data->TreasureIndexes[k] == m) {
                data->ChargeItems[m].push_back(data->Treasures[k]);
                break;
            }
        for (size_t k = 0; k < data->RareDropIndexes->size(); ++k)
            if ((*data->RareDropIndexes)[k] == m) {
                data->ChargeItems[m].push_back((*data->RareDrops)[k]);
                break;
            }
    }
    return data;
}

// ---- ring and stop

float cResultRoulette::sliceAngle(float angle) {
    while (angle >= 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

float cResultRoulette::getTableTurn() const {
    // Without a stage the angle lives in the member alone, so the spin and the choice of the stop
    // work the same with no ring to show.
    return m_Stage != nullptr ? m_Stage->getTableTurn() : m_TurnWithoutStage;
}

void cResultRoulette::setTableTurn(float angle) {
    m_TurnWithoutStage = angle;
    if (m_Stage != nullptr)
        m_Stage->setTableTurn(angle);
}

// Picks the candidate that the ring reaches first when it turns on, and returns its place in
// StoppableIndexes, not its pocket. The ring shows pocket p at 180 - 36p degrees, so the value d
// compared here is the way still to go less 180, and the smallest d is the nearest stop ahead.
int32_t cResultRoulette::decideStopIndex() {
    const auto& stoppable = m_RouletteData->StoppableIndexes;
    const float t = sliceAngle(getTableTurn());
    float best = 1000.0f;
    int32_t chosen = -1;
    std::string rotates;
    for (size_t i = 0; i < stoppable.size(); ++i) {
        // At angle 0 with the candidates {0, 3, 6} the values are 0, -108 and 144, which stand for
        // 180, 72 and 324 degrees to go. Pocket 3 is chosen and the result is 1.
        const float d = sliceAngle(sliceAngle(-36.0f * float(stoppable[i])) - t);
        rotates += " " + std::to_string(d);
        // Marked candidates hold -1 and are passed over, though their value still shows up in the
        // log text.
        if (stoppable[i] >= 0 && d < best) {
            best = d;
            chosen = int32_t(i);
        }
    }
    if (chosen < 0) {
        Logger::error("Roulette Stop Index Error. stoppable_rotates =" + rotates);
        return 0;
    }
    return chosen;
}

std::string cResultRoulette::RaidStopIndexKey() const {
    gv* g = gv::Instance();
    const auto& raid = g != nullptr ? g->SelectedRunningRaidData : nullptr;
    // The raid's id is part of the key, so the records of two raids do not overwrite each other.
    return "RRI" + (raid != nullptr && raid->UserRaidId ? *raid->UserRaidId : std::string());
}

// The stop of an unfinished run as a position in StoppableIndexes; a negative value means that
// there is none. Raids keep theirs in the player preferences, other missions in cRouletteRestart.
int32_t cResultRoulette::StopIndexRecord() const {
    if (m_RouletteData != nullptr && m_RouletteData->IsRaid())
        return TavroEngine::PlayerPrefs::GetInt(System::String::FromUTF8(RaidStopIndexKey()), -1);
    return cRouletteRestart::RouletteStopIndex();
}

void cResultRoulette::set_StopIndexRecord(int32_t value) {
    if (m_RouletteData != nullptr && m_RouletteData->IsRaid())
        TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(RaidStopIndexKey()), value);
    else
        cRouletteRestart::set_RouletteStopIndex(value);
    // Written through at once: the record is there for a restart after the player is killed, which never reaches
    // the store's write at termination.
    ::PlayerPrefs::Sync();
}

// ---- pocket selection

int32_t cResultRoulette::getFixIndex() const {
    // Finds the won pocket, from which the selection rules are measured. There should be exactly
    // one; with several the highest is returned, and with none -1, for which updateThumbnailLink
    // leaves the states alone.
    int32_t fix = -1, count = 0;
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (m_Statuses[i] == eThumbnailStatus::Fix) {
            fix = i;
            ++count;
        }
    if (count > 1)
        Logger::error("fix overlap");
    else if (count == 0)
        Logger::error("fix is not exist");
    return fix;
}

void cResultRoulette::selectFix(int32_t index) {
    // Only adds the mark. The callers fill the states with Selectable first, since a mark left
    // from earlier would make two won pockets.
    if (InRange(index))
        m_Statuses[index] = eThumbnailStatus::Fix;
}

// Reserves one pocket or gives it back. It is meant for a pocket next to the chain; the link step
// at the end then works out which pockets can be chosen next.
void cResultRoulette::select(int32_t index, bool sw) {
    if (!InRange(index)) {
        Logger::error("index is invalid:" + std::to_string(index));
        return;
    }
    if (sw) {
        m_Statuses[index] = eThumbnailStatus::Reserved;
        // m_NecessaryGem still holds the count before this pick, as it is refreshed later by
        // updateCrystalNumber. With two pockets reserved the new one becomes number 3.
        m_PriceNums[index] = m_NecessaryGem + 1;
    } else {
        m_Statuses[index] = eThumbnailStatus::Selectable;
        releaseOrder(index);
    }
    updateThumbnailLink();
}

// Walks from the won pocket in one direction as far as the target and lists the pockets still to
// be bought, the target included. Reserved ones on the way are left out. From pocket 2 to 5 the
// forward route is {3, 4, 5} and the backward one {1, 0, 9, 8, 7, 6, 5}.
std::vector<int32_t> cResultRoulette::listupRoute(int32_t target, int32_t direction) const {
    if (!InRange(target)) {
        Logger::error("index is invalid." + std::to_string(target));
        return {};
    }
    if (direction != 1 && direction != -1) {
        Logger::error("direction error:" + std::to_string(direction));
        return {};
    }
    const int32_t fix = getFixIndex();
    std::vector<int32_t> route;
    for (int32_t k = 1; k <= 9; ++k) {
        const int32_t p = Wrap10(fix + k * direction);
        if (m_Statuses[p] == eThumbnailStatus::Selectable || m_Statuses[p] == eThumbnailStatus::Unselectable)
            route.push_back(p);
        if (p == target)
            break;
    }
    return route;
}

// Reserves a pocket away from the chain along with the ones in between, by the route that needs
// fewer purchases.
void cResultRoulette::selectFill(int32_t index) {
    if (!InRange(index)) {
        Logger::error("index is invalid:" + std::to_string(index));
        return;
    }
    // Both routes are read before a state changes, or the second would miss pockets that the first
    // had just reserved. Equal lengths go forward: from pocket 2 to 7 both have five entries and
    // {3, 4, 5, 6, 7} is taken.
    const std::vector<int32_t> forward = listupRoute(index, 1), backward = listupRoute(index, -1);
    const std::vector<int32_t>& route = backward.size() < forward.size() ? backward : forward;
    for (size_t k = 0; k < route.size(); ++k) {
        m_Statuses[route[k]] = eThumbnailStatus::Reserved;
        // Purchase numbers follow the route outward from the won pocket, continuing after those
        // already given: with two reserved, a route of three receives 3, 4 and 5.
        m_PriceNums[route[k]] = m_NecessaryGem + int32_t(k) + 1;
    }
    updateThumbnailLink();
}

void cResultRoulette::releaseOrder(int32_t pocket) {
    // Gives a pocket's purchase number back and closes the gap: when number 2 of 1, 2 and 3 is
    // released, 1 stays and 3 becomes 2. A pocket without a number changes nothing.
    const int32_t order = m_PriceNums[pocket];
    if (order <= 0)
        return;
    // The later purchases move up one place.
    for (int32_t& o : m_PriceNums)
        if (o > order)
            --o;
    m_PriceNums[pocket] = 0;
}

// Restores the rule that the won pocket and the reserved ones form one unbroken arc, with only the
// free pocket at either end selectable. It has to run after a change of state and before the cards
// are redrawn.
void cResultRoulette::updateThumbnailLink() {
    const int32_t f = getFixIndex();
    if (f < 0)
        return;
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (i != f && m_Statuses[i] != eThumbnailStatus::Reserved)
            m_Statuses[i] = eThumbnailStatus::Unselectable;
    // a is the first pocket that is not reserved going forward from the won one, b the first going
    // backward. With nine reserved neither exists, both stay -1, and no state is changed below.
    int32_t a = -1, b = -1;
    for (int32_t k = 1; k <= 9 && a < 0; ++k)
        if (m_Statuses[Wrap10(f + k)] != eThumbnailStatus::Reserved)
            a = Wrap10(f + k);
    for (int32_t k = 9; k >= 1 && b < 0; --k)
        if (m_Statuses[Wrap10(f + k)] != eThumbnailStatus::Reserved)
            b = Wrap10(f + k);
    // For example pocket 2 is won, 3, 4 and 5 are reserved, and 4 is given back: a is 4 and b is
    // 1. The walk from 5 to 0 then releases 5, and 4 and 1 become selectable. When a equals b a
    // single pocket is free, and a walk round the ring would strip the reserved ones, so it is
    // skipped.
    if (a != b) {
        // Reserved pockets beyond the free ones on either side no longer join the won pocket.
        for (int32_t p = Wrap10(a + 1); p != b; p = Wrap10(p + 1)) {
            m_Statuses[p] = eThumbnailStatus::Unselectable;
            releaseOrder(p);
        }
    }
    if (a >= 0 && m_Statuses[a] != eThumbnailStatus::Reserved)
        m_Statuses[a] = eThumbnailStatus::Selectable;
    if (b >= 0 && m_Statuses[b] != eThumbnailStatus::Reserved)
        m_Statuses[b] = eThumbnailStatus::Selectable;
}

// Gives up the reservations while the won pocket stays. The link step then leaves only its two
// neighbours selectable, and the count falls back to 0.
void cResultRoulette::unselectAll() {
    for (auto& s : m_Statuses)
        if (s != eThumbnailStatus::Fix)
            s = eThumbnailStatus::Selectable;
    updateThumbnailLink();
    updateThumbnailStatus();
    updateCrystalNumber();
}

void cResultRoulette::updateCrystalNumber() {
    // The number of reserved pockets, despite its name, and not an amount of gems; calcGem turns
    // it into one. It is counted afresh from the states, so it is out of date until this runs
    // after a change.
    m_NecessaryGem = int32_t(std::count(m_Statuses.begin(), m_Statuses.end(), eThumbnailStatus::Reserved));
}

void cResultRoulette::updateThumbnailStatus() {
    // The won and reserved pockets' cards light up (and pulse once from rest); the others dim.
    const auto apply = [](eThumbnailStatus status, const Ref<cRewardThumbnail>& card) {
        if (card == nullptr)
            return;
        if (status == eThumbnailStatus::Fix || status == eThumbnailStatus::Reserved) {
            if (!card->get_IsSelected()) {
                card->intoSelected();
                // The pulse is given only to a card at rest, so one that is still opening or
                // moving is not disturbed.
                if (card->getStatus() == cRewardThumbnail::eStatus::Steady)
                    card->accent();
            }
        } else {
            card->intoNotSelected();
        }
    };
    for (int32_t i = 0; i < ITEM_NUM; ++i) {
        apply(m_Statuses[i], m_Items[i]);
        apply(m_Statuses[i], getAdditionItem(i));
        apply(m_Statuses[i], getRareDrop(i));
    }
    updateMarkers();
    if (m_Stage == nullptr)
        return;
    // The stage's marks are cleared first and then set for the won and reserved pockets, so a
    // pocket that was just given back loses its mark.
    m_Stage->unselectAll();
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (m_Statuses[i] == eThumbnailStatus::Fix || m_Statuses[i] == eThumbnailStatus::Reserved)
            m_Stage->selectSaucer(i);
}

// The pockets sent with the claim, the won one included, in rising order and not in the order of
// purchase.
std::vector<int32_t> cResultRoulette::claimedPockets() const {
    std::vector<int32_t> pockets;
    for (int32_t i = 0; i < ITEM_NUM; ++i)
        if (m_Statuses[i] == eThumbnailStatus::Fix || m_Statuses[i] == eThumbnailStatus::Reserved)
            pockets.push_back(i);
    return pockets;
}

// Gathers the prizes of the won and reserved pockets from the three lists into one, with equal
// prizes added up: the same item twice in one pocket and three times in another becomes one entry
// of five.
std::vector<cRewardItemPtr> cResultRoulette::collectPrizes() const {
    std::vector<cRewardItemPtr> gotten;
    const auto won = [&](int64_t pocket) {
        return InRange(pocket) && (m_Statuses[size_t(pocket)] == eThumbnailStatus::Fix ||
                                   m_Statuses[size_t(pocket)] == eThumbnailStatus::Reserved);
    };
    const auto merge = [&](const cRewardItemPtr& item) {
        if (item == nullptr)
            return;
        for (const auto& g : gotten)
            if (g->checkSame(*item)) {
                // The entries are copies, so adding here leaves the draw's own prizes as they
                // were.
                g->Number += item->Number;
                return;
            }
        // The limit of 20 applies to different prizes; one equal to an entry already listed was
        // added above and still counts when the list is full.
        if (gotten.size() < 20) {
            // The copy leaves the names behind; until the orbium and ingredient records carry their own names, the
            // gotten list names a prize by the key it came with.
            auto copy = std::make_shared<cRewardItem>(cRewardItem::copyOf(*item));
            copy->NameKey = item->NameKey;
            gotten.push_back(std::move(copy));
        }
    };
    for (int32_t i = 0; i < ITEM_NUM && i < int32_t(m_RouletteData->NormalItems.size()); ++i)
        if (won(i))
            merge(m_RouletteData->NormalItems[size_t(i)]);
    for (size_t k = 0; k < m_RouletteData->Treasures.size() && k < m_RouletteData->TreasureIndexes.size(); ++k)
        if (won(m_RouletteData->TreasureIndexes[k]))
            merge(m_RouletteData->Treasures[k]);
    if (m_RouletteData->RareDrops != nullptr && m_RouletteData->RareDropIndexes != nullptr)
        for (size_t k = 0; k < m_RouletteData->RareDrops->size() && k < m_RouletteData->RareDropIndexes->size(); ++k)
            if (won((*m_RouletteData->RareDropIndexes)[k]))
                merge((*m_RouletteData->RareDrops)[k]);
    return gotten;
}

// ---- prices

int32_t cResultRoulette::calcGem(int32_t saucer_num) {
    if (saucer_num < 1)
        return 0;
    const int32_t n = std::min(saucer_num, 9);
    if (gv* g = gv::Instance(); g != nullptr) {
        // The leading 0 shifts the list so that server[n] is the price for n pockets. A price of 0
        // or less counts as not set and falls through to the built-in table.
        const int64_t server[] = {0,
                                  g->RouletteUseGem1,
                                  g->RouletteUseGem2,
                                  g->RouletteUseGem3,
                                  g->RouletteUseGem4,
                                  g->RouletteUseGem5,
                                  g->RouletteUseGem6,
                                  g->RouletteUseGem7,
                                  g->RouletteUseGem8,
                                  g->RouletteUseGem9};
        if (server[n] > 0)
            return int32_t(std::min<int64_t>(server[n], std::numeric_limits<int32_t>::max()));
    }
    return BuiltInGems[n];
}

// The price of the n-th pocket alone, as the difference of two totals: if four cost 40 and five
// cost 55, the fifth costs 15. Past the ninth there is nothing to buy, and -1 is the same number
// the selection passes to hide the price window.
int32_t cResultRoulette::getPrice(int32_t n) {
    if (n > 9)
        return -1;
    return calcGem(n) - calcGem(n - 1);
}

int32_t cResultRoulette::ChargePrice() const {
    if (!Tovrin1_Debug::cDebugSetting::isQRTMenu())
        return 100;
    gv* g = gv::Instance();
    // The entry shown in the header counts first; the session's index is used only while no header
    // exists. With neither, -1 leads to the fallback price below.
    const int32_t at = m_ChargeRouletteHeader != nullptr ? m_ChargeRouletteHeader->SelectIndex
                       : g != nullptr                    ? g->SelectedChargeRouletteIndex
                                                         : -1;
    if (g == nullptr || g->ChargeRouletteInfoList == nullptr || at < 0 ||
        at >= int32_t(g->ChargeRouletteInfoList->size()) || (*g->ChargeRouletteInfoList)[at] == nullptr)
        return 100;
    return int32_t((*g->ChargeRouletteInfoList)[at]->Gem);
}

// ---- sound and tutorial

void cResultRoulette::playRareSe(int32_t rarity) {
    // Values other than 1 and 2 get the plainest sound.
    mbRouletteManager::playSe(rarity == 2   ? "se_sys_roulette_twinkle_gourjeus"
                              : rarity == 1 ? "se_sys_roulette_twinkle_middle"
                                            : "se_sys_roulette_twinkle_cheap");
}

bool cResultRoulette::isTutorial() {
    return Tovrin1::GM::cBattleParam::IsTutorialForce() && Tovrin1::GM::cBattleParam::IsPrologueMission();
}

// ---- sequences

IEnumerator cResultRoulette::coroutine() {
    m_Phase = ePhase::None;
    cBgm::Preload(eBgmId::BGM_ROULETTE_FANFARE);
    // The dimming plane comes to the front of the set (z 0 of its place) while the gauge and the fly-ins run.
    const Obj<GameObject> fade_plane =
        mbRouletteManager::Fade != nullptr ? mbRouletteManager::Fade->obj() : Obj<GameObject>();
    TavroEngine::Vector3 fade_pos;
    if (fade_plane != nullptr) {
        fade_pos = fade_plane->transform()->position();
        fade_plane->transform()->set_position(TavroEngine::Vector3(fade_pos.x, fade_pos.y, 0));
    }
    showFadePlane(true);
    const auto& stoppable = m_RouletteData->StoppableIndexes;
    if (const int32_t record = StopIndexRecord(); record >= 0) {
        // A record the candidates cannot hold, or one naming a candidate the repair rejected, would stop the ring
        // outside the pockets: both are dropped and the ring spins again.
        if (record >= int32_t(stoppable.size()) || stoppable[record] < 0) {
            Logger::error("RouletteStopIndex is over candidate list. (" + std::to_string(record) + ")");
            set_StopIndexRecord(-1);
        }
    }
    // Read again and not taken from the variable above, since a record that did not fit has just
    // been cleared and the ring then has to spin.
    if (StopIndexRecord() >= 0) {
        ROULETTE_RUN(coroutineSkipTurn());
    } else {
        cBgm::Play(eBgmId::BGM_ROULETTE);
        // The roulette opens out of a white screen, whatever colour the fade had.
        if (cScreen::IsFade()) {
            cScreen::WhiteIn(0.5f);
            while (cScreen::IsFade())
                co_yield nullptr;
        }
        if (m_BonusGauge != nullptr) {
            if (m_BonusGauge->IsSkipMode()) {
                m_BonusGauge->skip();
            } else {
                m_BonusGauge->StartCoroutine(m_BonusGauge->sequence());
                bool is_bonus = false;
                // Watches the gauge frame by frame until it either grants a bonus or ends without
                // one. The phase is looked at before the yield, so no frame is lost on the change.
                while (true) {
                    const auto phase = m_BonusGauge->m_Phase;
                    if (phase == mbRouletteBonusGauge::ePhase::Bonus) {
                        is_bonus = true;
                        break;
                    }
                    if (phase == mbRouletteBonusGauge::ePhase::End)
                        break;
                    co_yield nullptr;
                }
                if (is_bonus) {
                    showFadePlane(false);
                    ROULETTE_RUN(coroutineBonus());
                    // Cleared only after the bonus cards have landed, and the gauge is then
                    // followed to its end before the scene goes on.
                    m_BonusGauge->m_Wait = false;
                    while (m_BonusGauge != nullptr && m_BonusGauge->m_Phase != mbRouletteBonusGauge::ePhase::End)
                        co_yield nullptr;
                }
            }
        }
        showFadePlane(false);
        if (fade_plane != nullptr)
            fade_plane->transform()->set_position(fade_pos);
        if (m_RouletteData->RareDrops != nullptr && m_RouletteData->RareDropIndexes != nullptr) {
            m_Phase = ePhase::AddDropItem;
            ROULETTE_RUN(coroutineDropItem());
        }
        // The gauge is finished with before the spin, and clearing the pointer keeps Finalize from
        // destroying it a second time.
        if (m_BonusGauge != nullptr) {
            m_BonusGauge->destroy();
            m_BonusGauge = nullptr;
        }
        m_Phase = ePhase::Pawlen;
        ROULETTE_RUN(coroutinePawlen());
    }
    m_Phase = ePhase::Select;
    ROULETTE_RUN(coroutineSelectItem());
    m_Phase = ePhase::ConfirmDecide;
    ROULETTE_RUN(coroutineConfirm());
    // Cleared only after the claim has run. A game closed between the stop and this line finds the
    // record at the next start and resumes with the same pocket.
    set_StopIndexRecord(-1);
    m_IsEnd = true;
}

// Opens the pocket cards one by one, at least 0.125 s apart, so ten take about 1.25 s and half a
// second of rest follows. An empty place keeps its beat.
IEnumerator cResultRoulette::coroutineSpreadItems() {
    co_yield nullptr;
    co_yield nullptr;
    mbRouletteManager::playSe("se_sys_roulette_set_reward");
    for (const auto& item : m_Items) {
        if (item != nullptr)
            item->open();
        ROULETTE_RUN(RouletteWait(0.125f));
    }
    ROULETTE_RUN(RouletteWait(0.5f));
}

IEnumerator cResultRoulette::coroutineSkipTurn() {
    // The record is a position in the candidate list and is turned into a pocket here. coroutine()
    // has checked it just before, so it lies inside the list and names a usable candidate.
    m_RouletteData->LotteryIndex = int32_t(m_RouletteData->StoppableIndexes[StopIndexRecord()]);
    if (m_BonusGauge != nullptr)
        m_BonusGauge->destroy();
    if (m_RareDropBox != nullptr)
        TavroEngine::Object::Destroy(m_RareDropBox->gameObject());
    m_RareDropBox = nullptr;
    cBgm::Play(eBgmId::BGM_ROULETTE_FANFARE);
    // The extra cards go into their holders first, because placeCardsAtOnce moves cards by the
    // holders' coordinates.
    if (!m_RouletteData->Treasures.empty())
        setTreasurePosition();
    if (m_RouletteData->RareDrops != nullptr && m_RouletteData->RareDropIndexes != nullptr)
        setRareDropPosition();
    placeCardsAtOnce();
    // The angle at which a spin would have ended: for pocket 7 it is 36 × (5 - 7) = -72 degrees.
    setTableTurn(sliceAngle(36.0f * float(5 - m_RouletteData->LotteryIndex)));
    // The same state as after a real stop: one won pocket and the rest open. The selection then
    // works out the links from it, so reservations made before the restart are not brought back.
    m_Statuses.fill(eThumbnailStatus::Selectable);
    selectFix(m_RouletteData->LotteryIndex);
    updateThumbnailStatus();
    m_StopMarker->close();
    if (m_Stage != nullptr)
        m_Stage->switchNeon(false);
    const auto& d = *m_RouletteData;
    if (d.RarestItem != nullptr)
        m_BonusWindow =
            mbBonusInformationWindow::createObj(m_Parent, d.RarestItem, d.ProductItem, d.RestRarestItem, d.Flag);
    if (cScreen::IsFade()) {
        cScreen::WhiteIn(0.5f);
        while (cScreen::IsFade())
            co_yield nullptr;
    }
    co_yield nullptr;
}

IEnumerator cResultRoulette::coroutineBonus() {
    // The caption band's growth and time, then the bonus items fly in by their pockets' places on the ring.
    Obj<GameObject> band = createCaptionBand("roulette_bonus");
    mbRouletteManager::playSe("se_sys_roulette_info_bonus");
    // Lets the caption finish growing before its reading time starts.
    for (float t = 0; t < 0.125f; t += Time::deltaTime())
        co_yield nullptr;
    ROULETTE_RUN(RouletteWait(1.5f));
    if (band != nullptr)
        if (const auto script = band->GetComponent<mb2dBand>(); script != nullptr) {
            script->wait(1.75f);
            script->close(0.125f);
        }
    // The bonus light shows and hums while the items fly to their pockets.
    if (m_Stage != nullptr && m_Stage->m_BonusCursor != nullptr)
        m_Stage->m_BonusCursor->SetActive(true);
    Ref<Sys::cSePlayer> fly_loop;
    if (mbRouletteManager::AudioStore != nullptr)
        fly_loop = mbRouletteManager::AudioStore->playSlot(System::String(u"se_sys_roulette_light_fly_loop"), true);
    setTreasurePosition();
    // A copy, because a slot is overwritten once its card has flown. The largest float then keeps
    // the time from reaching it again, so each card opens only once.
    std::array<float, 10> time_table = BonusFlyInTimes;
    const auto& indexes = m_RouletteData->TreasureIndexes;
    for (float t = 0; t < 3.0f; t += Time::deltaTime()) {
        for (int32_t i = 0; i < ITEM_NUM; ++i) {
            if (m_AdditionalItems[i] == nullptr || i >= int32_t(indexes.size()))
                continue;
            const int32_t bonus_index = indexes[i];
            // The delay depends on where the pocket stands on the ring, not on its number;
            // flyInSlot makes the conversion.
            float& slot = time_table[flyInSlot(bonus_index)];
            if (t < slot)
                continue;
            m_AdditionalItems[i]->open();
            // The pocket's own card moves right to 33 while the bonus card opens at -33, so the
            // two do not overlap.
            if (m_Items[bonus_index] != nullptr)
                m_Items[bonus_index]->move(TavroEngine::Vector3(33, THUMBNAIL_Y, THUMBNAIL_Z), 0.25f, 0.75f);
            slot = std::numeric_limits<float>::max();
        }
        co_yield nullptr;
    }
    if (fly_loop != nullptr)
        fly_loop->Stop();
    if (band != nullptr)
        TavroEngine::Object::Destroy(band);
}

// Numbers the pockets by their place on the ring as it stands before the spin, starting from the
// side opposite the stop position. With an offset of 3, pocket 8 gets slot 0 and pocket 3, at the
// stop position, slot 5. The 15 keeps the sum positive for any offset up to 9.
int32_t cResultRoulette::flyInSlot(int32_t pocket) const {
    return ((pocket + 15 - m_FirstTurnOffset) % 10 + 10) % 10;
}

// The rare drops' counterpart of coroutineBonus. It runs after it, so in a pocket that already has
// a bonus card the two present cards have to make room for a third.
IEnumerator cResultRoulette::coroutineDropItem() {
    // The caption's time, then the box opens while the rare drops fly in beside their pockets' cards.
    const Obj<GameObject> band = createCaptionBand("roulette_rarebonus");
    mbRouletteManager::playSe("se_sys_get_present");
    // As the bonus caption: the band's eighth of a second of growth comes before its time.
    for (float t = 0; t < 0.125f; t += Time::deltaTime())
        co_yield nullptr;
    ROULETTE_RUN(RouletteWait(1.5f));
    if (band != nullptr)
        if (const auto script = band->GetComponent<mb2dBand>(); script != nullptr) {
            script->wait(1.25f);
            script->close(0.125f);
        }
    ROULETTE_RUN(RouletteWait(0.25f));
    // The set's rare-drop flash goes off once while the box opens.
    Obj<mbRouletteRareDropFlash> flash;
    if (m_Stage != nullptr && m_Stage->m_RareDropFlash != nullptr)
        flash = m_Stage->m_RareDropFlash->AddComponent<mbRouletteRareDropFlash>();
    if (m_RareDropBox != nullptr)
        m_RareDropBox->StartCoroutine(m_RareDropBox->coroutineSecond());
    setRareDropPosition();
    mbRouletteManager::playSe("se_sys_roulette_info_bonus");
    if (flash != nullptr)
        flash->start();
    // Again a working copy in which used slots are blocked.
    std::array<float, 10> time_table = RareDropFlyInTimes;
    const auto indexes = m_RouletteData->RareDropIndexes;
    const auto at = [](float x) { return TavroEngine::Vector3(x, THUMBNAIL_Y, THUMBNAIL_Z); };
    for (float t = 0; t < 3.0f; t += Time::deltaTime()) {
        for (int32_t i = 0; i < ITEM_NUM; ++i) {
            if (m_RareDrops[i] == nullptr || indexes == nullptr || i >= int32_t(indexes->size()))
                continue;
            const int32_t bonus_index = (*indexes)[i];
            float& slot = time_table[flyInSlot(bonus_index)];
            if (t < slot)
                continue;
            m_RareDrops[i]->open();
            const auto item = m_Items[bonus_index];
            // With a bonus card the pocket goes from two cards at -33 and 33 to three: the bonus
            // card moves to -66, the pocket's own to 0, and the rare drop opens at 66. Otherwise
            // the own card goes from 0 to -33 and the rare drop stands at 33.
            if (const auto addition = getAdditionItem(bonus_index); addition != nullptr) {
                addition->move(at(-66), 0.25f, 0.75f);
                if (item != nullptr)
                    item->move(at(0), 0.25f, 0.75f);
            } else if (item != nullptr) {
                item->move(at(-33), 0.25f, 0.75f);
            }
            slot = std::numeric_limits<float>::max();
        }
        co_yield nullptr;
    }
    // The last moves get time to finish before the box, the flash and the caption are taken away.
    ROULETTE_RUN(RouletteWait(0.5f));
    if (m_RareDropBox != nullptr)
        TavroEngine::Object::Destroy(m_RareDropBox->gameObject());
    if (flash != nullptr)
        TavroEngine::Object::Destroy(flash->gameObject());
    if (band != nullptr)
        TavroEngine::Object::Destroy(band);
}

// The spin in four parts: speeding up, a steady turn until it is stopped, braking onto a candidate
// and sometimes a short turn back. The result is written to the draw and the stop record, and the
// states are prepared for the selection. ItemTheta is one pocket's share of the circle, 360 / 10.
IEnumerator cResultRoulette::coroutinePawlen() {
    constexpr float ItemTheta = 36, MaxSpeed = 240, next_time = 0.125f;
    constexpr int32_t half_index = 5;
    // The rarest item's information, held until a tap or for three seconds.
    if (const auto& d = *m_RouletteData; d.RarestItem != nullptr) {
        m_BonusWindow =
            mbBonusInformationWindow::createObj(m_Parent, d.RarestItem, d.ProductItem, d.RestRarestItem, d.Flag);
        mbRouletteManager::playSe("se_sys_roulette_display_bonus");
        ROULETTE_RUN(RouletteWait(0.25f));
        m_BonusWindow->popupRareArrow();
        for (const auto* cards : {&m_Items, &m_AdditionalItems, &m_RareDrops})
            for (const auto& card : *cards)
                if (card != nullptr)
                    card->popupRareArrow();
        for (float t = 0; !Common::anywhereClick() && t < 3.0f; t += Time::deltaTime())
            co_yield nullptr;
        if (m_BonusWindow != nullptr)
            m_BonusWindow->closeRareArrow();
        for (const auto* cards : {&m_Items, &m_AdditionalItems, &m_RareDrops})
            for (const auto& card : *cards)
                if (card != nullptr)
                    card->set_EndRare(true);
    }
    // The tutorial's pages before the spin, and its finger pointing at the stop button while it is lit.
    Obj<GameObject> tutorial_finger;
    if (isTutorial()) {
        ROULETTE_RUN(showTutorial("roulette_tutorial_start_"));
        tutorial_finger = loomObject(u"UI_TutorialIconFingerItem");
        if (tutorial_finger != nullptr)
            if (const auto finger = tutorial_finger->GetComponent<UI_TutorialIconFingerItem>(); finger != nullptr)
                finger->initialize(true, UI_TutorialIconFingerItem::Direction::Upper);
    }
    m_StopMarker->open();
    // The start caption unfolds over the spin's first moment and folds away once the ring has its speed; its
    // object goes at the stop.
    Obj<GameObject> start_band = createCaptionBand("roulette_start", 0.25f);
    mbRouletteManager::playSe("se_sys_roulette_info");
    // Acceleration: 320 degrees per second per second for 0.75 s.
    const float start_angle = sliceAngle(36.0f * float(half_index - m_FirstTurnOffset));
    {
        float time = 0, se_prev = 0;
        // These figures lead into the steady spin without a jump: 320 × 0.75 gives the 240 degrees
        // per second of MaxSpeed, and the ring has turned 320 × 0.75² / 2 = 90 degrees by then.
        const float end = 0.75f, a = 320;
        do {
            // The time is cut to the end value, so a long last frame still finishes at exactly 90
            // degrees.
            time = std::min(time + Time::deltaTime(), end);
            const float w = a * time * time / 2;
            setTableTurn(sliceAngle(start_angle + w));
            // One sound for each 36 degrees, so the speeding up gives two, at 36 and at 72
            // degrees.
            if (w >= se_prev + ItemTheta) {
                se_prev += ItemTheta;
                mbRouletteManager::playSe("se_sys_roulette_blink");
            }
            co_yield nullptr;
        } while (time < end);
    }
    if (start_band != nullptr)
        if (const Obj<mb2dBand> band_script = start_band->GetComponent<mb2dBand>(); band_script != nullptr)
            band_script->close(0.25f);
    // Steady spin until a touch after the first quarter second, or the stop button's own end after ten seconds.
    float steady_time = 0;
    {
        float time = 0, se_time = 0;
        bool button_on = false, blink_started = false;
        // A tap made during the speeding up would otherwise stop the ring at once.
        Common::clearClickDown();
        while (true) {
            const bool was_on = button_on;
            const bool stops = steadySpinStops(time, button_on, blink_started);
            // Compares the button before and after the call, so the finger appears on the very
            // frame in which the button lights.
            if (button_on && !was_on && tutorial_finger != nullptr)
                tutorial_finger->SetActive(true);
            if (stops) {
                if (m_Stage != nullptr)
                    m_Stage->setStoptButtonActive(false);
                if (tutorial_finger != nullptr)
                    tutorial_finger->SetActive(false);
                mbRouletteManager::playSe("se_sys_roulette_push_start");
                steady_time = time;
                break;
            }
            time += Time::deltaTime();
            se_time += Time::deltaTime();
            if (se_time > next_time) {
                // The part beyond 0.125 s is kept, so uneven frames do not make the beat drift.
                se_time -= next_time;
                mbRouletteManager::playSe("se_sys_roulette_blink");
            }
            setTableTurn(getTableTurn() + MaxSpeed * Time::deltaTime());
            co_yield nullptr;
        }
    }
    // Stop on the chosen candidate, sometimes passing it and turning back.
    const int32_t stop_index = decideStopIndex();
    m_RouletteData->LotteryIndex = int32_t(m_RouletteData->StoppableIndexes[stop_index]);
    // Saved before the braking begins. If the game is closed while the ring slows down, the next
    // run still lands on this pocket and cannot be used to spin again. The position in the list is
    // stored, as coroutineSkipTurn expects.
    set_StopIndexRecord(stop_index);
    // The stop in the engine log: whether a touch or the stop button's end stopped the ring, and where.
    PrintfConsole("cResultRoulette: stopped after %.2f s of steady spin on pocket %d (candidate %d)\n",
                  double(steady_time), int(m_RouletteData->LotteryIndex), int(stop_index));
    const float stop_rotate_y = sliceAngle(36.0f * float(half_index - m_RouletteData->LotteryIndex));
    float start_rotate_y = sliceAngle(getTableTurn());
    // The way forward from here to the stop, brought into 0 to 360 so the ring does not turn
    // backwards to reach it: from 100 to -72 degrees it is -172, so 188.
    float rest = stop_rotate_y - start_rotate_y;
    if (rest < 0)
        rest += 360;
    // In about four cases of ten the ring runs past its stop. The margin is then negative, from
    // -4.5 to -15.75 degrees, so subtracting it makes the way longer; in the other cases it is 0.
    const int32_t pattern = TavroEngine::Random::value() < 0.4f ? -1 : 0;
    const float margin = TavroEngine::Random::Range(0.125f, 0.4375f) * ItemTheta * float(pattern);
    rest -= margin;
    {
        // Even braking from 240 degrees per second to a standstill. For 120 degrees to go it lasts
        // 2 × 120 / 240 = 1 s with a of -240, which covers 240 - 120 = 120 degrees. With nothing
        // to go, end is 0, the division is avoided and the loop does not run.
        const float speed = MaxSpeed, end = 2 * rest / MaxSpeed;
        const float a = end > 0 ? 2 * (rest - end * speed) / (end * end) : 0;
        float time = 0, se_prev = 0;
        while (time < end) {
            time = std::min(time + Time::deltaTime(), end);
            const float w = speed * time + a * time * time / 2;
            setTableTurn(sliceAngle(start_rotate_y + w));
            if (w >= se_prev + ItemTheta) {
                se_prev += ItemTheta;
                mbRouletteManager::playSe("se_sys_roulette_blink");
            }
            co_yield nullptr;
        }
    }
    if (pattern != 0) {
        start_rotate_y = sliceAngle(getTableTurn());
        // The short way back, negative after an overshoot: 10 degrees too far gives -10.
        const float back = sliceAngle(stop_rotate_y - start_rotate_y);
        float time = 0, se_prev = 0;
        const float end = 0.25f;
        while (time < end) {
            time = std::min(time + Time::deltaTime(), end);
            const float r = time / end;
            // Starts fast and eases out: for -10 degrees it is 0 at the beginning, -7.5 at half
            // time and -10 at the end, which brings the ring exactly onto the pocket.
            const float w = back - back * (r - 1) * (r - 1);
            setTableTurn(sliceAngle(start_rotate_y + w));
            // The blink rule of the braking (the turn back is at most 15.75 degrees, so it never falls due).
            if (w >= se_prev + ItemTheta) {
                se_prev += ItemTheta;
                mbRouletteManager::playSe("se_sys_roulette_blink");
            }
            co_yield nullptr;
        }
    }
    // The marks are filled before the won pocket is set, so exactly one is Fix when the cards are
    // redrawn and the selection begins.
    m_Statuses.fill(eThumbnailStatus::Selectable);
    selectFix(m_RouletteData->LotteryIndex);
    updateThumbnailStatus();
    m_StopMarker->close();
    mbRouletteManager::playSe("se_sys_roulette_blink_last");
    Custom::Utility::destroy(start_band);
    ROULETTE_RUN(RouletteWait(0.125f));
    cBgm::Play(eBgmId::BGM_ROULETTE_FANFARE);
    if (m_Stage != nullptr)
        m_Stage->switchNeon(false);
}

IEnumerator cResultRoulette::waitForMusic() {
    // Music that never starts (its bundle missing, no sound) would hold the claim for good: it waits a while only,
    // and not at all when no music is on its way (a fanfare whose clip the world lacks), where the gotten list
    // showed the mission's own lines alone for the whole wait before the prizes came.
    for (float t = 0; !cBgm::isPlaying(); t += Time::unscaledDeltaTime()) {
        if (!cBgm::isComing()) {
            Logger::info("Roulette: no music on its way; the claim goes on");
            break;
        }
        if (t >= MUSIC_WAIT_LIMIT) {
            Logger::warning("Roulette: no music after " + std::to_string(int32_t(MUSIC_WAIT_LIMIT)) +
                            " s; the claim goes on without it");
            break;
        }
        co_yield nullptr;
    }
}

// Lets the player buy further pockets until the choice is confirmed, then pays and closes the lost
// cards. The outer loop is one visit to the selection screen and the inner loop one frame of it; a
// declined window or a visit to the shop leads back to the top with m_Decided cleared.
IEnumerator cResultRoulette::coroutineSelectItem() {
    updateThumbnailLink();
    updateThumbnailStatus();
    if (isTutorial())
        ROULETTE_RUN(showTutorial("roulette_tutorial_stop_"));
    const Ref<cRouletteGemWindow> gem_window = MakeRef<cRouletteGemWindow>();
    gem_window->getGameObject()->transform()->set_parent(m_Parent->transform());
    const Obj<mbRoulettePriceWindow> price_window = mbRoulettePriceWindow::createObj();
    m_SelectedIndex = -1;
    createSelectionButtons();
    // A tap left from the spin's end is not a choice.
    Common::clearClickDown();
    while (true) {
        // The selection screen, undimmed (a restart arrives with the plane still in front from the start).
        gem_window->setMainWindowActive(true);
        // Shows what one more pocket would cost. With nine reserved getPrice(10) gives -1 and no
        // price is shown.
        price_window->setNumber(getPrice(m_NecessaryGem + 1));
        showFadePlane(false);
        m_SelectPermission = true;
        m_Decided = false;
        // Return presses the screen's one decide button, as every dialog's default; the screen has no cancel.
        BoxKeys keys;
        keys.shown();
        while (!m_Decided) {
            gem_window->setCaptionActive(m_NecessaryGem == 0);
            if (TavroEngine::Vector2 pos; Common::anywhereClickDown(pos))
                tapAt(pos);
            if (!m_ShowDetail && keys.takeDecide())
                tapDecide();
            // Picks are made by update() after it has advanced this sequence, so the one handled
            // here comes from the frame before. It is reset to -1 below, so that one tap is not
            // handled twice.
            if (m_SelectedIndex >= 0 && m_SelectedIndex < ITEM_NUM) {
                bool changed = true;
                switch (m_Statuses[m_SelectedIndex]) {
                case eThumbnailStatus::Selectable:
                    mbRouletteManager::playSe("se_ui_switch");
                    select(m_SelectedIndex, true);
                    break;
                case eThumbnailStatus::Unselectable:
                    mbRouletteManager::playSe("se_ui_switch");
                    selectFill(m_SelectedIndex);
                    break;
                case eThumbnailStatus::Reserved:
                    mbRouletteManager::playSe("se_ui_cancel");
                    select(m_SelectedIndex, false);
                    break;
                // Only the won pocket is left for this case; it cannot be given back, so it beeps
                // and nothing is recalculated.
                default:
                    mbRouletteManager::playSe("se_sys_beep");
                    changed = false;
                    break;
                }
                if (changed) {
                    updateThumbnailStatus();
                    // The count has to be fresh before the two windows below take their amounts
                    // from it, and the states were already settled by select or selectFill.
                    updateCrystalNumber();
                    gem_window->setNecessaryNumber(calcGem(m_NecessaryGem));
                    price_window->setNumber(getPrice(m_NecessaryGem + 1));
                }
            }
            m_SelectedIndex = -1;
            if (m_BonusWindow != nullptr && m_BonusWindow->m_Tapped) {
                m_BonusWindow->m_Tapped = false;
                ROULETTE_RUN(showBonusDetail());
                // The tap that closed the detail must not be read as a press on the selection
                // behind it.
                Common::clearClickDown();
            }
            if (m_ShowDetail) {
                // The reward detail over the selection, its windows away meanwhile.
                gem_window->setCaptionActive(false);
                gem_window->setMainWindowActive(false);
                // Withdrawn during the detail, so lifting a finger there does not pick a card
                // underneath.
                m_SelectPermission = false;
                price_window->setNumber(-1);
                ROULETTE_RUN(showRewardsDetail());
                m_SelectPermission = true;
                m_ShowDetail = false;
                // The price of the next pick stays hidden until the next pick or the next return to this screen.
                gem_window->setMainWindowActive(true);
                Common::clearClickDown();
            }
            co_yield nullptr;
        }
        m_SelectPermission = false;
        // The decision: the tutorial commits without a gem check once every other pocket is reserved, and shows
        // its error pages before the selection otherwise; outside it the confirmation when the gems cover the
        // cost, else the shortage caution with its way to the gem shop.
        if (isTutorial()) {
            // Nine reserved pockets and the won one make up the ring, so the tutorial goes on only
            // when everything has been chosen.
            if (m_NecessaryGem == 9)
                break;
            gem_window->setCaptionActive(false);
            gem_window->setMainWindowActive(false);
            setSelectionButtonsActive(false);
            ROULETTE_RUN(showTutorial("roulette_tutorial_selection_error_"));
            setSelectionButtonsActive(true);
            Common::clearClickDown();
            continue;
        }
        // Holding exactly the cost is enough. With nothing reserved the cost is 0, so the
        // confirmation appears and not the shortage window.
        const bool shortage = crystal() < calcGem(m_NecessaryGem);
        if (shortage) {
            Logger::info("Roulette: " + std::to_string(calcGem(m_NecessaryGem)) + " gems needed, " +
                         std::to_string(crystal()) + " held");
            gem_window->setMainWindowActive(false);
            price_window->setNumber(-1);
        } else if (m_NecessaryGem == 0) {
            gem_window->setCaptionActive(false);
        }
        showFadePlane(true);
        setSelectionButtonsActive(false);
        ROULETTE_RUN(coroutineDecisionWindow(shortage));
        setSelectionButtonsActive(true);
        if (!shortage) {
            // Any answer other than Ok returns to the selection.
            if (m_WindowAnswer == eWindowAnswer::Ok)
                break;
            continue; // choosing again keeps the reservations
        }
        if (m_WindowAnswer == eWindowAnswer::Cancel) {
            // Choosing again after the caution starts over: every reservation goes.
            unselectAll();
            gem_window->setNecessaryNumber(m_NecessaryGem);
            continue;
        }
        ROULETTE_RUN(coroutineGemShop(false));
        // Back with the reservations kept and the gems the visit may have bought.
        gem_window->m_CurrentGem = int32_t(std::min<int64_t>(crystal(), std::numeric_limits<int32_t>::max()));
        gem_window->setNecessaryNumber(gem_window->m_NecessaryNumber);
    }
    // Commit: the lost pockets' cards close; the payment counts down a quarter second after the decision.
    price_window->setNumber(-1);
    showFadePlane(false);
    // The drawn detail button stays, hidden, until the layer goes.
    setSelectionButtonsActive(false);
    // Destroyed and cleared, so later presses cannot be matched against buttons that are gone.
    for (auto* button : {&m_DecideButton, &m_DetailButton, &m_DecideDrawn}) {
        if (*button != nullptr)
            TavroEngine::Object::Destroy(*button);
        *button = nullptr;
    }
    if (m_BonusWindow != nullptr) {
        m_BonusWindow->destroy();
        TavroEngine::Object::Destroy(m_BonusWindow->gameObject());
        m_BonusWindow = nullptr;
    }
    for (int32_t i = 0; i < ITEM_NUM; ++i) {
        // Won and reserved pockets are skipped; the cards of the others close in all three layers.
        if (m_Statuses[i] != eThumbnailStatus::Selectable && m_Statuses[i] != eThumbnailStatus::Unselectable)
            continue;
        for (const auto& card : {m_Items[i], getAdditionItem(i), getRareDrop(i)})
            if (card != nullptr)
                card->close();
    }
    if (!isTutorial()) {
        // The payment is created here but advanced by hand, because its start has to wait for the
        // fade below while both share one loop.
        IEnumerator consuming = gem_window->consume();
        for (float t = 0;;) {
            // Time runs to 0.25 s first, and only from the next frame on is the payment advanced,
            // until it is done. As t then stays at 0.25, the numbers stay at an alpha of 0;
            // halfway, at 0.125 s, it is 0.5.
            if (t < 0.25f) {
                t = std::min(t + Time::deltaTime(), 0.25f);
            } else if (!consuming.MoveNext()) {
                break;
            }
            // The lost pockets' numbers fade out over the first quarter second.
            for (int32_t i = 0; i < ITEM_NUM; ++i)
                if ((m_Statuses[i] == eThumbnailStatus::Selectable || m_Statuses[i] == eThumbnailStatus::Unselectable) &&
                    m_IndexLabels[i] != nullptr)
                    cAssist::changeColor(m_IndexLabels[i], TavroEngine::Color(1, 1, 1, 1 - t / 0.25f));
            co_yield nullptr;
        }
    }
    if (m_NecessaryGem > 0)
        ROULETTE_RUN(RouletteWait(1.0f));
    ROULETTE_RUN(gem_window->closing());
    gem_window->destroy();
    if (price_window != nullptr)
        price_window->destroy();
}

// Shows the result window, credits the prizes, sends the claim and lists what was won. The prizes
// are collected once and used for both the possessions and the list, so the two agree.
IEnumerator cResultRoulette::coroutineConfirm() {
    co_yield nullptr;
    ROULETTE_RUN(RouletteWait(1.0f));
    // The window with its caption bar, and the mission's result (first-clear reward, kor, definite drops) on it.
    m_ResultWindow =
        genResultWindows(System::String(u"result_window"), TavroEngine::Rect(-600, -280, 1200, 544), false);
    const Obj<GameObject> caption_bar = createResultBoard(Localization::Get(System::String(u"roulette_gotten_items")));
    caption_bar->transform()->SetParent(m_ResultWindow->transform(), false);
    caption_bar->transform()->set_localPosition(TavroEngine::Vector3(0, 277, -1));
    Custom::Utility::set2D(m_ResultWindow, Tovrin1::Sys::eLayout::CENTER, TavroEngine::Vector3(426.5f, 320, -900),
                           TavroEngine::Vector3(0, 0, 0), m_Parent);
    // Installed only when no maker is set, so one that is already there is kept. It has to be in
    // place before the view is started below.
    if (!cDuelResultView::CreateRewardIcon)
        cDuelResultView::CreateRewardIcon = [](const cRewardItem& item) {
            return createResultItem2d(std::make_shared<cRewardItem>(item));
        };
    m_ResultView = MakeRef<cDuelResultView>(Obj<TavroEngine::ScriptBehaviour>(mbGameManager::get_instance()),
                                            m_RouletteData->RaidResponse);
    m_ResultView->startAfterRoulette(m_ResultWindow);
    Tovrin1::Sys::cMisc::RegularRenderer(m_ResultWindow);
    showFadePlane(true);
    for (float t = 0; t < 0.25f;) {
        t = std::min(t + Time::deltaTime(), 0.25f);
        // The window unfolds from its middle line: its height goes from nothing to full in a
        // quarter second while the width is full from the first step.
        m_ResultWindow->transform()->set_localScale(TavroEngine::Vector3(1, t / 0.25f, 1));
        co_yield nullptr;
    }
    mbRouletteManager::playSe("se_sys_roulette_info");
    const std::vector<cRewardItemPtr> gotten = collectPrizes();
    addToPossessions(gotten);
    // The bought pockets' gems come off the local count (also in the tutorial); the title's road reads the
    // player's record, which the claim's reply brings.
    {
        const auto& user = Tovrin1::GM::cUserData::instance();
        // Uses the same total that the selection compared with the gems held; with no pocket
        // bought it takes nothing off.
        user->set_crystal(crystal() - calcGem(m_NecessaryGem));
    }
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
        // The claim waits for the music, and the fade plane comes in front of the result window meanwhile.
        ROULETTE_RUN(waitForMusic());
        const Obj<GameObject> fade_plane =
            mbRouletteManager::Fade != nullptr ? mbRouletteManager::Fade->obj() : Obj<GameObject>();
        TavroEngine::Vector3 fade_pos;
        if (fade_plane != nullptr) {
            fade_pos = fade_plane->transform()->position();
            // Only the depth is changed and the old place is remembered, so the plane can go back
            // behind the window once the claim has ended.
            fade_plane->transform()->set_position(TavroEngine::Vector3(fade_pos.x, fade_pos.y, -950));
        }
        // A raid registers its claimed pockets through its own sequence; other missions go through
        // the reward bridge.
        if (m_RouletteData->IsRaid()) {
            ROULETTE_RUN(coroutineRaidRegistration(claimedPockets()));
        } else {
            ShowRouletteLoading(true);
            if (mbGameManager::get_instance() != nullptr)
                mbGameManager::get_instance()->StartCoroutine(cAddRewardBridge::Sequence(claimedPockets()));
            while (cAddRewardBridge::IsBusy())
                co_yield nullptr;
        }
        ShowRouletteLoading(false);
        if (fade_plane != nullptr)
            fade_plane->transform()->set_position(fade_pos);
        cMissionStartBridge::resetUICommonCameraDepth();
    }
    // The gotten list slides in from the right one prize after another; a tap places the rest at once.
    m_ResultShown = true;
    bool skip = false;
    const int32_t count = int32_t(gotten.size());
    for (int32_t i = 0; i < count; ++i) {
        const cRewardItemPtr& prize = gotten[size_t(i)];
        Logger::info("Roulette prize: kind " + std::to_string(int32_t(prize->ItemType)) + " id " +
                     std::to_string(prize->ID) + " x" + std::to_string(prize->Number));
        const Obj<GameObject> text = createResultItem2d(prize);
        m_ResultItems.push_back(text);
        const auto [x, y] = resultPoint(i, count);
        // Each prize starts 1456 units to the right of its place and arrives in a quarter second;
        // halfway it is still 728 away. With skip set the time jumps to the end, so the first pass
        // puts the prize in place and leaves the loop.
        for (float t = 0;;) {
            // A tap is a touch's end (or the button's release) in this frame.
            if (!skip && Common::anywhereClick()) {
                skip = true;
                mbRouletteManager::playSe("se_ui_tap_general");
            }
            t = skip ? 0.25f : std::min(t + Time::deltaTime(), 0.25f);
            Custom::Utility::set2D(text, Tovrin1::Sys::eLayout::CENTER,
                                   TavroEngine::Vector3(x + (1 - t / 0.25f) * 1456, y, -950),
                                   TavroEngine::Vector3(1, 1, 1), m_Parent);
            if (skip || t >= 0.25f)
                break;
            co_yield nullptr;
        }
        // A frame's pause between two prizes, left out while skipping so that the rest appear
        // within the same frame.
        if (!skip)
            co_yield nullptr;
    }
    // The skipping tap is not the closing one.
    if (skip)
        co_yield nullptr;
    Obj<GameObject> tap_announce = createTapAnnounce();
    m_ResultWaits = true;
    // The closing tap. After it the screen fades out completely before the sequence returns and
    // coroutine() clears the record and reports the end.
    while (!Common::anywhereClick())
        co_yield nullptr;
    m_ResultWaits = false;
    mbRouletteManager::playSe("se_ui_tap_general");
    Tovrin1::Sys::cMisc::DestroyObj(tap_announce);
    cScreen::FadeOut();
    while (cScreen::IsFadeExec())
        co_yield nullptr;
}

} // namespace Tovrin1::Duel
