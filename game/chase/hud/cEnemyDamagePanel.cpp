/*
 * Shows each hit's damage on the next of a ring of pre-built panels, as a number or as words. The
 * constructor copies the prefab, looks up the ten digit sprites and, when all are found, gives
 * each copy two meshes that later hits rewrite; otherwise hits build new digit objects and swap
 * them in. generateObj takes a copy, places and scales it, fills it by effect type and starts its
 * clip, after which the view's Update fades the materials and switches the copy off. The fade list
 * is shared between hits, so code that swaps a pooled copy's renderers has to call
 * RenderersChanged. The static builders lay digits out from the right and then shift them to the
 * wanted origin.
 */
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
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdlib>

namespace Tovrin1::Common {

using Sys::eOriginIs;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Reached through colorIndexTable, not by effect type directly. A weakness hit reads entry i and
// entry i + 1, so its two colours must stay adjacent, and an index of 8 cannot start such a pair.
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
    // The magnitude is taken in unsigned arithmetic, so even the lowest int64, whose negation does
    // not fit in an int64, comes out right. For -305 v is 305 and f receives '5', '0', '3'.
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
    // Both outputs are cleared before anything can fail, so a caller never reads leftover values.
    length = 0;
    height = 0;
    const Ref<cChaseDuelAtlas> atlas = cChaseDuelAtlas::instance();
    if (atlas == nullptr) {
        Tovrin1_Debug::cDebug::Assert(false, "no atlas: " + std::string(cChaseDuelAtlas::PREFAB_PATH));
        return false;
    }
    bool ok = true;
    ForEachDigitFromLast(number, [&](char digit) {
        // The digit loop cannot be left from inside the callback, so after a missing sprite the
        // remaining digits are skipped here. specs may then hold part of the number, which is why
        // the callers drop it on false.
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
        // With same_width each digit is centred in a 64 unit cell. A 40 wide sprite gets offset
        // -(64 - 40) / 2 = -12, so the first digit covers x -52..-12 of the cell -64..0.
        const float cell = same_width ? float(cEnemyDamagePanel::SAME_WIDTH_CELL) : w;
        const float offset = same_width ? -(cell - w) / 2 : 0;
        // length still excludes this digit, so -length is its right edge. With natural widths 40
        // and 50 the last digit sits at 0, the one before it at -40, and length ends at 90.
        specs.push_back(MakeRef<Sys::cAtlasMeshSpec>(name, Vector3(offset - length, 0, 0), eOriginIs::RIGHT_TOP, 0.0f,
                                                     0.0f, false));
        length += cell;
        height = std::max(height, float(info->texHei));
    });
    return ok;
}

// The local position and scale are written after the parent is set, so whatever the re-parenting
// leaves in them is overwritten.
void ParentAtOrigin(const Obj<GameObject>& child, const Obj<GameObject>& parent) {
    child->transform()->set_parent(parent->transform());
    child->transform()->set_localPosition(Vector3(0, 0, 0));
    child->transform()->set_localScale(Vector3(1, 1, 1));
}

} // namespace

// ---- view ----

void mbEnemyDamagePanel::playAnim(const System::String& name) {
    // A copy shown again starts opaque: its last fade left its materials nearly clear, and the tint its numbers
    // carry is written only when it changes, so a hit of the same kind drew at that alpha.
    for (const Obj<TavroEngine::Material>& material : m_fadeMaterials) {
        if (material == nullptr)
            continue;
        Color c = material->color();
        c.a = 1;
        material->set_color(c);
    }
    // The name is kept because Update needs it to find the playing clip's state and work out when
    // the fade begins.
    m_AnimName = name;
    if (m_anim != nullptr)
        m_anim->Play(name);
}

// A linear search over the clips seen so far, which stays short as panels here play two clip
// names. It uses m_anim unchecked, so the caller tests it first, as Update does. A state that is
// not found is not stored and is looked up again on the next call.
Ref<TavroEngine::AnimationState> mbEnemyDamagePanel::stateOf(const System::String& name) {
    for (const auto& [clip, state] : m_states)
        if (clip == name)
            return state;
    Ref<TavroEngine::AnimationState> state = m_anim->GetState(name);
    if (state != nullptr)
        m_states.emplace_back(name, state);
    return state;
}

