#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/gfx/CombinerWord.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/VertexData.h"
#include "engine/shaders/ParsedShader.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderKeywords.h"

// The runnable form of a shader: sub-shaders of reference-counted passes, each pass with its render state (values
// that may come from material properties), its GPU programs (one Program per program kind, one SubProgram per
// keyword variant) and its fixed-function texture stages. ShaderBuild turns a parsed shader into this form
// (fallbacks and UsePass share passes of other shaders); the shader asset (ShaderAsset.h) owns it and materials apply
// its passes through the graphics device. Main thread only.

class GpuProgram;
class GpuProgramParameters;
class Shader;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;

namespace Tincture {

// The scene's fog mode (0 off, 1 linear, 2 exponential, 3 exponential squared): passes whose fog mode is not stated
// (or "Global") apply it. The render settings set it whenever they apply their fog.
void SetSceneFogMode(int mode);
int GetSceneFogMode();

// A program value by name as a pass applies it, `wanted` floats (1 a float, 4 a vector, more a matrix or array):
// from `sheet` (a PropertySheet), then the global sheet and the built-ins. The floats found, 0 when none has it.
int LookupProgramValue(void* sheet, int nameID, int wanted, float* out);
uint32_t LookupProgramHandle(void* sheet, int nameID);
// The same while a display list is recorded: `refresh` is set when the value came from the global sheet, a
// built-in or nowhere (a later call of the list looks it up again).
int LookupRecordedProgramValue(void* sheet, int nameID, int wanted, float* out, bool& refresh);

// The channel a fixed-function texture input needs for its texture's generation mode in `sheet`: the normal at
// input 3 for the sphere and cube modes, nothing for object-linear, else the first UV set at `input`.
void BindTexGenChannel(VertexChannelBindings& channels, const PropertySheet& sheet, int32_t textureNameID, int input);


class ShaderErrors;

// The property IDs a pass reads, with the byte size of their values.
struct ReferencedProperties {
    std::set<int32_t> ids;
    uint32_t tally = 0;
    // Adds a property the pass reads (none for -1 and built-in device parameters); a new one adds its byte size to
    // the tally, the sum taken in single precision as the tally always was. True when it was new.
    bool Add(int32_t id, uint32_t size);
};

// Records a property that a pass's fixed state or texture stages read: in the pass's set (above) and, once, in the
// sub-shader's list.
void RegisterUsedProperty(std::vector<int32_t>& subShaderProperties, ReferencedProperties& referenced, int32_t id,
                          uint32_t size);

// A value that is either a literal or a material property read when the pass is applied.
struct StateValue {
    float value = 0.0f;
    int32_t propertyID = -1;
    float Resolve(const PropertySheet& sheet) const;
};
struct StateColor {
    StateValue r, g, b, a;
    int32_t vectorPropertyID = -1;
    void Resolve(const PropertySheet& sheet, float out[4]) const;
};
// The fixed-function values of a pass, handed to the device after resolving them against `sheet`. While a display
// list is being recorded the device's record variant gets them instead, so the properties among them are looked up
// again at each call of the list: the material, the colour and the fog are recorded with their literals and the
// names of their property parts. The blend state's record variant takes only a property name, so an alpha reference
// that is a literal is set as a value. A fog mode of 0 turns fog off.
void ApplyFixedFunctionBlendState(const DeviceBlendState* state, const StateValue& alphaRef,
                                  const PropertySheet& sheet);
void ApplyFixedFunctionMaterial(const StateColor& ambient, const StateColor& diffuse, const StateColor& specular,
                                const StateColor& emissive, const StateValue& shininess, const PropertySheet& sheet);
void ApplyFixedFunctionColor(const StateColor& color, const PropertySheet& sheet);
void ApplyFixedFunctionFog(int fogMode, const StateValue& start, const StateValue& end, const StateValue& density,
                           const StateColor& color, const PropertySheet& sheet);

struct StateStencilFace {
    StateValue comp{8, -1};
    StateValue pass, fail, zFail;
    bool IsDefault() const;
};

// One compiled keyword variant of a program.
class SubProgram {
public:
    // Compiles the text with the device (none without a device) and takes over its parameters and channel bindings.
    SubProgram(const ParserSubProgram& parsed, ShaderErrors* errors, ReferencedProperties* referenced);
    // A variant around an existing program (tests and generated programs); takes ownership.
    SubProgram(GpuProgram* program, std::unique_ptr<GpuProgramParameters> parameters);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_Program; }
    // The parameter record of a fog mode: the program's own record for each mode 1-3 when its creation asked for
    // one per fog mode (the GL ES GLSL programs, whose fog variants are GL programs of their own), else the one
    // record of mode 0.
    GpuProgramParameters& GetParameters(int fogMode = 0) const;
    bool HasParametersPerFogMode() const { return m_FogParameters[0] != nullptr; }
    // The record to draw under `fogMode` with: that mode's own once the device built the mode's variant into it
    // (GfxDevice::CreateShaderParameters, asked on the first draw under the mode), the record of mode 0 while the
    // mode has no variant (the program then draws without fog).
    GpuProgramParameters& GetParametersToDraw(int fogMode);
    const VertexChannelBindings& GetChannels() const { return m_Channels; }
    VertexChannelBindings& GetChannels() { return m_Channels; }

private:
    GpuProgram* m_Program = nullptr;
    std::unique_ptr<GpuProgramParameters> m_Parameters;
    // Modes 1-3, when the program keeps one record per fog mode.
    std::unique_ptr<GpuProgramParameters> m_FogParameters[3];
    // Per fog mode: 0 not asked yet, 1 its variant is built into its record, -1 it has none.
    int8_t m_FogVariant[4] = {0, 0, 0, 0};
    VertexChannelBindings m_Channels;
};

