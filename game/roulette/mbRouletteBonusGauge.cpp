#include "game/roulette/mbRouletteBonusGauge.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/data/util/Logger.h"
#include "game/duel/cAssist.h"
#include "game/duel/cDuelResultView.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cBattleParam.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/RouletteSteps.h"
#include "game/roulette/mbResultThrough.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/Layers.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTextObj.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Tovrin1::Duel {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Time;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {
// Hangs a part under `parent` at a local place, at scale 1, on the 2D layer.
void hang(const Obj<GameObject>& part, const Obj<GameObject>& parent, Vector3 pos) {
    if (part == nullptr || parent == nullptr)
        return;
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->set_localPosition(pos);
    part->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cMisc::SetLayerRecursively(part, Sys::eLayer::GUI3D);
}

} // namespace

// What changing one digit text in place needs, looked up once rather than every frame: its glyphs' meshes (for the
// holder it was taken from) and the atlas's entries of the characters met so far.
struct mbRouletteBonusGauge::DigitGlyphs {
    Obj<GameObject> holder;
    std::vector<Obj<TavroEngine::Mesh>> meshes;
    Ref<Sys::cAtlasManager> atlas;
    std::array<Ref<Sys::cAtlasInfo>, 128> infos;
    std::array<bool, 128> looked{};

    Ref<Sys::cAtlasInfo> info(char c) {
        const auto i = size_t(uint8_t(c));
        if (i >= infos.size())
            return nullptr;
        if (!looked[i]) {
            looked[i] = true;
            const auto& font = cAssist::fontDictionary();
            const auto it = font.find(char16_t(c));
            infos[i] = it != font.end() ? atlas->GetInfo(it->second) : nullptr;
        }
        return infos[i];
    }
    // The holder's glyph meshes, child k being character size - 1 - k; false when a glyph is not one quad.
    bool take(const Obj<GameObject>& h) {
        const Obj<TavroEngine::Transform> t = h->transform();
        if (holder == h && int32_t(meshes.size()) == t->childCount())
            return true;
        holder = nullptr;
        meshes.clear();
        for (int32_t k = 0; k < t->childCount(); ++k) {
            const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(t->GetChild(k)->gameObject());
            if (mesh == nullptr || mesh->vertexCount() != 4) {
                meshes.clear();
                return false;
            }
            meshes.push_back(mesh);
        }
        holder = h;
        return true;
    }
};

