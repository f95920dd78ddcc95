// The client's textures, programs, per-draw values, skinning, statistics and queries: written as commands the
// worker replays, so the real device is only ever called by the thread that holds it.
#include <cstring>
#include <thread>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/threaded/ClientCommandRecords.h"
#include "engine/gfx/threaded/ClientForward.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"

#include "engine/gfx/SkinMeshInfo.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"
#include "engine/gfx/threaded/ThreadedVBO.h"
#include "engine/gfx/threaded/ThreadedVBOCommands.h"


void GfxDeviceClient::WriteRecord(GfxCommand id, const void* record, size_t size, bool once) {
    if (once && m_RecordingDepth > 0)
        m_CurrentQueue->notReusable = true;
    Out().WriteCommand(id);
    if (size > 0)
        Out().WriteBytes(record, size);
}

void GfxDeviceClient::WriteMainRecord(GfxCommand id, const void* record, size_t size) {
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    WriteRecord(id, record, size);
    m_CurrentQueue = current;
}

void GfxDeviceClient::WriteWaitingCommand(GfxCommand id, const void* record, size_t size) {
    // A call that answers the main thread never belongs to a list: the answer is wanted now.
    if (m_RecordingDepth > 0)
        m_CurrentQueue->notReusable = true;
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    WriteRecord(id, record, size);
    Submit();
    WaitReply();
    m_CurrentQueue = current;
}

template <typename Query>
auto GfxDeviceClient::WithRealDevice(Query query) -> decltype(query(std::declval<GfxDevice&>())) {
    if (!m_Threaded || m_ThreadOwnershipCount > 0)
        return query(Real());
    AcquireThreadOwnership();
    auto result = query(Real());
    ReleaseThreadOwnership();
    return result;
}

// Textures

TextureCombinersHandle* GfxDeviceClient::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                                const Tincture::PropertySheet* sheet,
                                                                bool hasVertexColor, bool usesAddSpecular) {
    if (count < 0 || (count > 0 && stages == nullptr))
        return nullptr;
    {
        // Checked here in every mode, so a set is refused the same whether it is forwarded, recorded or sent to
        // the worker (nothing waits for the worker: the rest of the answer is the client's own record, and a real
        // handle the worker fails to make leaves the combiners doing nothing).
        if (count > GetDeviceCaps().maxTextureUnits)
            return nullptr;
        auto* threadable = dynamic_cast<GfxThreadableDevice*>(m_Real); // none in client-process mode
        // The device's own limits on a set's size (the GL ES devices: one vertex attribute per stage). Kept although
        // no step asks for it: threaded, a set the worker cannot make would otherwise be answered as made.
        if (threadable != nullptr && !threadable->IsCombinerCountSupported(count))
            return nullptr;
        const Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
        for (int i = 0; i < count; ++i) {
            if (threadable != nullptr && !threadable->IsCombinerStageSupported(stages[i]))
                return nullptr;
            const void* texture = hooks.findTextureAnyDimension != nullptr
                                      ? hooks.findTextureAnyDimension(stages[i].textureNameID, sheet)
                                      : nullptr;
            if (texture != nullptr && hooks.prepareData != nullptr && !GetDeviceCaps().supports3DTextures) {
                TexEnvData data;
                hooks.prepareData(texture, stages[i].textureNameID, stages[i].matrixNameID, sheet, data);
                if (data.GetDimension() == kTexDim3D)
                    return nullptr;
            }
        }
    }
    auto* combiners = new ClientTextureCombiners;
    combiners->stageCopy.assign(stages, stages + count);
    combiners->count = count;
    combiners->stages = combiners->stageCopy.data();
    combiners->sheet = sheet;
    combiners->hasVertexColor = hasVertexColor;
    combiners->usesAddSpecular = usesAddSpecular;
    if (!m_Serialize) {
        combiners->real = Real().CreateTextureCombiners(count, stages, sheet, hasVertexColor, usesAddSpecular);
    } else {
        CreateCombinersRecord rec{};
        if (m_ClientProcess)
            combiners->handle = NewProcessHandle();
        rec.count = count;
        rec.flags = uint32_t(hasVertexColor ? 1u : 0u) | uint32_t(usesAddSpecular ? 0x100u : 0u);
        const uint64_t unit = m_ClientProcess ? combiners->handle : ClientPointerUnit(combiners);
        WriteRecord(kGfxCmd_CreateTextureCombiners, &unit, sizeof(unit), true);
        Out().WriteUnit(rec);
        // A worker in another process cannot read the stages here: they follow.
        if (m_ClientProcess)
            Out().WriteCountedPayload(combiners->stageCopy.data(), uint32_t(count * sizeof(TextureCombinerStage)));
        return combiners;
    }
    if (combiners->real == nullptr) {
        delete combiners;
        return nullptr;
    }
    return combiners;
}

void GfxDeviceClient::DeleteTextureCombiners(TextureCombinersHandle*& handle) {
    auto* combiners = static_cast<ClientTextureCombiners*>(handle);
    handle = nullptr;
    if (combiners == nullptr)
        return;
    if (!m_Serialize) {
        Real().DeleteTextureCombiners(combiners->real);
        delete combiners;
        return;
    }
    // The worker deletes the real combiners and the record (one in another process only its own combiners), behind
    // their creation in the same queue; a list that frees the record cannot be called a second time.
    const uint64_t unit = m_ClientProcess ? combiners->handle : ClientPointerUnit(combiners);
    WriteRecord(kGfxCmd_DeleteTextureCombiners, &unit, sizeof(unit), true);
    if (m_ClientProcess)
        delete combiners;
}

namespace {
// A stage's constant colour as a recorded command writes it: its colour property whole, else each component's own
// float (a literal or a float property).
struct StageColorBinding {
    Tincture::FastPropertyName names[5];
    GfxColorBinding binding;
    explicit StageColorBinding(const TextureCombinerStage& stage) {
        names[4].index = stage.colorNameID;
        binding.name = stage.colorNameID != -1 ? &names[4] : nullptr;
        for (int c = 0; c < 4; ++c) {
            names[c].index = stage.constantColor[c].nameID;
            binding.components[c] = {stage.constantColor[c].value,
                                     stage.constantColor[c].nameID != -1 ? &names[c] : nullptr};
        }
    }
};
} // namespace

