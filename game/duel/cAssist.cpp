/*
 * Builds rows of atlas glyph sprites and makes the children of a row hop. A character is resolved
 * in two steps, first to a sprite name through the shared glyph table, then to that sprite's size
 * through the atlas; measuring and building both take this path, so they skip the same characters.
 * Rows are built from their right end, so child order is the reverse of reading order, which is
 * why the dance goes by position and not by child index.
 */
#include "game/duel/cAssist.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/duel/mb2dMotion.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cAtlas.h"

#include <algorithm>
#include <vector>

namespace Tovrin1::Duel {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

void cAssist::addDance(const Obj<GameObject>& parent, float jump_scale, const TavroEngine::Color& color, bool start) {
    std::vector<Obj<GameObject>> children;
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
        children.push_back(parent->transform()->GetChild(i)->gameObject());
    // Sorts by world x, as createTextSprites adds the last character first; the stable sort keeps
    // child order for equal x.
    std::stable_sort(children.begin(), children.end(), [](const Obj<GameObject>& a, const Obj<GameObject>& b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    for (size_t j = 0; j < children.size(); ++j) {
        const Obj<mb2dDance> dance = children[j]->AddComponent<mb2dDance>();
        // The delay grows with the place from the left: the first child waits 0 s, the third 2 *
        // 0.085 = 0.17 s.
        dance->m_Times[1] = float(j) * 0.085f;
        dance->m_JumpHeight *= jump_scale;
        dance->setColor(color);
        if (start)
            dance->start();
    }
}

// Serves rows that were given to addDance with `start` false; direct children without a dance are
// skipped.
void cAssist::startDance(const Obj<GameObject>& parent) {
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
        if (const Obj<mb2dDance> dance = parent->transform()->GetChild(i)->gameObject()->GetComponent<mb2dDance>();
            dance != nullptr)
            dance->start();
}

void cAssist::removeDance(const Obj<GameObject>& parent) {
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
        if (const Obj<mb2dDance> dance = parent->transform()->GetChild(i)->gameObject()->GetComponent<mb2dDance>();
            dance != nullptr)
            TavroEngine::Object::Destroy(dance);
}

void cAssist::createFontDictionary() {
    if (s_FontDictionary != nullptr)
        return;
    auto m = std::make_unique<std::map<char16_t, std::string>>();
    for (char16_t d = u'0'; d <= u'9'; ++d)
        (*m)[d] = "dmgf_" + std::string(1, char(d));
    (*m)[u'.'] = "dmgf_dot";
    (*m)[u'\u00d7'] = "dmgf_x";
    (*m)[u'#'] = "dmgf_LV";
    (*m)[u':'] = "dmgf_colon";
    s_FontDictionary = std::move(m);
}

namespace {
// The result can still be null when the chase/duel atlas has no instance, so callers have to cope
// with that.
Ref<Sys::cAtlasManager> atlasOr(const Ref<Sys::cAtlasManager>& atlas) {
    if (atlas != nullptr)
        return atlas;
    return Ref<Sys::cAtlasManager>(Tovrin1::Common::cChaseDuelAtlas::instance());
}

// Null in two cases: a character outside the table is dropped silently, while one the table knows
// but the atlas lacks is logged. A null atlas counts as lacking every glyph.
Ref<Sys::cAtlasInfo> glyphInfo(char16_t ch, const Ref<Sys::cAtlasManager>& atlas) {
    const auto& table = cAssist::fontDictionary();
    const auto it = table.find(ch);
    if (it == table.end())
        return nullptr;
    const Ref<Sys::cAtlasInfo> info = atlas != nullptr ? atlas->GetInfo(it->second) : nullptr;
    if (info == nullptr)
        Logger::error("cAssist: no glyph " + it->second);
    return info;
}
} // namespace

float cAssist::getTextLength(const System::String& text, const Ref<Sys::cAtlasManager>& given) {
    const Ref<Sys::cAtlasManager> atlas = atlasOr(given);
    float w = 0;
    for (int32_t i = 0; i < text.Length(); ++i)
        if (const Ref<Sys::cAtlasInfo> info = glyphInfo(text[i], atlas))
            w += float(info->texWid);
    return w;
}

void cAssist::anchorShift(int32_t anchor, float w, float h, float& dx, float& dy) {
    dx = dy = 0;
    if (anchor < 0 || anchor > 15)
        return;
    // The row spans x from -w to 0, so dx = w makes it start at 0 and w / 2 centres it. A row 100
    // wide and 40 high moves by (50, 20) with anchor 10 and by (100, 40) with anchor 13.
    if (anchor == 1 || anchor == 5 || anchor == 9 || anchor == 13)
        dx = w;
    else if (anchor == 2 || anchor == 6 || anchor == 10 || anchor == 14)
        dx = w / 2;
    if (anchor == 2 || anchor == 9 || anchor == 10 || anchor == 11)
        dy = h / 2;
    else if (anchor >= 12)
        dy = h;
}

Obj<GameObject> cAssist::createTextSprites(const System::String& text, Sys::eOriginIs anchor,
                                              const Ref<Sys::cAtlasManager>& given) {
    createFontDictionary();
    if (text.Length() == 0)
        return nullptr;
    const Obj<GameObject> root = GameObject::Create(System::String(u"Duel_cAssit_Created"));
    const Ref<Sys::cAtlasManager> atlas = atlasOr(given);
    float cursor = 0, h = 0;
    // Each glyph hangs from its right top corner at -cursor. With '1' 30 wide and '2' 20 wide,
    // "12" puts '2' at 0 and '1' at -20, and the cursor ends at 50, the row's width.
    for (int32_t i = text.Length() - 1; i >= 0; --i) {
        const Ref<Sys::cAtlasInfo> info = glyphInfo(text[i], atlas);
        if (info == nullptr || atlas == nullptr)
            continue;
        const Obj<GameObject> glyph =
            atlas->GenerateObj(cAssist::fontDictionary().at(text[i]), Sys::eOriginIs::RIGHT_TOP, 0.0f, 0.0f, false);
        if (glyph == nullptr)
            continue;
        glyph->transform()->set_parent(root->transform());
        glyph->transform()->set_localPosition(Vector3(-cursor, 0, 0));
        glyph->transform()->set_localScale(Vector3(1, 1, 1));
        cursor += float(info->texWid);
        h = std::max(h, float(info->texHei));
    }
    float dx = 0, dy = 0;
    // Only now are the full width and height known, so the shift is added to the glyphs
    // afterwards; the root itself is not moved.
    anchorShift(int32_t(anchor), cursor, h, dx, dy);
    for (int32_t i = 0; i < root->transform()->childCount(); ++i) {
        const Obj<TavroEngine::Transform> c = root->transform()->GetChild(i);
        c->set_localPosition(c->localPosition() + Vector3(dx, dy, 0));
    }
    return root;
}

Obj<GameObject> cAssist::createChaseDuelSprite(const std::string& name, Sys::eOriginIs anchor, float width,
                                                  float height) {
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr)
        return nullptr;
    return atlas->GenerateObj(name, anchor, width > 0 ? width : 0.0f, height > 0 ? height : 0.0f, false);
}

void cAssist::changeColorByMaterial(const Obj<GameObject>& obj, const Color& color) {
    if (obj == nullptr)
        return;
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(false);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        if (const auto material = (*renderers)[i]->material(); material != nullptr)
            material->set_color(color);
}

} // namespace Tovrin1::Duel