namespace {

using DigitGlyphs = mbRouletteBonusGauge::DigitGlyphs;

// Changes a digit text (RouletteSprites::digits, or the damage panel's digit builder) in place when the new text has
// as many characters of the same sizes: only the changed glyphs' texture coordinates are rewritten (the fill changes
// its numbers nearly every frame, and making the glyph objects anew each time costs more than the rest of the frame).
// False when it cannot.
bool retext(const Obj<GameObject>& holder, const std::string& shown, const std::string& text,
            const Ref<Sys::cAtlasManager>& atlas, DigitGlyphs& glyphs, Ref<System::Array<Vector2>>& scratch) {
    if (holder == nullptr || atlas == nullptr || shown.size() != text.size() ||
        holder->transform()->childCount() != int32_t(text.size()))
        return false;
    if (glyphs.atlas != atlas) {
        glyphs = DigitGlyphs();
        glyphs.atlas = atlas;
    }
    if (!glyphs.take(holder))
        return false;
    // The glyphs are laid from the last character backwards: child k shows character size - 1 - k.
    for (size_t k = 0; k < text.size(); ++k) {
        const size_t i = text.size() - 1 - k;
        if (text[i] == shown[i])
            continue;
        const Ref<Sys::cAtlasInfo> was = glyphs.info(shown[i]), now = glyphs.info(text[i]);
        if (was == nullptr || now == nullptr || was->texWid != now->texWid || was->texHei != now->texHei)
            return false;
        // A glyph is one quad; its four texture coordinates are written from one reused array (reading the mesh's
        // own would copy them out first).
        if (scratch == nullptr)
            scratch = MakeRef<System::Array<Vector2>>(4);
        (*scratch)[0] = Vector2(now->x, now->y + now->height);
        (*scratch)[1] = Vector2(now->x + now->width, now->y + now->height);
        (*scratch)[2] = Vector2(now->x + now->width, now->y);
        (*scratch)[3] = Vector2(now->x, now->y);
        glyphs.meshes[k]->set_uv(scratch);
    }
    return true;
}

// A right-anchored digit text that gets shorter (the points still to add counting down past 100 or 10) drops its
// first characters' glyphs and changes the rest in place: its glyphs stand from the right edge, so the others keep
// their places. False when it cannot (the caller makes the text anew).
bool shorten(const Obj<GameObject>& holder, const std::string& shown, const std::string& text,
             const Ref<Sys::cAtlasManager>& atlas, DigitGlyphs& glyphs, Ref<System::Array<Vector2>>& scratch) {
    if (holder == nullptr || atlas == nullptr || text.empty() || shown.size() <= text.size() ||
        holder->transform()->childCount() != int32_t(shown.size()))
        return false;
    // The first character's glyph is the last child.
    for (size_t n = shown.size() - text.size(); n > 0; --n) {
        const Obj<TavroEngine::Transform> t = holder->transform();
        const Obj<GameObject> glyph = t->GetChild(t->childCount() - 1)->gameObject();
        glyph->SetActive(false);
        glyph->transform()->SetParent(nullptr, false);
        TavroEngine::Object::Destroy(glyph);
    }
    return retext(holder, shown.substr(shown.size() - text.size()), text, atlas, glyphs, scratch);
}
} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteBonusGauge, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbRouletteBonusGauge::m_SkipMode>();
}

cGaugeFill::Plan cGaugeFill::plan(int32_t prev, int32_t max, int32_t addition, int32_t add2) {
    Plan p;
    p.add1 = addition;
    p.add2 = add2;
    if (prev + p.add1 >= max && add2 != -1) {
        p.add1 = max - prev;
        p.add2 = addition - p.add1;
        p.isBonus = true;
    }
    return p;
}

void cGaugeFill::begin(int32_t prevValue, int32_t maxValue, int32_t additionValue, int32_t add) {
    prev = prevValue;
    max = maxValue;
    addition = additionValue;
    add1 = add;
    // A full gauge takes five seconds; without a capacity there is nothing to fill.
    endTime = max > 0 ? float(add1) / float(max) * 5.0f : 0.0f;
    t1 = t2 = elapsed = 0;
    currentValue = prev;
    currentAdditionValue = addition;
}

bool cGaugeFill::pass(float dt, bool first) {
    if (!first) {
        t1 += dt;
        t2 += dt;
        elapsed += dt;
    }
    bool loop = true;
    // The bar's half second of delay counts from the fill's start, not on the count-down's clock: that one stops at
    // the end time, which a fill of less than a tenth of the capacity reaches before the half second, and the bar
    // would then never start.
    if (elapsed < MARGIN_TIME)
        t2 = 0;
    if (t1 >= endTime)
        t1 = endTime;
    if (t2 >= endTime) {
        t2 = endTime;
        loop = false;
    }
    // A fill of nothing (end time 0) keeps the counts as they are.
    const int32_t a1 = endTime > 0 ? int32_t(float(add1) * t1 / endTime) : 0;
    const int32_t a2 = endTime > 0 ? int32_t(float(add1) * t2 / endTime) : 0;
    currentAdditionValue = addition - a1;
    currentValue = prev + a2;
    return loop;
}

Obj<mbRouletteBonusGauge> mbRouletteBonusGauge::createObj() {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"mbRouletteBonusGauge"));
    Obj<mbRouletteBonusGauge> gauge = obj->AddComponent<mbRouletteBonusGauge>();
    gauge->initialize();
    Sys::cLayout::SetScale(obj->transform());
    return gauge;
}