void GfxDeviceClient::SetTextureCombiners(TextureCombinersHandle* handle, const Tincture::PropertySheet* sheet) {
    auto* combiners = static_cast<ClientTextureCombiners*>(handle);
    const int count = combiners != nullptr ? combiners->count : 0;
    const bool recorded = m_Serialize && combiners != nullptr;
    // Serialized, the bindings and colours are prepared here, from the sheet as it is now; the worker only applies
    // them. Inside a recording they are prepared through the patch recorder, so that the values a later call must
    // look up again are noted at their places in the recorded bytes.
    std::vector<TexEnvData>& bindings = m_CombinerBindings;
    std::vector<float>& colors = m_CombinerColors;
    bindings.assign(size_t(count), TexEnvData());
    colors.assign(size_t(count) * 4, 0.0f);
    DisplayListContext* context = recorded ? RecordingContext() : nullptr;
    // Prepared before the command is written: a default texture made on demand writes commands of its own. Inside
    // a recording the places are noted from each block's start and moved to the blocks once they are written.
    DisplayListPatchLists bindingPatches, colorPatches;
    if (recorded && context == nullptr) {
        PrepareTextureCombiners(*combiners, sheet, bindings.data(), count,
                                reinterpret_cast<float(*)[4]>(colors.data()));
    } else if (recorded) {
        const auto* bindingsStart = reinterpret_cast<const uint8_t*>(bindings.data());
        const auto* colorsStart = reinterpret_cast<const uint8_t*>(colors.data());
        for (int i = 0; i < count; ++i) {
            const TextureCombinerStage& stage = combiners->stageCopy[size_t(i)];
            // A stage whose texture is found nowhere binds its default, which no call would bring up to date: such
            // a list is played once only.
            if (!AddTexturePatch(&bindingPatches, stage.textureNameID, stage.matrixNameID, kTexDimAny,
                                 &bindings[size_t(i)], bindingsStart, sheet))
                context->notReusable = true;
            AddPatchForVector(&colorPatches, StageColorBinding(stage).binding, &colors[size_t(i) * 4], colorsStart,
                              sheet);
        }
    }
    // Each stage's unit takes the generation mode of the stage's texture as the sheet has it now.
    const Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    for (int unit = 0; unit < count && unit < 32; ++unit) {
        int mode = 0;
        const TextureCombinerStage& stage = combiners->stages[unit];
        if (recorded) {
            mode = bindings[size_t(unit)].GetTexGen();
        } else if (const void* texture = hooks.findTextureAnyDimension != nullptr
                                             ? hooks.findTextureAnyDimension(stage.textureNameID, sheet)
                                             : nullptr;
                   texture != nullptr && hooks.prepareData != nullptr) {
            TexEnvData data;
            hooks.prepareData(texture, stage.textureNameID, stage.matrixNameID, sheet, data);
            mode = data.GetTexGen();
        }
        UpdateTexGenMasks(unit, mode);
    }
    const uint32_t above = count >= 32 ? 0u : ~((1u << count) - 1u);
    m_TexGenMaskA &= ~above;
    m_TexGenMaskB &= ~above;
    TAVRO_CLIENT_FORWARD(SetTextureCombiners(combiners != nullptr ? combiners->real : nullptr, sheet));
    // No combiners still make a command, with no object (0) and no stages: the worker reads none and binds nothing.
    const uint64_t unit = combiners == nullptr ? 0 : m_ClientProcess ? combiners->handle : ClientPointerUnit(combiners);
    WriteRecord(kGfxCmd_SetTextureCombiners, &unit, sizeof(unit));
    if (count > 0) {
        const int32_t bindingBytes = int32_t(bindings.size() * sizeof(TexEnvData));
        const int32_t colorBytes = int32_t(colors.size() * sizeof(float));
        // One unit per stage for each list: near the ring's end a stage moves to the start on its own, as the
        // worker reads it. In recorded bytes the units lie back to back, so the patch offsets still hold.
        const size_t bindingsAt = Out().WriteEach(bindings.data(), bindings.size(), sizeof(TexEnvData));
        const size_t colorsAt = Out().WriteEach(colors.data(), colors.size() / 4, 4 * sizeof(float));
        if (context != nullptr) {
            AppendMovedPatches(*context, bindingPatches, int32_t(bindingsAt), bindingBytes);
            AppendMovedPatches(*context, colorPatches, int32_t(colorsAt), colorBytes);
        }
    }
    Submit();
}

void GfxDeviceClient::SetTexturesThreadable(TextureCombinersHandle&, const TexEnvData*, const float (*)[4]) {
    ErrorString("GfxDeviceClient: combiners are set with SetTextureCombiners");
}

void GfxDeviceClient::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap, int colorSpace) {
    TAVRO_CLIENT_FORWARD(SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMap, colorSpace));
    const TextureParamsRecord rec{texture.m_ID, dimension, filter, wrap, anisoLevel, uint8_t(hasMipMap), {}, colorSpace};
    WriteRecord(kGfxCmd_SetTextureParams, &rec, sizeof(rec));
    Submit();
}

void GfxDeviceClient::SetTextureLabel(TextureID texture, const char* label) {
    TAVRO_CLIENT_FORWARD(SetTextureLabel(texture, label));
    const char* text = label != nullptr ? label : "";
    const int32_t rec[2] = {texture.m_ID, int32_t(std::strlen(text) + 1)};
    WriteRecord(kGfxCmd_SetTextureLabel, rec, sizeof(rec));
    // The record's length says how many bytes follow: the text with its zero byte, as one aligned unit, which
    // starts where a raw one would (the record is whole words). Not a raw unit: those cannot go in chunks, so a
    // text longer than half the ring could never be written.
    Out().WriteBytes(text, size_t(rec[1]));
}

void GfxDeviceClient::SetMaterialProperties(const MaterialPropertyBlock& properties) {
    GfxDevice::SetMaterialProperties(properties);
    TAVRO_CLIENT_FORWARD(SetMaterialProperties(properties));
    const DynamicArray<MaterialPropertyBlock::Property>& records = properties.GetProperties();
    const DynamicArray<float>& values = properties.GetValues();
    const int32_t rec[2] = {int32_t(records.size()), int32_t(values.size())};
    WriteRecord(kGfxCmd_SetMaterialProperties, rec, sizeof(rec));
    Out().WriteEach(records.data(), records.size(), sizeof(MaterialPropertyBlock::Property));
    Out().WriteEach(values.data(), values.size(), sizeof(float));
}

namespace {

// The bytes an upload sends: its size, or none without data. The record carries this count, since the worker
// takes the payload's length from it.
int32_t SentBytes(const void* data, int size) { return data != nullptr ? std::max(size, 0) : 0; }

} // namespace