// Runs while the copy is active: it fades the tail of the clip, then deactivates the object once
// nothing plays. A view without an animation is therefore switched off on its first update.
void mbEnemyDamagePanel::Update() {
    if (m_anim != nullptr && !System::String::IsNullOrEmpty(m_AnimName) && m_FadeTime > 0) {
        const Ref<TavroEngine::AnimationState> state = stateOf(m_AnimName);
        if (state != nullptr) {
            // With a clip of 1 s and m_FadeTime 0.2 the fade starts after 0.8 s; at t = 0.9 alpha
            // is 1 - 0.1 / 0.2 = 0.5. The m_FadeTime > 0 test above also keeps the division below
            // from dividing by zero.
            const float t = state->time(), fadeFrom = state->length() - m_FadeTime;
            if (t > fadeFrom) {
                // The hierarchy is walked only on the first fading frame after the parts changed;
                // later fades reuse the list. Inactive children are included.
                if (m_fadeStale) {
                    m_fadeStale = false;
                    m_fadeMaterials.clear();
                    const auto renderers = GetComponentsInChildren<TavroEngine::Renderer>(true);
                    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
                        if (const Obj<TavroEngine::Material> material = (*renderers)[i]->material())
                            m_fadeMaterials.push_back(material);
                }
                const float a = 1 - (t - fadeFrom) / m_FadeTime;
                for (const Obj<TavroEngine::Material>& material : m_fadeMaterials) {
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
    // Without the prefab the pool stays empty: the copies remain null, and generateObj returns
    // null for every hit.
    const Obj<GameObject> prefab = Sys::cResources::Load(PREFAB_PATH).As<GameObject>();
    Tovrin1_Debug::cDebug::Assert(prefab != nullptr, "no prefab");
    if (prefab == nullptr)
        return;
    // The digits' records, looked up once; without every one the hits build their numbers one by one.
    if (const Ref<cChaseDuelAtlas> atlas = cChaseDuelAtlas::instance()) {
        for (int32_t d = 0; d < 10; ++d)
            m_digitInfo[size_t(d)] = atlas->GetInfo(std::string(DIGIT_PREFIX) + char('0' + d));
        // All ten or none: pooledDigits() looks only at entry 0, and writeNumber dereferences
        // whichever digit it needs, so a partial set has to be cleared.
        if (std::any_of(m_digitInfo.begin(), m_digitInfo.end(), [](const auto& info) { return info == nullptr; }))
            m_digitInfo.fill(nullptr);
    }
    for (size_t i = 0; i < m_damagePanel.size(); ++i) {
        Obj<GameObject>& copy = m_damagePanel[i];
        copy = TavroEngine::Object::Instantiate(prefab);
        Sys::cGUIRoot::Add(copy);
        // Read before any hit has scaled the copy, since generateObj starts from this value each
        // time.
        m_pooled[i].baseScale = copy->transform()->localScale();
        m_pooled[i].view = copy->GetComponent<mbEnemyDamagePanel>();
        // The numbers are built before the copy is deactivated, and it then stays idle until
        // selectUnUseObj activates it.
        buildPooledNumbers(m_pooled[i]);
        copy->SetActive(false);
    }
}

bool cEnemyDamagePanel::makePooledNumber(PooledNumber& number, const Obj<GameObject>& old, const char16_t* name) {
    // Ten zeros make a mesh of ten quads with the atlas material; every hit rewrites it.
    Sys::SpecList specs;
    for (int32_t k = 0; k < kPooledDigits; ++k)
        specs.push_back(MakeRef<Sys::cAtlasMeshSpec>(std::string(DIGIT_PREFIX) + '0', Vector3(), eOriginIs::RIGHT_TOP,
                                                     0.0f, 0.0f, false));
    number.digits = cChaseDuelAtlas::instance()->GenerateObj(&specs);
    if (number.digits == nullptr)
        return false;
    number.obj = GameObject::Create(System::String(name));
    ParentAtOrigin(number.digits, number.obj);
    // Parent and local position come from the prefab's number. The scale is not copied, because
    // writeNumber sets it for each hit.
    number.obj->transform()->set_parent(old->transform()->parent());
    number.obj->transform()->set_localPosition(old->transform()->localPosition());
    number.mesh = Sys::cMisc::GetSharedMesh(number.digits);
    number.renderer = number.digits->GetComponent<TavroEngine::Renderer>();
    number.tint = number.digits->AddComponent<mbAnimMaterialColor>();
    // The two arrays are kept with the number, so a hit fills them again instead of fetching new
    // ones from the mesh.
    number.vertices = number.mesh->vertices();
    number.uv = number.mesh->uv();
    number.mesh->MarkDynamic();
    // writeNumber indexes four corners for each of ten digits without further checks, so both
    // arrays must hold exactly 40 entries.
    return number.vertices != nullptr && number.uv != nullptr && number.vertices->Length() == 4 * kPooledDigits &&
           number.uv->Length() == 4 * kPooledDigits;
}

// Swaps both of the copy's prefab numbers for pooled ones, or neither. The prefab's objects are
// destroyed only after both replacements exist; on failure they stay, copy.a.obj remains null, and
// generateObj uses its replacing branch for this copy.
void cEnemyDamagePanel::buildPooledNumbers(PooledCopy& copy) {
    if (!pooledDigits() || copy.view == nullptr || copy.view->m_numA == nullptr || copy.view->m_numB == nullptr)
        return;
    PooledNumber a, b;
    if (!makePooledNumber(a, copy.view->m_numA, u"numA") || !makePooledNumber(b, copy.view->m_numB, u"numB")) {
        // If the first number failed the second was never tried, so either obj can be null here.
        for (const PooledNumber* n : {&a, &b})
            if (n->obj != nullptr)
                TavroEngine::Object::Destroy(n->obj);
        return;
    }
    TavroEngine::Object::Destroy(copy.view->m_numA);
    TavroEngine::Object::Destroy(copy.view->m_numB);
    copy.view->m_numA = a.obj;
    copy.view->m_numB = b.obj;
    copy.a = a;
    copy.b = b;
    copy.view->RenderersChanged();
}

void cEnemyDamagePanel::writeNumber(PooledNumber& number, int32_t damage, float s, const Color& tint) const {
    // The digits from the last, right-top anchored leftwards from x 0 (as the digit builder lays them out), then
    // centred: the object shifts by half the length and height. Unused quads collapse to a point.
    float length = 0, height = 0;
    int32_t k = 0;
    System::Array<Vector3>& v = *number.vertices;
    System::Array<TavroEngine::Vector2>& uv = *number.uv;
    ForEachDigitFromLast(damage, [&](char digit) {
        // Ten digits cover every int32 magnitude, up to 2147483648; the test keeps the writes
        // inside the arrays whatever is passed.
        if (k >= kPooledDigits)
            return;
        const Sys::cAtlasInfo& info = *m_digitInfo[size_t(digit - '0')];
        const float w = float(info.texWid), h = float(info.texHei);
        // The quad grows left and down from the right-top corner: a first digit 40 wide and 60
        // high covers x -40..0 and y 0..-60, and the next one starts at x -40.
        const float x0 = -length - w, x1 = -length, y0 = 0, y1 = -h;
        const int32_t n = 4 * k;
        // Corners run left-top, right-top, right-bottom, left-bottom, and the uv entries below
        // follow the same order. Only vertices and uv are rewritten, so this order has to agree
        // with the triangles GenerateObj made.
        v[n] = Vector3(x0, y0, 0);
        v[n + 1] = Vector3(x1, y0, 0);
        v[n + 2] = Vector3(x1, y1, 0);
        v[n + 3] = Vector3(x0, y1, 0);
        // v0 belongs to the top edge and is the larger value, as the sprite's y is its lower edge
        // in the texture.
        const float u0 = info.x, u1 = info.x + info.width, v0 = info.y + info.height, v1 = info.y;
        uv[n] = TavroEngine::Vector2(u0, v0);
        uv[n + 1] = TavroEngine::Vector2(u1, v0);
        uv[n + 2] = TavroEngine::Vector2(u1, v1);
        uv[n + 3] = TavroEngine::Vector2(u0, v1);
        length += w;
        height = std::max(height, h);
        ++k;
    });
    // The number 305 fills vertices 0..11, so 12..39 are collapsed; otherwise digits of a longer
    // earlier number would still show.
    for (int32_t n = 4 * k; n < 4 * kPooledDigits; ++n)
        v[n] = Vector3(0, 0, 0);
    number.mesh->set_vertices(number.vertices);
    number.mesh->set_uv(number.uv);
    // Recomputed after the vertices are set, so the bounds fit the new digits and not those of the
    // last hit.
    number.mesh->RecalculateBounds();
    // The shift goes on the inner digits object, leaving number.obj at the prefab's position and
    // free to scale about the number's centre. A length of 120 and height of 60 shift it by (60,
    // 30).
    number.digits->transform()->set_localPosition(OriginShift(eOriginIs::CENTER, length, height));
    number.obj->transform()->set_localScale(Vector3(s, s, 1));
    // An earlier word hit may have hidden the first number, and a hit that was not a weakness the
    // second.
    number.renderer->set_enabled(true);
    number.tint->m_materialColor = tint;
}

void cEnemyDamagePanel::showWords(PooledCopy& copy, bool miss, float s, const Color& colour) {
    // The generator's colours and spacing are set for every word hit, and its text replaces the copy's last one.
    dropWords(copy);
    m_genNum1->set_edgeColor(Color(0.4f, 0.4f, 0.4f, 1));
    m_genNum1->set_mojiColor(colour);
    m_genNum1->set_letterSpacing(-2);
    copy.words = m_genNum1->generateObj(System::String(miss ? u"MISS!" : u"NO[-w8]D[-w-1]AMAGE"), eOriginIs::CENTER);
    if (copy.words == nullptr)
        return;
    // The hidden pooled number still holds the prefab's place, so the words take their parent and
    // position from it.
    copy.words->transform()->set_parent(copy.a.obj->transform()->parent());
    copy.words->transform()->set_localPosition(copy.a.obj->transform()->localPosition());
    // "MISS!" is drawn 1.3 times as large: with s = 0.5 it gets 0.65.
    copy.words->transform()->set_localScale(miss ? Vector3(1.3f * s, 1.3f * s, 1) : Vector3(s, s, 1));
    copy.view->m_numA = copy.words;
    copy.view->RenderersChanged();
}

// Returns early when no words are shown, so a run of number hits does not force the fade list to
// be gathered again.
void cEnemyDamagePanel::dropWords(PooledCopy& copy) {
    if (copy.words == nullptr)
        return;
    TavroEngine::Object::Destroy(copy.words);
    copy.words = nullptr;
    copy.view->RenderersChanged();
}

cEnemyDamagePanel::~cEnemyDamagePanel() = default;

// Takes the slots strictly in turn and does not look for an inactive one; after slot 29 comes 0.
// The index advances even when the slot is null.
Obj<GameObject> cEnemyDamagePanel::selectUnUseObj() {
    const Obj<GameObject> obj = m_damagePanel[size_t(m_selectedPanelId)];
    m_selectedPanelId = (m_selectedPanelId + 1) % m_panelMax;
    if (obj != nullptr)
        obj->SetActive(true);
    return obj;
}

// A null number leaves the old object in place. The old one is destroyed last, as its parent and
// position are read first, and the caller's reference then points at the new object. A null tint
// keeps the number's own colours.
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
// Turns off the renderers, inactive children included, but keeps the object, so a later
// ReplaceNumber can still read its parent and position.
void HideRenderers(const Obj<GameObject>& obj) {
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::MeshRenderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        (*renderers)[i]->set_enabled(false);
}
} // namespace

// Fills the next copy in one of two ways. A copy with pooled numbers has their meshes rewritten; a
// copy whose view still has its prefab numbers gets newly built objects instead. A copy without a
// usable view is still placed and returned.
Obj<GameObject> cEnemyDamagePanel::generateObj(int32_t damage, const Vector3& pos, bool, GM::eEffectType damageType) {
    // Read before selectUnUseObj moves the index on, so that m_pooled and m_damagePanel are used
    // at the same slot.
    const int32_t id = m_selectedPanelId;
    const Obj<GameObject> obj = selectUnUseObj();
    if (obj == nullptr)
        return nullptr;
    PooledCopy& copy = m_pooled[size_t(id)];
    obj->transform()->set_position(Vector3(pos.x, pos.y, pos.z + 1));
    // The GUI scale over the copy's own scale: a reused copy does not grow by it again.
    obj->transform()->set_localScale(copy.baseScale);
    Sys::cLayout::SetScale(obj->transform());
    // Types outside 0..6 are pulled to the nearest end, since the value indexes both seven entry
    // tables.
    const int32_t type = std::clamp(int32_t(damageType), 0, 6);
    const float s = scaleTable[size_t(type)];
    const int32_t i = colorIndexTable[size_t(type)];
    const Obj<mbEnemyDamagePanel> view = copy.view;
    // a.obj is set only when buildPooledNumbers succeeded for both numbers, so b can be used here
    // without a test.
    if (view != nullptr && copy.a.obj != nullptr) {
        static const System::String open1(u"EnemyDamageOpen1"), open2(u"EnemyDamageOpen2");
        const GM::eEffectType kind = GM::eEffectType(type);
        const bool weak = kind == GM::eEffectType::WEAK || kind == GM::eEffectType::WEAK2;
        if (kind == GM::eEffectType::NO_EFFECT || kind == GM::eEffectType::NO_EFFECT2) {
            // The number is hidden and not destroyed: showWords needs its transform, and the next
            // number hit rewrites it.
            copy.a.renderer->set_enabled(false);
            showWords(copy, kind == GM::eEffectType::NO_EFFECT2, s, colorTable[size_t(i)]);
        } else {
            // The words go first, then m_numA is pointed back at the pooled number, as it referred
            // to the words while they were shown.
            dropWords(copy);
            writeNumber(copy.a, damage, s, colorTable[size_t(i)]);
            view->m_numA = copy.a.obj;
        }
        // A weakness hit writes the same digits a second time in the following colour and plays
        // the second clip; for other hits the second number is hidden.
        if (weak)
            writeNumber(copy.b, damage, s, colorTable[size_t(i + 1)]);
        else
            copy.b.renderer->set_enabled(false);
        if (view->m_anim != nullptr)
            view->playAnim(weak ? open2 : open1);
        // Still under the root (re-parenting to the same parent walks the hierarchy for nothing).
        if (obj->transform()->parent() != Sys::cGUIRoot::root()->transform())
            Sys::cGUIRoot::Add(obj);
        return obj;
    }
    if (view != nullptr && view->m_numA != nullptr && view->m_numB != nullptr) {
        const char16_t* clip = u"EnemyDamageOpen1";
        switch (GM::eEffectType(type)) {
        case GM::eEffectType::WEAK:
        case GM::eEffectType::WEAK2: {
            // Two separate objects are built because each takes over one of the view's fields and
            // replaces the object held there.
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
            // Words need one object only. The second stays hidden until a weakness hit replaces it
            // with a new one.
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
    // Each axis is decided by its own switch, and an origin missing from a switch gets no shift on
    // that axis. For length 120 and height 60, CENTER gives (60, 30), turning x -120..0 and y
    // -60..0 into -60..60 and -30..30; RIGHT_TOP gives zero, as the layout is already anchored
    // there.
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
    // The shift is added to the children and not to the root, so callers can place and scale the
    // root freely with the chosen origin at its zero point. The combined form has one child, the
    // other one per digit.
    const Vector3 shift = OriginShift(origin, length, height);
    const Obj<TavroEngine::Transform> t = obj->transform();
    for (int32_t c = 0; c < t->childCount(); ++c) {
        const Obj<TavroEngine::Transform> child = t->GetChild(c);
        child->set_localPosition(child->localPosition() + shift);
    }
    return obj;
}

// All digits go into one mesh, with their offsets carried by the specs. length and height are
// returned unshifted for the caller's OriginShift. If the mesh cannot be generated the result is
// an empty object, not null.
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
        // The digit's offset moves from its spec to its transform: the mesh is made at zero and
        // the object placed at `at`. Leaving org set would apply the offset twice.
        const Vector3 at = spec->org;
        spec->org = Vector3(0, 0, 0);
        const Obj<GameObject> digit = cChaseDuelAtlas::instance()->GenerateObj(spec);
        if (digit == nullptr)
            continue;
        ParentAtOrigin(digit, obj);
        // Must follow ParentAtOrigin, which resets the local position to zero.
        digit->transform()->set_localPosition(at);
    }
    return obj;
}

// Adds the natural sprite widths, so it matches a layout without same_width; three digits in fixed
// cells would span 3 * 64 = 192 instead. A missing sprite adds nothing and is not reported here.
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
    // The five public fields are registered; the fade list and the clip states are left out, as
    // Update and stateOf fill them at run time.
    klass.Fields<&mbEnemyDamagePanel::m_numA, &mbEnemyDamagePanel::m_numB, &mbEnemyDamagePanel::m_anim,
                 &mbEnemyDamagePanel::m_FadeTime, &mbEnemyDamagePanel::m_AnimName>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cEnemyDamagePanel, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common