void mbRouletteBonusGauge::initialize() {
    m_Gauge = GameObject::Create(System::String(u"Gauge"));
    const Ref<Sys::cAtlasManager> atlas = RouletteSprites::atlasOf("roulette_guage_frame");
    const Ref<Sys::cAtlasInfo> frame = atlas != nullptr ? atlas->GetInfo("roulette_guage_frame") : nullptr;
    const float w = frame != nullptr ? float(frame->texWid) : BAR_WIDTH;
    hang(m_Gauge, gameObject(), Vector3(-w / 2, -240, -100));
    m_Frame = RouletteSprites::sprite("roulette_guage_frame", eOriginIs::LEFT_MIDDLE);
    hang(m_Frame, m_Gauge, Vector3(0, 0, 1));
    m_Bar = RouletteSprites::sprite("roulette_guage", eOriginIs::LEFT_MIDDLE);
    hang(m_Bar, m_Gauge, Vector3(0, 0, 0));
    m_Flash = RouletteSprites::sprite("roulette_flash", eOriginIs::LEFT_MIDDLE);
    hang(m_Flash, m_Gauge, Vector3(0, 0, -1));
    if (m_Flash != nullptr)
        m_Flash->SetActive(false);
    if (m_Bar != nullptr) {
        m_WispTarget = GameObject::Create(System::String(u"WispTarget"));
        hang(m_WispTarget, m_Bar, Vector3(BAR_START, -12, -100));
    }
    Sys::cTextObjParam param;
    param.fontSize = 24;
    m_SmallTextGen = MakeRef<Sys::cTextObj>(param);
    m_CurrentNumber = m_SmallTextGen->GenerateObj(System::String(u" "), eOriginIs::RIGHT_MIDDLE);
    hang(m_CurrentNumber, gameObject(), Vector3(260, -250, -100));
    m_CurrentNumberText = " ";
    if (mbRouletteManager::RouletteData != nullptr)
        loadValues(*mbRouletteManager::RouletteData);
    else
        updateGauge(m_CurrentValue);
}

void mbRouletteBonusGauge::setup(const Obj<mbResultThrough>& through, const Obj<GameObject>& break_effect,
                                 const Obj<GameObject>& wisp_prefab) {
    m_ThroughScript = through;
    if (through != nullptr) {
        m_RankIcon = through->m_MissionRank;
        if (m_RankIcon != nullptr) {
            const Vector3 p = m_RankIcon->transform()->position();
            m_RankIcon->transform()->set_position(Vector3(p.x, p.y, -50));
        }
        // The result's black goes just behind the rank icon, in front of the ring, until the sequence fades it out.
        if (through->m_Fade != nullptr)
            if (const Obj<GameObject> plane = through->m_Fade->obj(); plane != nullptr) {
                const Vector3 p = plane->transform()->position();
                plane->transform()->set_position(Vector3(p.x, p.y, -49));
            }
    }
    m_BreakEffect = break_effect;
    m_WispPrefab = wisp_prefab;
    if (m_RankIcon == nullptr) {
        const ClearRank rank = cRouletteRestart::isRestart() ? GM::cBattleParam::getMissionClearRank() : ClearRank(4);
        m_RankIcon = RouletteSprites::sprite(cDuelResultView::GetRankTextureName(rank), eOriginIs::CENTER);
        hang(m_RankIcon, gameObject(), Vector3(0, -117, -50));
    }
    if (m_BreakEffect != nullptr && m_RankIcon != nullptr) {
        m_BreakEffect->transform()->SetParent(transform(), false);
        m_BreakEffect->transform()->set_localScale(Vector3(1, 1, 1));
        m_BreakEffect->transform()->set_position(m_RankIcon->transform()->position() + Vector3(0, 0, -30));
    }
    if (m_GaugeEffect != nullptr && m_Bar != nullptr) {
        m_GaugeEffect->transform()->SetParent(m_Bar->transform(), false);
        m_GaugeEffect->transform()->set_localPosition(Vector3(0, 0, 0));
        m_GaugeEffect->transform()->set_localScale(Vector3(1, 1, 1));
    }
    // The burst waits for the sequence; only a gauge already skipping hides what it has taken over.
    if (m_SkipMode)
        set_IsSkipMode(true);
}