void GfxDeviceClient::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                                      int usageMode, int colorSpace) {
    TAVRO_CLIENT_FORWARD(UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                         uploadFlags, skipMipLevels, usageMode, colorSpace));
    const int32_t sent = SentBytes(data, dataSize);
    const int32_t rec[11] = {texture.m_ID, dimension,   sent,  width,     height,    format,
                             mipCount,     int32_t(uploadFlags), skipMipLevels, usageMode, colorSpace};
    WriteRecord(kGfxCmd_UploadTexture2D, rec, sizeof(rec), true);
    Out().WritePayload(data, uint32_t(sent));
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                             int x, int y, int width, int height, int format, int colorSpace) {
    TAVRO_CLIENT_FORWARD(
        UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format, colorSpace));
    const int32_t sent = SentBytes(data, dataSize);
    const int32_t rec[9] = {texture.m_ID, sent, mipLevel, x, y, width, height, format, colorSpace};
    WriteRecord(kGfxCmd_UploadTextureSubData2D, rec, sizeof(rec), true);
    Out().WritePayload(data, uint32_t(sent));
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace) {
    TAVRO_CLIENT_FORWARD(
        UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace));
    const int32_t sent = SentBytes(data, dataSize);
    const int32_t rec[8] = {texture.m_ID, sent, faceDataSize, size, format, mipCount, int32_t(uploadFlags),
                            colorSpace};
    WriteRecord(kGfxCmd_UploadTextureCube, rec, sizeof(rec), true);
    Out().WritePayload(data, uint32_t(sent));
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, int format, int mipCount, uint32_t uploadFlags) {
    TAVRO_CLIENT_FORWARD(UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags));
    const int32_t sent = SentBytes(data, dataSize);
    const int32_t rec[8] = {texture.m_ID, sent, width, height, depth, format, mipCount, int32_t(uploadFlags)};
    WriteRecord(kGfxCmd_UploadTexture3D, rec, sizeof(rec), true);
    Out().WritePayload(data, uint32_t(sent));
}

void GfxDeviceClient::DeleteTexture(TextureID texture) {
    TAVRO_CLIENT_FORWARD(DeleteTexture(texture));
    const int32_t id = texture.m_ID;
    WriteRecord(kGfxCmd_DeleteTexture, &id, sizeof(id));
}

void GfxDeviceClient::UploadRawData(int a, int b, int c, int d, const void* data, int size, int e) {
    TAVRO_CLIENT_FORWARD(UploadRawData(a, b, c, d, data, size, e));
    // Without data or without a size nothing follows the record, whose size then says 0 so that the worker reads
    // no payload and passes a null pointer.
    const int32_t sent = SentBytes(data, size);
    const int32_t rec[6] = {a, b, c, d, sent, e};
    WriteRecord(kGfxCmd_UploadRawData, rec, sizeof(rec), true);
    if (sent > 0)
        Out().WritePayload(data, uint32_t(sent));
}

void GfxDeviceClient::QueryValuePair(int a, int b, int c, int d, int e, int f, int outPair[2]) {
    if (!m_Serialize || !m_Threaded) {
        Real().QueryValuePair(a, b, c, d, e, f, outPair);
        return;
    }
    const QueryRecord rec{{a, b, c, d, e, f}, ClientPointerUnit(outPair)};
    WriteWaitingCommand(kGfxCmd_QueryValuePair, &rec, sizeof(rec));
    if (m_Process != nullptr && outPair != nullptr) {
        outPair[0] = m_Process->pair[0];
        outPair[1] = m_Process->pair[1];
    }
}

// Programs

namespace {
// A program made by a worker in another process: this side knows its kind and its handle; the worker keeps the
// real program (with its own copy of the parameters) under that handle.
class ProcessProgram : public GpuProgram {
public:
    ProcessProgram(uint64_t handle, int implType) : m_Handle(handle) { m_ImplType = implType; }
    void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    uint64_t Handle() const { return m_Handle; }

private:
    uint64_t m_Handle;
};

uint64_t ProgramUnit(bool handles, const GpuProgram* program) {
    if (!handles)
        return ClientPointerUnit(program);
    return program != nullptr ? static_cast<const ProcessProgram*>(program)->Handle() : 0;
}
} // namespace

GpuProgram* GfxDeviceClient::CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) {
    if (m_ClientProcess) {
        // The source goes as a payload; the description comes back in the replies.
        const uint64_t handle = NewProcessHandle();
        if (m_RecordingDepth > 0)
            m_CurrentQueue->notReusable = true;
        DisplayListContext* current = m_CurrentQueue;
        m_CurrentQueue = &m_Queues[0];
        Out().WriteCommand(kGfxCmd_CreateGpuProgram);
        Out().WriteUnit(handle);
        Out().WriteCountedPayload(source.data(), uint32_t(source.size()));
        Submit();
        WaitReply();
        m_CurrentQueue = current;
        int implType = -1;
        if (m_Process == nullptr || m_Process->value != 1 || !ReadProgramReply(*m_Process, implType, output)) {
            ErrorString("GfxDeviceClient: the worker process gave no program description");
            return nullptr;
        }
        return implType >= 0 ? new ProcessProgram(handle, implType) : nullptr;
    }
    if (!m_Threaded || m_ThreadOwnershipCount > 0)
        return Real().CreateGpuProgram(source, output);
    GpuProgram* result = nullptr;
    const ProgramRecord rec{ClientPointerUnit(&source), ClientPointerUnit(&output), ClientPointerUnit(&result)};
    WriteWaitingCommand(kGfxCmd_CreateGpuProgram, &rec, sizeof(rec));
    return result;
}

namespace {
// The renderers whose programs keep a variant per fog mode (the GL ES ones, and kind 0): forwarded to another
// renderer, a pass draws its programs' own record whatever the fog.
bool RendererHasFogVariants(int renderer) {
    return renderer == 0 || renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop ||
           renderer == kGfxRendererOpenGLES30;
}
} // namespace

void GfxDeviceClient::SetShadersMainThread(SubProgram* const subPrograms[kShaderTypeCount],
                                           const Tincture::PropertySheet* sheet) {
    const SubProgramAccess& access = GetSubProgramAccess();
    // The fog variant of each program: the fog mode set last (none below 0).
    const int fog = m_FogParams.mode;
    int variant = fog >= 0 ? fog : 0;
    if (!m_Serialize && !RendererHasFogVariants(GetRenderer()))
        variant = 0;
    // Each program with the record of that variant; a record not made yet is made now (by the worker from the
    // main stream when threaded, waited for; else by the real device), and its look-up is prepared here, before
    // the record reaches the worker.
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    for (int kind = 0; kind < kShaderTypeCount; ++kind) {
        SubProgram* sub = subPrograms != nullptr ? subPrograms[kind] : nullptr;
        if (sub == nullptr)
            continue;
        programs[kind] = access.program != nullptr ? access.program(sub) : nullptr;
        GpuProgramParameters* record = access.parametersToDraw != nullptr ? access.parametersToDraw(sub, variant)
                                       : access.parameters != nullptr     ? access.parameters(sub, variant)
                                                                          : nullptr;
        if (record != nullptr && record->GetStatus() != GpuProgramParameters::kStatusPrepared)
            record->PrepareLookup();
        params[kind] = record;
    }
    if (!m_Serialize && dynamic_cast<GfxThreadableDevice*>(&Real()) == nullptr) {
        NoteActivePrograms(programs);
        Real().SetShadersMainThread(subPrograms, sheet);
        return;
    }
    // The values from the sheet, each kind's block prepared before the command is written (a default texture made
    // on demand writes commands of its own). Inside a recording the places a later call must look up again are
    // noted from each block's start; a texture found nowhere binds its dimension's default, which no call would
    // bring up to date, so such a list is played once only.
    DisplayListContext* recording = m_Serialize ? RecordingContext() : nullptr;
    std::vector<uint8_t>* blocks = m_ProgramValueBlocks;
    const uint8_t* values[kShaderTypeCount] = {};
    DisplayListPatchLists patches[kShaderTypeCount];
    void* context = const_cast<Tincture::PropertySheet*>(sheet);
    for (int kind = 0; kind < kShaderTypeCount; ++kind) {
        if (params[kind] == nullptr || params[kind]->GetValuesSize() <= 0)
            continue;
        if (recording != nullptr && access.lookupRecordedValue != nullptr) {
            bool textureMissing = false;
            params[kind]->PrepareValuesForRecording(blocks[kind], access.lookupRecordedValue, context, patches[kind],
                                                    access.lookupRecordedHandle, sheet, &textureMissing);
            if (textureMissing)
                recording->notReusable = true;
        } else if (access.lookupValue != nullptr) {
            params[kind]->PrepareValues(blocks[kind], access.lookupValue, context, access.lookupHandle, sheet);
        } else {
            continue;
        }
        values[kind] = blocks[kind].data();
    }
    // The vertex sub-program's inputs go with the programs: a device that builds its vertex layouts at draw time
    // for programs (Metal's immediate mode) reads them there.
    const VertexChannelBindings* channels =
        subPrograms != nullptr && subPrograms[kShaderVertex] != nullptr && access.channels != nullptr
            ? access.channels(subPrograms[kShaderVertex])
            : nullptr;
    SetPreparedShaders(channels, programs, params, values, recording != nullptr ? patches : nullptr);
}