class Program : public ThreadSharedObject {
public:
    Program(int expectedCount, int programType);
    ~Program() override;

    // Keeps the variant when its GPU program is supported (or on the null renderer), else drops it.
    void AddSubProgram(std::unique_ptr<SubProgram> subProgram, uint64_t keywords);
    // The best variant for a keyword set, cached per set; none when the program has no variant. `outFlag`, when
    // given, is always set to 0.
    SubProgram* GetSubProgram(uint64_t keywords, int* outFlag = nullptr);
    SubProgram* FindBestMatch(uint64_t keywords) const;
    // For each variant's texture parameter i, binds what its texture's generation mode needs at input 5 + i.
    void BindTexGenChannels(VertexChannelBindings& channels, const PropertySheet& sheet) const;
    bool IsUsable() const;
    // Sets the shadow-variant flag from the kept variants (set when one has a shadow keyword, else cleared), then
    // answers the OR of their channel masks.
    uint32_t GetChannels();
    int GetSubProgramCount() const { return int(m_SubPrograms.size()); }
    SubProgram* GetSubProgramAt(int index) const { return m_SubPrograms[size_t(index)].get(); }
    uint64_t GetKeywordsAt(int index) const { return m_Keywords[size_t(index)]; }
    bool HasShadowVariant() const { return m_ShadowVariant; }
    int GetSearchCount() const { return m_Searches; }

    int32_t programID = -1;
    int32_t programType = 0;

private:
    std::vector<std::unique_ptr<SubProgram>> m_SubPrograms;
    std::vector<uint64_t> m_Keywords;
    std::unordered_map<uint64_t, SubProgram*> m_Cache;
    bool m_Offered = false;
    bool m_Dropped = false;
    bool m_ShadowVariant = false;
    int m_Searches = 0;
};

// A pass's render state: values, fixed-function settings, the six programs and the device states made per state key.
class ShaderState {
public:
    ShaderState() = default;
    ~ShaderState();
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;

