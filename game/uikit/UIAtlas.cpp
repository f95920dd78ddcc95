/*
 * Answers questions about sprites, material and pixel size from an atlas's own fields or, when it
 * has a live replacement, from the atlas at the end of the chain. Most methods therefore open with
 * Forward and repeat the call on what it returns. The list getters and GetSprite convert older
 * sprite records through Upgrade when the list is empty. Changes of material, pixel size or
 * replacement end in MarkAsChanged, which detaches and reattaches the related sprites, fonts and
 * labels. Two derived values, mPMA and mKeptRefill, spare the refills repeated lookups.
 */
#include "game/uikit/UIAtlas.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Resources.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <vector>

using TavroEngine::Mathf;
using TavroEngine::Rect;

namespace {

// Longer chains than this are taken for loops (a loop can only come from stored data: the setter refuses them).
constexpr int kMaxChain = 64;

// A list that was never created counts as empty, so both cases lead the callers to Upgrade.
bool IsEmpty(const Ref<UIAtlas::SpriteList>& list) {
    return list == nullptr || list->Count() == 0;
}

} // namespace

// For a chain A to B to C, a call on A moves end to B, then to C, and returns C. It returns null
// when the handle is set but its atlas is gone, and the caller then answers from its own fields.
UIAtlas* UIAtlas::ForwardChain() {
    UIAtlas* next = mReplacement.Get();
    if (next == nullptr)
        return nullptr;
    UIAtlas* end = this;
    for (int hops = 0; next != nullptr; ++hops) {
        // The first test finds a loop through this atlas. A loop further along, such as A to B to
        // C to B, does not come back here and is ended by the count: 64 replacements are followed,
        // a 65th is not.
        if (next == this || hops >= kMaxChain) {
            // Inside a loop every atlas answers for itself, so nothing passes on without end.
            TavroEngine::Debug::LogError(System::String(u"UIAtlas: the replacement chain closes on itself; ") + name() +
                                             System::String(u" answers without it"),
                                         Obj<TavroEngine::Object>(this));
            return nullptr;
        }
        end = next;
        next = next->mReplacement.Get();
    }
    return end;
}

Obj<TavroEngine::Material> UIAtlas::spriteMaterial() {
    if (UIAtlas* r = Forward())
        return r->material;
    return material;
}

int32_t UIAtlas::spriteMaterialID() {
    if (UIAtlas* r = Forward())
        return r->material.GetInstanceID();
    return material.GetInstanceID();
}

TavroEngine::Material* UIAtlas::spriteMaterialPtr() {
    if (UIAtlas* r = Forward())
        return r->material.Get();
    return material.Get();
}

int32_t UIAtlas::AskRefillShaderAndTextureSize(int32_t& width, int32_t& height) {
    if (UIAtlas* r = Forward())
        return r->RefillShaderAndTextureSize(width, height);
    const int32_t id = material.GetInstanceID();
    // ID 0 means no material. An equal ID means the kept record was made for this material; a
    // negative result means the record can no longer answer, and the full ask below follows.
    if (id != 0 && id == mKeptRefill.materialID) {
        const int32_t kept = TavroEngine::KeptShaderAndMainTextureSizeOf(mKeptRefill, width, height);
        if (kept >= 0)
            return kept;
    }
    TavroEngine::Material* mat = material.Get();
    if (mat == nullptr)
        return 0;
    // The full ask is handed mKeptRefill as well, so that later calls can be answered from the
    // record.
    return TavroEngine::ShaderAndMainTextureSizeOf(*mat, mKeptRefill, width, height);
}

void UIAtlas::set_spriteMaterial(const Obj<TavroEngine::Material>& value) {
    if (UIAtlas* r = Forward()) {
        r->set_spriteMaterial(value);
        return;
    }
    // The first material is set without telling the users; exchanging one for another takes the
    // two passes below.
    if (material == nullptr) {
        mPMA = 0;
        material = value;
        return;
    }
    // Users first drop the old material, then take the new one.
    MarkAsChanged();
    // Set before the second MarkAsChanged, so that users asking about premultiplied alpha while
    // they reattach get an answer tested on the new shader, not the remembered one.
    mPMA = -1;
    material = value;
    MarkAsChanged();
}

bool UIAtlas::FindPremultipliedAlpha() {
    if (UIAtlas* r = Forward())
        return r->premultipliedAlpha();
    if (mPMA == -1) {
        const Obj<TavroEngine::Material> mat = spriteMaterial();
        const Obj<TavroEngine::Shader> shader = mat != nullptr ? mat->shader() : Obj<TavroEngine::Shader>();
        // A missing material or shader counts as no. The answer is remembered, so a later change
        // of the shader on the same material is not noticed here.
        mPMA = shader != nullptr && shader->name().Contains(System::String(u"Premultiplied")) ? 1 : 0;
    }
    return mPMA == 1;
}

