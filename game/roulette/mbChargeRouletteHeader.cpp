/*
 * Keeps a list of roulette asset ids with one title part for each, and moves a selection around
 * that list as a ring. setup fills the list and then builds the parts in the same order, so one
 * index means the same roulette in both. A tap changes the index at once and gives the parts their
 * slides; each part moves itself in its own Update, while the header's Update waits until none is
 * moving before taps count again. The start button stands apart: it is looked up in the scene and
 * forwards its click to a stored callback.
 */
#include "game/roulette/mbChargeRouletteHeader.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/cHorizontalBar.h"
#include "game/duel/mbLoomObjects.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbChargeRouletteHeader, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChargeRouletteHeaderParts, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChargeRouletteStartButton, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbChargeRouletteStartButton::m_Label, &mbChargeRouletteStartButton::m_Sprite>();
    klass.Method<&mbChargeRouletteStartButton::onClickStart>();
}

Obj<mbChargeRouletteStartButton> mbChargeRouletteStartButton::FindAndGet(const System::String& name) {
    // Each step passes a null on to the next, so a missing root, registry or object ends the same
    // way as a missing component.
    const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Find(System::String(u"UI Root"));
    const Obj<mbLoomObjects> loom = root != nullptr ? root->GetComponent<mbLoomObjects>() : Obj<mbLoomObjects>();
    const Obj<TavroEngine::GameObject> obj = loom != nullptr ? loom->getObject(name) : Obj<TavroEngine::GameObject>();
    return obj != nullptr ? obj->GetComponent<mbChargeRouletteStartButton>() : Obj<mbChargeRouletteStartButton>();
}

void mbChargeRouletteStartButton::setText(const System::String& text) {
    if (m_Label != nullptr)
        m_Label->set_text(text);
}

void mbChargeRouletteStartButton::onClickStart() {
    if (m_CallBack) {
        // Calling through a local copy lets the callback replace or clear m_CallBack while it is
        // still running.
        const Tovrin1::Common::dTapCB cb = m_CallBack;
        cb(gameObject());
    }
}

Obj<mbChargeRouletteHeader> mbChargeRouletteHeader::createObject(const Obj<TavroEngine::GameObject>& parent,
                                                                 int32_t index) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"mbChargeRouletteHeader"));
    if (parent != nullptr) {
        obj->transform()->set_parent(parent->transform());
        obj->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    } else {
        Tovrin1::Sys::cLayout::SetScale(obj->transform());
    }
    Obj<mbChargeRouletteHeader> header = obj->AddComponent<mbChargeRouletteHeader>();
    // The index has to be set before setup, which activates the part whose position equals it. It
    // must lie within the list for a title to show.
    header->SelectIndex = index;
    header->setup();
    return header;
}

std::string mbChargeRouletteHeader::assetIdOf(const NString& rouletteId) {
    int64_t v = 0;
    // Eighteen digits are the limit because any such number fits in 64 bits, so the sum below
    // cannot overflow. Null and empty ids are refused here, signs and spaces by the digit test in
    // the loop.
    bool decimal = rouletteId.has_value() && !rouletteId->empty() && rouletteId->size() <= 18;
    for (size_t i = 0; decimal && i < rouletteId->size(); ++i) {
        const char c = (*rouletteId)[i];
        decimal = c >= '0' && c <= '9';
        v = v * 10 + (c - '0');
    }
    if (!decimal) {
        Logger::error("ChargeRoulette id is not a number: " + rouletteId.value_or("(none)"));
        return "000000";
    }
    char text[32];
    // The width pads but does not cut: "0007" becomes "000007", while "1234567" keeps its seven
    // digits.
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(v));
    return text;
}

// May be run again: the list and the parts are rebuilt from nothing, but SelectIndex is kept and
// decides which new part is active.
void mbChargeRouletteHeader::setup() {
    m_Selectable = true;
    m_Moving = false;
    m_Lock = false;
    m_AssetList.clear();
    // A null entry still adds an id, so positions in m_AssetList match those in
    // ChargeRouletteInfoList, which getRouletteName reads with the same index. Without that list
    // the header has no parts.
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
        gv* g = gv::Instance();
        if (g != nullptr && g->ChargeRouletteInfoList != nullptr)
            for (const auto& info : *g->ChargeRouletteInfoList)
                m_AssetList.push_back(assetIdOf(info != nullptr ? info->Id : NString()));
    } else {
        m_AssetList = {"000001", "test"};
    }
    // Clearing the vector alone would leave the old titles in the scene, so their objects are
    // destroyed first.
    for (const Obj<mbChargeRouletteHeaderParts>& part : m_Parts)
        if (part != nullptr)
            TavroEngine::Object::Destroy(part->gameObject());
    m_Parts.clear();
    for (int32_t i = 0; i < count(); ++i) {
        Obj<mbChargeRouletteHeaderParts> part =
            mbChargeRouletteHeaderParts::createObject(gameObject(), getRouletteName(i), m_AssetList[size_t(i)]);
        part->gameObject()->SetActive(i == SelectIndex);
        m_Parts.push_back(part);
    }
}