    void CopyFromParsed(const ParserState& parsed, std::vector<int32_t>& subShaderProperties,
                        ReferencedProperties& referenced);
    // Stores a usable program (retained) and returns its channel mask; an unusable one marks the state failed.
    // `asset` is the shader being built (none for passes made outside a shader build); the choice reads nothing of it.
    uint32_t SetProgram(int kind, Program* program, ::Shader* asset = nullptr);
    void CollectUsedProperties(const PropertySheet& defaults, std::vector<int32_t>& shaderUsed);
    void GetOrCreateDeviceStates(uint32_t key, const PropertySheet& sheet);
    bool IsSupportedByDevice() const;
    // Applies everything to the device; returns the channel bindings of the vertex program in use, or none.
    const VertexChannelBindings* Apply(uint32_t key, const PropertySheet& sheet, const ShaderKeywordSet& keywords,
                                       ::Shader* asset);
    bool HasShadowReceivingProgram() const;
    void ReleasePrograms();
    // Forgets the device state objects made for the state keys (the device owns them); the next Apply of a key
    // asks the device again.
    void ReleaseDeviceStates() { m_DeviceStates.clear(); }

    Program* GetProgram(int kind) const { return m_Programs[kind]; }
    bool GetLighting() const { return lighting; }
    bool HasFailed() const { return m_Failed; }
    const std::vector<int32_t>& GetUsedProperties() const { return m_UsedProperties; }
    bool HasExternalProperties() const { return m_HasExternalProperties; }
    size_t GetDeviceStateCount() const { return m_DeviceStates.size(); }

    // Resolved descriptions (exposed for tests and the device-state cache).
    void ResolveBlend(const PropertySheet& sheet, struct GfxBlendStateDesc& out) const;
    void ResolveDepth(const PropertySheet& sheet, struct GfxDepthStateDesc& out) const;
    void ResolveRaster(const PropertySheet& sheet, struct GfxRasterStateDesc& out) const;
    void ResolveStencil(const PropertySheet& sheet, struct GfxStencilStateDesc& out) const;

    StateValue alphaTestRef, shininess;
    StateColor color, matDiffuse, matAmbient, matSpecular, matEmission;
    StateValue stencilRef;
    bool lighting = false;
    bool separateSpecular = false;
    StateValue fogStart, fogEnd, fogDensity;
    StateColor fogColor;
    int32_t fogMode = -1;
    int32_t colorMaterial = 0;
    StateValue srcBlend{1, -1}, destBlend{0, -1}, srcBlendAlpha{1, -1}, destBlendAlpha{0, -1};
    StateValue blendOp, blendOpAlpha, colorMask{15, -1}, alphaTestFunc, alphaToMask;
    StateValue zWrite{1, -1}, zTest{4, -1};
    StateValue cull{2, -1}, offsetUnits, offsetFactor;
    StateValue stencilReadMask{255, -1}, stencilWriteMask{255, -1};
    StateStencilFace stencil, stencilFront, stencilBack;

private:
    struct DeviceStates {
        uint32_t key;
        const DeviceBlendState* blend;
        const DeviceDepthState* depth;
        const DeviceRasterState* raster;
        const DeviceStencilState* stencil;
    };
    std::vector<DeviceStates> m_DeviceStates;
    Program* m_Programs[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    bool m_Failed = false;
    std::vector<int32_t> m_UsedProperties;
    bool m_HasExternalProperties = false;
};

// Whether passes apply their own stencil state (the pre-pass path turns it off while it owns the stencil buffer).
extern bool ShaderStencilStateEnabled;

class Pass {
public:
    enum Type { kNormal = 0, kUse = 1, kGrab = 2 };

    explicit Pass(int type);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    void Release();
    int GetRefCount() const { return m_RefCount; }

    int ComputeLightModeAndOptions();
    int GetLightMode() const { return int(m_LightModeAndOptions >> 16); }
    uint32_t GetLightModeAndOptions() const { return m_LightModeAndOptions; }
    bool IsSupported(const PropertySheet& sheet);
    uint32_t UpdateFlags(const PropertySheet& sheet);
    const VertexChannelBindings* ApplyPass(uint32_t stateKey, const PropertySheet& sheet,
                                           const ShaderKeywordSet& keywords, ::Shader* asset);
    void ReleaseDeviceResources();
    uint32_t ComputeValuesHash(const ShaderKeywordSet& keywords, const PropertySheet& sheet) const;

