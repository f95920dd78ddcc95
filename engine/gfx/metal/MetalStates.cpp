// Render-state objects, the pipeline and depth-stencil caches and the per-draw state commit of the Metal device.
#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/metal/FixedFunctionMetal.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "engine/gfx/metal/MetalVertexLayouts.h"

// Everything a pipeline state depends on. Built zero-filled and compared as bytes.
struct MetalPipelineKey {
    // Programs, layout and blend state count by address, not by content. For the blend state this
    // works because CreateBlendState returns one object per distinct description.
    GpuProgramMetal* vertexProgram;
    GpuProgramMetal* fragmentProgram;
    const MetalVertexLayout* vertexLayout;
    const DeviceBlendState* blendState;
    uint32_t colorFormats[4];
    uint32_t depthFormat;
    uint32_t stencilFormat;
    int32_t fogMode;
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
};

// Compared as bytes like the pipeline key, so it has to be zeroed before it is filled: with 8-byte
// pointers the members take 17 bytes and the struct 24, and the 7 padding bytes are part of the
// comparison.
struct MetalDepthStencilKey {
    const DeviceDepthState* depth;
    const DeviceStencilState* stencil;
    uint8_t invertProjection;
};

namespace {
// Copies the whole object, padding included, so T must be trivially copyable and zeroed
// beforehand. Stray padding would make equal keys miss the cache.
template <class T> std::vector<uint8_t> KeyBytes(const T& key) {
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &key, sizeof(T));
    return bytes;
}

// Returns one shared state object per distinct description. The setters can then compare pointers
// to find a change, and the pipeline and depth-stencil keys can store addresses. Each state sits
// behind a unique_ptr, so its address holds while the map grows.
template <class Desc, class State, class Map> const State* InternMetalState(Map& map, const Desc& desc) {
    std::array<unsigned char, sizeof(Desc)> key;
    std::memcpy(key.data(), &desc, sizeof(Desc));
    // operator[] adds an empty slot for a new key, so the null test below tells a first request
    // from a repeat.
    auto& slot = map[key];
    if (!slot) {
        slot = std::make_unique<State>();
        slot->desc = desc;
    }
    return slot.get();
}
} // namespace

const DeviceBlendState* GfxDeviceMetal::CreateBlendState(const GfxBlendStateDesc& desc) {
    return InternMetalState<GfxBlendStateDesc, DeviceBlendState>(m_BlendStates, desc);
}
const DeviceDepthState* GfxDeviceMetal::CreateDepthState(const GfxDepthStateDesc& desc) {
    return InternMetalState<GfxDepthStateDesc, DeviceDepthState>(m_DepthStates, desc);
}
const DeviceStencilState* GfxDeviceMetal::CreateStencilState(const GfxStencilStateDesc& desc) {
    return InternMetalState<GfxStencilStateDesc, DeviceStencilState>(m_StencilStates, desc);
}
const DeviceRasterState* GfxDeviceMetal::CreateRasterState(const GfxRasterStateDesc& desc) {
    return InternMetalState<GfxRasterStateDesc, DeviceRasterState>(m_RasterStates, desc);
}

// Needs no dirty flag: the blend state is part of the pipeline key that SetupDrawState builds for
// each draw. The alpha reference goes to all four components of a built-in shader parameter
// instead of into the pipeline.
void GfxDeviceMetal::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    m_BlendState = state;
    m_BuiltinParams.SetVector(kShaderVecGlesAlphaTestReference, alphaRef, alphaRef, alphaRef, alphaRef);
}
// Only records the change; SetupDrawState sends it to the encoder with the next draw. The same
// goes for the depth and stencil setters below.
void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state) {
    if (state != m_RasterState) {
        m_RasterState = state;
        m_RasterDirty = true;
    }
}
void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state) {
    if (state != m_DepthState) {
        m_DepthState = state;
        m_DepthStencilDirty = true;
    }
}
// The reference value is compared as well, because it is set on the encoder separately from the
// depth-stencil object. One flag covers both, so either change sends both again.
void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    if (state != m_StencilState || stencilRef != m_StencilRef) {
        m_StencilState = state;
        m_StencilRef = stencilRef;
        m_DepthStencilDirty = true;
    }
}