std::string mbChargeRouletteHeader::getRouletteName(int32_t index) const {
    // The empty case has to leave before the clamp, whose upper bound would be -1, below its lower
    // one. Otherwise an index outside the list gives the nearest end: 5 among three roulettes
    // names the last.
    const int32_t n = count();
    if (n == 0)
        return std::string();
    const int32_t i = std::clamp(index, 0, n - 1);
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
        gv* g = gv::Instance();
        const auto& list = g != nullptr ? g->ChargeRouletteInfoList : nullptr;
        // The list is read afresh while n dates from setup, so its size is checked again in case
        // it has become shorter.
        if (list == nullptr || i >= int32_t(list->size()) || (*list)[size_t(i)] == nullptr)
            return std::string();
        return Localization::Get(System::String::FromUTF8((*list)[size_t(i)]->RouletteName.value_or(""))).ToUTF8();
    }
    // The roulette's own name, else the common one; both are optional rows, so they are asked for with Exists.
    const std::string key = "ChargeRouletteName_" + m_AssetList[size_t(i)];
    if (Localization::Exists(System::String::FromUTF8(key)))
        return Localization::Get(System::String::FromUTF8(key)).ToUTF8();
    const std::string fallbackKey = "ChargeRouletteName_000000";
    if (Localization::Exists(System::String::FromUTF8(fallbackKey)))
        return Localization::Get(System::String::FromUTF8(fallbackKey)).ToUTF8();
    // Last resort when neither row exists, so the title still has some text.
    return "\u30eb\u30fc\u30ec\u30c3\u30c8\u540d";
}

void mbChargeRouletteHeader::tappedNeighbor(int32_t direction) {
    // A tap that arrives while locked or sliding is dropped, not queued.
    if (m_Lock || m_Moving || count() == 0)
        return;
    mbRouletteManager::playSe("se_ui_switch");
    m_Moving = true;
    // The old index is needed below to slide the old title out. The neighbours wrap round: among
    // three roulettes, previous from 0 is 2 and next from 2 is 0.
    const int32_t previous = SelectIndex;
    if (direction < 0) {
        SelectIndex = PrevIndex();
        m_MoveDirection = -1.0f;
    } else {
        SelectIndex = NextIndex();
        m_MoveDirection = 1.0f;
    }
    m_MoveTime = 0;
    m_MoveEndTime = SLIDE_TIME;
    // The new title comes in from the side of the tap, the old one leaves by the other (it stays active, off screen).
    const float d = float(direction);
    const auto at = [this](int32_t i) {
        return i >= 0 && size_t(i) < m_Parts.size() ? m_Parts[size_t(i)] : Obj<mbChargeRouletteHeaderParts>();
    };
    if (const Obj<mbChargeRouletteHeaderParts> next = at(SelectIndex); next != nullptr) {
        next->gameObject()->SetActive(true);
        if (!next->IsMoving())
            next->move(SLIDE_TIME, TavroEngine::Vector3(d * 1200.0f, 0, 0), TavroEngine::Vector3(0, 0, 0));
    }
    // With a single roulette both indices name the same part, which then just slides in.
    if (const Obj<mbChargeRouletteHeaderParts> old = at(previous); old != nullptr && old != at(SelectIndex))
        if (!old->IsMoving())
            old->move(SLIDE_TIME, TavroEngine::Vector3(0, 0, 0), TavroEngine::Vector3(d * -1200.0f, 0, 0));
}

void mbChargeRouletteHeader::Update() {
    if (!m_Moving)
        return;
    // The parts end their own slides, so the header polls them instead of keeping a clock. One
    // part still moving keeps taps blocked and the guide texts unchanged.
    for (const Obj<mbChargeRouletteHeaderParts>& part : m_Parts)
        if (part != nullptr && part->IsMoving())
            return;
    m_Moving = false;
    updateNextPrevGuide();
}

void mbChargeRouletteHeader::set_SelectLock(bool v) {
    // Repeating the current value leaves the windows untouched, so one attached later keeps its
    // own state until the lock really changes.
    if (m_Lock == v)
        return;
    m_Lock = v;
    for (const Obj<TavroEngine::GameObject>& window : {m_PrevWindow, m_NextWindow})
        if (window != nullptr)
            window->SetActive(!m_Lock);
}

// Affects the guides alone: tappedNeighbor tests m_Lock and not m_Selectable, so stopping taps
// takes set_SelectLock.
void mbChargeRouletteHeader::set_Seletcable(bool v) {
    m_Selectable = v;
    for (const Obj<TavroEngine::GameObject>& guide : {m_PrevArrow, m_NextArrow, m_PrevText, m_NextText})
        if (guide != nullptr)
            guide->SetActive(m_Selectable);
}

void mbChargeRouletteHeader::updateNextPrevGuide() {
    if (m_NextText == nullptr || m_PrevText == nullptr)
        return;
    Sys::cTextObjParam param;
    param.fontSize = 20;
    Sys::cTextObj text(param);
    // With two roulettes both texts name the other one; with one, both name the selected one.
    text.ChangeText(m_NextText, System::String::FromUTF8(getRouletteName(NextIndex())), Sys::eOriginIs::RIGHT_MIDDLE);
    text.ChangeText(m_PrevText, System::String::FromUTF8(getRouletteName(PrevIndex())), Sys::eOriginIs::LEFT_MIDDLE);
}

