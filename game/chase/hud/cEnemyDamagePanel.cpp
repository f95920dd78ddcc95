#include "game/chase/hud/cEnemyDamagePanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>

namespace Tovrin1::Common {

using Sys::eOriginIs;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

const std::array<Color, 9> cEnemyDamagePanel::colorTable = {Color(1, 1, 1, 1),
                                                            Color(1, 1, 0, 1),
                                                            Color(1, 120 / 255.0f, 0, 1),
                                                            Color(1, 1, 0, 1),
                                                            Color(1, 120 / 255.0f, 0, 1),
                                                            Color(87 / 255.0f, 165 / 255.0f, 1, 1),
                                                            Color(105 / 255.0f, 1, 66 / 255.0f, 1),
                                                            Color(1, 1, 1, 1),
                                                            Color(1, 1, 1, 1)};

namespace {

// The digits of n from the last to the first; zero is one digit.
template <class F> void ForEachDigitFromLast(int64_t n, F&& f) {
    uint64_t v = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    do {
        f(char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
}

// Lays out the digit sprites right-top anchored from x 0 leftwards; false (reported) when the atlas or a sprite is
// missing.
bool LayoutDigits(const std::string& prefix, int64_t number, bool same_width, Sys::SpecList& specs, float& length,
                  float& height) {
    length = 0;
    height = 0;
    const Ref<cChaseDuelAtlas> atlas = cChaseDuelAtlas::instance();
    if (atlas == nullptr) {
        Tovrin1_Debug::cDebug::Assert(false, "no atlas: " + std::string(cChaseDuelAtlas::PREFAB_PATH));
        return false;
    }
    bool ok = true;
    ForEachDigitFromLast(number, [&](char digit) {
        if (!ok)
            return;
        const std::string name = prefix + digit;
        const Ref<Sys::cAtlasInfo> info = atlas->GetInfo(name);
        if (info == nullptr) {
            Tovrin1_Debug::cDebug::Assert(false, "atlas.GetInfo(" + name + ") is null");
            ok = false;
            return;
        }
        const float w = float(info->texWid);
        const float cell = same_width ? float(cEnemyDamagePanel::SAME_WIDTH_CELL) : w;
        const float offset = same_width ? -(cell - w) / 2 : 0;
        specs.push_back(MakeRef<Sys::cAtlasMeshSpec>(name, Vector3(offset - length, 0, 0), eOriginIs::RIGHT_TOP, 0.0f,
                                                     0.0f, false));
        length += cell;
        height = std::max(height, float(info->texHei));
    });
    return ok;
}

void ParentAtOrigin(const Obj<GameObject>& child, const Obj<GameObject>& parent) {
    child->transform()->set_parent(parent->transform());
    child->transform()->set_localPosition(Vector3(0, 0, 0));
    child->transform()->set_localScale(Vector3(1, 1, 1));
}

} // namespace

// ---- view ----

void mbEnemyDamagePanel::playAnim(const System::String& name) {
    m_AnimName = name;
    if (m_anim != nullptr)
        m_anim->Play(name);
}

void mbEnemyDamagePanel::Update() {
    if (m_anim != nullptr && !System::String::IsNullOrEmpty(m_AnimName) && m_FadeTime > 0) {
        const Ref<TavroEngine::AnimationState> state = m_anim->GetState(m_AnimName);
        if (state != nullptr) {
            const float t = state->time(), fadeFrom = state->length() - m_FadeTime;
            if (t > fadeFrom) {
                const float a = 1 - (t - fadeFrom) / m_FadeTime;
                const auto renderers = GetComponentsInChildren<TavroEngine::Renderer>(true);
                for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i) {
                    const Obj<TavroEngine::Material> material = (*renderers)[i]->material();
                    if (material == nullptr)
                        continue;
                    Color c = material->color();
                    c.a = a;
                    material->set_color(c);
                }
            }
        }
    }
    if (m_anim == nullptr || !m_anim->isPlaying())
        gameObject()->SetActive(false);
}

// ---- pool ----

cEnemyDamagePanel::cEnemyDamagePanel()
    : m_genNum1(Chase::Hud::TextGenerator(u"f32 c#ffffff e#2e2e2e")),
      m_genNum2A(Chase::Hud::TextGenerator(u"f68 c#f9db0f e#c70000")),
      m_genNum2B(Chase::Hud::TextGenerator(u"f68 c#f9720f e#c70000")) {
    const Obj<GameObject> prefab = Sys::cResources::Load(PREFAB_PATH).As<GameObject>();
    Tovrin1_Debug::cDebug::Assert(prefab != nullptr, "no prefab");
    if (prefab == nullptr)
        return;
    for (Obj<GameObject>& copy : m_damagePanel) {
        copy = TavroEngine::Object::Instantiate(prefab);
        Sys::cGUIRoot::Add(copy);
        copy->SetActive(false);
    }
}

cEnemyDamagePanel::~cEnemyDamagePanel() = default;

Obj<GameObject> cEnemyDamagePanel::selectUnUseObj() {
    const Obj<GameObject> obj = m_damagePanel[size_t(m_selectedPanelId)];
    m_selectedPanelId = (m_selectedPanelId + 1) % m_panelMax;
    if (obj != nullptr)
        obj->SetActive(true);
    return obj;
}

void cEnemyDamagePanel::ReplaceNumber(Obj<GameObject>& old, const Obj<GameObject>& number, float s, const Color* tint) {
    if (number == nullptr)
        return;
    number->transform()->set_parent(old->transform()->parent());
    number->transform()->set_localPosition(old->transform()->localPosition());
    number->transform()->set_localScale(Vector3(s, s, 1));
    if (tint != nullptr)
        Duel::cAssist::changeColor(number, *tint);
    TavroEngine::Object::Destroy(old);
    old = number;
}

namespace {
void HideRenderers(const Obj<GameObject>& obj) {
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::MeshRenderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        (*renderers)[i]->set_enabled(false);
}
} // namespace

Obj<GameObject> cEnemyDamagePanel::generateObj(int32_t damage, const Vector3& pos, bool, GM::eEffectType damageType) {
    const Obj<GameObject> obj = selectUnUseObj();
    if (obj == nullptr)
        return nullptr;
    obj->transform()->set_position(Vector3(pos.x, pos.y, pos.z + 1));
    Sys::cLayout::SetScale(obj->transform());
    const int32_t type = std::clamp(int32_t(damageType), 0, 6);
    const float s = scaleTable[size_t(type)];
    const int32_t i = colorIndexTable[size_t(type)];
    const Obj<mbEnemyDamagePanel> view = obj->GetComponent<mbEnemyDamagePanel>();
    if (view != nullptr && view->m_numA != nullptr && view->m_numB != nullptr) {
        const char16_t* clip = u"EnemyDamageOpen1";
        switch (GM::eEffectType(type)) {
        case GM::eEffectType::WEAK:
        case GM::eEffectType::WEAK2: {
            const Obj<GameObject> a = createNumber(damage, eOriginIs::CENTER, false, true);
            const Obj<GameObject> b = createNumber(damage, eOriginIs::CENTER, false, true);
            if (a != nullptr)
                a->set_name(System::String(u"numA"));
            if (b != nullptr)
                b->set_name(System::String(u"numB"));
            ReplaceNumber(view->m_numA, a, s, &colorTable[size_t(i)]);
            ReplaceNumber(view->m_numB, b, s, &colorTable[size_t(i + 1)]);
            clip = u"EnemyDamageOpen2";
            break;
        }
        case GM::eEffectType::NO_EFFECT:
        case GM::eEffectType::NO_EFFECT2: {
            const bool miss = damageType == GM::eEffectType::NO_EFFECT2;
            m_genNum1->set_edgeColor(Color(0.4f, 0.4f, 0.4f, 1));
            m_genNum1->set_mojiColor(colorTable[size_t(i)]);
            m_genNum1->set_letterSpacing(-2);
            const Obj<GameObject> text =
                m_genNum1->generateObj(System::String(miss ? u"MISS!" : u"NO[-w8]D[-w-1]AMAGE"), eOriginIs::CENTER);
            ReplaceNumber(view->m_numA, text, miss ? 1.3f * s : s, nullptr);
            HideRenderers(view->m_numB);
            break;
        }
        default:
            ReplaceNumber(view->m_numA, createNumber(damage, eOriginIs::CENTER, false, true), s,
                          &colorTable[size_t(i)]);
            HideRenderers(view->m_numB);
            break;
        }
        if (view->m_anim != nullptr)
            view->playAnim(System::String(clip));
    }
    Sys::cGUIRoot::Add(obj);
    return obj;
}

// ---- digits ----

Vector3 cEnemyDamagePanel::OriginShift(eOriginIs origin, float length, float height) {
    float dx = 0, dy = 0;
    switch (origin) {
    case eOriginIs::Center:
    case eOriginIs::LEFT_MIDDLE:
    case eOriginIs::CENTER:
    case eOriginIs::RIGHT_MIDDLE:
        dy = height / 2;
        break;
    case eOriginIs::Bottom:
    case eOriginIs::LEFT_BOTTOM:
    case eOriginIs::CENTER_BOTTOM:
    case eOriginIs::RIGHT_BOTTOM:
        dy = height;
        break;
    default:
        break;
    }
    switch (origin) {
    case eOriginIs::Left:
    case eOriginIs::LEFT_TOP:
    case eOriginIs::LEFT_MIDDLE:
    case eOriginIs::LEFT_BOTTOM:
        dx = length;
        break;
    case eOriginIs::Center:
    case eOriginIs::CENTER_TOP:
    case eOriginIs::CENTER:
    case eOriginIs::CENTER_BOTTOM:
        dx = length / 2;
        break;
    default:
        break;
    }
    return Vector3(dx, dy, 0);
}

Obj<GameObject> cEnemyDamagePanel::createNumber(int32_t number, eOriginIs origin, bool same_width, bool isChase) {
    return createNumber(DIGIT_PREFIX, number, origin, same_width, isChase);
}

Obj<GameObject> cEnemyDamagePanel::createNumber(const std::string& atlas_prefix, int64_t number, eOriginIs origin,
                                                bool same_width, bool isChase) {
    float length = 0, height = 0;
    const Obj<GameObject> obj =
        isChase ? createChaseNumber("DamageNumber", atlas_prefix, number, same_width, length, height)
                : createNumber("DamageNumber", atlas_prefix, number, same_width, length, height);
    if (obj == nullptr)
        return nullptr;
    const Vector3 shift = OriginShift(origin, length, height);
    const Obj<TavroEngine::Transform> t = obj->transform();
    for (int32_t c = 0; c < t->childCount(); ++c) {
        const Obj<TavroEngine::Transform> child = t->GetChild(c);
        child->set_localPosition(child->localPosition() + shift);
    }
    return obj;
}

Obj<GameObject> cEnemyDamagePanel::createChaseNumber(const std::string& objName, const std::string& atlas_prefix,
                                                     int64_t number, bool same_width, float& length, float& height) {
    Sys::SpecList specs;
    if (!LayoutDigits(atlas_prefix, number, same_width, specs, length, height))
        return nullptr;
    const Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(objName));
    const Obj<GameObject> digits = cChaseDuelAtlas::instance()->GenerateObj(&specs);
    if (digits != nullptr)
        ParentAtOrigin(digits, obj);
    return obj;
}

Obj<GameObject> cEnemyDamagePanel::createNumber(const std::string& objName, const std::string& atlas_prefix,
                                                int64_t number, bool same_width, float& length, float& height) {
    Sys::SpecList specs;
    if (!LayoutDigits(atlas_prefix, number, same_width, specs, length, height))
        return nullptr;
    const Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(objName));
    for (const Ref<Sys::cAtlasMeshSpec>& spec : specs) {
        const Vector3 at = spec->org;
        spec->org = Vector3(0, 0, 0);
        const Obj<GameObject> digit = cChaseDuelAtlas::instance()->GenerateObj(spec);
        if (digit == nullptr)
            continue;
        ParentAtOrigin(digit, obj);
        digit->transform()->set_localPosition(at);
    }
    return obj;
}

float cEnemyDamagePanel::calcLength(const std::string& atlas_prefix, int64_t number) {
    const Ref<cChaseDuelAtlas> atlas = cChaseDuelAtlas::instance();
    float length = 0;
    if (atlas == nullptr)
        return 0;
    ForEachDigitFromLast(number, [&](char digit) {
        if (const Ref<Sys::cAtlasInfo> info = atlas->GetInfo(atlas_prefix + digit))
            length += float(info->texWid);
    });
    return length;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbEnemyDamagePanel, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbEnemyDamagePanel::m_numA, &mbEnemyDamagePanel::m_numB, &mbEnemyDamagePanel::m_anim,
                 &mbEnemyDamagePanel::m_FadeTime, &mbEnemyDamagePanel::m_AnimName>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cEnemyDamagePanel, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common