void GfxDeviceClient::SetShadersThreadable(const VertexChannelBindings* channels,
                                           GpuProgram* const programs[kShaderTypeCount],
                                           const GpuProgramParameters* const params[kShaderTypeCount],
                                           const uint8_t* const values[kShaderTypeCount]) {
    SetPreparedShaders(channels, programs, params, values, nullptr);
}

void GfxDeviceClient::NoteActivePrograms(GpuProgram* const programs[kShaderTypeCount]) {
    // A slot's kind is active when the program in it is of that kind; a GLSL program is vertex and fragment
    // program at once.
    for (int kind = 0; kind < kShaderTypeCount; ++kind)
        m_CurrentQueue->shaderActive[kind] = false;
    for (int kind = 0; kind < kShaderTypeCount; ++kind) {
        if (programs[kind] == nullptr)
            continue;
        const int programKind = programs[kind]->GetImplType();
        if (programKind == kind)
            m_CurrentQueue->shaderActive[kind] = true;
        if (programKind == GpuProgram::kImplGLSL)
            m_CurrentQueue->shaderActive[kShaderVertex] = m_CurrentQueue->shaderActive[kShaderFragment] = true;
    }
    m_CurrentQueue->shadersSet = true;
}

void GfxDeviceClient::SetPreparedShaders(const VertexChannelBindings* channels,
                                         GpuProgram* const programs[kShaderTypeCount],
                                         const GpuProgramParameters* const params[kShaderTypeCount],
                                         const uint8_t* const values[kShaderTypeCount],
                                         const DisplayListPatchLists* patches) {
    NoteActivePrograms(programs);
    SyncBuiltinValues();
    if (!m_Serialize) {
        if (auto* real = dynamic_cast<GfxThreadableDevice*>(&Real()))
            real->SetShadersThreadable(channels, programs, params, values);
        return;
    }
    ShadersRecord rec{};
    for (int kind = 0; kind < kShaderTypeCount; ++kind) {
        // A worker in another process uses its own parameters of the program, whose layout these were made from.
        rec.programs[kind] = ProgramUnit(m_ClientProcess, programs[kind]);
        rec.params[kind] = m_ClientProcess ? 0 : ClientPointerUnit(params[kind]);
        rec.sizes[kind] = params[kind] != nullptr && values[kind] != nullptr ? params[kind]->GetValuesSize() : 0;
    }
    WriteRecord(kGfxCmd_SetShadersMainThread, &rec, sizeof(rec));
    DisplayListContext* recording = RecordingContext();
    for (int kind = 0; kind < kShaderTypeCount; ++kind) {
        if (rec.sizes[kind] <= 0)
            continue;
        // An aligned unit, not a raw one (the blocks are whole words, so both start at the same place): a raw unit
        // cannot go in chunks, and a block above the ring's size could then never be written.
        const size_t at = Out().WriteBytes(values[kind], size_t(rec.sizes[kind]));
        // Values from the global sheet, the built-ins or nowhere are looked up again at every call of the list:
        // their places move from the block's start to where the block now lies in the recorded bytes.
        if (recording != nullptr && patches != nullptr)
            AppendMovedPatches(*recording, patches[kind], int32_t(at), rec.sizes[kind]);
    }
}

void GfxDeviceClient::SetTexturesThreadable(const GpuProgramTextureParams*, const uint8_t*, const float*) {
    ErrorString("GfxDeviceClient: textures are bound with the programs' prepared values");
}

GpuProgramParameters* GfxDeviceClient::CreateShaderParameters(SubProgram* program, int fogMode) {
    if (m_ClientProcess)
        return nullptr;
    auto* real = dynamic_cast<GfxThreadableDevice*>(&Real());
    if (real == nullptr)
        return nullptr;
    // Threaded, the worker makes them on its own thread (the device's program objects are its), from the main
    // queue even while a list is recorded, and the caller waits for them.
    if (!m_Threaded || m_ThreadOwnershipCount > 0 || m_Worker == nullptr || !m_Worker->Started())
        return real->CreateShaderParameters(program, fogMode);
    GpuProgramParameters* result = nullptr;
    const ShaderParametersRecord rec{ClientPointerUnit(program), fogMode, 0, ClientPointerUnit(&result)};
    DisplayListContext* current = m_CurrentQueue;
    m_CurrentQueue = &m_Queues[0];
    WriteRecord(kGfxCmd_CreateShaderParameters, &rec, sizeof(rec));
    Submit();
    WaitReply();
    m_CurrentQueue = current;
    return result;
}

bool GfxDeviceClient::IsShaderActive(ShaderType type) const {
    return type >= 0 && type < kShaderTypeCount && m_CurrentQueue->shaderActive[type];
}

void GfxDeviceClient::DestroySubProgram(SubProgram* subProgram) {
    TAVRO_CLIENT_FORWARD(DestroySubProgram(subProgram));
    const uint64_t unit = ClientPointerUnit(subProgram);
    WriteRecord(kGfxCmd_DestroySubProgram, &unit, sizeof(unit));
}

