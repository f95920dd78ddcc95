/*
 * Builds a shader's runnable form from its parse tree, from the top down: the property sheet
 * first, then sub-shaders, their passes, and the keyword variants of each program. One error list
 * and one dependency list are passed down through the build, and lookups of other shaders go
 * through the asset class's FindShaderByName. A sub-shader that cannot be built comes back as null
 * and is left out, while the rest of the shader goes on. Fallback sub-shaders are appended next,
 * then unsupported ones are removed, and last the survivors' pass flags and used properties are
 * computed from the finished sheet.
 */
#include "engine/shaders/ShaderBuild.h"

#include <algorithm>
#include <map>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderParser.h"

namespace Tincture {

namespace {

// Without a device this reports the null renderer, so programs can still be built when no graphics
// device exists.
int CurrentRenderer() {
    return IsGfxDevice() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
}

// Groups the sub-programs by keyword mask, then picks one set per mask: the supported ones if
// there are any, otherwise the unsupported ones. The caller receives the new program together with
// the reference it was created with.
Program* BuildProgram(const ParserProgram& parsed, int kind, int programID, ShaderErrors& errors,
                      ReferencedProperties& referenced) {
    static const int shadowsNative = ShaderKeyword::Create("SHADOWS_NATIVE");
    const int renderer = CurrentRenderer();
    struct Variant {
        uint64_t mask;
        std::vector<std::unique_ptr<SubProgram>> valid, invalid;
    };
    // Kept in the order masks first appear in the parsed list, which is also the order variants
    // are added to the program.
    std::vector<Variant> variants;
    for (const auto& sub : parsed.subPrograms) {
        auto variant = std::find_if(variants.begin(), variants.end(),
                                    [&](const Variant& v) { return v.mask == sub->keywordMask; });
        if (variant == variants.end()) {
            variants.push_back(Variant{sub->keywordMask, {}, {}});
            variant = variants.end() - 1;
        }
        // The range test must come first, because shifting a 64-bit mask by 64 or more is
        // undefined. The null renderer is exempt from the capability test. The mask's group
        // already exists at this point, so a skipped sub-program can leave it empty, adding
        // nothing to the count.
        if (shadowsNative < 64 && (sub->keywordMask >> shadowsNative) & 1u && renderer != kGfxRendererNull &&
            !GetDeviceCaps().hasNativeShadowMap)
            continue;
        if (!IsGpuProgramSourceUsable(sub->programText, renderer))
            continue;
        auto built = std::make_unique<SubProgram>(*sub, &errors, &referenced);
        const bool valid = built->GetGpuProgram() != nullptr && built->GetGpuProgram()->IsSupported();
        (valid ? variant->valid : variant->invalid).push_back(std::move(built));
    }
    // This choice must match the one in the adding loop below, since the program is constructed
    // with the count. Example: mask 0 with 2 valid and 1 invalid gives 2, mask 4 with 0 valid and
    // 3 invalid gives 3, so the count is 5.
    int count = 0;
    for (const Variant& v : variants)
        count += int(v.valid.empty() ? v.invalid.size() : v.valid.size());
    auto* program = new Program(count, kind);
    program->programID = programID;
    for (Variant& v : variants)
        for (auto& sub : v.valid.empty() ? v.invalid : v.valid)
            program->AddSubProgram(std::move(sub), v.mask);
    return program;
}

TextureCombinerStage ToDeviceStage(const ParserTextureStage& parsed, ReferencedProperties& referenced,
                                   std::vector<int32_t>& subShaderProperties) {
    // Records a property in two places at once: the sub-shader's list and the pass's own table.
    auto reference = [&](int32_t id, uint32_t size) { RegisterUsedProperty(subShaderProperties, referenced, id, size); };
    TextureCombinerStage stage;
    stage.textureNameID = parsed.textureID;
    reference(parsed.textureID, 80);
    stage.matrixNameID = parsed.matrixID;
    reference(parsed.matrixID, 64);
    stage.colorCombiner = parsed.colorCombiner;
    stage.alphaCombiner = parsed.alphaCombiner;
    if (parsed.hasConstantColor) {
        stage.hasConstantColor = true;
        const ParserColor& c = parsed.constantColor;
        // An ID other than -1 means one vector property supplies the whole colour. With -1, each
        // component is either a literal or a float property of its own.
        stage.colorNameID = c.vectorPropertyID;
        if (c.vectorPropertyID != -1) {
            reference(c.vectorPropertyID, 16);
        } else {
            const ParserValue* parts[4] = {&c.r, &c.g, &c.b, &c.a};
            for (int i = 0; i < 4; ++i) {
                // A component bound to a property stores 0 as its value and carries the ID
                // instead. For a colour of 0.5, a property, 0 and 1, the values are 0.5, 0, 0, 1
                // and only the second nameID differs from -1.
                stage.constantColor[i].value = parts[i]->propertyID == -1 ? parts[i]->value : 0.0f;
                stage.constantColor[i].nameID = parts[i]->propertyID;
                reference(parts[i]->propertyID, 4);
            }
        }
    }
    return stage;
}

Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int32_t>& subShaderProperties,
                ::Shader* asset) {
    auto* pass = new Pass(Pass::kNormal);
    pass->state.CopyFromParsed(parsed.state, subShaderProperties, pass->referencedProperties);
    // The explicit flag is set only when the pass declares channel bindings. Inputs whose target
    // is -1 stay unbound.
    if (!parsed.state.channels.Empty()) {
        pass->hasExplicitChannels = true;
        for (int t = 0; t < kParserInputCount; ++t)
            if (parsed.state.channels.targets[size_t(t)] != -1)
                pass->channels.Bind(parsed.state.channels.targets[size_t(t)], t);
    }
    pass->tags = parsed.state.tags;
    pass->name = parsed.state.name;
    for (int kind = 0; kind < 6; ++kind) {
        if (!parsed.programs[kind])
            continue;
        // Programs add their properties to the same per-pass table that the state and the texture
        // stages fill.
        Program* program =
            BuildProgram(*parsed.programs[kind], kind, parsed.state.gpuProgramID, errors, pass->referencedProperties);
        pass->flags |= pass->state.SetProgram(kind, program, asset);
        // Gives up the creation reference. It has to follow SetProgram, or the program could be
        // freed before the state holds it.
        program->Release();
    }
    for (const ParserTextureStage& stage : parsed.textureStages)
        pass->textureStages.push_back(ToDeviceStage(stage, pass->referencedProperties, subShaderProperties));
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed) {
    auto* pass = new Pass(Pass::kGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    if (!parsed.textureName.empty())
        pass->grabTextureName = PropertyNameRegistry::Init(parsed.textureName);
    return pass;
}

// Returns null when a UsePass cannot be resolved, which drops the whole sub-shader, including
// passes already built for it. A malformed name adds an error; an unknown shader or pass adds none
// here.
SubShader* BuildSubShader(const ParserSubShader& parsed, std::vector<::Shader*>& dependencies, bool baked,
                          ShaderErrors& errors, ::Shader* asset) {
    auto subShader = std::make_unique<SubShader>();
    subShader->passes.reserve(parsed.passes.size());
    for (const auto& base : parsed.passes) {
        switch (base->kind) {
        case kParserPassNormal:
            subShader->passes.push_back(
                BuildPass(static_cast<const ParserPass&>(*base), errors, subShader->usedProperties, asset));
            ++subShader->passCount;
            break;
        case kParserPassGrab:
            subShader->passes.push_back(BuildGrabPass(static_cast<const ParserGrabPass&>(*base)));
            ++subShader->passCount;
            break;
        case kParserPassUse: {
            const std::string& name = static_cast<const ParserUsePass&>(*base).name;
            // Splits at the last slash because shader names may contain slashes themselves:
            // "A/B/CAST" gives shader "A/B" and pass "CAST". A shader part of 255 characters is
            // accepted, one of 256 is refused.
            const size_t slash = name.rfind('/');
            // A shader part longer than the limit is refused with the same message as a name without '/'.
            if (slash == std::string::npos || slash == 0 || slash > size_t(kMaxUsePassShaderNameLength)) {
                errors.Add("UsePass: unable to separate shader/passname part in '" + name + "'", -1, false);
                return nullptr;
            }
            const std::string shaderName = name.substr(0, slash);
            const std::string passName = name.substr(slash + 1);
            ::Shader* shader = ::Shader::FindShaderByName(shaderName, dependencies, baked);
            // Inside this namespace, Shader is the runnable form and ::Shader is the asset. An
            // asset that was found may still have no form, which then counts as no pass found.
            const Shader* runtime = shader != nullptr ? shader->GetParsedForm() : nullptr;
            const size_t before = subShader->passes.size();
            // Only the first sub-shader of the named shader is searched.
            if (runtime != nullptr && !runtime->subShaders.empty())
                SubShader::FindPassesByName(*runtime->subShaders[0], passName, *subShader);
            // Measured as a difference because one name may match several passes, and passCount
            // must grow by all of them.
            const size_t added = subShader->passes.size() - before;
            if (added == 0)
                return nullptr;
            subShader->passCount += int32_t(added);
            break;
        }
        default:
            break;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader.release();
}

} // namespace

Shader* BuildShader(const ParserShader& parsed, std::vector<::Shader*>& dependencies, bool baked,
                    ShaderErrors& errors, ::Shader* asset) {
    // Unless baked, the list is a result of the build: lookups append what they find, so entries
    // from an earlier parse are cleared first. A baked list is the input that names are looked up
    // in and must be kept.
    if (!baked)
        dependencies.clear();
    auto shader = std::make_unique<Shader>();
    // A shader naming itself leaves fallbackName empty, so the fallback step further down is
    // skipped.
    if (!parsed.fallbackName.empty() && parsed.fallbackName == parsed.name)
        errors.Add("can't fallback to the same shader name '" + parsed.name + "'", 0, true);
    else
        shader->fallbackName = parsed.fallbackName;
    shader->customEditorName = parsed.customEditorName;
    shader->dependencies = parsed.dependencies;

    shader->properties = new PropertySheet();
    PropertySheet& sheet = *shader->properties;
    for (const ParserProperty& property : parsed.properties) {
        const int32_t id = PropertyNameRegistry::Init(property.name);
        switch (property.type) {
        case kPropColor:
            // Colours store their default through SetVector just as vectors do; the extra call
            // marks the ID as a colour.
            sheet.AddColorProperty(id);
            sheet.SetVector(id, property.defaultValue);
            break;
        case kPropVector:
            sheet.SetVector(id, property.defaultValue);
            break;
        case kPropFloat:
        case kPropRange:
            // Floats and ranges use only the first component of the default.
            sheet.SetFloat(id, property.defaultValue[0]);
            break;
        case kPropTexture: {
            const int32_t defaultTexture =
                property.defaultTextureName.empty() ? -1 : PropertyNameRegistry::Init(property.defaultTextureName);
            const int32_t matrix =
                property.textureMatrixName.empty() ? -1 : PropertyNameRegistry::Init(property.textureMatrixName);
            // No "_ST" or "_TexelSize" vector here: a material's sheet, copied from this one, links its own.
            sheet.AddTextureProperty(id, std::make_unique<TexEnv>(defaultTexture, matrix, property.textureDimension,
                                                                  property.texGenMode));
            break;
        }
        default:
            break;
        }
    }

    // Null results are skipped, so an index in the runnable list can differ from the position in
    // the text.
    for (const auto& parsedSubShader : parsed.subShaders)
        if (SubShader* built = BuildSubShader(*parsedSubShader, dependencies, baked, errors, asset))
            shader->subShaders.push_back(built);

    // Fallback: the fallback's runnable sub-shaders (its own fallback's included), sharing their passes.
    if (!shader->fallbackName.empty()) {
        ::Shader* fallback = ::Shader::FindShaderByName(shader->fallbackName, dependencies, baked);
        const Shader* runtime = fallback != nullptr ? fallback->GetParsedForm() : nullptr;
        if (fallback == nullptr) {
            PrintfConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                          shader->fallbackName.c_str());
        } else if (runtime != nullptr) {
            // Appended after the shader's own sub-shaders, which therefore stay ahead in the list.
            // Clones are needed because the support check below deletes entries, and the fallback
            // must keep its own.
            for (const SubShader* s : runtime->subShaders)
                shader->subShaders.push_back(SubShader::Clone(*s));
        }
    }

    // Dependencies and support.
    for (const auto& pair : shader->dependencies)
        if (::Shader::FindShaderByName(pair.second, dependencies, baked) == nullptr)
            PrintfConsole("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                          pair.first.c_str(), pair.second.c_str());
    // Runs backwards so that erasing an entry moves only those already checked. Cloned fallback
    // sub-shaders are tested again here, this time against this shader's sheet.
    for (size_t i = shader->subShaders.size(); i-- > 0;) {
        if (!shader->subShaders[i]->CheckSupport(sheet)) {
            delete shader->subShaders[i];
            shader->subShaders.erase(shader->subShaders.begin() + std::ptrdiff_t(i));
        }
    }
    // Runs after the removal, so dropped sub-shaders add nothing to the shader's used properties.
    for (SubShader* s : shader->subShaders) {
        s->UpdatePassFlags(sheet);
        const int count = std::min(s->passCount, int32_t(s->passes.size()));
        for (int p = 0; p < count; ++p)
            s->passes[size_t(p)]->state.CollectUsedProperties(sheet, shader->usedProperties);
    }
    return shader.release();
}

Shader* ParseAndBuildShader(const char* text, size_t length, std::vector<::Shader*>& dependencies, bool baked,
                            std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors, int rendererType,
                            ::Shader* asset) {
    errors.ClearNonPersistent();
    parsed = ParseShaderSource(text, length, rendererType, errors);
    if (!parsed)
        return nullptr;
    // Tested before the build. Messages that BuildShader adds do not pass this test, so a shader
    // refused as its own fallback is still returned if a sub-shader can run.
    if (errors.HasErrors())
        return nullptr;
    // Holding the form here frees it when no sub-shader is left. `parsed` stays filled for the
    // caller even then.
    std::unique_ptr<Shader> built(BuildShader(*parsed, dependencies, baked, errors, asset));
    if (!built->subShaders.empty())
        return built.release();
    // With the fallback switched off the result is still null, just without the message.
    if (!parsed->fallbackOff)
        errors.Add("No subshaders can run on this graphics card", -1, true);
    return nullptr;
}

} // namespace Tincture