void mbRouletteBonusGauge::set_IsSkipMode(bool v) {
    m_SkipMode = v;
    for (const auto* part : {&m_Frame, &m_Bar, &m_Flash, &m_CurrentNumber, &m_RankIcon, &m_AdditionNumber, &m_WispPrefab,
                             &m_WispTarget, &m_BreakEffect, &m_GaugeEffect})
        // The flash shows only for an overflow; the wisp template only ever hides (active, its homing would find
        // no target and destroy it, and no copy could be made after).
        if (*part != nullptr && ((part != &m_Flash && part != &m_WispPrefab) || v))
            (*part)->SetActive(!v);
}

void mbRouletteBonusGauge::skip() {
    if (m_ThroughScript != nullptr) {
        m_ThroughScript->closeCaption();
        if (m_ThroughScript->m_Fade != nullptr)
            m_ThroughScript->m_Fade->fadeSet(TavroEngine::Color(1, 1, 1, 1), 0);
        if (m_ThroughScript->m_MissionRank != nullptr)
            m_ThroughScript->m_MissionRank->SetActive(false);
    }
    if (m_RankIcon != nullptr)
        m_RankIcon->SetActive(false);
}

void mbRouletteBonusGauge::showNumber(const std::string& text) {
    // The fill asks every frame; an unchanged text is not laid out again.
    if (text == m_CurrentNumberText)
        return;
    m_CurrentNumberText = text;
    if (m_SmallTextGen != nullptr && m_CurrentNumber != nullptr)
        m_SmallTextGen->ChangeText(m_CurrentNumber, System::String::FromUTF8(text), eOriginIs::LEFT_MIDDLE);
}

void mbRouletteBonusGauge::updateAdditionNumber() {
    if (m_Frame == nullptr || m_CurrentAdditionValue == m_ShownAddition)
        return;
    const std::string was = m_ShownAddition >= 0 ? std::to_string(m_ShownAddition) : std::string();
    m_ShownAddition = m_CurrentAdditionValue;
    const std::string text = std::to_string(m_CurrentAdditionValue);
    // The damage panel's digits of the chase-duel atlas; a text of the same glyphs' sizes, or one that only lost its
    // first digits, is changed in place (the fill changes it nearly every frame).
    if (m_AdditionGlyphs == nullptr)
        m_AdditionGlyphs = std::make_shared<DigitGlyphs>();
    const Ref<Sys::cAtlasManager> atlas = Ref<Sys::cAtlasManager>(Tovrin1::Common::cChaseDuelAtlas::instance());
    if (retext(m_AdditionNumber, was, text, atlas, *m_AdditionGlyphs, m_GlyphUVs) ||
        shorten(m_AdditionNumber, was, text, atlas, *m_AdditionGlyphs, m_GlyphUVs))
        return;
    Sys::cMisc::DestroyObj(m_AdditionNumber);
    // Right edge and middle at its point, each digit in a cell of the same width, one object per digit.
    m_AdditionNumber =
        Tovrin1::Common::cEnemyDamagePanel::createNumber(m_CurrentAdditionValue, eOriginIs::RIGHT_MIDDLE, true, false);
    if (m_AdditionNumber == nullptr)
        return;
    hang(m_AdditionNumber, gameObject(), Vector3(0, 0, 0));
    const Vector3 rank = m_RankIcon != nullptr ? m_RankIcon->transform()->position() : transform()->position();
    // 64 design units right of the icon, so in the gauge's screen scale: an unscaled 64 would move the number away
    // from (or onto) the icon on any screen that is not 640 high.
    m_AdditionNumber->transform()->set_position(Vector3(rank.x + 64 * transform()->lossyScale().x, rank.y, -300));
    m_AdditionNumber->SetActive(!m_SkipMode);
}

