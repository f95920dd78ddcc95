/*
 * Turns an atlas description into one page texture, its material, engine sprites and a prefab that
 * carries a lookup atlas. MakeAtlasAsset drives the work: it reads the settings, has ReadEntries
 * load the source images, packs their sizes, pastes the images into the page and then creates the
 * objects. Entries and packed rectangles are parallel lists, so index i means the same sprite in
 * both. Packed rectangles count from the page's top-left corner, while image rows, engine sprites
 * and the layer atlas count from the bottom, so code for those flips y.
 */
#include "tools/contentbuilder/AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/Obj.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/sprites/Sprite.h"
#include "game/uikit/UIAtlas.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClass.h"
#include "tools/contentbuilder/AtlasPacker.h"
#include "tools/contentbuilder/ObjectDescription.h"
#include "tools/contentbuilder/TextureImport.h"

using ios::JsonValue;

namespace {

// The error text in ReadEntries spells this number out, so the two have to change together.
constexpr size_t kMaxSprites = 4096;
// No page is larger, so sources past this many texels together could never be packed.
constexpr int64_t kMaxTotalTexels = int64_t(4096) * 4096;

// One sprite as described, together with its decoded image. The defaults stay when a member is
// left out: no borders, no padding, a centred pivot, packed with the ordinary sprites.
struct SpriteEntry {
    std::string name;
    Image image;
    // Measured on the image without its padding; FillSprite adds the padding to these, AddUIAtlas
    // stores them as they are.
    int border[4] = {0, 0, 0, 0};  // left, right, top, bottom
    // An empty margin outside the image. It takes no room on the page, since only the image's own
    // size is packed, and merely enlarges the sprite's logical rectangle.
    int padding[4] = {0, 0, 0, 0}; // left, right, top, bottom
    float pivot[2] = {0.5f, 0.5f};
    bool late = false; // packed after the others (adding it moves none of them)
};

// Reads an optional array of four whole numbers from 0 to 4096. A missing member counts as success
// and leaves the caller's defaults. On false, `out` may already hold the leading elements, so the
// entry must be given up, as ReadEntries does.
bool IntArray4(const JsonValue* v, int out[4]) {
    if (v == nullptr)
        return true;
    if (v->type != JsonValue::Type::kArray || v->array.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const JsonValue& e = v->array[size_t(i)];
        // The comparison with floor turns away fractions and also NaN, which equals nothing;
        // infinity passes it but fails the upper bound. The conversion to int below is therefore
        // in range.
        if (e.type != JsonValue::Type::kNumber || e.number != std::floor(e.number) || e.number < 0 || e.number > 4096)
            return false;
        out[i] = int(e.number);
    }
    return true;
}

bool IsSafeSpriteName(const std::string& name) {
    if (name.empty() || name.size() > 128)
        return false;
    // Reading the bytes as unsigned lets UTF-8 sequences through: with a signed char, bytes from
    // 0x80 up would be negative and fail the test for control characters. The length limit above
    // counts bytes too.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

// Validates the sprite list and loads each image, appending the entries in the order they are
// listed. It stops at the first bad sprite, so on false `entries` may hold those before it.
// Success means at least one entry, which AddUIAtlas relies on when it looks up the front one.
bool ReadEntries(AssetMakeContext& ctx, const JsonValue& list, const std::string& path,
                 std::vector<SpriteEntry>& entries) {
    if (list.type != JsonValue::Type::kArray || list.array.empty() || list.array.size() > kMaxSprites)
        return ctx.Fail(path + ": an atlas lists 1 to 4096 \"sprites\"");
    std::set<std::string> names;
    int64_t texels = 0;
    for (const JsonValue& s : list.array) {
        SpriteEntry e;
        // Each lookup depends on the one before, so a sprite that is no object or has no name ends
        // with null pointers and falls into the single check below.
        const JsonValue* name = s.type == JsonValue::Type::kObject ? s.Find("name") : nullptr;
        const JsonValue* image = name ? s.Find("image") : nullptr;
        if (!name || name->type != JsonValue::Type::kString || !IsSafeSpriteName(name->string) || !image)
            return ctx.Fail(path + ": every sprite needs a \"name\" (1 to 128 printable characters, no slashes) "
                                   "and an \"image\"");
        e.name = name->string;
        // Both atlas kinds identify sprites by name, so a second sprite of the same name would be
        // ambiguous.
        if (!names.insert(e.name).second)
            return ctx.Fail(path + ": the sprite " + e.name + " is listed twice");
        if (!IntArray4(s.Find("border"), e.border) || !IntArray4(s.Find("padding"), e.padding))
            return ctx.Fail(path + ": sprite " + e.name +
                            ": \"border\" and \"padding\" are [left, right, top, bottom], whole texels from 0");
        if (const JsonValue* pivot = s.Find("pivot")) {
            bool ok = pivot->type == JsonValue::Type::kArray && pivot->array.size() == 2;
            for (size_t i = 0; ok && i < 2; ++i) {
                // Values outside 0 to 1 are accepted, which puts the pivot outside the sprite, up
                // to 16 times its size away. Once an element is bad the loop ends, so the second
                // is not read.
                ok = pivot->array[i].type == JsonValue::Type::kNumber && std::isfinite(pivot->array[i].number) &&
                     std::fabs(pivot->array[i].number) <= 16;
                e.pivot[i] = ok ? float(pivot->array[i].number) : 0.0f;
            }
            if (!ok)
                return ctx.Fail(path + ": sprite " + e.name + ": \"pivot\" is [x, y] as fractions of its size");
        }
        if (const JsonValue* late = s.Find("late")) {
            if (late->type != JsonValue::Type::kBool)
                return ctx.Fail(path + ": sprite " + e.name + ": \"late\" must be true or false");
            e.late = late->boolean;
        }
        if (!LoadSourceImage(ctx, *image, e.image)) {
            // LoadSourceImage has left its reason in ctx.error; the path and sprite name are put
            // in front so that the message tells which entry failed.
            ctx.error = path + ": sprite " + e.name + ": " + ctx.error;
            return false;
        }
        // Widened before multiplying so the sum can't overflow an int. Checking inside the loop
        // stops an oversized list before its remaining images are loaded.
        texels += int64_t(e.image.GetWidth()) * e.image.GetHeight();
        if (texels > kMaxTotalTexels)
            return ctx.Fail(path + ": the sprites hold more texels than the largest page (4096 x 4096)");
        // Opposite borders may meet but not overlap: left 4 and right 4 need an image at least 8
        // texels wide.
        if (e.border[0] + e.border[1] > e.image.GetWidth() || e.border[2] + e.border[3] > e.image.GetHeight())
            return ctx.Fail(path + ": sprite " + e.name + ": the borders are wider than its image");
        entries.push_back(std::move(e));
    }
    return true;
}

// The engine sprite of one packed entry: its rectangle (with the padding) from the page's bottom-left corner, the
// texel quad around the pivot in world units, and UVs made from the positions at load.
void FillSprite(Sprite& sprite, Texture2D& page, const SpriteEntry& e, const AtlasPackRect& r, float pixelsToUnits) {
    const float w = float(r.width), h = float(r.height);
    // Flips y from the top-down packed rectangle to the bottom-up texture. With a page 32 high, a
    // 16x8 image packed at (2, 2) gets ty = 32 - 2 - 8 = 22. The height comes from the texture, so
    // the page has to be filled before this runs.
    const float tx = float(r.x), ty = float(page.GetDataHeight() - r.y - r.height);
    const float padL = float(e.padding[0]), padR = float(e.padding[1]), padT = float(e.padding[2]),
                padB = float(e.padding[3]);
    // The logical rectangle is the texel area grown by the padding, so it may reach past the
    // page's edge or over a neighbour. Only textureRect below names texels that are drawn.
    sprite.m_Rect = Rectf(tx - padL, ty - padB, w + padL + padR, h + padT + padB);
    // Distance of the pivot from the rectangle's centre in texels; zero for the default pivot of
    // 0.5, 0.5.
    sprite.m_Offset = Vector2f((e.pivot[0] - 0.5f) * sprite.m_Rect.width, (e.pivot[1] - 0.5f) * sprite.m_Rect.height);
    // The order changes here: the entry holds left, right, top, bottom, while the sprite takes
    // left, bottom, right, top. Padding is added because these borders are measured from the
    // padded rectangle.
    sprite.m_Border = Vector4f(float(e.border[0]) + padL, float(e.border[3]) + padB, float(e.border[1]) + padR,
                               float(e.border[2]) + padT);
    sprite.m_PixelsToUnits = pixelsToUnits;
    SpriteRenderData& rd = sprite.GetRenderData();
    rd.texture = PPtr<Texture2D>(&page);
    rd.textureRect = Rectf(tx, ty, w, h);
    rd.textureRectOffset = Vector2f(padL, padB);
    const float pivotX = sprite.m_Rect.x + e.pivot[0] * sprite.m_Rect.width;
    const float pivotY = sprite.m_Rect.y + e.pivot[1] * sprite.m_Rect.height;
    rd.vertices.clear();
    // Makes the corners bottom-left, bottom-right, top-left, top-right, and the index list below
    // depends on that order. For the 16x8 image at (2, 22) with a centred pivot and 100 pixels per
    // unit, the pivot is (10, 26) and the corners run from (-0.08, -0.04) to (0.08, 0.04).
    for (float y : {ty, ty + h})
        for (float x : {tx, tx + w}) {
            SpriteVertex v;
            v.pos = Vector3f((x - pivotX) / pixelsToUnits, (y - pivotY) / pixelsToUnits, 0.0f);
            rd.vertices.push_back(v);
        }
    // Two triangles sharing the diagonal from corner 0 to corner 3, both wound clockwise with y
    // pointing up.
    rd.indices = {0, 2, 3, 0, 3, 1};
    rd.settingsRaw = 1u << 7; // rectangle packing, UVs from positions
    // Scale and offset that undo the division above: position * pixelsToUnits + pivot is the texel
    // again, as in -0.08 * 100 + 10 = 2. They must use the same pivot and scale as the vertices.
    rd.uvTransform = Vector4f(pixelsToUnits, pivotX, pixelsToUnits, pivotY);
    rd.uvDirty = true;
}

// The UI kit's atlas on the prefab, filled through its stored fields. False only on a real failure; an atlas class
// this program does not have is reported and left out.
bool AddUIAtlas(AssetMakeContext& ctx, GameObject& go, Material& material,
                const std::vector<SpriteEntry>& entries, const AtlasPackResult& packed, const std::string& path,
                std::vector<Object*>& extra) {
    const ScriptClass* klass = GetScriptClassRegistry().FindInAnyAssembly("", "UIAtlas");
    if (klass == nullptr || !IsScriptingRuntimeStarted() || Object::StringToClassID("ScriptBehaviour") == -1) {
        ctx.placeholders.push_back(path + ": the UI kit's atlas needs the game's classes and the script host; left "
                                          "out");
        return true;
    }
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    // Adopted before the checks, so the context also has the script asset when this function fails
    // on the next lines.
    if (script != nullptr)
        ctx.adopt(script);
    if (script == nullptr || script->GetClass() == nullptr)
        return ctx.Fail(path + ": no script asset could be made for UIAtlas");
    extra.push_back(script);
    auto* behaviour = ctx.Make<ScriptBehaviour>("");
    if (behaviour == nullptr)
        return ctx.Fail(path + ": the script component class is not registered");
    // The script is set and the component attached before the instance is asked for below, since
    // the instance's class comes from the script.
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    go.AttachComponentQuietly(*behaviour);
    extra.push_back(behaviour);
    auto* atlas = dynamic_cast<UIAtlas*>(behaviour->GetInstance());
    if (atlas == nullptr)
        return ctx.Fail(path + ": the atlas component has no UIAtlas instance");
    static_cast<ObjHandleBase&>(atlas->material).SetInstanceID(material.GetInstanceID());
    atlas->mSprites = MakeRef<UIAtlas::SpriteList>();
    for (size_t i = 0; i < entries.size(); ++i) {
        const SpriteEntry& e = entries[i];
        // Rectangles go in unflipped, from the top-left corner, and the borders exclude the
        // padding; both differ from what FillSprite writes for the same entry.
        const AtlasPackRect& r = packed.rects[i];
        auto data = MakeRef<UISpriteData>();
        data->name = System::String::FromUTF8(e.name);
        data->x = r.x;
        data->y = r.y;
        data->width = r.width;
        data->height = r.height;
        data->borderLeft = e.border[0];
        data->borderRight = e.border[1];
        data->borderTop = e.border[2];
        data->borderBottom = e.border[3];
        data->paddingLeft = e.padding[0];
        data->paddingRight = e.padding[1];
        data->paddingTop = e.padding[2];
        data->paddingBottom = e.padding[3];
        atlas->mSprites->Add(data);
    }
    // The game's own lookup must find what was packed (this also keeps the atlas class linked into the builder).
    if (atlas->GetSprite(System::String::FromUTF8(entries.front().name)) == nullptr)
        return ctx.Fail(path + ": the atlas does not find its own sprite " + entries.front().name);
    return true;
}

// The 2D layer's atlas behaviour (mbAtlas) on the prefab instead of the UI kit's, filled through its stored fields
// as a description would: the page material, the page size, and per sprite its rectangle in texture coordinates
// from the bottom-left corner with its pixel size.
bool AddLayerAtlas(AssetMakeContext& ctx, GameObject& go, Material& material,
                   const std::vector<SpriteEntry>& entries, const AtlasPackResult& packed, const std::string& path,
                   std::vector<Object*>& extra) {
    const ScriptClass* klass = GetScriptClassRegistry().FindInAnyAssembly("Tovrin1.Sys", "mbAtlas");
    if (klass == nullptr || !IsScriptingRuntimeStarted() || Object::StringToClassID("ScriptBehaviour") == -1) {
        ctx.placeholders.push_back(path + ": the 2D layer's atlas needs the game's classes and the script host; left "
                                          "out");
        return true;
    }
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    if (script != nullptr)
        ctx.adopt(script);
    if (script == nullptr || script->GetClass() == nullptr)
        return ctx.Fail(path + ": no script asset could be made for mbAtlas");
    extra.push_back(script);
    auto* behaviour = ctx.Make<ScriptBehaviour>("");
    if (behaviour == nullptr)
        return ctx.Fail(path + ": the script component class is not registered");
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    go.AttachComponentQuietly(*behaviour);
    extra.push_back(behaviour);

    // Doubles, so that the divisions below yield fractions instead of whole numbers. On a 32x32
    // page, a 16x8 image packed at (2, 2) gets x 0.0625, y (32 - 2 - 8) / 32 = 0.6875, width 0.5
    // and height 0.25.
    const double W = packed.width, H = packed.height;
    JsonValue info;
    info.type = JsonValue::Type::kArray;
    for (size_t i = 0; i < entries.size(); ++i) {
        const AtlasPackRect& r = packed.rects[i];
        info.array.push_back(DescMembers({{"name", DescText(entries[i].name)},
                                               {"x", DescNumber(r.x / W)},
                                               {"y", DescNumber((H - r.y - r.height) / H)},
                                               {"width", DescNumber(r.width / W)},
                                               {"height", DescNumber(r.height / H)},
                                               {"texWid", DescNumber(r.width)},
                                               {"texHei", DescNumber(r.height)}}));
    }
    const JsonValue fields = DescMembers({{"m_material", DescMembers({{"asset", DescText("page")}})},
                                               {"m_info", std::move(info)},
                                               {"m_texWid", DescNumber(W)},
                                               {"m_texHei", DescNumber(H)}});
    DescriptionScope scope;
    // Answers any asset reference with the page material, whatever its name, so the "page" written
    // above is only a label. The material is captured by reference, which is fine because the
    // scope ends with this function.
    scope.findAsset = [&material](const JsonValue&, const std::string&, std::string&) -> Object* { return &material; };
    std::string why;
    if (!ApplyDescribedFields(*behaviour, fields, scope, path + " (mbAtlas)", why))
        return ctx.Fail(why);
    return true;
}

} // namespace

JsonValue DescNumber(double v) {
    JsonValue j;
    j.type = JsonValue::Type::kNumber;
    j.number = v;
    return j;
}

JsonValue DescText(const std::string& s) {
    JsonValue j;
    j.type = JsonValue::Type::kString;
    j.string = s;
    return j;
}

// Members keep the order in which they are given. The vector is taken by value and moved in, so
// large values such as the layer atlas's sprite list can be handed over.
JsonValue DescMembers(std::vector<std::pair<std::string, JsonValue>> members) {
    JsonValue j;
    j.type = JsonValue::Type::kObject;
    j.object = std::move(members);
    return j;
}

bool SetUpPageMaterial(AssetMakeContext& ctx, const JsonValue* shaderFile, const std::string& path, Material& material,
                       int32_t textureInstanceID, std::vector<Object*>& extra) {
    // Without a shader file the material's shader is left alone and only the texture is set;
    // MakeAtlasAsset may then choose a shader by name.
    if (shaderFile != nullptr) {
        std::vector<uint8_t> bytes;
        if (shaderFile->type != JsonValue::Type::kString || !ctx.ReadSourceFile(shaderFile->string, bytes, 1u << 20))
            return ctx.Fail(path + ": \"shader\" names a shader file of the content folder");
        const std::string text(bytes.begin(), bytes.end());
        const size_t open = text.find("Shader \"");
        // The 8 skips the length of `Shader "`. For a text starting with `Shader "Unlit/Page"`,
        // open is 0, close is 18 and the name is the 10 characters from position 8. A missing
        // opening or closing quote leaves close at npos, which makes no shader.
        const size_t close = open == std::string::npos ? open : text.find('"', open + 8);
        Shader* shader =
            close == std::string::npos ? nullptr : ctx.Make<Shader>(text.substr(open + 8, close - open - 8));
        if (shader == nullptr)
            return ctx.Fail(path + ": " + shaderFile->string + " declares no shader");
        shader->SetScript(text);
        material.SetShader(shader);
        extra.push_back(shader);
    }
    material.GetSavedProperties()
        .GetOrInsertTexEnv(Tincture::PropertyNameRegistry::Init("_MainTex"))
        .textureInstanceID = textureInstanceID;
    return true;
}

namespace {
// Repeats a packed rectangle's outer texels into `ring` texels of the padding around it (its corners into the
// corners). A quad drawn to the edge of its sprite samples exactly on the sprite's border there, and a point sample
// that lands just outside (the interpolated coordinate a hair past it) takes the padding: left clear, the seams
// between the tiles of a tiled window's centre showed what lay behind the window. Half the padding on each side,
// so two neighbours never share a texel of it.
void ExtrudeEdges(Image& page, const AtlasPackRect& r, int ring) {
    if (ring <= 0)
        return;
    const int W = page.GetWidth(), H = page.GetHeight();
    // Rows of the page count from the bottom; the rectangle's from the top.
    const int bottom = H - r.y - r.height, top = bottom + r.height - 1;
    const auto at = [&](int x, int y) { return page.GetImageData() + int64_t(y) * page.GetRowBytes() + int64_t(x) * 4; };
    // Columns first, then whole rows: the row copies below include the columns written here, and
    // that is what fills the corners. Swapping the two loops would leave the corners clear.
    for (int y = bottom; y <= top; ++y)
        for (int k = 1; k <= ring; ++k) {
            if (r.x - k >= 0)
                std::memcpy(at(r.x - k, y), at(r.x, y), 4);
            if (r.x + r.width - 1 + k < W)
                std::memcpy(at(r.x + r.width - 1 + k, y), at(r.x + r.width - 1, y), 4);
        }
    // The copied span takes in the extended columns, clipped to the page. For x 2, width 16 and
    // ring 1 it runs from column 1 to 18, which is 18 texels or 72 bytes.
    const int left = std::max(0, r.x - ring), right = std::min(W - 1, r.x + r.width - 1 + ring);
    const size_t bytes = size_t(right - left + 1) * 4;
    for (int k = 1; k <= ring; ++k) {
        if (bottom - k >= 0)
            std::memcpy(at(left, bottom - k), at(left, bottom), bytes);
        if (top + k < H)
            std::memcpy(at(left, top + k), at(left, top), bytes);
    }
}
} // namespace

// Returns the prefab's game object, or null once the context has been given the reason. Objects
// besides the prefab go into `extra`, and those that can also be found under the asset's path go
// into ctx.alsoAtPath; the transform is only in the first.
Object* MakeAtlasAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                       std::vector<Object*>& extra) {
    if (value.type != JsonValue::Type::kObject || value.Find("sprites") == nullptr) {
        ctx.Fail(path + ": an atlas is an object with \"sprites\"");
        return nullptr;
    }
    TextureImportSettings settings;
    AtlasPackOptions options;
    std::string why;
    if (!ReadTextureImportSettings(value, settings, why)) {
        ctx.Fail(path + ": " + why);
        return nullptr;
    }
    // The described maximum bounds the packing here, and the settings' own limit is raised below
    // so that FillTexture has no reason to shrink the page. The order matters, as the second line
    // overwrites the value the first one reads.
    options.maxSize = std::min(settings.maxSize, 4096);
    settings.maxSize = 8192; // the page is never scaled: the sprite rectangles are its own
    float pixelsToUnits = 100;
    // This is the gap between packed images and at the page's edge, apart from each sprite's own
    // "padding", which stays off the page.
    if (const JsonValue* p = value.Find("padding")) {
        if (p->type != JsonValue::Type::kNumber || p->number != std::floor(p->number) || p->number < 0 ||
            p->number > 64) {
            ctx.Fail(path + ": the atlas \"padding\" is 0 to 64 texels");
            return nullptr;
        }
        options.padding = int(p->number);
    }
    if (const JsonValue* p = value.Find("powerOfTwo")) {
        if (p->type != JsonValue::Type::kBool) {
            ctx.Fail(path + ": \"powerOfTwo\" must be true or false");
            return nullptr;
        }
        options.powerOfTwo = p->boolean;
    }
    if (const JsonValue* p = value.Find("pixelsToUnits")) {
        // Written as a negated range so that NaN is refused too. The lower bound keeps FillSprite
        // from dividing by zero.
        if (p->type != JsonValue::Type::kNumber || !(p->number >= 0.01 && p->number <= 10000)) {
            ctx.Fail(path + ": \"pixelsToUnits\" lies between 0.01 and 10000");
            return nullptr;
        }
        pixelsToUnits = float(p->number);
    }
    std::vector<SpriteEntry> entries;
    if (!ReadEntries(ctx, *value.Find("sprites"), path, entries))
        return nullptr;
    // Built in entry order, because the packer answers with rectangles at the same indices. It
    // reads the sizes and the late mark; the zero positions are just fillers.
    std::vector<AtlasPackRect> sizes;
    for (const SpriteEntry& e : entries)
        sizes.push_back({0, 0, e.image.GetWidth(), e.image.GetHeight(), e.late});
    AtlasPackResult packed;
    if (!PackAtlas(sizes, options, packed, why)) {
        ctx.Fail(path + ": " + why);
        return nullptr;
    }
    // The page: clear everywhere but the sprites.
    Image page(packed.width, packed.height, kTexFormatRGBA32);
    // Cleared row by row using the image's own stride, which need not equal width * 4.
    for (int y = 0; y < page.GetHeight(); ++y)
        std::fill_n(page.GetImageData() + int64_t(y) * page.GetRowBytes(), size_t(page.GetWidth()) * 4, uint8_t(0));
    for (size_t i = 0; i < entries.size(); ++i) {
        PasteFromTop(page, entries[i].image, packed.rects[i].x, packed.rects[i].y);
        // Halving rounds down: a padding of 2 or 3 gives a ring of 1 texel, while 0 or 1 gives
        // none. Rings of neighbours can't meet, so extruding right after each paste doesn't touch
        // sprites already on the page.
        ExtrudeEdges(page, packed.rects[i], options.padding / 2);
    }

    const std::string name = AssetNameOf(path);
    Texture2D* texture = ctx.Make<Texture2D>(name);
    Material* material = ctx.Make<Material>(name);
    GameObject* go = ctx.Make<GameObject>(name);
    Transform* transform = ctx.Make<Transform>("");
    if (!texture || !material || !go || !transform) {
        ctx.Fail(path + ": the classes an atlas needs are not registered");
        return nullptr;
    }
    // Has to come before the sprites are made, since FillSprite reads the page height from this
    // texture.
    if (!FillTexture(*texture, page, settings, why)) {
        ctx.Fail(path + ": " + why);
        return nullptr;
    }
    go->AttachComponent(*transform);
    extra.insert(extra.end(), {transform, texture, material});
    ctx.alsoAtPath.insert(ctx.alsoAtPath.end(), {texture, material});
    if (!SetUpPageMaterial(ctx, value.Find("shader"), path, *material, texture->GetInstanceID(), extra))
        return nullptr;
    // Runs after SetUpPageMaterial, so when both members are given the named shader replaces the
    // one from the file. A value that is no string, or a context without a lookup, ends in the
    // same failure as an unknown name.
    if (const JsonValue* shaderName = value.Find("shaderName")) {
        // A shader the build made already (the player's own, found by name), rather than a copy from a file.
        Object* built = shaderName->type == JsonValue::Type::kString && ctx.shaderByName
                            ? ctx.shaderByName(shaderName->string)
                            : nullptr;
        auto* shader = dynamic_object_cast<Shader>(built);
        if (shader == nullptr) {
            ctx.Fail(path + ": \"shaderName\" names a shader that is not built here");
            return nullptr;
        }
        material->SetShader(shader);
    }

    if (Object::ClassIDToRTTI(Sprite::kClassID) != nullptr) {
        for (size_t i = 0; i < entries.size(); ++i) {
            Sprite* sprite = ctx.Make<Sprite>(entries[i].name);
            FillSprite(*sprite, *texture, entries[i], packed.rects[i], pixelsToUnits);
            extra.push_back(sprite);
            ctx.alsoAtPath.push_back(sprite);
        }
    } else {
        ctx.placeholders.push_back(path + ": the sprite class is not registered in this program; no sprites written");
    }
    // One prefab carries one kind of atlas: true selects the 2D layer's, while false or a missing
    // member selects the UI kit's.
    const JsonValue* layer = value.Find("layerAtlas");
    if (layer != nullptr && layer->type != JsonValue::Type::kBool) {
        ctx.Fail(path + ": \"layerAtlas\" must be true or false");
        return nullptr;
    }
    const bool added = layer != nullptr && layer->boolean
                           ? AddLayerAtlas(ctx, *go, *material, entries, packed, path, extra)
                           : AddUIAtlas(ctx, *go, *material, entries, packed, path, extra);
    if (!added)
        return nullptr;
    return go;
}
