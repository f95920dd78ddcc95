/*
 * Builds two kinds of font asset, each with a glyph texture and a material over it. The pixel font
 * path rasterises a source into a sheet, then makes a game object whose script component receives
 * the glyph set and material as described fields. The stroke font path takes a font and texture
 * from the text module and attaches a material. In both, supporting objects are collected in
 * `extra`, and texture and material are also listed in `ctx.alsoAtPath`. Each step records its
 * failure in `ctx` and returns null.
 */
#include "tools/contentbuilder/UIFontBuilder.h"

#include <cmath>
#include <cstring>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/Font.h"
#include "engine/text/StrokeFont.h"
#include "platform/ios/JsonValue.h"
#include "platform/runtime/ScriptClass.h"
#include "tools/contentbuilder/AtlasBuilder.h"
#include "tools/contentbuilder/ObjectDescription.h"
#include "tools/contentbuilder/PixelFont.h"

using ios::JsonValue;

namespace {

// A material over `texture`, drawn with the shader of the content folder's shader file `shaderFile` when one is
// named (the file's own "Shader \"name\"" line names it). The material and shader go into `extra`.
Material* MakeFontMaterial(AssetMakeContext& ctx, const JsonValue* shaderFile, const std::string& name, Texture& texture,
                       const std::string& path, std::vector<Object*>& extra) {
    auto* material = ctx.Make<Material>(name);
    if (material == nullptr) {
        ctx.Fail(path + ": the material class is not registered");
        return nullptr;
    }
    // Listed before it is set up, so SetUpPageMaterial appends whatever it adds to `extra` behind
    // the material. The texture is handed over by instance ID, so it must already exist.
    extra.push_back(material);
    return SetUpPageMaterial(ctx, shaderFile, path, *material, texture.GetInstanceID(), extra) ? material : nullptr;
}

// Refuses unknown members, so that a misspelt "shadr" is an error instead of a silently ignored
// setting. It walks `value.object`, so callers establish first that the value is an object.
bool HasOnlyFontMembers(AssetMakeContext& ctx, const JsonValue& value, std::initializer_list<const char*> names,
                 const std::string& path, const char* kind) {
    for (const auto& [key, member] : value.object) {
        bool known = false;
        for (const char* n : names)
            known = known || key == n;
        if (!known)
            return ctx.Fail(path + ": a " + kind + " has no \"" + key + "\"");
    }
    return true;
}

} // namespace

JsonValue UIFontGlyphSet(const GameFontData& font) {
    JsonValue glyphs;
    glyphs.type = JsonValue::Type::kArray;
    // Two values are converted. offsetY is measured from the line top: ascent 20 and bearingY 18
    // give 2. The advance is stored in 4096ths of the em: 2000 at em 24 is 2000 * 24 / 4096 =
    // 11.7, rounded to 12 pixels. The other values are copied, and the glyphs keep the order of
    // `font.glyphs`.
    for (const GameFontGlyph& g : font.glyphs)
        glyphs.array.push_back(DescMembers({{"index", DescNumber(g.code)},
                                       {"x", DescNumber(g.u)},
                                       {"y", DescNumber(g.v)},
                                       {"width", DescNumber(g.width)},
                                       {"height", DescNumber(g.height)},
                                       {"offsetX", DescNumber(g.bearingX)},
                                       {"offsetY", DescNumber(font.ascent - g.bearingY)},
                                       {"advance", DescNumber(std::lround(double(g.advance) * font.em / 4096.0))},
                                       {"channel", DescNumber(0)}}));
    return DescMembers({{"mSize", DescNumber(font.em)},
                   {"mBase", DescNumber(font.ascent)},
                   {"mWidth", DescNumber(font.sheetWidth)},
                   {"mHeight", DescNumber(font.sheetHeight)},
                   {"mSpriteName", DescText("")},
                   {"mSaved", std::move(glyphs)}});
}