void mbRouletteBonusGauge::loadValues(const Tovrin1::GM::cRouletteData& data) {
    m_CurrentValue = m_PrevValue = data.CurrentBonusPoint;
    m_MaxValue = data.MaxBonusPoint;
    m_AdditionValue = m_CurrentAdditionValue = data.AdditionBonusPoint;
    updateGauge(m_CurrentValue);
}

std::string mbRouletteBonusGauge::gaugeText(int32_t value, int32_t max) {
    char text[32];
    std::snprintf(text, sizeof text, "%03d/%03d", value, max);
    return text;
}

void mbRouletteBonusGauge::updateGauge(int32_t value) {
    const int32_t v = std::clamp(value, 0, std::max(m_MaxValue, 0));
    showNumber(gaugeText(v, m_MaxValue));
    m_Ratio = m_MaxValue > 0 ? float(v) / float(m_MaxValue) : 0.0f;
    const float x = BAR_START + BAR_LENGTH * m_Ratio;
    // The bar's mesh cut to the fill: its left edge at the start of the fillable part, its right edge at the ratio,
    // the texture's columns following (only the first texture components change).
    if (m_Ratio != m_CutRatio && !m_BarLooked) {
        // The bar's mesh and its arrays are taken once; each cut writes into them.
        m_BarLooked = true;
        if (const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_Bar)) {
            const Ref<System::Array<Vector3>> vs = mesh->vertices();
            const Ref<System::Array<Vector2>> uv = mesh->uv();
            if (vs != nullptr && uv != nullptr && vs->Length() >= 4 && uv->Length() >= 4) {
                m_BarMesh = mesh;
                m_BarVertices = vs;
                m_BarUVs = uv;
                if (m_DefaultUVs.empty())
                    for (int32_t i = 0; i < uv->Length(); ++i)
                        m_DefaultUVs.push_back((*uv)[i]);
            }
        }
    }
    if (m_Ratio != m_CutRatio && m_BarMesh != nullptr) {
        m_CutRatio = m_Ratio;
        System::Array<Vector3>& vs = *m_BarVertices;
        System::Array<Vector2>& uv = *m_BarUVs;
        for (int32_t i : {0, 3})
            vs[i].x = BAR_START;
        for (int32_t i : {1, 2})
            vs[i].x = x;
        const float u0 = m_DefaultUVs[0].x, d = m_DefaultUVs[1].x - u0;
        const float left = u0 + d * (BAR_START / BAR_WIDTH);
        for (int32_t i : {0, 3})
            uv[i].x = left;
        for (int32_t i : {1, 2})
            uv[i].x = left + m_Ratio * d * (BAR_LENGTH / BAR_WIDTH);
        // Only the positions and texture coordinates change: the triangles and colours stay as they are, and so
        // do the bounds (the sprite's whole width holds every cut).
        m_BarMesh->set_vertices(m_BarVertices);
        m_BarMesh->set_uv(m_BarUVs);
    }
    // The gauge effect rides the end of the fill.
    if (m_GaugeEffect != nullptr)
        m_GaugeEffect->transform()->set_localPosition(Vector3(x, -12, -100));
    if (m_WispTarget != nullptr) {
        const float r = m_Ratio > 0 ? m_Ratio + 0.1f : m_Ratio;
        m_WispTarget->transform()->set_localPosition(
            Vector3(r > 1 ? BAR_START + BAR_LENGTH : BAR_START + BAR_LENGTH * r, -12, -100));
    }
}