Ref<UIAtlas::SpriteList> UIAtlas::spriteList() {
    if (UIAtlas* r = Forward())
        return r->spriteList();
    if (IsEmpty(mSprites))
        Upgrade();
    // Hands out the atlas's own list, not a copy, so a caller that edits it edits the atlas.
    return mSprites;
}

void UIAtlas::set_spriteList(const Ref<SpriteList>& value) {
    if (UIAtlas* r = Forward()) {
        r->set_spriteList(value);
        return;
    }
    mSprites = value;
}

Obj<TavroEngine::Texture> UIAtlas::texture() {
    if (UIAtlas* r = Forward())
        return r->texture();
    TavroEngine::Material* mat = material.Get();
    return mat != nullptr ? mat->mainTexture() : Obj<TavroEngine::Texture>();
}

// Reached from pixelSize() when the replacement handle is set. If that atlas is gone, the own size
// is the answer.
float UIAtlas::ForwardChainPixelSize() {
    if (UIAtlas* r = Forward())
        return r->pixelSize();
    return mPixelSize;
}

void UIAtlas::set_pixelSize(float value) {
    if (UIAtlas* r = Forward()) {
        r->set_pixelSize(value);
        return;
    }
    // The comparison uses the clamped value: 10 becomes 4, and if the size is already 4 nobody is
    // told.
    const float size = Mathf::Clamp(value, 0.25f, 4.0f);
    if (mPixelSize == size)
        return;
    mPixelSize = size;
    MarkAsChanged();
}

void UIAtlas::set_replacement(const Obj<UIAtlas>& value) {
    Obj<UIAtlas> rep = value;
    // Naming the atlas itself as its replacement is taken as clearing it.
    if (rep.Get() == this)
        rep = nullptr;
    if (mReplacement == rep)
        return;
    // A longer loop than the two-atlas one would make every passed-on call repeat without end.
    if (rep != nullptr && rep->mReplacement.Get() != this && rep->References(Obj<UIAtlas>(this))) {
        TavroEngine::Debug::LogError(System::String(u"UIAtlas: ") + rep->name() +
                                         System::String(u" already leads back to ") + name() +
                                         System::String(u"; the replacement is refused and the old one kept"),
                                     Obj<TavroEngine::Object>(this));
        return;
    }
    // If B is replaced by A and A is now to be replaced by B, B gives up its replacement first;
    // otherwise the two would point at each other.
    if (rep != nullptr && rep->mReplacement.Get() == this)
        rep->mReplacement = nullptr;
    // Runs while the old replacement is still in place, because MarkAsChanged walks the chain as
    // it stands. The call at the end then covers the new chain.
    if (mReplacement != nullptr)
        MarkAsChanged();
    mReplacement = rep;
    // The material now comes from the replacement. Clearing the replacement later does not bring
    // the own material back; it has to be set again.
    if (rep != nullptr)
        material = nullptr;
    MarkAsChanged();
}

Ref<UISpriteData> UIAtlas::GetSprite(const System::String& spriteName) {
    if (UIAtlas* r = Forward())
        return r->GetSprite(spriteName);
    if (System::String::IsNullOrEmpty(spriteName))
        return nullptr;
    if (IsEmpty(mSprites))
        Upgrade();
    // Upgrade creates the list only when it has something to convert, so the list can still be
    // null here.
    if (mSprites == nullptr)
        return nullptr;
    for (const Ref<UISpriteData>& s : *mSprites)
        if (s != nullptr && !System::String::IsNullOrEmpty(s->name) && s->name == spriteName)
            return s;
    return nullptr;
}

BetterList<System::String> UIAtlas::GetListOfSprites() {
    if (UIAtlas* r = Forward())
        return r->GetListOfSprites();
    if (IsEmpty(mSprites))
        Upgrade();
    BetterList<System::String> list;
    if (mSprites != nullptr)
        for (const Ref<UISpriteData>& s : *mSprites)
            if (s != nullptr && !System::String::IsNullOrEmpty(s->name))
                list.Add(s->name);
    return list;
}