void GfxDeviceClient::DeleteGpuProgram(GpuProgram* program) {
    if (program == nullptr)
        return;
    if (m_ClientProcess) {
        const uint64_t unit = ProgramUnit(true, program);
        WriteMainRecord(kGfxCmd_DeleteGpuProgram, &unit, sizeof(unit));
        delete program;
        return;
    }
    // A sub-program the worker destroys (its DestroySubProgram is queued behind every draw that used it) asks for
    // this from the worker's own thread: the worker holds the device and is past those draws, so the program goes
    // there at once. Writing the command instead would put bytes into the main thread's stream from another thread.
    const bool onWorker = m_Worker != nullptr && std::this_thread::get_id() == m_Worker->ThreadId();
    if (!m_Serialize || !m_Threaded || onWorker) {
        Real().DeleteGpuProgram(program);
        return;
    }
    const uint64_t unit = ClientPointerUnit(program);
    WriteMainRecord(kGfxCmd_DeleteGpuProgram, &unit, sizeof(unit));
}

void GfxDeviceClient::ConfigureConstantBuffers(int nameID, int size) {
    TAVRO_CLIENT_FORWARD(ConfigureConstantBuffers(nameID, size));
    // Two units, as the worker reads them: one 8-byte unit would move differently at the ring's end.
    WriteRecord(kGfxCmd_ConfigureConstantBuffers, &nameID, sizeof(int32_t));
    Out().WriteUnit(int32_t(size));
}

void GfxDeviceClient::SyncBuiltinValues() {
    if (!m_Serialize)
        return;
    BuiltinShaderParamValues& now = GetBuiltinParamValues();
    // Entries are compared with what the worker last got: only what the main thread changed travels, so values the
    // real device computes itself (matrices, lights) are never overwritten with stale copies.
    std::vector<uint8_t>& changes = m_ValueScratch;
    changes.clear();
    auto add = [&](int32_t kind, int32_t index, const void* value, size_t size) {
        const size_t at = changes.size();
        changes.resize(at + 8 + size);
        std::memcpy(changes.data() + at, &kind, 4);
        std::memcpy(changes.data() + at + 4, &index, 4);
        std::memcpy(changes.data() + at + 8, value, size);
    };
    int32_t count = 0;
    for (int i = 0; i < kShaderVecCount; ++i)
        if (std::memcmp(&now.GetVector(i), &m_SentBuiltins.GetVector(i), sizeof(BuiltinVector4)) != 0) {
            add(0, i, &now.GetVector(i), sizeof(BuiltinVector4));
            m_SentBuiltins.SetVector(i, &now.GetVector(i).x);
            ++count;
        }
    for (int i = 0; i < kShaderMatCount; ++i)
        if (std::memcmp(&now.GetMatrix(i), &m_SentBuiltins.GetMatrix(i), sizeof(Matrix4x4f)) != 0) {
            add(1, i, now.GetMatrix(i).GetPtr(), sizeof(Matrix4x4f));
            m_SentBuiltins.SetMatrix(i, now.GetMatrix(i));
            ++count;
        }
    for (int i = 0; i < kBuiltinTextureCount; ++i)
        if (std::memcmp(&now.GetTexture(i), &m_SentBuiltins.GetTexture(i), sizeof(BuiltinTextureBinding)) != 0) {
            add(2, i, &now.GetTexture(i), sizeof(BuiltinTextureBinding));
            m_SentBuiltins.SetTexture(i, now.GetTexture(i));
            ++count;
        }
    if (std::memcmp(&now.GetInstanceVector(), &m_SentBuiltins.GetInstanceVector(), sizeof(BuiltinVector4)) != 0) {
        add(3, 0, &now.GetInstanceVector(), sizeof(BuiltinVector4));
        const BuiltinVector4& v = now.GetInstanceVector();
        m_SentBuiltins.SetInstanceVector(v.x, v.y, v.z, v.w);
        ++count;
    }
    if (count == 0)
        return;
    WriteRecord(kGfxCmd_SetBuiltinValues, &count, sizeof(count));
    Out().WriteCountedPayload(changes.data(), uint32_t(changes.size()));
}

void GfxDeviceClient::SetWorldMatrixAndType(const float matrix[16], int transformType) {
    // The base's split, through this client's own writers.
    GfxDevice::SetWorldMatrixAndType(matrix, transformType);
}

const float* GfxDeviceClient::GetDeviceProjectionMatrix() const {
    return m_BuiltinParams.GetMatrix(kShaderMatProj).GetPtr();
}

void GfxDeviceClient::PrepareDrawState(int) {
    SetLoadStateOfActive(2);
    SyncBuiltinValues();
}

void GfxDeviceClient::UpdateTexGenMasks(int unit, int mode) {
    if (unit < 0 || unit >= 32)
        return;
    const uint32_t bit = 1u << unit;
    m_TexGenMaskA = (mode == 2 || mode == 3) ? (m_TexGenMaskA | bit) : (m_TexGenMaskA & ~bit);
    m_TexGenMaskB = (mode == 1 || mode == 4 || mode == 5) ? (m_TexGenMaskB | bit) : (m_TexGenMaskB & ~bit);
}

bool GfxDeviceClient::TexGenQueryUnitA(int unit) const {
    return !m_CurrentQueue->shaderActive[kShaderVertex] && unit >= 0 && unit < 32 && (m_TexGenMaskA >> unit & 1u);
}
bool GfxDeviceClient::TexGenQueryUnitB(int unit) const {
    return !m_CurrentQueue->shaderActive[kShaderVertex] && unit >= 0 && unit < 32 && (m_TexGenMaskB >> unit & 1u);
}
bool GfxDeviceClient::TexGenQueryAnyA() const {
    return !m_CurrentQueue->shaderActive[kShaderVertex] && m_TexGenMaskA != 0;
}
bool GfxDeviceClient::TexGenQueryAnyB() const {
    return !m_CurrentQueue->shaderActive[kShaderVertex] && m_TexGenMaskB != 0;
}

// Skinning and batching: the base's steps on this device, whose buffers and dynamic chunk are the client's.