Obj<mb2dExpand> mbRouletteBonusGauge::burstFlash() {
    if (m_Flash == nullptr)
        return nullptr;
    const Ref<Sys::cAtlasManager> atlas = RouletteSprites::atlasOf("roulette_flash");
    const Ref<Sys::cAtlasInfo> info = atlas != nullptr ? atlas->GetInfo("roulette_flash") : nullptr;
    const float w = info != nullptr ? float(info->texWid) : 0.0f;
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mb2dExpand"));
    const Obj<mb2dExpand> expand = obj->AddComponent<mb2dExpand>();
    // Over the flash's middle (the flash stands from its left edge): half its width in the 2D layer's scale, as
    // the flash is drawn; half the unscaled width would put the burst off the flash's middle on other screens.
    obj->transform()->set_position(m_Flash->transform()->position() +
                                   Vector3(w / 2 * m_Flash->transform()->lossyScale().x, 0, 0));
    Sys::cLayout::SetScale(obj->transform());
    // The flash is the roulette atlas's (the burst's own lookup only knows the chase-duel atlas).
    expand->createSprite(RouletteSprites::sprite("roulette_flash", eOriginIs::CENTER), Vector3(0, 9.5f, 0));
    Sys::cMisc::SetLayerRecursively(obj, Sys::eLayer::GUI3D);
    expand->start();
    return expand;
}

void mbRouletteBonusGauge::parkBreakEffect() {
    if (m_BreakEffect != nullptr)
        m_BreakEffect->transform()->set_position(Vector3(0, 0, 1000));
}

void mbRouletteBonusGauge::EmitGlowtide(const Obj<GameObject>& source, Vector3 /*offset*/, int32_t count) {
    if (m_WispPrefab == nullptr || source == nullptr || count <= 0)
        return;
    const Obj<TavroEngine::Transform> at = source->transform();
    for (int32_t i = 0; i < count; ++i) {
        const Obj<GameObject> wisp = TavroEngine::Object::Instantiate(m_WispPrefab, at->position(), at->rotation());
        if (wisp == nullptr)
            return;
        wisp->SetActive(true);
        wisp->transform()->SetParent(transform(), true);
        wisp->transform()->set_localScale(Vector3(1, 1, 1));
        const Obj<cChaseHoming2D> homing = wisp->GetComponentInChildren<cChaseHoming2D>();
        if (homing == nullptr) {
            Logger::info("HOMING 2D null");
            continue;
        }
        homing->Setup2D(m_AdditionNumber, m_WispTarget, -200, eAFTER::NONE);
    }
}