BetterList<System::String> UIAtlas::GetListOfSprites(const System::String& match) {
    if (UIAtlas* r = Forward())
        return r->GetListOfSprites(match);
    if (System::String::IsNullOrEmpty(match))
        return GetListOfSprites();
    if (IsEmpty(mSprites))
        Upgrade();
    BetterList<System::String> list;
    if (mSprites == nullptr)
        return list;
    const System::String lowerMatch = match.ToLower();
    // A full match ends the search at once: with sprites "Btn" and "btn_ok", asking for "btn"
    // gives "Btn" alone.
    for (const Ref<UISpriteData>& s : *mSprites)
        if (s != nullptr && !System::String::IsNullOrEmpty(s->name) && s->name.ToLower() == lowerMatch) {
            list.Add(s->name);
            return list;
        }
    const Ref<System::Array<System::String>> keywords = match.Split(u" ", true);
    std::vector<System::String> words;
    for (const System::String& word : *keywords)
        if (!System::String::IsNullOrEmpty(word))
            words.push_back(word.ToLower());
    for (const Ref<UISpriteData>& s : *mSprites) {
        if (s == nullptr || System::String::IsNullOrEmpty(s->name))
            continue;
        const System::String lower = s->name.ToLower();
        // The order of the words does not matter: "ok btn" finds "btn_ok". If no words remain, as
        // for a single space, the value stays true and every named sprite is listed.
        bool all = true;
        for (const System::String& word : words)
            all = all && lower.Contains(word);
        if (all)
            list.Add(s->name);
    }
    return list;
}

void UIAtlas::SortAlphabetically() {
    if (UIAtlas* r = Forward()) {
        r->SortAlphabetically();
        return;
    }
    mSprites->Sort([](const Ref<UISpriteData>& a, const Ref<UISpriteData>& b) {
        return System::String::CompareCulture(a->name, b->name);
    });
}

void UIAtlas::MarkAsChanged() {
    // The replacement's users are told first, then this atlas's: the chain from its end back to this atlas.
    std::vector<UIAtlas*> chain{this};
    // Follows the stored links directly instead of through Forward, since the atlases in between
    // have users too. The walk stops on returning here, and the size limit ends loops that do not
    // include this atlas. For A to B to C the order of telling is C, B, A.
    for (UIAtlas* r = mReplacement.Get(); r != nullptr && r != this && int(chain.size()) <= kMaxChain;
         r = r->mReplacement.Get())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Obj<UIAtlas> self(*it);
        const Ref<System::Array<Obj<UISprite>>> users = LoomTools::FindActive<UISprite>();
        for (const Obj<UISprite>& sprite : *users) {
            // The relation counts in both directions, so a change of B also reaches a sprite that
            // holds A when A is replaced by B.
            if (sprite == nullptr || !CheckIfRelated(self, sprite->atlas()))
                continue;
            // The atlas is read before it is taken off, as the sprite's reference is cleared by
            // the next call.
            const Obj<UIAtlas> atlas = sprite->atlas();
            sprite->set_atlas(nullptr);
            sprite->set_atlas(atlas);
        }
        // Fonts in memory, active or not.
        const Ref<System::Array<Obj<TavroEngine::Object>>> fonts =
            TavroEngine::Resources::FindObjectsOfTypeAll(&UIFont::StaticClass());
        if (fonts != nullptr)
            for (const Obj<TavroEngine::Object>& o : *fonts) {
                const Obj<UIFont> font = o.As<UIFont>();
                if (font == nullptr || !CheckIfRelated(self, font->atlas()))
                    continue;
                const Obj<UIAtlas> atlas = font->atlas();
                font->set_atlas(nullptr);
                font->set_atlas(atlas);
            }
        const Ref<System::Array<Obj<UILabel>>> labels = LoomTools::FindActive<UILabel>();
        for (const Obj<UILabel>& label : *labels) {
            // Labels reach an atlas through their bitmap font, so it is the font that is taken off
            // and put back, after the fonts themselves were reattached.
            const Obj<UIFont> font = label != nullptr ? label->bitmapFont() : Obj<UIFont>();
            if (font == nullptr || !CheckIfRelated(self, font->atlas()))
                continue;
            label->set_bitmapFont(nullptr);
            label->set_bitmapFont(font);
        }
    }
}