// Affects only the next pass that uses the surface, which clears the hint again. A pass already
// open on it has made its load decision.
void GfxDeviceMetal::DiscardContents(RenderSurfaceHandle& surface) {
    if (surface.IsValid())
        static_cast<MetalSurface*>(surface.object)->loadHint = MetalSurface::kLoadDiscard;
}

// Forgets what the device believes is bound. A new encoder starts with no pipeline, buffers or
// states, so this has to run whenever the encoder is replaced; otherwise the redundancy checks
// would skip binds the new encoder needs. SetRenderTargets and the read-back and grab paths call
// it.
void GfxDeviceMetal::InvalidateState() {
    m_ImmediateVertices.clear();
    std::memset(m_CurrentVertex, 0, sizeof(m_CurrentVertex));
    m_BlendState = nullptr;
    m_RasterState = nullptr;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    m_RasterDirty = m_DepthStencilDirty = true;
    for (int kind = 0; kind < kShaderTypeCount; ++kind) {
        m_Programs[kind] = m_ActivePrograms[kind] = nullptr;
        m_Params[kind] = nullptr;
        // -1 marks a texture slot as empty, since 0 could be taken for a real entry.
        std::fill(m_ActiveTextures[kind], m_ActiveTextures[kind] + 32, -1);
    }
    for (int i = 0; i < 4; ++i) {
        m_BoundStreams[i].reset();
        m_BoundStreamOffsets[i] = 0;
    }
    m_LastPipeline = nullptr;
    // Differs from any non-negative reference, so the next SetStencilState with one is seen as a
    // change even when its state is null.
    m_StencilRef = -1;
    m_TexUnitCount = 0;
    for (TexUnit& u : m_TexUnits)
        u = TexUnit();
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    // Inside a pass the clear can no longer be a load action: the render module's clear quad draws it, in a pass
    // that loads what is there. That quad lies on the far plane, so the depth and stencil values go unused.
    if (ClearMetal(clearFlags, color, depth, stencil)) {
        // ClearMetal also returns true after a pass has ended, when no encoder is open, so one is
        // opened before the quad is drawn.
        EnsureRenderPassMetal();
        if (ClearQuadFunction quad = GetClearQuadFunction())
            quad(clearFlags, color);
    }
}

// stream must be 0 to 3, the size of the bound-stream arrays. The early return relies on
// InvalidateState having cleared them whenever the encoder changed.
void GfxDeviceMetal::SetVertexStream(const std::shared_ptr<metal::Buffer>& buffer, int offset, int stream) {
    MetalFrameState& s = GetMetalFrameState();
    if (buffer == m_BoundStreams[stream] && offset == m_BoundStreamOffsets[stream])
        return;
    m_BoundStreams[stream] = buffer;
    m_BoundStreamOffsets[stream] = offset;
    EnsureRenderPassMetal();
    if (s.encoder)
        s.encoder->setVertexBuffer(buffer, size_t(offset), stream + 1);
}

void GfxDeviceMetal::BindConstantColorStream() {
    MetalFrameState& s = GetMetalFrameState();
    EnsureRenderPassMetal();
    if (s.encoder)
        s.encoder->setVertexBuffer(m_ConstantColorBuffer, 0, 5);
}