Object* MakeUIFontAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                        std::vector<Object*>& extra) {
    // A value that is not an object is treated like a missing member, so both get the same
    // message.
    const JsonValue* source = value.type == JsonValue::Type::kObject ? value.Find("pixelFont") : nullptr;
    if (source == nullptr || source->type != JsonValue::Type::kString) {
        ctx.Fail(path + ": a UI font names its \"pixelFont\" source");
        return nullptr;
    }
    if (!HasOnlyFontMembers(ctx, value, {"pixelFont", "shader"}, path, "UI font"))
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSourceFile(source->string, bytes, 4u << 20))
        return nullptr;
    const std::string name = AssetNameOf(path);
    PixelFontOutput built;
    GameFontData font;
    std::string why;
    if (!BuildPixelFont(std::string(bytes.begin(), bytes.end()), name, built, why)) {
        ctx.Fail(source->string + ": " + why);
        return nullptr;
    }
    // The builder returns its glyph data in stored form. Reading it back supplies the sheet size
    // for the texture and the metrics for the glyph set, so both come from the same data.
    if (!ReadGameFontData(built.data, font)) {
        ctx.Fail(source->string + ": the glyph data could not be read back");
        return nullptr;
    }

    auto* sheet = ctx.Make<Texture2D>(name);
    auto* go = ctx.Make<GameObject>(name);
    auto* transform = ctx.Make<Transform>("");
    if (sheet == nullptr || go == nullptr || transform == nullptr) {
        ctx.Fail(path + ": the classes a UI font needs are not registered");
        return nullptr;
    }
    // The transform is attached before the early return for a missing script class, so even that
    // reduced prefab has one.
    go->AttachComponent(*transform);
    extra.insert(extra.end(), {transform, sheet});
    if (!sheet->InitTexture(font.sheetWidth, font.sheetHeight, kTexFormatRGBA32, 0)) {
        ctx.Fail(path + ": the glyph sheet could not be made");
        return nullptr;
    }
    // The copy length comes from `built.rgba`, so this relies on the sheet being exactly width x
    // height x 4 bytes: 256 x 128 means 131072. InitTexture must have made the storage first.
    std::memcpy(sheet->GetRawImageData(0), built.rgba.data(), built.rgba.size());
    sheet->SetIsReadable(true); // small; the kit's tests read glyphs back
    sheet->GetSettings().m_FilterMode = 0; // texels stay sharp at whole scales
    sheet->GetSettings().m_WrapMode = kTexWrapClamp;
    Material* material = MakeFontMaterial(ctx, value.Find("shader"), name, *sheet, path, extra);
    if (material == nullptr)
        return nullptr;
    // Done before the script checks, so the sheet and material are listed at the path even when
    // the font component is left out.
    ctx.alsoAtPath.insert(ctx.alsoAtPath.end(), {sheet, material});

    const ScriptClass* klass = GetScriptClassRegistry().FindInAnyAssembly("", "UIFont");
    // Not a failure: the prefab is returned with its transform alone, and the omission goes into
    // the placeholders for the build's report.
    if (klass == nullptr || !IsScriptingRuntimeStarted() || Object::StringToClassID("ScriptBehaviour") == -1) {
        ctx.placeholders.push_back(path + ": the UI kit's font needs the game's classes and the script host; left out");
        return go;
    }
    ScriptAsset* script = CreateScriptAssetForClass(klass);
    // Handed over before the class test below, so a script asset without a class is adopted as
    // well.
    if (script != nullptr)
        ctx.adopt(script);
    if (script == nullptr || script->GetClass() == nullptr) {
        ctx.Fail(path + ": no script asset could be made for UIFont");
        return nullptr;
    }
    extra.push_back(script);
    auto* behaviour = ctx.Make<ScriptBehaviour>("");
    if (behaviour == nullptr) {
        ctx.Fail(path + ": the script component class is not registered");
        return nullptr;
    }
    // The script is set before the fields are applied further down, since `mMat` and `mFont` are
    // fields of the script's class.
    behaviour->SetScript(PPtr<ScriptAsset>(script));
    go->AttachComponentQuietly(*behaviour);
    extra.push_back(behaviour);

    // The font's settings go through its own stored fields, as a description would set them.
    JsonValue materialRef = DescMembers({{"asset", DescText("material")}});
    const JsonValue fields = DescMembers({{"mMat", materialRef}, {"mFont", UIFontGlyphSet(font)}});
    DescriptionScope scope;
    // Each asset reference resolves to the material made above, whatever it names. That is enough
    // because `mMat` is the one reference in `fields`; a second one would need a real lookup here.
    scope.findAsset = [material](const JsonValue&, const std::string&, std::string&) -> ::Object* { return material; };
    // The path is passed in as context, so `why` is reported as it stands, without another prefix.
    if (!ApplyDescribedFields(*behaviour, fields, scope, path + " (UIFont)", why)) {
        ctx.Fail(why);
        return nullptr;
    }
    return go;
}

Object* MakeStrokeFontAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                            std::vector<Object*>& extra) {
    const JsonValue* size = value.type == JsonValue::Type::kObject ? value.Find("size") : nullptr;
    // Whole numbers alone pass, so the cast to int further down loses nothing: 16 is accepted,
    // 12.5 is not.
    if (size == nullptr || size->type != JsonValue::Type::kNumber || size->number != std::floor(size->number) ||
        size->number < 4 || size->number > 128) {
        ctx.Fail(path + ": a stroke font gives a \"size\" of 4 to 128 pixels");
        return nullptr;
    }
    if (!HasOnlyFontMembers(ctx, value, {"size", "shader"}, path, "stroke font"))
        return nullptr;
    // Tested up front because the result of CreateStrokeFont is used below without a null test.
    if (::Object::ClassIDToRTTI(::Font::kClassID) == nullptr) {
        ctx.Fail(path + ": the font class is not registered in this program");
        return nullptr;
    }
    // Made by the text module, as the built-in resources are; handed to the builder with everything it made.
    ::Font* font = CreateStrokeFont(int(size->number));
    Texture* texture = font->GetTexture();
    // Font and texture were not created through `ctx.Make`, so each is handed to the builder
    // separately. This happens before the material is made, so both are already adopted if that
    // step fails.
    ctx.adopt(font);
    ctx.adopt(texture);
    const std::string name = AssetNameOf(path);
    font->SetName(name.c_str());
    texture->SetName(name.c_str());
    extra.push_back(texture);
    Material* material = MakeFontMaterial(ctx, value.Find("shader"), name, *texture, path, extra);
    if (material == nullptr)
        return nullptr;
    // The links are made in order: the material needs the texture's ID, and the font needs the
    // material's, so the font is completed last.
    font->SetMaterialInstanceID(material->GetInstanceID());
    ctx.alsoAtPath.insert(ctx.alsoAtPath.end(), {texture, material});
    return font;
}