bool UIAtlas::Upgrade() {
    if (UIAtlas* r = Forward())
        return r->Upgrade();
    // Converts only into an empty list and only with a material, whose texture gives the size for
    // texture coordinates. On false the older records stay, so a later call can still convert
    // them.
    if (!IsEmpty(mSprites) || sprites == nullptr || sprites->Count() == 0 || material == nullptr)
        return false;
    // The 512 by 512 size stands in when the material has no texture. It matters only for texture
    // coordinates; pixel rectangles do not use it.
    int32_t w = 512, h = 512;
    if (const Obj<TavroEngine::Texture> tex = material->mainTexture(); tex != nullptr) {
        w = tex->width();
        h = tex->height();
    }
    if (mSprites == nullptr)
        mSprites = MakeRef<SpriteList>();
    for (const Ref<Sprite>& old : *sprites) {
        if (old == nullptr)
            continue;
        Rect outer = old->outer;
        Rect inner = old->inner;
        if (mCoordinates == Coordinates::TexCoords) {
            outer = LoomMath::ConvertToPixels(outer, w, h, true);
            inner = LoomMath::ConvertToPixels(inner, w, h, true);
        }
        auto sd = MakeRef<UISpriteData>();
        sd->name = old->name;
        sd->x = Mathf::RoundToInt(outer.xMin());
        sd->y = Mathf::RoundToInt(outer.yMin());
        sd->width = Mathf::RoundToInt(outer.width());
        sd->height = Mathf::RoundToInt(outer.height());
        // Padding is stored as a fraction of the outer size: 0.1 of a width of 50 becomes 5
        // pixels.
        sd->paddingLeft = Mathf::RoundToInt(old->paddingLeft * outer.width());
        sd->paddingRight = Mathf::RoundToInt(old->paddingRight * outer.width());
        sd->paddingBottom = Mathf::RoundToInt(old->paddingBottom * outer.height());
        sd->paddingTop = Mathf::RoundToInt(old->paddingTop * outer.height());
        // Borders are the gaps between the outer and inner edges. As y runs downwards, yMax is the
        // bottom: outer 0..40 with inner 4..30 gives a bottom border of 10 and a top border of 4.
        sd->borderLeft = Mathf::RoundToInt(inner.xMin() - outer.xMin());
        sd->borderRight = Mathf::RoundToInt(outer.xMax() - inner.xMax());
        sd->borderBottom = Mathf::RoundToInt(outer.yMax() - inner.yMax());
        sd->borderTop = Mathf::RoundToInt(inner.yMin() - outer.yMin());
        mSprites->Add(sd);
    }
    // Emptied so that the records are not converted a second time if the new list is ever empty
    // again.
    sprites->Clear();
    return true;
}

bool UIAtlas::References(const Obj<UIAtlas>& atlas) {
    const UIAtlas* target = atlas.Get();
    if (target == nullptr)
        return false;
    const UIAtlas* a = this;
    // Starts with this atlas itself, so an atlas references itself. The hop limit ends a walk
    // through a stored loop that does not hold the target, and the answer is then false.
    for (int hops = 0; a != nullptr && hops <= kMaxChain; ++hops, a = a->mReplacement.Get())
        if (a == target)
            return true;
    return false;
}

bool UIAtlas::CheckIfRelated(const Obj<UIAtlas>& a, const Obj<UIAtlas>& b) {
    // No atlas is related to nothing, so two null handles are not related either, although they
    // are equal.
    if (a == nullptr || b == nullptr)
        return false;
    return a == b || a->References(b) || b->References(a);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIAtlas::Coordinates, "", "UIAtlas/Coordinates", "Tovrin1.dll") {
    klass.EnumValue("Pixels", UIAtlas::Coordinates::Pixels);
    klass.EnumValue("TexCoords", UIAtlas::Coordinates::TexCoords);
}

TAVRO_REGISTER_SCRIPT_CLASS_NAMED(UIAtlas::Sprite, "", "UIAtlas/Sprite", "Tovrin1.dll") {
    // Marks the record type as serializable, so that lists of older sprites can be read from
    // stored data.
    klass.Flags(kClassSerializable);
    klass.Field<&UIAtlas::Sprite::name>();
    klass.Field<&UIAtlas::Sprite::outer>();
    klass.Field<&UIAtlas::Sprite::inner>();
    klass.Field<&UIAtlas::Sprite::rotated>();
    klass.Field<&UIAtlas::Sprite::paddingLeft>();
    klass.Field<&UIAtlas::Sprite::paddingRight>();
    klass.Field<&UIAtlas::Sprite::paddingTop>();
    klass.Field<&UIAtlas::Sprite::paddingBottom>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") {
    // These fields are public in C++ but registered as private, and the attribute is what marks
    // them for storing.
    klass.Field<&UIAtlas::material>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::mSprites>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::mPixelSize>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::mReplacement>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::mCoordinates>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIAtlas::sprites>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    // The remembered alpha answer is stored with the atlas, so a loaded atlas may start with a
    // known value instead of testing the shader name.
    klass.Field<&UIAtlas::mPMA>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
