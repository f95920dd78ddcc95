// Passes, sub-shaders and the runnable shader: light modes, support checks, classification and sub-shader choice.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/GrabPass.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderParser.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"

namespace Tincture {

namespace {

// Tag maps hold IDs for both key and value, so the text is looked up by the value's ID. Null means
// the tag is absent, which callers treat differently from a value they don't recognise.
const char* TagValueText(const TagMap& tags, int32_t key) {
    auto found = tags.find(key);
    return found != tags.end() ? ShaderTag::GetName(found->second) : nullptr;
}

// The comparison ignores case. CheckSupport relies on this test to keep shadow passes that other
// checks would remove.
bool IsShadowLightModeTag(const TagMap& tags) {
    const int lightModeTag = ShaderTag::GetID("LIGHTMODE");
    const char* value = TagValueText(tags, lightModeTag);
    return value != nullptr && (StrICmp(value, "SHADOWCASTER") == 0 || StrICmp(value, "SHADOWCOLLECTOR") == 0);
}

// The two prints form one console line. The name comes from GetCurrentShaderName, the last one set
// by a parse, so support checks must run while that name still belongs to the shader being
// checked.
void PrintUnsupported(const std::string& rest) {
    PrintfConsole("WARNING: Shader ");
    PrintfConsole("Unsupported: '%s' - %s", GetCurrentShaderName().c_str(), rest.c_str());
}

} // namespace

// ---- Pass ----

Pass::Pass(int passType) : type(passType) {}

Pass::~Pass() {
    ReleaseDeviceResources();
}

// Passes are shared between sub-shaders: Clone, FindPassesByName and InsertPassAtFront each take a
// reference, and ~SubShader gives back one per entry. After the last release the pointer is dead,
// so anything needed from the pass must be read first.
void Pass::Release() {
    if (--m_RefCount == 0)
        delete this;
}

// Releasing a pass's device objects lets go of its six programs (and with them their compiled GPU programs), its
// render state's device state objects and its texture combiners.
void Pass::ReleaseDeviceResources() {
    state.ReleasePrograms();
    state.ReleaseDeviceStates();
    if (m_Combiners != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
    // Cleared even when there was no device to delete with. The destructor calls this method again
    // after an explicit release, and IsSupported takes a non-null pointer to mean the combiners
    // are already built.
    m_Combiners = nullptr;
}

// Gives the pass a mode from 0 to 9, the index of its LIGHTMODE value among the GetLightModeName
// names. Without the tag, fixed-function lighting decides: 1 when it is on, 0 when off. The mode
// is also packed into the upper 16 bits of m_LightModeAndOptions with the option bits below, so
// mode 5 with SOFTVEGETATION gives 0x00050001.
int Pass::ComputeLightModeAndOptions() {
    const int lightModeTag = ShaderTag::GetID("LIGHTMODE");
    const int optionsTag = ShaderTag::GetID("REQUIREOPTIONS");
    int mode;
    const char* value = TagValueText(tags, lightModeTag);
    if (value == nullptr) {
        mode = state.GetLighting() ? 1 : 0;
    } else {
        mode = -1;
        for (int i = 0; i < 10 && mode < 0; ++i)
            if (StrICmp(value, GetLightModeName(i)) == 0)
                mode = i;
        // An unknown name is reported but doesn't fail the pass, which goes on as mode 0. Leaving
        // -1 here would put 0xFFFF into the packed upper half.
        if (mode < 0) {
            const std::string message = std::string("Invalid lightMode: ") + value;
            ErrorString(message.c_str());
            mode = 0;
        }
    }
    uint32_t options = 0;
    if (const char* required = TagValueText(tags, optionsTag)) {
        // Only ASCII letters are raised, which is enough for the option name. The search is for a
        // substring, so the option is found anywhere in a longer list.
        std::string upper = required;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = char(c - 32);
        if (upper.find("SOFTVEGETATION") != std::string::npos)
            options |= 1;
    }
    m_LightModeAndOptions = options | uint32_t(mode) << 16;
    return mode;
}

// More than a query: for a normal pass that succeeds with a device present, it also builds the
// texture combiners that ApplyPass sets later. Types other than grab and normal are refused.
bool Pass::IsSupported(const PropertySheet& sheet) {
    if (type == kGrab) {
        const DeviceCaps& caps = GetDeviceCaps();
        return caps.hasRenderToTexture && caps.hasGrabScreen;
    }
    if (type != kNormal)
        return false;
    const DeviceCaps& caps = GetDeviceCaps();
    // Without fixed-function hardware nothing can stand in for a missing stage, so both a vertex
    // and a fragment program are required.
    if (!caps.hasFixedFunction &&
        (state.GetProgram(kShaderVertex) == nullptr || state.GetProgram(kShaderFragment) == nullptr)) {
        PrintUnsupported("Pass '" + name + "' has no shader programs (Fixed-Function not supported)\n");
        return false;
    }
    if (!state.IsSupportedByDevice()) {
        PrintUnsupported("Pass '" + name + "' shader state not supported\n");
        return false;
    }
    // Combiners are built once and reused by later checks. With no device there is nothing to
    // build them on, and the pass counts as supported.
    if (m_Combiners != nullptr || !IsGfxDevice())
        return true;
    // Slot 2 is the colour target that UpdateFlags binds, and 255 marks a slot with no source.
    // Lighting, a vertex program or a colour material can each supply the colour as well.
    const bool hasVertexColor = state.GetLighting() || state.GetProgram(kShaderVertex) != nullptr ||
                                (hasExplicitChannels && channels.sources[2] != 255) || state.colorMaterial != 0;
    m_Combiners = GetGfxDevice().CreateTextureCombiners(int(textureStages.size()), textureStages.data(), &sheet,
                                                        hasVertexColor, state.separateSpecular);
    if (m_Combiners == nullptr) {
        PrintUnsupported("Invalid texture combiner\n");
        return false;
    }
    return true;
}

uint32_t Pass::UpdateFlags(const PropertySheet& sheet) {
    const bool hasVertexProgram = state.GetProgram(kShaderVertex) != nullptr;
    // Bindings are built on the first request and kept: a later call only adjusts the stage inputs and position.
    if (channels.targetMask != 0) {
        if (hasVertexProgram) {
            channels.Unbind(4);
        } else {
            // The source of target 4 is read before the Unbind below drops it. It is then spread
            // over the stages: with stages 0 and 2 bound in the sheet with mode 0, it goes to
            // targets 5 and 7.
            const int generic = channels.sources[4];
            if (generic != 255) {
                // Only this sheet's own bindings: a texture found globally or as a built-in brings no input.
                for (size_t i = 0; i < textureStages.size(); ++i) {
                    const TexEnv* binding = sheet.GetTexEnv(textureStages[i].textureNameID);
                    if (binding != nullptr && binding->GetTexGenMode() == 0)
                        channels.Bind(generic, 5 + int(i));
                }
            }
            channels.Unbind(4);
            // With no vertex program, the fixed-function pipeline still needs the position, so
            // target 1 is bound whatever channels were declared.
            channels.Bind(kShaderChannelVertex, 1);
        }
    } else {
        // Nothing bound yet: the fixed-function bindings, with or without a vertex program (its channels come on top
        // through the flags).
        channels = VertexChannelBindings();
        // Targets used here: 1 for position, 2 for colour, 3 for normal, and 5 + i for the texture
        // coordinates of stage i. Normals and colours are requested only when lighting or a colour
        // material uses them.
        channels.Bind(kShaderChannelVertex, 1);
        if (state.GetLighting())
            channels.Bind(kShaderChannelNormal, 3);
        if (state.colorMaterial != 0)
            channels.Bind(kShaderChannelColor, 2);
        for (size_t i = 0; i < textureStages.size(); ++i)
            BindTexGenChannel(channels, sheet, textureStages[i].textureNameID, 5 + int(i));
        // A fragment program without a vertex program samples its textures with the fixed-function coordinates.
        if (Program* fragment = state.GetProgram(kShaderFragment); fragment != nullptr && !hasVertexProgram)
            fragment->BindTexGenChannels(channels, sheet);
    }
    // The mask tells the caller which mesh channels to supply. SubShader::UpdatePassFlags joins it
    // over its passes.
    return channels.sourceMask | flags;
}

// Null means there are no channels to draw with, as for a grab pass, which does its work here and
// ends. Otherwise the result may point into this pass, so it must not outlive the pass, and a
// later UpdateFlags can change what it shows.
const VertexChannelBindings* Pass::ApplyPass(uint32_t stateKey, const PropertySheet& sheet,
                                             const ShaderKeywordSet& keywords, ::Shader* asset) {
    if (type == kGrab) {
        if (IsGfxDevice()) {
            const GfxDevice& device = GetGfxDevice();
            ApplyGrabPass(grabTextureName, device.GetInvertProjectionMatrix() || device.UsesOpenGLTextureCoords());
        }
        return nullptr;
    }
    if (type != kNormal)
        return nullptr;
    // Must come before the IsShaderActive test, since applying the state settles which programs
    // are active. Combiners are set only when no fragment program has taken over that stage.
    const VertexChannelBindings* bindings = state.Apply(stateKey, sheet, keywords, asset);
    if (IsGfxDevice() && !GetGfxDevice().IsShaderActive(kShaderFragment))
        GetGfxDevice().SetTextureCombiners(m_Combiners, &sheet);
    return bindings != nullptr ? bindings : &channels;
}

// Hashes a 12-byte head, the low 32 bits of the pass address and 8 bytes of keywords, followed by
// each program's values in kind order. Two programs writing 16 and 64 bytes give 92 bytes to hash.
// Because the address takes part, the result means nothing outside the running process and must
// not be stored.
uint32_t Pass::ComputeValuesHash(const ShaderKeywordSet& keywords, const PropertySheet& sheet) const {
    std::vector<uint8_t> buffer(12);
    const uintptr_t address = reinterpret_cast<uintptr_t>(this);
    const uint32_t low = uint32_t(address);
    std::memcpy(buffer.data(), &low, 4);
    std::memcpy(buffer.data() + 4, keywords.words, 8);
    for (int kind = 0; kind < 6; ++kind) {
        Program* program = state.GetProgram(kind);
        if (program == nullptr)
            continue;
        SubProgram* sub = program->GetSubProgram(g_ShaderKeywords.GetMask());
        if (sub == nullptr)
            continue;
        std::vector<uint8_t> values;
        // The values exactly as applying the pass would write them (float properties included).
        sub->GetParameters().PrepareValues(values, &LookupProgramValue, const_cast<PropertySheet*>(&sheet),
                                           &LookupProgramHandle, &sheet);
        buffer.insert(buffer.end(), values.begin(), values.end());
    }
    return MurmurHash2(buffer.data(), buffer.size(), 0x9747B28Cu);
}

// ---- SubShader ----

SubShader::~SubShader() {
    for (Pass* pass : passes)
        pass->Release();
}

// The copy shares the passes instead of duplicating them, and each gets a Retain to balance the
// Release in ~SubShader. Changing a pass through one sub-shader therefore changes it for the
// other. The render paths and queue are not carried over; ClassifyPasses works them out.
SubShader* SubShader::Clone(const SubShader& source) {
    auto* copy = new SubShader();
    copy->passes = source.passes;
    for (Pass* pass : copy->passes)
        pass->Retain();
    copy->passCount = int32_t(source.passes.size());
    copy->tags = source.tags;
    copy->passFlags = source.passFlags;
    copy->lod = source.lod;
    copy->castsShadows = source.castsShadows;
    copy->shadowCasterPass = source.shadowCasterPass;
    copy->shadowCollectorPass = source.shadowCollectorPass;
    return copy;
}

// Names must match exactly, case included, and each pass with the name is appended in source
// order. The target must be a different object from the source, because push_back could invalidate
// the loop.
void SubShader::FindPassesByName(const SubShader& source, const std::string& name, SubShader& target) {
    for (Pass* pass : source.passes) {
        if (pass->name == name) {
            pass->Retain();
            target.passes.push_back(pass);
        }
    }
}

// Moves every other pass up by one, so shadowCasterPass and shadowCollectorPass are stale until
// ClassifyPasses runs again.
void SubShader::InsertPassAtFront(Pass* pass) {
    pass->Retain();
    passes.insert(passes.begin(), pass);
    ++passCount;
}

void SubShader::UpdatePassFlags(const PropertySheet& sheet) {
    passFlags = 0;
    for (Pass* pass : passes)
        passFlags |= pass->UpdateFlags(sheet);
}

void SubShader::ReleaseDeviceObjects() {
    for (Pass* pass : passes)
        pass->ReleaseDeviceResources();
}

int SubShader::GetTag(int32_t tagID) const {
    auto found = tags.find(tagID);
    return found != tags.end() ? found->second : -1;
}

// False rejects the whole sub-shader. With fixed-function hardware, the first unsupported pass
// normally does that at once. Without it, unsupported passes are removed and the verdict falls
// after the loop.
bool SubShader::CheckSupport(const PropertySheet& defaults) {
    if (passes.empty())
        return true;
    const bool fixedFunction = GetDeviceCaps().hasFixedFunction;
    const int lightModeTag = ShaderTag::GetID("LIGHTMODE");
    bool removedWithWarning = false;
    // The index advances only past passes that stay, since erasing one moves the next into its
    // place.
    for (size_t i = 0; i < passes.size();) {
        Pass* pass = passes[i];
        if (pass->IsSupported(defaults)) {
            ++i;
            continue;
        }
        if (KeepUnsupportedPasses) {
            ++i;
            continue;
        }
        // An unsupported shadow pass stays in the vector but is taken out of passCount, so the two
        // can differ. FindPassByLightMode uses the smaller of them as its bound.
        if (IsShadowLightModeTag(pass->tags)) {
            --passCount;
            ++i;
            continue;
        }
        if (!fixedFunction) {
            PrintUnsupported("Pass '" + pass->name + "' removed.\n");
            pass->Release();
            passes.erase(passes.begin() + std::ptrdiff_t(i));
            --passCount;
            removedWithWarning = true;
            continue;
        }
        // This one light mode may be dropped without a warning and without rejecting the
        // sub-shader.
        const char* value = TagValueText(pass->tags, lightModeTag);
        if (value == nullptr || StrICmp(value, "VertexLMRGBM") != 0)
            return false;
        pass->Release();
        passes.erase(passes.begin() + std::ptrdiff_t(i));
        --passCount;
    }
    if (!removedWithWarning)
        return true;
    if (passes.empty()) {
        PrintUnsupported("All passes removed\n");
        return false;
    }
    // After a warned removal, only shadow passes may remain. A removed pass plus a SHADOWCASTER
    // still succeeds; one further ordinary pass, even a supported one, makes the sub-shader fail.
    for (Pass* pass : passes) {
        if (!IsShadowLightModeTag(pass->tags)) {
            PrintUnsupported("Has unsupported passes\n");
            return false;
        }
    }
    onlyShadowPassesLeft = true;
    return true;
}

// Turns the light modes into the renderPaths bits that PostLoad tests by path number: mode 1 sets
// bit 0, modes 2 and 3 bit 1, mode 4 bit 2, modes 6 and 7 bit 3. Mode 5 sets no bit, so such a
// pass alone doesn't qualify a sub-shader for a path.
void SubShader::ClassifyPasses() {
    renderPaths = 0;
    forwardAddReceivesShadows = false;
    bool always = false;
    const int shadowSupportTag = ShaderTag::GetID("SHADOWSUPPORT");
    for (Pass* pass : passes) {
        const int mode = pass->ComputeLightModeAndOptions();
        switch (mode) {
        case 0:
            always = true;
            break;
        case 1:
            renderPaths |= 1;
            break;
        case 2:
        case 3:
            renderPaths |= 2;
            break;
        case 4:
            renderPaths |= 4;
            break;
        case 5:
            hasForwardAddPass = true;
            if (pass->state.HasShadowReceivingProgram() || pass->tags.count(shadowSupportTag) != 0)
                forwardAddReceivesShadows = true;
            break;
        case 6:
        case 7:
            renderPaths |= 8;
            break;
        default:
            break;
        }
    }
    // 5 is bits 0 and 2, so a sub-shader with mode 0 passes and no path of its own serves paths 0
    // and 2. Next to a mode 4 pass, mode 0 adds nothing.
    if (renderPaths == 0 && always)
        renderPaths = 5;
    shadowCasterPass = FindPassByLightMode(8);
    shadowCollectorPass = FindPassByLightMode(9);
    // Tag values are kept once per spelling class (any case): the value is compared by its ID, so "True" met
    // first does not hide a later "true".
    const auto noShadows = tags.find(ShaderTag::GetID("ForceNoShadowCasting"));
    if (noShadows != tags.end() && noShadows->second == ShaderTag::GetID("true"))
        castsShadows = false;
    // -1 stands for no queue of its own, and GetSubShaderQueue then falls back to the shader's.
    renderQueue = -1;
    const int queueTag = ShaderTag::GetID("QUEUE");
    if (const char* value = TagValueText(tags, queueTag)) {
        int queue = 0;
        if (ParseRenderQueue(value, &queue)) {
            renderQueue = queue;
        } else {
            const std::string message = std::string("Undefined Queue: '") + value + "'";
            ErrorString(message.c_str());
        }
    }
}

// Returns the first match or -1. It compares the tag itself, so a pass whose mode was only derived
// from its lighting state is not found.
int SubShader::FindPassByLightMode(int lightMode) const {
    const int lightModeTag = ShaderTag::GetID("LIGHTMODE");
    const int count = std::min(passCount, int32_t(passes.size()));
    for (int i = 0; i < count; ++i) {
        const char* value = TagValueText(passes[size_t(i)]->tags, lightModeTag);
        if (value != nullptr && StrICmp(value, GetLightModeName(lightMode)) == 0)
            return i;
    }
    return -1;
}

// ---- Shader (runnable form) ----

Shader::Shader() = default;

Shader::~Shader() {
    if (properties != nullptr)
        properties->ReleaseNoFree();
    for (SubShader* subShader : subShaders)
        delete subShader;
}

void Shader::ReleaseDeviceResources() {
    for (SubShader* subShader : subShaders)
        subShader->ReleaseDeviceObjects();
}

// Classification has to come first, because the choice below reads renderPaths. For each of the
// four paths, the first sub-shader that fits the LOD limit and supports the path wins, so list
// order is preference order.
void Shader::PostLoad() {
    for (SubShader* subShader : subShaders)
        subShader->ClassifyPasses();
    const int limit = maximumLOD != -1 ? maximumLOD : GetGlobalMaximumShaderLOD();
    activeSubShader = -1;
    for (int path = 0; path < 4; ++path) {
        chosenSubShader[path] = -1;
        for (size_t i = 0; i < subShaders.size(); ++i) {
            const SubShader& s = *subShaders[i];
            if (s.lod > limit)
                continue;
            // The active sub-shader is the first within the limit, whatever paths it supports.
            // With a limit of 300 and LODs of 600, 300 and 200, it is index 1.
            if (activeSubShader == -1)
                activeSubShader = int32_t(i);
            if ((s.renderPaths >> path) & 1u) {
                chosenSubShader[path] = int32_t(i);
                break;
            }
        }
        // A later path never uses a sub-shader that comes after one an earlier path already uses (path 1 aside).
        if (path != 1 && chosenSubShader[path] != -1)
            for (int k = 0; k < path; ++k)
                if (chosenSubShader[k] != -1 && chosenSubShader[k] < chosenSubShader[path]) {
                    // If path 0 uses sub-shader 0 and path 2 found only sub-shader 1, path 2 is
                    // dropped. Path 1 is never dropped itself, but its choice still counts against
                    // paths 2 and 3.
                    chosenSubShader[path] = -1;
                    break;
                }
    }
    // When every sub-shader exceeds the limit, the first is used anyway. An empty list gets 0 too,
    // which is why the check below must precede the indexing.
    if (activeSubShader == -1)
        activeSubShader = 0;
    const int queueTag = ShaderTag::GetID("QUEUE");
    const int projectorTag = ShaderTag::GetID("IGNOREPROJECTOR");
    const int trueValue = ShaderTag::GetID("true");
    renderQueue = 2000;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const SubShader& active = *subShaders[size_t(activeSubShader)];
    auto queue = active.tags.find(queueTag);
    if (queue != active.tags.end()) {
        int value = 2000;
        // A queue that can't be parsed is reported and leaves renderQueue at 2000.
        if (ParseRenderQueue(ShaderTag::GetName(queue->second), &value)) {
            renderQueue = value;
        } else {
            const std::string message = std::string("Undefined Queue: '") + ShaderTag::GetName(queue->second) + "'";
            ErrorString(message.c_str());
        }
    }
    auto projector = active.tags.find(projectorTag);
    ignoreProjector = projector != active.tags.end() && projector->second == trueValue;
}

int Shader::GetTag(int32_t tagID, bool activeOnly) const {
    if (activeOnly) {
        if (activeSubShader < 0 || size_t(activeSubShader) >= subShaders.size())
            return -1;
        return subShaders[size_t(activeSubShader)]->GetTag(tagID);
    }
    // Without activeOnly, the first sub-shader in list order that has the tag decides, even one
    // above the LOD limit.
    for (const SubShader* s : subShaders) {
        const int value = s->GetTag(tagID);
        if (value != -1)
            return value;
    }
    return -1;
}

// An index out of range gets the shader's queue too, so the result is usable without a prior
// check.
int Shader::GetSubShaderQueue(int index) const {
    if (index < 0 || size_t(index) >= subShaders.size())
        return renderQueue;
    const int own = subShaders[size_t(index)]->renderQueue;
    return own != -1 ? own : renderQueue;
}

// The first entry wins when a name occurs twice. The pointer refers into the list, so it holds
// only until dependencies change.
const std::string* Shader::FindDependency(const std::string& dependencyName) const {
    for (const auto& pair : dependencies)
        if (pair.first == dependencyName)
            return &pair.second;
    return nullptr;
}

// Null can mean an index out of range as well as a pass without channels, such as a grab pass, so
// it is not proof of failure.
const VertexChannelBindings* Shader::SetPass(int subShaderIndex, int passIndex, uint32_t stateKey,
                                             const PropertySheet& sheet, const ShaderKeywordSet& keywords,
                                             ::Shader* asset) {
    if (subShaderIndex < 0 || size_t(subShaderIndex) >= subShaders.size())
        return nullptr;
    SubShader& subShader = *subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || size_t(passIndex) >= subShader.passes.size())
        return nullptr;
    return subShader.passes[size_t(passIndex)]->ApplyPass(stateKey, sheet, keywords, asset);
}

// Covers the passes of all sub-shaders, not just the active or chosen ones.
void Shader::PrepareStates(uint32_t stateKey, const PropertySheet& sheet) {
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->state.GetOrCreateDeviceStates(stateKey, sheet);
}

} // namespace Tincture
