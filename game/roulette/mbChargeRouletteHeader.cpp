#include "game/roulette/mbChargeRouletteHeader.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/mbLoomObjects.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbChargeRouletteHeader, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbChargeRouletteStartButton, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbChargeRouletteStartButton::m_Label, &mbChargeRouletteStartButton::m_Sprite>();
    klass.Method<&mbChargeRouletteStartButton::onClickStart>();
}

Obj<mbChargeRouletteStartButton> mbChargeRouletteStartButton::FindAndGet(const System::String& name) {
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
    header->SelectIndex = index;
    header->setup();
    return header;
}

std::string mbChargeRouletteHeader::assetIdOf(const NString& rouletteId) {
    int64_t v = 0;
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
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(v));
    return text;
}

void mbChargeRouletteHeader::setup() {
    m_Selectable = true;
    m_Moving = false;
    m_Lock = false;
    m_AssetList.clear();
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
        gv* g = gv::Instance();
        if (g != nullptr && g->ChargeRouletteInfoList != nullptr)
            for (const auto& info : *g->ChargeRouletteInfoList)
                m_AssetList.push_back(assetIdOf(info != nullptr ? info->Id : NString()));
    } else {
        m_AssetList = {"000001", "test"};
    }
}

std::string mbChargeRouletteHeader::getRouletteName(int32_t index) const {
    const int32_t n = count();
    if (n == 0)
        return std::string();
    const int32_t i = std::clamp(index, 0, n - 1);
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
        gv* g = gv::Instance();
        const auto& list = g != nullptr ? g->ChargeRouletteInfoList : nullptr;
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
    return "\u30eb\u30fc\u30ec\u30c3\u30c8\u540d";
}

void mbChargeRouletteHeader::tappedNeighbor(int32_t direction) {
    if (m_Lock || m_Moving || count() == 0)
        return;
    mbRouletteManager::playSe("se_ui_switch");
    m_Moving = true;
    if (direction < 0) {
        SelectIndex = PrevIndex();
        m_MoveDirection = -1.0f;
    } else {
        SelectIndex = NextIndex();
        m_MoveDirection = 1.0f;
    }
    m_MoveTime = 0;
    m_MoveEndTime = SLIDE_TIME;
}

void mbChargeRouletteHeader::Update() {
    if (!m_Moving)
        return;
    m_MoveTime += TavroEngine::Time::deltaTime();
    if (m_MoveTime >= m_MoveEndTime) {
        m_MoveEndTime = 0;
        m_Moving = false;
    }
}

} // namespace Tovrin1::Duel