void GfxDeviceClient::BeginSkinning(int maxSkinCount) {
    if (!m_Threaded) {
        Real().BeginSkinning(maxSkinCount);
        return;
    }
    // The worker's pass skins into the real buffers; this side's pass serves records with their own destination.
    Out().WriteCommand(kGfxCmd_BeginSkinning);
    Out().WriteUnit(int32_t(maxSkinCount));
    GfxDevice::BeginSkinning(maxSkinCount);
}
bool GfxDeviceClient::SkinMesh(const SkinMeshInfo& skin, VBO* vbo) {
    auto* threaded = dynamic_cast<ThreadedVBO*>(vbo);
    if (!m_Threaded)
        return Real().SkinMesh(skin, threaded != nullptr ? threaded->GetRealBuffer() : vbo);
    if (skin.outVertices != nullptr || threaded == nullptr)
        return GfxDevice::SkinMesh(skin, vbo);
    // A list replayed again would skin with a freed bone block: the record never belongs to one.
    if (m_RecordingDepth > 0)
        m_CurrentQueue->notReusable = true;
    Out().WriteCommand(kGfxCmd_SkinMesh);
    Out().WriteUnit(skin);
    Out().WriteUnit(threaded->Unit());
    Submit();
    return true;
}
void GfxDeviceClient::EndSkinning() {
    if (!m_Threaded) {
        Real().EndSkinning();
        return;
    }
    // No submit of its own: the worker sees it with the next command that hands the stream over. Written before
    // this side's pass ends, so whatever ending the pass writes (the unmapping of a buffer this side skinned into)
    // comes after it.
    Out().WriteCommand(kGfxCmd_EndSkinning);
    GfxDevice::EndSkinning();
}
// Batches are built by the real device on the worker; these only write their records.
bool GfxDeviceClient::BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology) {
    if (!m_Threaded)
        return Real().BeginStaticBatching(channels, topology);
    const StaticBatchBeginRecord rec{channels, int32_t(topology)};
    WriteRecord(kGfxCmd_BeginStaticBatching, &rec, sizeof(rec));
    return true;
}
void GfxDeviceClient::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh,
                                      const IndexDataRecord& indices, int indexCount) {
    if (!m_Threaded) {
        Real().StaticBatchMesh(firstVertex, vertexCount, subMesh, indices, indexCount);
        return;
    }
    // The record names the caller's indices, good for this frame only: a list never calls it again.
    const StaticBatchMeshRecord rec{firstVertex, vertexCount, subMesh, indices, int32_t(indexCount)};
    WriteRecord(kGfxCmd_StaticBatchMesh, &rec, sizeof(rec), true);
}
void GfxDeviceClient::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels) {
    auto* threaded = dynamic_cast<ThreadedVBO*>(&vbo);
    if (!m_Threaded) {
        Real().EndStaticBatching(threaded != nullptr ? *threaded->GetRealBuffer() : vbo, matrix, transformType,
                                 channels);
        return;
    }
    if (threaded == nullptr) {
        ErrorString("GfxDeviceClient: a static batch drawn from a buffer the worker cannot see");
        return;
    }
    StaticBatchEndRecord rec{};
    rec.cell = threaded->Unit();
    std::memcpy(rec.matrix, matrix, sizeof(rec.matrix));
    rec.transformType = transformType;
    rec.channels = channels;
    WriteRecord(kGfxCmd_EndStaticBatching, &rec, sizeof(rec));
    Submit();
}
bool GfxDeviceClient::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask,
                                           uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology) {
    if (!m_Threaded)
        return Real().BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
    // The caller draws the objects one by one when this answers false, so it answers what the real device will:
    // its own refusals (no transform hook, not triangles, no or too many vertices, no indices) and a dynamic
    // buffer that never gives a chunk.
    if (GetMeshDeviceHooks().appendDynamicBatchVertices == nullptr || topology != kPrimitiveTriangles ||
        maxVertices == 0 || maxVertices > 65535 || maxIndices == 0 || !m_RealGivesChunks)
        return false;
    const DynamicBatchBeginRecord rec{channels, channelMask, maxVertices, maxIndices, int32_t(topology)};
    WriteRecord(kGfxCmd_BeginDynamicBatching, &rec, sizeof(rec));
    m_DynamicBatchCount = 0;
    return true;
}
void GfxDeviceClient::DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                                       uint32_t vertexCount, const SubMeshRecord& subMesh,
                                       const IndexDataRecord& indices, int indexCount) {
    if (!m_Threaded) {
        Real().DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, subMesh, indices, indexCount);
        return;
    }
    DynamicBatchMeshRecord rec{};
    std::memcpy(rec.matrix, matrix, sizeof(rec.matrix));
    rec.vertices = vertices;
    rec.firstVertex = firstVertex;
    rec.vertexCount = vertexCount;
    rec.subMesh = subMesh;
    rec.indices = indices;
    rec.indexCount = indexCount;
    WriteRecord(kGfxCmd_DynamicBatchMesh, &rec, sizeof(rec), true);
    Submit();
}
void GfxDeviceClient::EndDynamicBatching(int transformType) {
    if (!m_Threaded) {
        Real().EndDynamicBatching(transformType);
        return;
    }
    const int32_t value = transformType;
    WriteRecord(kGfxCmd_EndDynamicBatching, &value, sizeof(value));
    Submit();
}
int GfxDeviceClient::DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount,
                                        const uint16_t* indices, int indexCount, uint32_t color) {
    if (!m_Threaded)
        return Real().DynamicBatchSprite(matrix, sprite, vertexCount, indices, indexCount, color);
    if (sprite == nullptr || indices == nullptr || vertexCount <= 0 || indexCount <= 0)
        return m_DynamicBatchCount;
    DynamicBatchSpriteRecord rec{};
    std::memcpy(rec.matrix, matrix, sizeof(rec.matrix));
    rec.sprite = ClientPointerUnit(sprite);
    rec.indices = ClientPointerUnit(indices);
    rec.vertexCount = vertexCount;
    rec.indexCount = indexCount;
    rec.color = color;
    WriteRecord(kGfxCmd_DynamicBatchSprite, &rec, sizeof(rec), true);
    Submit();
    return ++m_DynamicBatchCount;
}
void GfxDeviceClient::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) {
    if (!m_Threaded) {
        Real().AddBatchingStats(batchedTris, batchedVerts, batchedCalls);
        return;
    }
    const BatchingStatsRecord rec{batchedTris, batchedVerts, batchedCalls};
    WriteRecord(kGfxCmd_AddBatchingStats, &rec, sizeof(rec));
}

// Statistics

void GfxDeviceClient::BeginFrameStats() {
    GfxDevice::BeginFrameStats();
    // The client's render time sums the frame's EndRenderStats on this thread: a frame's statistics start it again.
    GetFrameStats().ClearResourceCounters();
    TAVRO_CLIENT_FORWARD(BeginFrameStats());
    WriteRecord(kGfxCmd_BeginFrameStats, nullptr, 0);
}
void GfxDeviceClient::EndFrameStats() {
    m_BackColor.loadState = m_BackDepth.loadState = 0;
    GfxDevice::EndFrameStats();
    TAVRO_CLIENT_FORWARD(EndFrameStats());
    // The render time counts from here: waits for ring room before it are none of this frame's.
    if (CommandRing* ring = Out().Ring())
        ring->TakeWriterWaitSeconds();
    WriteRecord(kGfxCmd_EndFrameStats, nullptr, 0);
}
void GfxDeviceClient::EndRenderStats() {
    GfxDevice::EndRenderStats();
    TAVRO_CLIENT_FORWARD(EndRenderStats());
    // Time spent waiting for the worker to free ring room is the worker's rendering, not this thread's.
    if (CommandRing* ring = Out().Ring())
        GetFrameStats().SubtractRenderTime(ring->TakeWriterWaitSeconds());
    WriteRecord(kGfxCmd_EndRenderStats, nullptr, 0);
}
void GfxDeviceClient::SaveStats() {
    GfxDevice::SaveStats();
    TAVRO_CLIENT_FORWARD(SaveStats());
    WriteRecord(kGfxCmd_SaveStats, nullptr, 0);
}
void GfxDeviceClient::RestoreStats() {
    GfxDevice::RestoreStats();
    TAVRO_CLIENT_FORWARD(RestoreStats());
    WriteRecord(kGfxCmd_RestoreStats, nullptr, 0);
}
void GfxDeviceClient::SynchronizeStats() {
    // The client's own render timer runs on this thread: only what the device counted is taken over.
    if (!m_Threaded) {
        GetFrameStats().CopyPublished(Real().GetFrameStats());
        return;
    }
    // The snapshot the worker took at the previous synchronisation; this command asks for the next.
    if (m_Worker != nullptr) {
        GfxDeviceStats last;
        m_Worker->GetLastStats(last);
        GetFrameStats().CopyPublished(last);
    }
    // Recorded like any state command: inside a list the snapshot is taken when the list runs.
    WriteRecord(kGfxCmd_SynchronizeStats, nullptr, 0);
}