    int type;
    ShaderState state;
    VertexChannelBindings channels;
    bool hasExplicitChannels = false;
    uint32_t flags = 0;
    std::string name;
    TagMap tags;
    int32_t grabTextureName = -1;
    std::vector<TextureCombinerStage> textureStages;
    ReferencedProperties referencedProperties;

private:
    TextureCombinersHandle* m_Combiners = nullptr;
    int m_RefCount = 1;
    uint32_t m_LightModeAndOptions = 0;
};

class SubShader {
public:
    SubShader() = default;
    ~SubShader();
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    // A copy that shares (retains) the passes; classification and used properties start afresh.
    static SubShader* Clone(const SubShader& source);
    static void FindPassesByName(const SubShader& source, const std::string& name, SubShader& target);
    void AppendPass(Pass* pass) { passes.push_back(pass); } // takes one reference
    void InsertPassAtFront(Pass* pass);
    void UpdatePassFlags(const PropertySheet& sheet);
    void ReleaseDeviceObjects();
    bool CheckSupport(const PropertySheet& defaults);
    void ClassifyPasses();
    int FindPassByLightMode(int lightMode) const;
    int GetTag(int32_t tagID) const;

    std::vector<Pass*> passes;
    int32_t passCount = 0;
    TagMap tags;
    uint32_t passFlags = 0;
    std::vector<int32_t> usedProperties;
    int32_t lod = 0;
    uint32_t renderPaths = 0;
    bool hasForwardAddPass = false;
    bool forwardAddReceivesShadows = false;
    bool onlyShadowPassesLeft = false;
    bool castsShadows = true;
    int32_t shadowCasterPass = -1;
    int32_t shadowCollectorPass = -1;
    int32_t renderQueue = -1;
};

class Shader {
public:
    Shader();
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Chooses the active sub-shader (first within the LOD limit) and one per rendering path, the queue and the
    // projector flag (after every parse).
    void PostLoad();
    PropertySheet* CreatePropertySheet() const { return new PropertySheet(*properties); }
    int GetTag(int32_t tagID, bool activeOnly) const;
    int GetSubShaderQueue(int index) const;
    const std::string* FindDependency(const std::string& name) const;
    void ReleaseDeviceResources();
    const VertexChannelBindings* SetPass(int subShaderIndex, int passIndex, uint32_t stateKey,
                                         const PropertySheet& sheet, const ShaderKeywordSet& keywords,
                                         ::Shader* asset);
    void PrepareStates(uint32_t stateKey, const PropertySheet& sheet);

    std::vector<SubShader*> subShaders;
    std::vector<int32_t> usedProperties;
    PropertySheet* properties = nullptr;
    std::string customEditorName;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
    int32_t chosenSubShader[4] = {-1, -1, -1, -1};
    int32_t activeSubShader = -1;
    int32_t renderQueue = 2000;
    int32_t maximumLOD = -1;
    bool ignoreProjector = false;
};

// "BACKGROUND" 1000, "GEOMETRY" 2000, "ALPHATEST" 2450, "TRANSPARENT" 3000, "OVERLAY" 4000, any letter case,
// optionally followed by a signed decimal offset ("Transparent+1" is 3001).
bool ParseRenderQueue(const std::string& value, int* queue);

// MurmurHash2 of the current values of `ids` (floats) in the sheet, seed 0x9747B28C; 0 for an empty list.
uint32_t ComputeFloatPropertiesHash(const std::vector<int32_t>& ids, const PropertySheet& sheet);
uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed);

// Whether unsupported passes are kept (neither removed nor replaced by a default pass).
extern bool KeepUnsupportedPasses;

// Light-mode names by index (0 "ALWAYS" ... 9 "SHADOWCOLLECTOR").
const char* GetLightModeName(int index);

} // namespace Tincture