IEnumerator mbRouletteBonusGauge::sequence() {
    // The result's black clears in a quarter second, while the rank icon waits for its burst.
    if (m_ThroughScript != nullptr && m_ThroughScript->m_Fade != nullptr)
        m_ThroughScript->m_Fade->fadeStart(TavroEngine::Color(0, 0, 0, 1), 0, 0.25f);
    m_Phase = ePhase::BreakRank;
    if (m_BreakEffect != nullptr)
        m_BreakEffect->SetActive(true);
    ROULETTE_RUN(RouletteWait(1.35f));
    if (m_ThroughScript != nullptr)
        m_ThroughScript->closeCaption();
    if (m_RankIcon != nullptr)
        m_RankIcon->SetActive(false);
    mbRouletteManager::playSe("se_sys_result_burst_rank");
    ROULETTE_RUN(RouletteWait(0.5f));
    updateAdditionNumber();
    // The points to add hop in digit by digit; the dances are over before the fill rewrites the digits.
    if (m_AdditionNumber != nullptr)
        cAssist::addDance(m_AdditionNumber, 1.0f, TavroEngine::Color(1, 1, 1, 1), true);
    ROULETTE_RUN(RouletteWait(0.5f));
    cGaugeFill::Plan plan{m_AdditionValue, 0, false};
    while (true) {
        m_Phase = ePhase::Gauge;
        plan = cGaugeFill::plan(m_PrevValue, m_MaxValue, plan.add1, plan.add2);
        m_IsBonus = plan.isBonus;
        cGaugeFill fill;
        fill.begin(m_PrevValue, m_MaxValue, m_AdditionValue, plan.add1);
        if (m_GaugeEffect != nullptr)
            m_GaugeEffect->SetActive(true);
        bool first = true;
        float wisp = 0;
        while (true) {
            const bool loop = fill.pass(Time::deltaTime(), first);
            m_CurrentAdditionValue = fill.currentAdditionValue;
            m_CurrentValue = fill.currentValue;
            updateAdditionNumber();
            updateGauge(m_CurrentValue);
            wisp -= first ? 0 : Time::deltaTime();
            if (fill.t1 < fill.endTime && wisp < 0) {
                wisp += 0.1f;
                EmitGlowtide(gameObject(), Vector3(0, 0, 0), 1);
                if (fill.t1 > 0)
                    mbRouletteManager::playSe("se_sys_result_light_orbit");
            }
            first = false;
            co_yield nullptr;
            if (!loop)
                break;
        }
        ROULETTE_RUN(RouletteWait(0.5f));
        if (m_GaugeEffect != nullptr)
            m_GaugeEffect->SetActive(false);
        // The burst leaves (far behind the 2D camera) after the last half second, or before it without an overflow.
        if (!m_IsBonus)
            parkBreakEffect();
        ROULETTE_RUN(RouletteWait(0.5f));
        if (m_IsBonus)
            parkBreakEffect();
        if (!m_IsBonus)
            break;
        if (m_Flash != nullptr)
            m_Flash->SetActive(true);
        m_FlashBurst = burstFlash();
        m_Phase = ePhase::Bonus;
        m_Wait = true;
        if (m_AdditionNumber != nullptr)
            m_AdditionNumber->SetActive(false);
        ROULETTE_RUN(RouletteWait(1.0f));
        // The bar and the flash fade while the text counts up to the capacity.
        for (float time = 0;;) {
            time = std::min(time + Time::deltaTime(), 0.5f);
            const TavroEngine::Color c(1, 1, 1, 1 - time / 0.5f);
            for (const auto& part : {m_Flash, m_Bar})
                if (part != nullptr)
                    cAssist::changeColor(part, c);
            showNumber(gaugeText(int32_t(float(m_MaxValue) * time / 0.5f), m_MaxValue));
            co_yield nullptr;
            if (time >= 0.5f)
                break;
        }
        for (const auto& part : {m_Flash, m_Bar})
            if (part != nullptr)
                cAssist::changeColor(part, TavroEngine::Color(1, 1, 1, 1));
        if (m_Flash != nullptr)
            m_Flash->SetActive(false);
        updateGauge(0);
        if (plan.add2 < 1)
            break;
        while (m_Wait)
            co_yield nullptr;
        if (m_AdditionNumber != nullptr)
            m_AdditionNumber->SetActive(false);
        m_AdditionValue -= plan.add1;
        m_PrevValue = 0;
        m_CurrentValue = 0;
        m_IsBonus = false;
        plan = cGaugeFill::Plan{plan.add2, -1, false};
        if (m_BreakEffect != nullptr && m_RankIcon != nullptr)
            m_BreakEffect->transform()->set_position(m_RankIcon->transform()->position() + Vector3(0, 0, -30));
    }
    // The whole gauge fades out.
    for (float time = 0;;) {
        time = std::min(time + Time::deltaTime(), 0.25f);
        cAssist::changeColor(gameObject(), TavroEngine::Color(1, 1, 1, 1 - time / 0.25f));
        co_yield nullptr;
        if (time >= 0.25f)
            break;
    }
    while (m_Wait)
        co_yield nullptr;
    if (m_BreakEffect != nullptr)
        m_BreakEffect->SetActive(false);
    co_yield nullptr;
    m_Phase = ePhase::End;
}

void mbRouletteBonusGauge::destroy() {
    if (m_ThroughScript != nullptr) {
        TavroEngine::Object::Destroy(m_ThroughScript->gameObject());
        m_ThroughScript = nullptr;
    }
    TavroEngine::Object::Destroy(gameObject());
    Time::set_timeScale(1.0f);
}

void mbRouletteBonusGauge::Update() {
    // A touch on the device; the left button held in the editor, which has no touches.
    const bool touch = TavroEngine::Application::isEditor() ? TavroEngine::Input::GetMouseButton(0)
                                                            : TavroEngine::Input::touchCount() > 0;
    if (touch || m_Touched) {
        m_Touched = true;
        Time::set_timeScale(8.0f);
    } else {
        Time::set_timeScale(4.0f);
    }
}

} // namespace Tovrin1::Duel
