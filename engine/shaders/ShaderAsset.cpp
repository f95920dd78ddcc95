#include "engine/shaders/ShaderAsset.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/ParsedShader.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderBuild.h"
#include "engine/shaders/ShaderParser.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"
#include "engine/shaders/Material.h"

namespace {

Shader* g_ErrorShader = nullptr;
Shader* g_ClearShader = nullptr;
int32_t g_ClearShaderID = 0;
Tincture::Shader* g_ErrorShaderParsed = nullptr;
bool g_MakingErrorShader = false;

std::set<const Shader*>& LiveShaders() {
    static std::set<const Shader*> shaders;
    return shaders;
}

// Instance IDs, not addresses: a shader freed in the frame and another made at its address is not the one queued.
std::vector<int32_t>& FailedShaders() {
    static std::vector<int32_t> queue;
    return queue;
}

// The failed-shader queue is emptied (its storage freed) by the runtime's clean-up at shutdown.
void FreeFailedShaders() {
    std::vector<int32_t>().swap(FailedShaders());
}
[[maybe_unused]] const bool g_FailedShadersRegistered =
    RuntimeInitCleanupRegistry::Register(0, nullptr, &FreeFailedShaders);

const char* const kLegacyNames[][2] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

int Renderer() {
    return IsGfxDevice() ? GetGfxDevice().GetRenderer() : kGfxRendererNull;
}

} // namespace

const char* LookupLegacyShaderName(const std::string& name) {
    for (const auto& entry : kLegacyNames)
        if (name == entry[0])
            return entry[1];
    return nullptr;
}

Shader::Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {
    LiveShaders().insert(this);
    // The shared error form, once start-up has loaded the error shader (GetDefault; nothing here asks for it).
    // Before that the shader starts with no form, and the shader language's runtime is brought up for the parse
    // that follows (on the main thread only: the runtime's globals are not locked, and a shader made for loading is
    // parsed on the main thread, which brings them up then).
    if (g_ErrorShaderParsed == nullptr && mode != ObjectCreationMode::CreateOnLoadingThread)
        Tincture::InitializeGlobalProperties();
    m_Parsed = g_ErrorShaderParsed;
    // A shader made for loading is finished when it is read; any other starts with the error form's passes.
    if (mode != ObjectCreationMode::CreateOnLoadingThread)
        PostParse();
}