// Queries

bool GfxDeviceClient::IsReady() {
    return m_Threaded ? true : Real().IsReady();
}

int GfxDeviceClient::AskProcess(int32_t query, int32_t a, int32_t b, int answerWithoutWorker) {
    // Without a worker process (a reader elsewhere that only answers in-stream replies) nothing would answer.
    if (m_Process == nullptr)
        return answerWithoutWorker;
    const int32_t rec[3] = {query, a, b};
    WriteWaitingCommand(kGfxCmd_ProcessQuery, rec, sizeof(rec));
    return m_Process->stopped.load(std::memory_order_acquire) != 0 ? answerWithoutWorker : m_Process->value;
}

bool GfxDeviceClient::IsValidState() {
    if (m_ClientProcess)
        return AskProcess(kGfxProcessQueryIsValidState, 0, 0, 1) != 0;
    return Real().IsValidState();
}

bool GfxDeviceClient::HandleInvalidState() {
    if (IsValidState())
        return true;
    // The client's own buffers and the engine's render textures go with the lost context too: on GL ES 2 the
    // buffers keep their data and are marked lost (sent again on their next use), and every render texture is
    // released, to be made again on its next use.
    if (m_Renderer == kGfxRendererOpenGLES20 || m_Renderer == kGfxRendererOpenGLES20Desktop)
        ReloadAllBuffers();
    ReloadGpuResources(kReloadRenderTextures);
    const bool wasInsideFrame = m_InsideFrame;
    if (wasInsideFrame)
        EndFrame();
    const bool handled = m_ClientProcess ? AskProcess(kGfxProcessQueryHandleInvalidState, 0, 0, 0) != 0
                                         : WithRealDevice([](GfxDevice& real) { return real.HandleInvalidState(); });
    if (handled && wasInsideFrame)
        BeginFrame();
    return handled;
}

void GfxDeviceClient::ResetDynamicResources() {
    if (m_ClientProcess) {
        AskProcess(kGfxProcessQueryResetDynamicResources, 0, 0, 0);
        return;
    }
    Real().ResetDynamicResources();
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) {
    // A native texture of this process means nothing to a device in another.
    if (m_ClientProcess) {
        ErrorString("GfxDeviceClient: a native texture cannot be registered with a device in another process");
        return;
    }
    WithRealDevice([&](GfxDevice& real) {
        real.RegisterNativeTexture(texture, nativeTexture);
        return 0;
    });
}
intptr_t GfxDeviceClient::GetNativeTexturePointer(TextureID texture) {
    // An address in another process is no pointer here.
    if (m_ClientProcess)
        return 0;
    return WithRealDevice([&](GfxDevice& real) { return real.GetNativeTexturePointer(texture); });
}
intptr_t GfxDeviceClient::GetNativeTextureID(TextureID texture) {
    if (m_ClientProcess)
        return AskProcess(kGfxProcessQueryNativeTextureID, texture.m_ID, 0, 0);
    return WithRealDevice([&](GfxDevice& real) { return real.GetNativeTextureID(texture); });
}
int GfxDeviceClient::OwnedQuery() {
    if (m_ClientProcess)
        return AskProcess(kGfxProcessQueryOwned, 0, 0, 0);
    return WithRealDevice([](GfxDevice& real) { return real.OwnedQuery(); });
}
int GfxDeviceClient::GetDefaultRTFormat() const {
    auto* self = const_cast<GfxDeviceClient*>(this);
    if (m_ClientProcess)
        return self->AskProcess(kGfxProcessQueryDefaultRTFormat, 0, 0, 0);
    // Only a GL ES 2 device has a format of its own to tell: that of the real surface behind the active colour
    // surface 0 (the back buffer's for none); every other device answers 0. The device is not asked: the mirror
    // names the surface, and the format is read from the real records.
    if (m_Renderer != kGfxRendererOpenGLES20)
        return 0;
    const auto* gles = dynamic_cast<const GfxDeviceGLES*>(&Real());
    if (gles == nullptr)
        return 0;
    // Threaded, the worker fills the real handle and the device's records: this thread reads them only once the
    // worker is past every command written so far (else a surface just made would read as the back buffer).
    if (m_Threaded && m_Worker != nullptr && m_Worker->Started())
        self->WaitOnCPUFence(self->InsertCPUFence());
    const ClientRenderSurface* color = m_ActiveColors[0];
    return gles->GetRenderTextureFormatGLES(color != nullptr ? color->real : nullptr);
}
int GfxDeviceClient::GetDefaultHDRRTFormat() const {
    constexpr int kARGBHalfRTFormat = 2; // the half-float render-texture format every device but GL ES 2 renders to
    auto* self = const_cast<GfxDeviceClient*>(this);
    if (m_ClientProcess)
        return self->AskProcess(kGfxProcessQueryDefaultHDRRTFormat, 0, 0, 0);
    if (m_Renderer != kGfxRendererOpenGLES20 || GetDeviceCaps().renderTextureFormatSupported[kARGBHalfRTFormat])
        return kARGBHalfRTFormat;
    return GetDefaultRTFormat();
}
bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const {
    if (m_ClientProcess)
        return const_cast<GfxDeviceClient*>(this)->AskProcess(kGfxProcessQueryRenderTargetSize, width, height, 0) != 0;
    // Answered from the capabilities; no GL call.
    return Real().IsRenderTargetSizeSupported(width, height);
}

// Extension operations: no device of this platform does anything in them, but each keeps its own layout, one unit
// per value, so a reader that reads them by the same units stays in step.

void GfxDeviceClient::WriteExtensionWords(int op, std::initializer_list<int32_t> words) {
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + op - 1));
    for (const int32_t w : words)
        Out().WriteUnit(w);
}