// keyBytes has to be the byte form of the same key: the lookup uses the bytes, while the
// descriptor is built from the fields. Pipelines are costly to build, so each distinct key is
// built once and then served from the cache.
std::shared_ptr<metal::RenderPipelineState> GfxDeviceMetal::GetPipelineState(const std::vector<uint8_t>& keyBytes,
                                                                             const MetalPipelineKey& key) {
    auto found = m_PipelineCache.find(keyBytes);
    if (found != m_PipelineCache.end())
        return found->second;
    metal::RenderPipelineDescriptor desc;
    desc.depthAttachmentPixelFormat = key.depthFormat;
    desc.stencilAttachmentPixelFormat = key.stencilFormat;
    desc.sampleCount = key.sampleCount;
    // The attachments are the pass's active colour surfaces; the key's formats beyond them are 0.
    const int colorCount = std::clamp(GetMetalFrameState().targets.colorCount, 0, 4);
    for (int i = 0; i < colorCount; ++i) {
        metal::RenderPipelineColorAttachmentDescriptor& a = desc.colorAttachments[i];
        a.pixelFormat = key.colorFormats[i];
        // Without a blend state or without a surface in this slot, the attachment keeps the
        // descriptor's defaults.
        if (key.blendState == nullptr || a.pixelFormat == 0)
            continue;
        const GfxBlendStateDesc& b = key.blendState->desc;
        // Blending is switched off only if source replaces destination in both colour and alpha
        // and all channels are written. A partial write mask counts as not opaque because the mask
        // is set only in the branch below; with factors one and zero, blending still yields the
        // plain source colour.
        const bool opaque = b.srcBlend == kBlendOne && b.srcBlendAlpha == kBlendOne && b.dstBlend == kBlendZero &&
                            b.dstBlendAlpha == kBlendZero && b.blendOp == kBlendOpAdd &&
                            b.blendOpAlpha == kBlendOpAdd && b.renderTargetWriteMask == kColorWriteAll;
        a.blendingEnabled = !opaque;
        if (a.blendingEnabled) {
            a.rgbBlendOperation = MetalBlendOperation(b.blendOp);
            a.alphaBlendOperation = MetalBlendOperation(b.blendOpAlpha);
            a.sourceRGBBlendFactor = MetalBlendFactor(b.srcBlend);
            a.sourceAlphaBlendFactor = MetalBlendFactor(b.srcBlendAlpha);
            a.destinationRGBBlendFactor = MetalBlendFactor(b.dstBlend);
            a.destinationAlphaBlendFactor = MetalBlendFactor(b.dstBlendAlpha);
            a.writeMask = b.renderTargetWriteMask;
        }
    }
    // Each program supplies the function for the fog variant, which is why fogMode belongs to the
    // key.
    desc.vertexFunction = key.vertexProgram->GetFunction(key.fogMode);
    desc.fragmentFunction = key.fragmentProgram->GetFunction(key.fogMode);
    desc.label = key.fragmentProgram->name;
    desc.vertexDescriptor = key.vertexLayout->descriptor;
    metal::Error error;
    std::shared_ptr<metal::RenderPipelineState> state =
        m_MetalDevice.newRenderPipelineStateWithDescriptor(desc, &error);
    if (!state)
        PrintfConsole("Metal: Error creating pipeline state: %s\n%s\n", error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
    // A failed key stays cached as null: its error is printed once and later draws skip quietly.
    m_PipelineCache.emplace(keyBytes, state);
    return state;
}

std::shared_ptr<metal::DepthStencilState> GfxDeviceMetal::GetDepthStencilState(const MetalDepthStencilKey& key) {
    const std::vector<uint8_t> bytes = KeyBytes(key);
    auto found = m_DepthStencilCache.find(bytes);
    if (found != m_DepthStencilCache.end())
        return found->second;
    std::shared_ptr<metal::StencilDescriptor> front, back;
    if (key.stencil != nullptr) {
        const GfxStencilStateDesc& s = key.stencil->desc;
        // The parameters run compare, pass, fail, depth fail, and the calls below follow that
        // order. They are all ints, so a swapped pair would compile without complaint. Both faces
        // share the read and write masks.
        auto make = [&](int func, int pass, int fail, int zfail) {
            auto d = std::make_shared<metal::StencilDescriptor>();
            d->stencilCompareFunction = MetalCompareFunction(func);
            d->stencilFailureOperation = MetalStencilOperation(fail);
            d->depthFailureOperation = MetalStencilOperation(zfail);
            d->depthStencilPassOperation = MetalStencilOperation(pass);
            d->readMask = s.readMask;
            d->writeMask = s.writeMask;
            return d;
        };
        // A function of 0 leaves the face's descriptor null, and Metal then does no stencil test
        // for that face.
        if (s.stencilFuncFront != 0)
            front = make(s.stencilFuncFront, s.stencilPassOpFront, s.stencilFailOpFront, s.stencilZFailOpFront);
        if (s.stencilFuncBack != 0)
            back = make(s.stencilFuncBack, s.stencilPassOpBack, s.stencilFailOpBack, s.stencilZFailOpBack);
    }
    metal::DepthStencilDescriptor desc;
    // Without a depth state the draw tests less-or-equal and writes depth, as after
    // InvalidateState.
    desc.depthCompareFunction = MetalCompareFunction(key.depth != nullptr ? key.depth->desc.depthFunc : kFuncLEqual);
    desc.depthWriteEnabled = key.depth != nullptr ? key.depth->desc.depthWrite != 0 : true;
    // On systems older than the tested version the two faces trade places when the projection is
    // inverted. The key includes invertProjection, so both arrangements have their own cached
    // object.
    if (!GetMetalHostHooks().osVersionAtLeast81 && key.invertProjection)
        std::swap(front, back);
    desc.frontFaceStencil = front;
    desc.backFaceStencil = back;
    // The number is the cache size before this entry is added, so labels count up from 0.
    desc.label = "DepthState_#" + std::to_string(m_DepthStencilCache.size());
    std::shared_ptr<metal::DepthStencilState> state = m_MetalDevice.newDepthStencilStateWithDescriptor(desc);
    m_DepthStencilCache.emplace(bytes, state);
    return state;
}

// Brings the encoder in line with the recorded state before a draw. False means the draw has to be
// skipped: no layout, no programs, no encoder or no usable pipeline.
bool GfxDeviceMetal::SetupDrawState(const MetalVertexLayout* layout, const VertexChannelBindings& channels) {
    if (layout == nullptr)
        return false;
    MetalFrameState& s = GetMetalFrameState();
    m_VertexColorPresent = channels.sources[2] == kShaderChannelColor;
    // Zero or a negative mode gives variant 0, which also leaves the fog buffers unbound further
    // down.
    const int fogVariant = m_FogParams.mode > 0 ? m_FogParams.mode : 0;
    // Without a program of its own for either stage, the draw uses the generated pair of its fixed-function state.
    if (m_ActivePrograms[kShaderVertex] == nullptr || m_ActivePrograms[kShaderFragment] == nullptr)
        UseFixedFunctionPrograms(channels);
    // Checked after the fixed-function step, which returns without setting anything when it cannot
    // supply both programs.
    if (m_Programs[kShaderVertex] == nullptr || m_Programs[kShaderFragment] == nullptr)
        return false;

    MetalPipelineKey key;
    // Clears the padding and the unused format slots, both of which take part in the byte
    // comparison.
    std::memset(&key, 0, sizeof(key));
    key.vertexProgram = m_Programs[kShaderVertex];
    key.fragmentProgram = m_Programs[kShaderFragment];
    key.vertexLayout = layout;
    key.blendState = m_BlendState;
    for (int i = 0; i < std::clamp(s.targets.colorCount, 0, 4); ++i) {
        const MetalSurface* c = s.targets.color[i];
        // The formats must match those of the pass the pipeline is used in, so this skips the same
        // empty and textureless slots as BeginRenderPassMetal.
        key.colorFormats[i] = c == nullptr || c->IsPlaceholder() || !c->texture ? 0 : c->texture->pixelFormat();
    }
    // The first colour surface decides for the whole pass. The minimum of 1 covers a surface that
    // reports 0 samples.
    key.sampleCount = s.targets.color[0] != nullptr ? std::max(1, s.targets.color[0]->samples) : 1;
    if (const MetalSurface* d = s.targets.depth; d != nullptr && !d->IsPlaceholder()) {
        key.depthFormat = d->texture ? d->texture->pixelFormat() : 0;
        key.stencilFormat = d->extraTexture ? d->extraTexture->pixelFormat() : 0;
        key.hasStencil = d->extraTexture ? 1 : 0;
    }
    key.fogMode = fogVariant;
    key.depthWrite = m_DepthState != nullptr ? m_DepthState->desc.depthWrite : 0;
    std::shared_ptr<metal::RenderPipelineState> pipeline = GetPipelineState(KeyBytes(key), key);

    PrepareDrawState(0);
    if (!s.encoder)
        return false;
    // A pipeline that failed to build is skipped: drawing with the previous one would draw with the wrong state.
    if (!pipeline)
        return false;
    // Skips the call when the encoder already has this pipeline. InvalidateState nulls
    // m_LastPipeline, so the first draw in a new encoder sets it again.
    if (pipeline.get() != m_LastPipeline) {
        m_LastPipeline = pipeline.get();
        s.encoder->setRenderPipelineState(pipeline);
    }
    // m_InvertProjectionMatrix is read only inside this block and the raster block, so a change to
    // it reaches the encoder only once the dirty flags are set.
    if (m_DepthStencilDirty) {
        m_DepthStencilDirty = false;
        MetalDepthStencilKey dsKey;
        std::memset(&dsKey, 0, sizeof(dsKey));
        dsKey.depth = m_DepthState;
        dsKey.stencil = m_StencilState;
        dsKey.invertProjection = m_InvertProjectionMatrix ? 1 : 0;
        s.encoder->setDepthStencilState(GetDepthStencilState(dsKey));
        s.encoder->setStencilReferenceValue(uint32_t(m_StencilRef));
    }
    // With no raster state the flag stays up, so the first real state is applied when it arrives.
    // Wireframe and the face flips are read here too and need the same flag.
    if (m_RasterDirty && m_RasterState != nullptr) {
        m_RasterDirty = false;
        const GfxRasterStateDesc& r = m_RasterState->desc;
        s.encoder->setCullMode(uint32_t(std::clamp(r.cullMode, 0, 2)));
        // Winding only matters while culling. If m_Backface equals m_FrontFaceFlip, the result is
        // 1 exactly when the projection is inverted; if they differ, it is the reverse. Changing
        // one of the three flips the winding, changing two cancels out.
        const bool ccw = r.cullMode != kCullOff && ((m_Backface == m_FrontFaceFlip) == m_InvertProjectionMatrix);
        s.encoder->setFrontFacingWinding(ccw ? 1 : 0);
        s.encoder->setDepthBias(float(r.depthBias), r.slopeScaledDepthBias, 0.0f);
        s.encoder->setTriangleFillMode(m_Wireframe ? 1 : 0);
    }
    if (fogVariant > 0) {
        // Bound on each fogged draw without a change check. Both stages read the same buffer, the
        // fragment part starting 16 bytes after the vertex part.
        s.encoder->setVertexBuffer(m_FogBuffer, size_t(m_FogOffset), 6);
        s.encoder->setFragmentBuffer(m_FogBuffer, size_t(m_FogOffset + 16), 1);
    }
    return true;
}

// Sets m_Programs but not m_ActivePrograms, so SetupDrawState comes back here for each draw
// without a program pair of its own and picks up changed fixed-function state.
void GfxDeviceMetal::UseFixedFunctionPrograms(const VertexChannelBindings& channels) {
    FixedFunctionStateMetal key;
    BuildFixedFunctionStateMetal(*this, channels, key);
    FixedFunctionPrograms programs = GetFixedFunctionPrograms(key);
    if (programs.vertex == nullptr || programs.fragment == nullptr)
        return;
    m_Programs[kShaderVertex] = programs.vertex;
    m_Programs[kShaderFragment] = programs.fragment;
    m_Params[kShaderVertex] = &FixedFunctionVertexParams();
    m_Params[kShaderFragment] = &FixedFunctionFragmentParams();
    // The layout has to be closed before the loop at the end asks for the stage blocks, and both
    // stages get a block of the same size.
    m_ConstBuffers.BeginLayout();
    m_ConstBuffers.AddStage(kShaderVertex, kFixedFunctionBlockSize);
    m_ConstBuffers.AddStage(kShaderFragment, kFixedFunctionBlockSize);
    m_ConstBuffers.EndLayout();
    // The built-in values the generated programs read that the device keeps outside the built-in table.
    for (int i = 0; i < m_TexUnitCount && i < 8; ++i)
        m_BuiltinParams.SetVector(kShaderVecGlesTextureEnvColor0 + i, m_TexUnits[i].envColor);
    if (m_LightingOn) {
        m_BuiltinParams.SetVector(kShaderVecGlesFrontMaterialEmission, m_MatEmissive);
        m_BuiltinParams.SetVector(kShaderVecGlesFrontMaterialAmbient, m_MatAmbient);
        m_BuiltinParams.SetVector(kShaderVecGlesFrontMaterialDiffuse, m_MatDiffuse);
        m_BuiltinParams.SetVector(kShaderVecGlesFrontMaterialSpecular, m_MatSpecular);
        m_BuiltinParams.SetVector(kShaderVecGlesFrontMaterialShininess, m_MatShininess, m_MatShininess, m_MatShininess,
                                   m_MatShininess);
    }
    for (int stage : {int(kShaderVertex), int(kShaderFragment)}) {
        const uint8_t* cursor = nullptr;
        WriteConstantBufferMetal(*m_Params[stage], m_ConstBuffers.StageBlock(stage), &m_BuiltinParams, cursor, nullptr);
    }
}