Shader* Shader::CreateShaderFromText(const std::string& text, int hideFlags) {
    auto* shader = static_cast<Shader*>(Object::Produce(kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
    if (shader == nullptr)
        return nullptr;
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    shader->SetText(text);
    return shader;
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    if (!m_LoadedDependencies.empty()) {
        m_Dependencies.clear();
        for (const PPtr<Shader>& dependency : m_LoadedDependencies)
            m_Dependencies.push_back(dependency.Get());
    }
    Parse(m_Script);
    PostParse();
}

void Shader::AfterLoadOnLoadingThread() {
    if (m_Parsed == g_ErrorShaderParsed) {
        m_Parsed = nullptr;
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

bool Shader::ReleaseResources() {
    if (m_Parsed != nullptr && m_Parsed != g_ErrorShaderParsed)
        m_Parsed->ReleaseDeviceResources();
    return true;
}

Shader::~Shader() {
    DropParsedForm();
    LiveShaders().erase(this);
    GetScriptMapper().ForgetDestroyedShader(this);
    if (this == g_ErrorShader) {
        // The process forgets the error shader, not its shared form: the shaders falling back on it keep drawing
        // with it until the next error shader's form takes its place (GetDefault) or shutdown frees it.
        g_ErrorShader = nullptr;
        m_Parsed = nullptr;
    }
}

void Shader::AdoptErrorForm(Tincture::Shader* form) {
    Tincture::Shader* old = g_ErrorShaderParsed;
    g_ErrorShaderParsed = form;
    if (old == nullptr || old == form)
        return;
    for (const Shader* other : LiveShaders())
        if (other->m_Parsed == old)
            const_cast<Shader*>(other)->m_Parsed = form;
    delete old;
}

void Shader::DropParsedForm() {
    if (m_Parsed != nullptr && m_Parsed != g_ErrorShaderParsed) {
        // Materials keep property sheets of their own; only cached render objects refer to passes.
        delete m_Parsed;
    }
    m_Parsed = nullptr;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
}

bool Shader::SetText(const std::string& text) {
    m_Script = text;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    Parse(m_Script);
    PostParse();
    return m_Parsed != g_ErrorShaderParsed;
}

void Shader::Parse(const std::string& text) {
    m_NeedsParsing = false;
    DropParsedForm();
    std::unique_ptr<Tincture::ParserShader> parsed;
    m_Parsed = Tincture::ParseAndBuildShader(text.data(), text.size(), m_Dependencies, m_ShaderIsBaked, parsed,
                                             m_Errors, Renderer(), this);
    m_DeclaredName = Tincture::GetCurrentShaderName();
    if (!Tincture::KeepUnsupportedPasses && m_Parsed != nullptr && g_ErrorShaderParsed != nullptr &&
        !m_Parsed->subShaders.empty()) {
        const int active = std::max(0, std::min(int(m_Parsed->subShaders.size()) - 1, GetActiveSubShaderIndex()));
        Tincture::SubShader& subShader = *m_Parsed->subShaders[size_t(active)];
        const Tincture::SubShader* errorActive =
            g_ErrorShaderParsed->subShaders.empty()
                ? nullptr
                : g_ErrorShaderParsed->subShaders[size_t(std::max(0, g_ErrorShaderParsed->activeSubShader))];
        if (subShader.onlyShadowPassesLeft && errorActive != nullptr && !errorActive->passes.empty()) {
            PrintfConsole("WARNING: Shader ");
            PrintfConsole("Unsupported: '%s' - Inserting default pass.\n", m_DeclaredName.c_str());
            subShader.InsertPassAtFront(errorActive->passes[0]);
        }
    }
    if (m_Parsed == nullptr) {
        PrintfConsole("WARNING: Shader ");
        PrintfConsole("Unsupported: '%s' - Setting to default shader.\n", m_DeclaredName.c_str());
        m_Parsed = g_ErrorShaderParsed;
    } else if (m_Parsed->subShaders.empty()) {
        PrintfConsole("ERROR: Shader ");
        PrintfConsole("%s - Has No SubShaders - Setting to default shader.\n", m_DeclaredName.c_str());
        // A buffer of 255 bytes: a longer text is cut.
        char message[255];
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_DeclaredName.c_str());
        TAVRO_LOG_AT(message, kError, GetInstanceID());
        delete m_Parsed;
        m_Parsed = g_ErrorShaderParsed;
    }
}

void Shader::PostParse() {
    if (m_Parsed == nullptr) {
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        return;
    }
    m_Parsed->PostLoad();
    m_ShadowCasterPass = FindPassWithLightMode(8);
    m_ShadowCollectorPass = FindPassWithLightMode(9);
}

void Shader::ParseIfNeeded() {
    if (!m_NeedsParsing)
        return;
    const std::string saved = Tincture::GetCurrentShaderName();
    Parse(m_Script);
    PostParse();
    Tincture::SetCurrentShaderName(saved);
}

bool Shader::IsSupported() const {
    return m_Parsed != g_ErrorShaderParsed;
}

Tincture::PropertySheet* Shader::CreatePropertySheet() const {
    return m_Parsed != nullptr ? m_Parsed->CreatePropertySheet() : nullptr;
}

int Shader::GetActiveSubShaderIndex() const {
    return m_Parsed != nullptr ? m_Parsed->activeSubShader : -1;
}

Tincture::Pass* Shader::FindPassWithLightMode(int lightMode) const {
    if (m_Parsed == nullptr)
        return nullptr;
    // Looked up once; the registry is rebuilt when the shader runtime starts again, and the ID is then read anew.
    static int lightModeTag = -1;
    static uint32_t lightModeGeneration = 0;
    if (lightModeTag == -1 || lightModeGeneration != ShaderTag::Generation()) {
        lightModeTag = ShaderTag::GetID("LIGHTMODE");
        lightModeGeneration = ShaderTag::Generation();
    }
    for (const Tincture::SubShader* subShader : m_Parsed->subShaders)
        for (Tincture::Pass* pass : subShader->passes) {
            auto found = pass->tags.find(lightModeTag);
            if (found != pass->tags.end() &&
                StrICmp(ShaderTag::GetName(found->second), Tincture::GetLightModeName(lightMode)) == 0)
                return pass;
        }
    return nullptr;
}

int Shader::FindSubShaderWithTag(int tagID, int valueID) const {
    if (m_Parsed == nullptr)
        return -1;
    for (size_t i = 0; i < m_Parsed->subShaders.size(); ++i)
        if (m_Parsed->subShaders[i]->GetTag(tagID) == valueID)
            return int(i);
    return -1;
}

Shader* Shader::FindDependency(const std::string& name) {
    if (m_Parsed == nullptr)
        return nullptr;
    const std::string* shaderName = m_Parsed->FindDependency(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    return FindShaderByName(*shaderName, m_Dependencies, m_ShaderIsBaked);
}

Shader* Shader::GetDefault() {
    if (g_ErrorShader == nullptr && !g_MakingErrorShader) {
        g_MakingErrorShader = true;
        // The default resource file's error shader; none while the resource cannot be had (the built-in resource
        // manager has said why), and the next call asks again.
        auto* shader = dynamic_object_cast<Shader>(GetBuiltinResource(kClassID, "Internal-ErrorShader.shader"));
        if (shader != nullptr) {
            shader->ParseIfNeeded();
            g_ErrorShader = shader;
            AdoptErrorForm(shader->m_Parsed);
        }
        g_MakingErrorShader = false;
    }
    return g_ErrorShader;
}

Shader* Shader::GetClearShader() {
    if (g_ClearShader != nullptr && Object::IDToPointer(g_ClearShaderID) == g_ClearShader)
        return g_ClearShader;
    g_ClearShader = dynamic_object_cast<Shader>(GetBuiltinResource(kClassID, "Internal-Clear.shader"));
    g_ClearShaderID = g_ClearShader != nullptr ? g_ClearShader->GetInstanceID() : 0;
    return g_ClearShader;
}

Shader* Shader::FindShaderByName(const std::string& name, std::vector<Shader*>& dependencies, bool baked) {
    const std::string saved = Tincture::GetCurrentShaderName();
    Shader* found = nullptr;
    if (baked) {
        const char* current = LookupLegacyShaderName(name);
        for (Shader* entry : dependencies) {
            if (entry == nullptr || !IsAlive(entry))
                continue;
            entry->ParseIfNeeded();
            if (entry->GetName() == name || (current != nullptr && entry->GetName() == current)) {
                found = entry;
                break;
            }
        }
    } else {
        found = GetScriptMapper().FindShader(name);
    }
    Tincture::SetCurrentShaderName(saved);
    if (found != nullptr) {
        found->ParseIfNeeded();
        Tincture::SetCurrentShaderName(saved);
        if (!baked && std::find(dependencies.begin(), dependencies.end(), found) == dependencies.end())
            dependencies.push_back(found);
    }
    return found;
}

void Shader::QueueForErrorShader(Shader* shader) {
    FailedShaders().push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

void Shader::ReplaceFailedShadersWithErrorShader() {
    std::vector<int32_t>& queue = FailedShaders();
    if (queue.empty())
        return;
    for (int32_t id : queue) {
        Shader* shader = dynamic_object_cast<Shader>(Object::IDToPointer(id));
        if (shader == nullptr || shader->m_Parsed == g_ErrorShaderParsed)
            continue;
        shader->DropParsedForm();
        shader->m_Parsed = g_ErrorShaderParsed;
    }
    std::vector<int32_t>().swap(queue);
    Material::FlushAllMaterialCaches();
}

void Shader::UnloadAllShaders(std::vector<Shader*>& shaders) {
    std::vector<Object*> objects;
    Object::FindObjectsOfType(kClassID, &objects, false);
    shaders.clear();
    for (Object* object : objects) {
        Shader* shader = static_cast<Shader*>(object);
        shaders.push_back(shader);
        if (shader->m_Parsed != g_ErrorShaderParsed) {
            shader->DropParsedForm();
            shader->m_NeedsParsing = true;
        }
    }
    Material::FlushAllMaterialCaches();
}

void Shader::ReloadAllShaders(const std::vector<Shader*>& shaders) {
    for (Shader* shader : shaders) {
        if (shader == g_ErrorShader || !IsAlive(shader))
            continue;
        shader->Parse(shader->m_Script);
        shader->PostParse();
    }
    Material::UpdateAllMaterialHashes();
}

void Shader::RecreateAllShaders() {
    std::vector<Shader*> shaders;
    UnloadAllShaders(shaders);
    ReloadAllShaders(shaders);
}

Tincture::Pass* Shader::GetShadowCasterPassToUse(int subShaderIndex) const {
    if (m_Parsed != nullptr && subShaderIndex >= 0 && size_t(subShaderIndex) < m_Parsed->subShaders.size()) {
        const Tincture::SubShader& subShader = *m_Parsed->subShaders[size_t(subShaderIndex)];
        if (!subShader.castsShadows)
            return nullptr;
        if (subShader.shadowCasterPass >= 0 && size_t(subShader.shadowCasterPass) < subShader.passes.size())
            return subShader.passes[size_t(subShader.shadowCasterPass)];
    }
    return m_ShadowCasterPass;
}

Tincture::Pass* Shader::GetShadowCollectorPassToUse(int subShaderIndex) const {
    if (m_Parsed != nullptr && subShaderIndex >= 0 && size_t(subShaderIndex) < m_Parsed->subShaders.size()) {
        const Tincture::SubShader& subShader = *m_Parsed->subShaders[size_t(subShaderIndex)];
        if (subShader.shadowCollectorPass >= 0 && size_t(subShader.shadowCollectorPass) < subShader.passes.size())
            return subShader.passes[size_t(subShader.shadowCollectorPass)];
    }
    return m_ShadowCollectorPass;
}

bool Shader::IsAlive(const Shader* shader) {
    return LiveShaders().count(shader) != 0;
}

void Shader::CleanupClass() {
    // The default material and the error shader object go with the class, not only the shared form: kept past it,
    // an engine started again in this process would hand them out with no parsed form.
    Material::CleanupDefaultMaterial();
    g_ClearShader = nullptr;
    g_ClearShaderID = 0;
    // The shared error form goes first: every shader on it, the error shader object too, is left with none.
    AdoptErrorForm(nullptr);
    // The error shader object goes with its class: its destructor reaches the script mapper, which does not
    // outlive the engine's clean-up.
    DestroySingleObject(g_ErrorShader);
    // The shader language's runtime goes with the shader class (a later call finds it gone and does nothing).
    Tincture::CleanupGlobalProperties();
}

