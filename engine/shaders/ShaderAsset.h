#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ScriptMapper.h"

// The shader asset: a text in the shader language and its runnable form (ShaderRuntime.h). A text that cannot run
// on the device shares the error shader's runnable form instead. Shaders name other shaders (fallbacks, UsePass,
// dependencies); those are found in the asset's dependency list when it is baked, else by name through the
// ScriptMapper. Materials (Material.h) are the main users. Main thread only.
//
// A registered engine object (class 48, a text asset): loaded shaders are parsed in AwakeFromLoad, shaders made in
// code (CreateShaderFromText) are parsed by SetText. The error shader is made from a built-in text of our own until
// the built-in resources hold one. Objects are freed with DestroySingleObject, never with delete.
namespace Tincture {
class Shader;
class Pass;
class PropertySheet;
struct ParserShader;
} // namespace Tincture

class Shader : public TextAsset {
    TAVRO_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48, false)

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    // A shader made in code from a text (parsed, registered, with an instance ID).
    // `hideFlags` are set before the text is parsed.
    static Shader* CreateShaderFromText(const std::string& text, int hideFlags = 0);

    // Parses what was loaded (m_Script) and post-parses it.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Loaded shaders start with the shared error form; it is dropped here and the shader parsed on first use.
    void AfterLoadOnLoadingThread() override;
    bool ReleaseResources() override;

    // Stores the text, parses and post-parses it; true when the result is the shader's own form (IsSupported).
    bool SetText(const std::string& text) override;
    const std::string& GetText() const { return m_Script; }
    void Parse(const std::string& text);
    void PostParse();
    void ParseIfNeeded();

    // The name declared in the text ("" before a parse reached the declaration), not the asset's m_Name.
    const char* GetName() const override { return m_DeclaredName.c_str(); }
    const std::string& GetDeclaredName() const override { return m_DeclaredName; }
    bool IsSupported() const;
    Tincture::Shader* GetParsedForm() const { return m_Parsed; }
    Tincture::PropertySheet* CreatePropertySheet() const;
    int GetActiveSubShaderIndex() const;
    Tincture::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Tincture::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // The shadow pass a sub-shader draws with: its own pass when it names one by index, else the shader's (the
    // first pass of that light mode anywhere); the caster is none when the sub-shader says it casts no shadows.
    Tincture::Pass* GetShadowCasterPassToUse(int subShaderIndex) const;
    Tincture::Pass* GetShadowCollectorPassToUse(int subShaderIndex) const;
    Tincture::Pass* FindPassWithLightMode(int lightMode) const;
    int FindSubShaderWithTag(int tagID, int valueID) const;
    Shader* FindDependency(const std::string& name);
    // The messages of the last parse and build (sorted, each once).
    const Tincture::ShaderErrors& GetErrors() const { return m_Errors; }

    std::vector<Shader*>& GetDependencies() { return m_Dependencies; }

    // After TextAsset's fields: the dependencies by reference, then the baked flag (always written as true: a shader
    // in a file finds the shaders it names among its dependencies).
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }
    bool IsBaked() const { return m_ShaderIsBaked; }

    // The error shader (the built-in resources' "Internal-ErrorShader.shader", asked for on each call until found,
    // then remembered; null while it cannot be had), whose form every shader that falls back shares. Start-up asks
    // for it once the built-in resources are registered.
    static Shader* GetDefault();
    // The built-in resources' "Internal-Clear.shader" (eight passes: colour, depth and stencil in every combination),
    // asked for on each call until found, then remembered; null while it cannot be had.
    static Shader* GetClearShader();
    static Shader* FindShaderByName(const std::string& name, std::vector<Shader*>& dependencies, bool baked);
    static void QueueForErrorShader(Shader* shader);
    static void ReplaceFailedShadersWithErrorShader();
    // After a graphics device reset: every loaded shader drops its parsed form and is parsed again from its text
    // (the error shader keeps its own), then every material recomputes its hashes. Unload fills `shaders` with the
    // loaded shaders; Reload parses the listed ones again.
    static void RecreateAllShaders();
    static void UnloadAllShaders(std::vector<Shader*>& shaders);
    static void ReloadAllShaders(const std::vector<Shader*>& shaders);
    static bool IsAlive(const Shader* shader);
    static void CleanupClass();

private:
    void DropParsedForm();
    // Makes `form` the shared error form; the shaders on the previous one move to it and the previous one is freed.
    static void AdoptErrorForm(Tincture::Shader* form);

    std::string m_DeclaredName;
    Tincture::Shader* m_Parsed = nullptr;
    Tincture::Pass* m_ShadowCasterPass = nullptr;
    Tincture::Pass* m_ShadowCollectorPass = nullptr;
    std::vector<Shader*> m_Dependencies;
    // The dependencies as read from a file, resolved into m_Dependencies on the main thread before parsing.
    std::vector<PPtr<Shader>> m_LoadedDependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
    Tincture::ShaderErrors m_Errors;
};