void mbChargeRouletteHeader::OnEnable() {
    if (m_LoomWindow != nullptr)
        m_LoomWindow->SetActive(true);
}

void mbChargeRouletteHeader::OnDisable() {
    if (m_LoomWindow != nullptr)
        m_LoomWindow->SetActive(false);
}

// ---- a roulette's title --------------------------------------------------------------------------------------

Obj<mbChargeRouletteHeaderParts> mbChargeRouletteHeaderParts::createObject(const Obj<TavroEngine::GameObject>& parent,
                                                                           const std::string& roulette_name,
                                                                           const std::string& asset_name) {
    const Obj<TavroEngine::GameObject> obj =
        TavroEngine::GameObject::Create(System::String(u"mbChargeRouletteHeaderParts"));
    if (parent != nullptr) {
        obj->transform()->set_parent(parent->transform());
        obj->transform()->set_localScale(TavroEngine::Vector3(1, 1, 1));
    } else {
        Tovrin1::Sys::cLayout::SetScale(obj->transform());
    }
    Obj<mbChargeRouletteHeaderParts> part = obj->AddComponent<mbChargeRouletteHeaderParts>();
    // Both names must be in place before setup, which builds the title text from m_RouletteName.
    part->m_AssetName = asset_name;
    part->m_RouletteName = roulette_name;
    part->setup();
    return part;
}

float mbChargeRouletteHeaderParts::BarLength(float textWidth) {
    // A text 100 wide gets the minimum 416, one 300 wide gets 500; the bar starts to grow once the
    // text is wider than 216.
    return std::max(textWidth + BAR_MARGIN, MIN_BAR_LENGTH);
}

void mbChargeRouletteHeaderParts::setup() {
    m_Selectable = true;
    Sys::cTextObjParam param;
    param.fontSize = 32;
    Sys::cTextObj text(param);
    m_TitleText =
        text.GenerateObj(System::String(u"[e黒]") + System::String::FromUTF8(m_RouletteName), Sys::eOriginIs::CENTER);
    // The text is made before the bar because the bar's length depends on it; without a text
    // object the width counts as 0 and the length is 416.
    const float length = BarLength(m_TitleText != nullptr ? text.textWid() : 0.0f);
    const Ref<Sys::cAtlasManager> atlas = RouletteSprites::atlasOf("rlt_tit2");
    const Ref<Sys::cAtlasInfo> centre =
        atlas != nullptr && atlas->script() != nullptr ? atlas->script()->GetInfo("rlt_tit2") : Ref<Sys::cAtlasInfo>();
    // The centre piece's entry supplies the bar's height. If the atlas or that entry is missing
    // there is no bar, but the text is still placed.
    m_TitleBar = centre != nullptr
                     ? cHorizontalBar::createHorizontalBar(atlas, "rlt_tit1", "rlt_tit2", "rlt_tit3", length,
                                                           float(centre->texHei), Sys::eOriginIs::CENTER, 0)
                     : Obj<TavroEngine::GameObject>();
    // Both in the centre layout at the title's place, the text just in front of its bar.
    const auto place = [this](const Obj<TavroEngine::GameObject>& o, float z) {
        if (o == nullptr)
            return;
        const Obj<TavroEngine::Transform> t = o->transform();
        // Detached while it is placed, so the layout position is not taken relative to this part.
        // The scale is set last because attaching can change it.
        t->set_parent(nullptr);
        Sys::cLayout::SetPosition(t, Sys::eLayout::CENTER, 426.5f, 48.0f, z);
        t->set_parent(transform());
        t->set_localScale(TavroEngine::Vector3(1, 1, 1));
    };
    place(m_TitleBar, -500.0f);
    place(m_TitleText, -501.0f);
}

void mbChargeRouletteHeaderParts::move(float time, TavroEngine::Vector3 start, TavroEngine::Vector3 end) {
    // The time must be above zero: it doubles as the moving flag, so zero or less leaves the part
    // idle where it stands. The start point takes effect at the next Update, not here.
    if (IsMoving())
        return;
    m_MoveTime = 0;
    m_MoveEndTime = time;
    m_MoveStartPoint = start;
    m_MoveEndPoint = end;
}

void mbChargeRouletteHeaderParts::Update() {
    if (m_MoveEndTime <= 0)
        return;
    m_MoveTime += TavroEngine::Time::deltaTime();
    float a = m_MoveTime / m_MoveEndTime;
    // Progress is pinned to 1 so a long frame cannot overshoot the end point, and clearing the end
    // time marks the part idle, which the header waits for. Sliding from 1200 to 0 in 0.25 s, the
    // part is at 960 after 0.05 s.
    if (m_MoveTime >= m_MoveEndTime) {
        a = 1.0f;
        m_MoveEndTime = 0;
    }
    transform()->set_localPosition(m_MoveStartPoint * (1.0f - a) + m_MoveEndPoint * a);
}

} // namespace Tovrin1::Duel