void GfxDeviceClient::WriteExtensionHolders(int count, GfxExtensionHandle* const* holders) {
    Out().WriteUnit(int32_t(count));
    for (int i = 0; i < count; ++i)
        Out().WritePointer(holders[i]);
}

void GfxDeviceClient::ExtensionOp1(int handle, const void* data, int size) {
    TAVRO_CLIENT_FORWARD(ExtensionOp1(handle, data, size));
    // The block is streamed whatever its size, so a list could not hold it as it holds an inline payload.
    if (m_RecordingDepth > 0)
        m_CurrentQueue->notReusable = true;
    const uint32_t n = data != nullptr ? uint32_t(std::max(size, 0)) : 0;
    WriteExtensionWords(1, {handle, int32_t(n)});
    Out().WriteStreamed(data, n);
}

void GfxDeviceClient::ExtensionOp2(int a, int b, int c) {
    TAVRO_CLIENT_FORWARD(ExtensionOp2(a, b, c));
    // The stream carries the second and third arguments swapped; the worker swaps them back.
    WriteExtensionWords(2, {a, c, b});
    Submit();
    WaitForWorker();
}

void GfxDeviceClient::ExtensionOp3(int a, int b, int c) {
    TAVRO_CLIENT_FORWARD(ExtensionOp3(a, b, c));
    WriteExtensionWords(3, {a, b, c});
}
void GfxDeviceClient::ExtensionOp4(int a, int b) {
    TAVRO_CLIENT_FORWARD(ExtensionOp4(a, b));
    WriteExtensionWords(4, {a, b});
}
void GfxDeviceClient::ExtensionOp5(int a, int b) {
    TAVRO_CLIENT_FORWARD(ExtensionOp5(a, b));
    WriteExtensionWords(5, {a, b});
}
void GfxDeviceClient::ExtensionOp6() {
    TAVRO_CLIENT_FORWARD(ExtensionOp6());
    WriteExtensionWords(6, {});
}

void GfxDeviceClient::ExtensionOp7(GfxExtensionHandle* holder, const void* data, int size) {
    if (!m_Serialize) {
        RunHeldExtensionOp7(Real(), holder, data, size);
        return;
    }
    // The handle it makes goes into the holder once, when the worker runs it: a list called again would make another.
    if (m_RecordingDepth > 0)
        m_CurrentQueue->notReusable = true;
    const uint32_t n = data != nullptr ? uint32_t(std::max(size, 0)) : 0;
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + 6));
    Out().WritePointer(holder);
    Out().WriteUnit(int32_t(n));
    Out().WriteStreamed(data, n);
}

void GfxDeviceClient::ExtensionOp8(GfxExtensionHandle* holder) {
    if (!m_Serialize) {
        Real().ExtensionOp8(holder);
        delete holder;
        return;
    }
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + 7));
    Out().WritePointer(holder); // the worker frees it after the call
}

void GfxDeviceClient::ExtensionOp9(int count, GfxExtensionHandle* const* holders) {
    if (!m_Serialize) {
        RunHeldExtensionOp9(Real(), count, holders);
        return;
    }
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + 8));
    WriteExtensionHolders(std::max(count, 0), holders);
}

void GfxDeviceClient::ExtensionOp10(int count, GfxExtensionHandle* const* holders) {
    if (!m_Serialize) {
        RunHeldExtensionOp10(Real(), count, holders);
        return;
    }
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + 9));
    WriteExtensionHolders(std::max(count, 0), holders); // the worker frees them
}

void GfxDeviceClient::ExtensionOp11(int a, int b, int c, int d) {
    TAVRO_CLIENT_FORWARD(ExtensionOp11(a, b, c, d));
    WriteExtensionWords(11, {a, b, c, d});
}

void GfxDeviceClient::ExtensionOp12(int handle) {
    TAVRO_CLIENT_FORWARD(ExtensionOp12(handle));
    if (handle != 0)
        WriteExtensionWords(12, {handle});
}

void GfxDeviceClient::ExtensionOp13(int count, GfxExtensionHandle* const* holders, int value, const int32_t* first,
                                    const int32_t* second, const int32_t* third, const void* data, int size) {
    TAVRO_CLIENT_FORWARD(ExtensionOp13(count, holders, value, first, second, third, data, size));
    const int n = std::max(count, 0);
    WriteExtensionWords(13, {n, value});
    for (int i = 0; i < n; ++i) {
        Out().WritePointer(holders[i]);
        Out().WriteUnit(first[i]);
        Out().WriteUnit(second[i]);
        Out().WriteUnit(third[i]);
    }
    const uint32_t bytes = data != nullptr ? uint32_t(std::max(size, 0)) : 0;
    Out().WriteUnit(int32_t(bytes));
    Out().WriteStreamed(data, bytes);
}

void GfxDeviceClient::ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB, int countC,
                                    const int32_t* pairsC, int countD, const int32_t* triplesD) {
    TAVRO_CLIENT_FORWARD(ExtensionOp14(countA, pairsA, countB, valuesB, countC, pairsC, countD, triplesD));
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + 13));
    const auto list = [&](int count, const int32_t* values, int width) {
        const int n = std::max(count, 0);
        Out().WriteUnit(int32_t(n));
        for (int i = 0; i < n * width; ++i)
            Out().WriteUnit(values[i]);
    };
    list(countA, pairsA, 2);
    list(countB, valuesB, 1);
    list(countC, pairsC, 2);
    list(countD, triplesD, 3);
}

void GfxDeviceClient::ExtensionOp15(GfxExtensionHandle* holder, int a, int b, int c) {
    if (!m_Serialize) {
        RunHeldExtensionOp15(Real(), holder, a, b, c);
        return;
    }
    if (holder == nullptr)
        return;
    Out().WriteCommand(GfxCommand(kGfxCmd_ExtensionOp1 + 14));
    Out().WritePointer(holder);
    Out().WriteUnit(int32_t(a));
    Out().WriteUnit(int32_t(b));
    Out().WriteUnit(int32_t(c));
}

void GfxDeviceClient::ExtensionOp16(int a, int b, int c) {
    TAVRO_CLIENT_FORWARD(ExtensionOp16(a, b, c));
    WriteExtensionWords(16, {a, b, c});
}
void GfxDeviceClient::ExtensionOp17(int a, int b, int c) {
    TAVRO_CLIENT_FORWARD(ExtensionOp17(a, b, c));
    WriteExtensionWords(17, {a, b, c});
}

void GfxDeviceClient::SetActiveDisplay(int displayIndex) {
    TAVRO_CLIENT_FORWARD(SetActiveDisplay(displayIndex));
    const int32_t value = displayIndex;
    WriteRecord(kGfxCmd_SetActiveDisplay, &value, sizeof(value));
}

void GfxDeviceClient::SetDisplayValue(int value) {
    TAVRO_CLIENT_FORWARD(SetDisplayValue(value));
    const int32_t v = value;
    WriteRecord(kGfxCmd_SetDisplayValue, &v, sizeof(v));
    Submit();
}
