// The GL ES devices' render-state cache: a shadow of the GL pipeline state, so that each request reaches GL only
// when it differs from what GL already has. InvalidateState turns every shadow to "unknown" (values outside what
// requests carry), so the first request after it always reaches GL.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/DynamicGLES3VBO.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

namespace {

// These have the same values as core GL_MIN and GL_MAX in GL ES 3, so kBlendOps serves both API
// levels; on GL ES 2, SetBlendState checks the caps before it sends them.
constexpr GLenum kGlMinEXT = 0x8007;
constexpr GLenum kGlMaxEXT = 0x8008;
constexpr GLenum kGlAlphaTestQCOM = 0x0BC0;

// The two compare tables differ only in entry 0, which is also what Lookup returns for an index
// out of range: "always" here, "never" in the GL ES 3 table.
const GLenum kCompareGLES2[kFuncCount] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kCompareGLES3[kFuncCount] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const GLenum kBlendFactors[kBlendModeCount] = {GL_ZERO,
                                               GL_ONE,
                                               GL_DST_COLOR,
                                               GL_SRC_COLOR,
                                               GL_ONE_MINUS_DST_COLOR,
                                               GL_SRC_ALPHA,
                                               GL_ONE_MINUS_SRC_COLOR,
                                               GL_DST_ALPHA,
                                               GL_ONE_MINUS_DST_ALPHA,
                                               GL_SRC_ALPHA_SATURATE,
                                               GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendOps[kBlendOpCount] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, kGlMinEXT, kGlMaxEXT};

// Descriptions index the tables directly; a value outside them reads the first entry rather than past the end.
template <size_t N> GLenum Lookup(const GLenum (&table)[N], int32_t index) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // Lookup(kBlendOps, -1), for example, gives GL_FUNC_ADD.
    return index >= 0 && size_t(index) < N ? table[index] : table[0];
}

// Two descriptions share a state object exactly when all their bytes match, so every byte of Desc
// counts, padding included. The copy also needs Desc to stay plain data, without pointers to owned
// memory.
template <class Desc> GlesStateKey<Desc> KeyOf(const Desc& desc) {
    GlesStateKey<Desc> key;
    std::memcpy(key.data(), &desc, sizeof(Desc));
    return key;
}

void SetVec(BuiltinShaderParamValues& values, int index, const float* v) {
    values.SetVector(index, v);
}

} // namespace

GfxDeviceGLES::CachedState* GfxDeviceGLES::CreateCachedState() {
    return new CachedState();
}

// The state-object maps go with the state, so every blend, depth, stencil and raster pointer
// handed out by the Create functions dies here.
void GfxDeviceGLES::DestroyCachedState(CachedState* state) {
    delete state;
}

// Needed after anything has changed GL without going through the cache. State objects already
// handed out stay valid, because the maps are kept. Some shadows have no "unknown" value (winding,
// depth); for those GL itself is set to a known state that the shadow then describes.
void GfxDeviceGLES::InvalidateState() {
    CachedState& s = *m_State;
    m_FogParams.mode = kFogUnknown;
    for (float& c : m_FogParams.color)
        c = -1.0f;
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;

    // Everything but the matrices, the state-object maps and the current blend, stencil and raster objects.
    for (int& type : s.lightTypes)
        type = kLightDirectional;
    s.activeLightCount = 0;
    // This also defeats the early return in SetBlendState: the current blend object is kept, so a
    // request for the same object is told apart only by its reference value.
    s.alphaRef = -1.0f;
    s.colorMaterial = 255;
    s.lighting = s.separateSpecular = false;
    s.vertexColorsPresent = true;
    s.alphaFunc = 255;
    // -1 is neither off (0) nor on (1), so whichever SetBlendState wants next is sent. The cull
    // mode, scissor and colour mask shadows work the same way.
    s.blending = -1;
    for (GLenum& f : s.blendFactors)
        f = GLenum(-1);
    s.blendEquations[0] = s.blendEquations[1] = GLenum(-1);
    s.cullMode = -1;
    s.backface = s.frontFaceFlip = false;
    s.normalization = -1;
    s.scissorEnabled = -1;
    for (float* v : {s.materialDiffuse, s.materialAmbient, s.materialSpecular, s.materialEmissive, s.ambient, s.color})
        for (int i = 0; i < 4; ++i)
            v[i] = -1.0f;
    s.shininess = -1.0f;
    // No depth bias in normal use is expected to match this, so even a request for 0, 0 reaches GL
    // and turns the polygon offset off.
    s.polygonOffset[0] = s.polygonOffset[1] = -1000.0f;
    s.colorWriteMask = -1;
    for (int i = 0; i < 4; ++i)
        s.viewport[i] = s.scissor[i] = 0;
    // Does for SetStencilState what the alpha reference does for SetBlendState: the kept stencil
    // object no longer matches on its own, and the state is sent again.
    s.stencilRef = -1;
    s.activeProgram = nullptr;
    s.activeParameters = nullptr;
    s.pendingValues.clear();
    for (GlesTextureUnit& unit : s.textureUnits)
        unit = GlesTextureUnit();
    s.unitsInUse = 0;
    s.activeTextureUnit = -1;
    s.texGenPositionMask = s.texGenNormalMask = 0;
    // The next SetActiveProgramGLES30 differs from this even when it asks for program 0, so it
    // calls UseProgram.
    s.programInUse = GLuint(-1);
    s.immediate.list.clear();
    s.immediate.current = ImmediateVertexGLES();
    if (s.immediate.quadIndexBuffer != 0) {
        DeleteGlesBuffers(1, &s.immediate.quadIndexBuffer);
        s.immediate.quadIndexBuffer = 0;
    }
    ReleaseDataBuffer(s.immediate.quadIndexData);
    // Cleared together with the buffer name above, so that a second invalidation doesn't release
    // the same data twice.
    s.immediate.quadIndexData = nullptr;
    // GL ES 3 forgets its bound set: whatever ran behind the cache (a plug-in) may have bound a framebuffer of its
    // own, so the next SetRenderTargets binds even the same set again (and a draw or clear before it rebinds the
    // requested one).
    if (m_Api >= 3)
        m_Targets->isApplied = false;

    GlesFunctions& gl = GetGlesFunctions();
    // Both winding flags were set to false above, so this sends GL_CW and brings GL in line with
    // the shadow.
    ApplyWinding();
    // Attribute arrays are shadowed by the buffer draws' enabled mask; on GL ES 3 the dynamic buffer resets them.
    if (m_Api >= 3)
        GetDynamicVBOGLES3().ResetVertexAttribState();
    else
        DisableAllVertexAttribsGLES(*this);
    // Makes the next GetWorldViewMatrix multiply again instead of returning the stored product.
    m_TransformFlags |= kWorldChanged | kViewChanged;

    // GL ES 2 binds its target again once the device is the one in use (not while it is being made).
    if (m_Api < 3 && IsGfxDevice() && &GetRealGfxDevice() == this)
        ApplyRenderTargets();

    // SetDepthState compares the new description with the current one, so it needs a real object
    // that matches GL. The test is therefore switched off and writes disabled here, and the shadow
    // points to the object saying just that.
    GfxDepthStateDesc noDepth;
    noDepth.depthWrite = 0;
    noDepth.depthFunc = kFuncDisabled;
    s.currentDepth = static_cast<const GlesDepthState*>(CreateDepthState(noDepth));
    // Has no effect while the test is off; any later state that enables the test sends its own
    // function.
    gl.DepthFunc(GL_NEVER);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);

    BuiltinShaderParamValues& values = m_BuiltinParams;
    // Counts through the indices from emission to shininess, so the built-in parameters between
    // these two must stay contiguous.
    for (int index = kShaderVecGlesFrontMaterialEmission; index <= kShaderVecGlesFrontMaterialShininess; ++index)
        values.SetVector(index, 1, 1, 1, 1);
    values.SetVector(kShaderVecGlesAlphaTestReference, 0, 0, 0, 0);
    values.SetVector(kShaderVecGlesFogColor, 0, 0, 0, 0);
    values.SetVector(kShaderVecGlesFogParams, 0, 0, 0, 0);
    values.SetVector(kShaderVecGlesFFColor, 1, 1, 1, 1);
    for (int unit = 0; unit < 8; ++unit)
        values.SetVector(kShaderVecGlesTextureEnvColor0 + unit, 0, 0, 0, 0);
}

// GL clears obey the write masks, so each requested buffer first gets its mask opened. Each such
// change is also entered in the shadow, or the shadow is set to "unknown"; otherwise the next
// state request could be skipped while GL still holds the values set for the clear.
void GfxDeviceGLES::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    CachedState& s = *m_State;
    GlesFunctions& gl = GetGlesFunctions();
    if (m_Api < 3)
        ProbeBackBuffer();
    // GL ES 2 binds a pending set here. GL ES 3 binds its sets at once: only one the device forgot (an invalidation,
    // its own retargeting) is bound here, as a draw would, so that the clear and the draws after it reach the same
    // target.
    ApplyRenderTargets();
    // Without a colour surface the colour part is dropped before it can touch the colour mask;
    // depth and stencil are still cleared.
    if (m_Api < 3 ? !ActiveTargetHasColor() : !TargetSetHasColorGLES30())
        clearFlags &= ~uint32_t(kGfxClearColor);
    GLbitfield mask = 0;
    if ((clearFlags & kGfxClearColor) != 0) {
        // With a narrower mask, such as red only, the clear would leave the other channels as they
        // were.
        if (s.colorWriteMask != kColorWriteAll) {
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            s.colorWriteMask = kColorWriteAll;
            s.currentBlend = nullptr; // the next blend state applies in full
        }
        gl.ClearColor(color[0], color[1], color[2], color[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((clearFlags & kGfxClearDepth) != 0) {
        // A clear writes depth only while the depth mask is on. The shadow moves to the matching
        // object, so the next SetDepthState sends just the differences: a state with depthWrite 0
        // turns the mask off again.
        GfxDepthStateDesc writeDepth;
        writeDepth.depthWrite = 1;
        writeDepth.depthFunc = kFuncDisabled;
        s.currentDepth = static_cast<const GlesDepthState*>(CreateDepthState(writeDepth));
        gl.DepthFunc(GL_NEVER);
        gl.Disable(GL_DEPTH_TEST);
        gl.DepthMask(GL_TRUE);
        gl.ClearDepthf(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((clearFlags & kGfxClearStencil) != 0) {
        // Null and -1 together make the next SetStencilState send everything, which replaces the
        // open write mask and the disabled test set below.
        s.currentStencil = nullptr;
        s.stencilRef = -1;
        gl.Disable(GL_STENCIL_TEST);
        gl.StencilMask(0xFF);
        gl.ClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Only the clear itself is skipped; the state changes above have been made in either case, so
    // shadow and GL still agree.
    if (!SkipsScreenDraw())
        gl.Clear(mask);
}

// Equal descriptions give the same pointer, which is what lets SetBlendState compare pointers
// instead of contents. The lookup inserts an empty slot for a new description and fills it once.
// The cache owns the object; callers must not delete it.
const DeviceBlendState* GfxDeviceGLES::CreateBlendState(const GfxBlendStateDesc& desc) {
    std::unique_ptr<DeviceBlendState>& slot = m_State->blendStates[KeyOf(desc)];
    if (!slot)
        slot.reset(new DeviceBlendState{desc});
    return slot.get();
}

// Shares objects like CreateBlendState, and translates the compare function once, on creation, so
// that SetDepthState can send it without a lookup.
const DeviceDepthState* GfxDeviceGLES::CreateDepthState(const GfxDepthStateDesc& desc) {
    std::unique_ptr<GlesDepthState>& slot = m_State->depthStates[KeyOf(desc)];
    if (!slot) {
        slot.reset(new GlesDepthState());
        slot->desc = desc;
        slot->glFunc = Lookup(m_Api == 3 ? kCompareGLES3 : kCompareGLES2, desc.depthFunc);
    }
    return slot.get();
}

const DeviceStencilState* GfxDeviceGLES::CreateStencilState(const GfxStencilStateDesc& desc) {
    std::unique_ptr<GlesStencilState>& slot = m_State->stencilStates[KeyOf(desc)];
    if (!slot) {
        // A reference to the whole array, not a pointer, because Lookup takes the table's length
        // from its type. Both tables have kFuncCount entries, so the choice between them keeps
        // that type.
        const auto& compare = m_Api == 3 ? kCompareGLES3 : kCompareGLES2;
        slot.reset(new GlesStencilState());
        slot->desc = desc;
        slot->glFuncFront = Lookup(compare, desc.stencilFuncFront);
        slot->glFailFront = Lookup(kStencilOps, desc.stencilFailOpFront);
        slot->glZFailFront = Lookup(kStencilOps, desc.stencilZFailOpFront);
        slot->glPassFront = Lookup(kStencilOps, desc.stencilPassOpFront);
        slot->glFuncBack = Lookup(compare, desc.stencilFuncBack);
        slot->glFailBack = Lookup(kStencilOps, desc.stencilFailOpBack);
        slot->glZFailBack = Lookup(kStencilOps, desc.stencilZFailOpBack);
        slot->glPassBack = Lookup(kStencilOps, desc.stencilPassOpBack);
    }
    return slot.get();
}

const DeviceRasterState* GfxDeviceGLES::CreateRasterState(const GfxRasterStateDesc& desc) {
    std::unique_ptr<DeviceRasterState>& slot = m_State->rasterStates[KeyOf(desc)];
    if (!slot)
        slot.reset(new DeviceRasterState{desc});
    return slot.get();
}

// Sends only what differs from the shadows, field by field. A null state is remembered but changes
// nothing in GL, so the next real state no longer matches and is compared in full.
void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    CachedState& s = *m_State;
    if (state == s.currentBlend && alphaRef == s.alphaRef)
        return;
    s.currentBlend = state;
    if (state == nullptr)
        return;
    const GfxBlendStateDesc& d = state->desc;
    const DeviceCaps& caps = GetDeviceCaps();
    GlesFunctions& gl = GetGlesFunctions();
    // Source times one plus destination times zero is the source itself, for colour and alpha
    // alike, so blending can be switched off.
    const bool blendOff = d.srcBlend == kBlendOne && d.dstBlend == kBlendZero && d.srcBlendAlpha == kBlendOne &&
                          d.dstBlendAlpha == kBlendZero;
    // A target without colour writes none. GL ES 2: some drivers need the full mask for blending into multisampled
    // targets; GL ES 3 goes by the set's colour surfaces alone.
    int mask = int(d.renderTargetWriteMask & kColorWriteAll);
    if (m_Api < 3) {
        if (!ActiveTargetHasColor())
            mask = 0;
        else if (caps.colorMaskWorkaround && mask != 0 && mask != kColorWriteAll && !blendOff &&
                 ActiveTargetIsMultisampled())
            mask = kColorWriteAll;
    } else if (!TargetSetHasColorGLES30()) {
        mask = 0;
    }
    if (mask != s.colorWriteMask) {
        gl.ColorMask((mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0,
                     (mask & kColorWriteA) != 0);
        s.colorWriteMask = mask;
    }
    if (blendOff) {
        // The factors and equations are left alone when blending is off; their shadows still
        // describe GL and are compared again when blending returns.
        if (s.blending != 0) {
            gl.Disable(GL_BLEND);
            s.blending = 0;
        }
    } else {
        // The order is that of the BlendFuncSeparate arguments: colour source and destination,
        // then alpha source and destination. The shadow array keeps the same order, so one memcmp
        // covers all four.
        const GLenum factors[4] = {Lookup(kBlendFactors, d.srcBlend), Lookup(kBlendFactors, d.dstBlend),
                                   Lookup(kBlendFactors, d.srcBlendAlpha), Lookup(kBlendFactors, d.dstBlendAlpha)};
        if (std::memcmp(factors, s.blendFactors, sizeof(factors)) != 0) {
            gl.BlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
            std::memcpy(s.blendFactors, factors, sizeof(factors));
        }
        const GLenum colorOp = Lookup(kBlendOps, d.blendOp);
        const GLenum alphaOp = Lookup(kBlendOps, d.blendOpAlpha);
        if (colorOp != s.blendEquations[0] || alphaOp != s.blendEquations[1]) {
            const bool minMax = d.blendOp == kBlendOpMin || d.blendOp == kBlendOpMax || d.blendOpAlpha == kBlendOpMin ||
                                d.blendOpAlpha == kBlendOpMax;
            // On GL ES 2 without min/max support the equation is not sent. The shadow is then left
            // unchanged too, because it has to name the equation GL really holds.
            if (!(m_Api != 3 && minMax && !caps.hasBlendMinMax)) {
                gl.BlendEquationSeparate(colorOp, alphaOp);
                s.blendEquations[0] = colorOp;
                s.blendEquations[1] = alphaOp;
            }
        }
        if (s.blending != 1) {
            gl.Enable(GL_BLEND);
            s.blending = 1;
        }
    }
    int alphaTest = d.alphaTest;
    // "Greater than almost zero" rejects hardly any pixel, so devices with this cap drop the test:
    // a reference of 0.005 disables it, 0.02 keeps it. A reference of 0.01f is dropped as well,
    // since as a double it lies just below 0.01.
    if (m_Api != 3 && alphaTest == kFuncGreater && caps.skipNearZeroAlphaTest && double(alphaRef) <= 0.01)
        alphaTest = kFuncDisabled;
    // Compares with the previous function and reference, so the two shadows may be updated only
    // after this block. Function and reference go to GL in one call, hence a change in either
    // sends both.
    if (caps.hasAlphaTestQCOM && (alphaTest != s.alphaFunc || alphaRef != s.alphaRef)) {
        const GlesEntryPoints* entries = GetActiveGlesEntryPoints();
        if (alphaTest != kFuncDisabled && entries != nullptr && entries->AlphaFuncQCOM != nullptr) {
            reinterpret_cast<void (*)(GLenum, GLfloat)>(entries->AlphaFuncQCOM)(
                Lookup(m_Api == 3 ? kCompareGLES3 : kCompareGLES2, alphaTest), alphaRef);
            gl.Enable(kGlAlphaTestQCOM);
        } else {
            gl.Disable(kGlAlphaTestQCOM);
        }
    }
    // Keeps the function after the adjustment above, not the one in the description. Both values
    // are stored even without the extension, because the early return at the top relies on the
    // reference.
    s.alphaFunc = uint8_t(alphaTest);
    s.alphaRef = alphaRef;
}

// Works from the difference between the old and new descriptions. Null is ignored and the current
// state stays, unlike in SetBlendState and SetStencilState, which remember it.
void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state) {
    CachedState& s = *m_State;
    if (state == nullptr || state == s.currentDepth)
        return;
    const GlesDepthState* previous = s.currentDepth;
    // The cast relies on the state having come from CreateDepthState, which makes GlesDepthState
    // objects.
    const GlesDepthState* next = static_cast<const GlesDepthState*>(state);
    s.currentDepth = next;
    GlesFunctions& gl = GetGlesFunctions();
    if (previous == nullptr || next->desc.depthFunc != previous->desc.depthFunc) {
        if (next->desc.depthFunc == kFuncDisabled) {
            gl.Disable(GL_DEPTH_TEST);
        } else {
            // The test is enabled only when it was off or unknown. Going from "less" to "equal"
            // sends DepthFunc alone; going from disabled to "less" sends Enable and then
            // DepthFunc.
            if (previous == nullptr || previous->desc.depthFunc == kFuncDisabled)
                gl.Enable(GL_DEPTH_TEST);
            gl.DepthFunc(next->glFunc);
        }
    }
    if (previous == nullptr || next->desc.depthWrite != previous->desc.depthWrite)
        gl.DepthMask(next->desc.depthWrite != 0 ? GL_TRUE : GL_FALSE);
}

// There is no shadow for each field here: a change of object or reference sends the whole state
// again. Null is remembered without touching GL, so the next real state is sent in full.
void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    CachedState& s = *m_State;
    if (state == s.currentStencil && stencilRef == s.stencilRef)
        return;
    s.currentStencil = static_cast<const GlesStencilState*>(state);
    if (state == nullptr)
        return;
    const GlesStencilState& st = *s.currentStencil;
    GlesFunctions& gl = GetGlesFunctions();
    if (st.desc.stencilEnable != 0)
        gl.Enable(GL_STENCIL_TEST);
    else
        gl.Disable(GL_STENCIL_TEST);
    // Without two-sided support the front settings apply to both faces and the back ones are not
    // used.
    if (GetDeviceCaps().hasTwoSidedStencil) {
        gl.StencilFuncSeparate(GL_FRONT, st.glFuncFront, stencilRef, st.desc.readMask);
        gl.StencilOpSeparate(GL_FRONT, st.glFailFront, st.glZFailFront, st.glPassFront);
        gl.StencilFuncSeparate(GL_BACK, st.glFuncBack, stencilRef, st.desc.readMask);
        gl.StencilOpSeparate(GL_BACK, st.glFailBack, st.glZFailBack, st.glPassBack);
    } else {
        gl.StencilFunc(st.glFuncFront, stencilRef, st.desc.readMask);
        gl.StencilOp(st.glFailFront, st.glZFailFront, st.glPassFront);
    }
    gl.StencilMask(st.desc.writeMask);
    s.stencilRef = stencilRef;
}

// Has no early return for an unchanged object, because InvalidateState keeps the current raster
// object and resets only the cull and offset shadows. The fields are compared instead, so setting
// the same object again restores GL.
void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state) {
    CachedState& s = *m_State;
    s.currentRaster = state;
    if (state == nullptr)
        return;
    GlesFunctions& gl = GetGlesFunctions();
    const GfxRasterStateDesc& d = state->desc;
    if (d.cullMode != s.cullMode) {
        if (d.cullMode == kCullBack) {
            gl.CullFace(GL_BACK);
            gl.Enable(GL_CULL_FACE);
        } else if (d.cullMode == kCullFront) {
            gl.CullFace(GL_FRONT);
            gl.Enable(GL_CULL_FACE);
        } else if (d.cullMode == kCullOff) {
            gl.Disable(GL_CULL_FACE);
        }
        s.cullMode = d.cullMode;
    }
    const float factor = d.slopeScaledDepthBias;
    const float units = float(d.depthBias);
    // The slope factor comes first and the constant units second, in GL and in the shadow. Either
    // one being non-zero keeps the offset enabled; only 0, 0 disables it.
    if (factor != s.polygonOffset[0] || units != s.polygonOffset[1]) {
        gl.PolygonOffset(factor, units);
        if (factor == 0.0f && units == 0.0f)
            gl.Disable(GL_POLYGON_OFFSET_FILL);
        else
            gl.Enable(GL_POLYGON_OFFSET_FILL);
        s.polygonOffset[0] = factor;
        s.polygonOffset[1] = units;
    }
}

// Each flag reverses the winding, so two reversals cancel out: both false or both true gives
// GL_CW, and exactly one true gives GL_CCW. Call it after changing either flag.
void GfxDeviceGLES::ApplyWinding() {
    GetGlesFunctions().FrontFace(m_State->backface == m_State->frontFaceFlip ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::SetFrontFaceFlip(bool flip) {
    if (flip == m_State->frontFaceFlip)
        return;
    m_State->frontFaceFlip = flip;
    ApplyWinding();
}

// The mode is only recorded; GL is called just when the backface flag changes, and then only for
// the winding.
void GfxDeviceGLES::SetNormalizationBackface(int mode, bool backface) {
    m_State->normalization = mode;
    if (backface == m_State->backface)
        return;
    m_State->backface = backface;
    ApplyWinding();
}

// Only stores the matrix and marks the product as stale, so several changes between two reads cost
// a single multiplication in GetWorldViewMatrix.
void GfxDeviceGLES::SetWorldMatrix(const float matrix[16]) {
    m_State->world = Matrix4x4f(matrix);
    m_TransformFlags |= kWorldChanged;
}

// Resets the world matrix to identity, so a world matrix must be set after the view, not before.
// The view-projection product is formed here from the projection in force now; SetProjectionMatrix
// does not renew it, so the projection has to come first.
void GfxDeviceGLES::SetViewMatrix(const float matrix[16]) {
    CachedState& s = *m_State;
    m_TransformFlags |= kWorldChanged | kViewChanged;
    const Matrix4x4f view(matrix);
    m_BuiltinParams.SetMatrix(kShaderMatView, view);
    m_BuiltinParams.SetMatrix(kShaderMatViewProj, m_BuiltinParams.GetMatrix(kShaderMatProj) * view);
    s.world.SetIdentity();
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_State->projection = matrix;
    m_TransformFlags |= kProjectionChanged;
    m_BuiltinParams.SetMatrix(kShaderMatProj, matrix);
}

// Multiplies only when the world or view has changed since the last call, then clears both marks;
// the projection mark is left for others. View times world applies the world matrix first. The
// result is cached although the method is const, hence the const_cast on the flags.
void GfxDeviceGLES::GetWorldViewMatrix(Matrix4x4f& outMatrix) const {
    CachedState& s = *m_State;
    if ((m_TransformFlags & (kWorldChanged | kViewChanged)) != 0) {
        s.worldView = m_BuiltinParams.GetMatrix(kShaderMatView) * s.world;
        const_cast<GfxDeviceGLES*>(this)->m_TransformFlags &= ~uint32_t(kWorldChanged | kViewChanged);
    }
    outMatrix = s.worldView;
}

// This and the getters below return pointers into the device's own matrices, not copies: a later
// Set call changes what they point to.
const float* GfxDeviceGLES::GetWorldMatrix() const {
    return m_State->world.GetPtr();
}
const float* GfxDeviceGLES::GetViewMatrix() const {
    return m_BuiltinParams.GetMatrix(kShaderMatView).GetPtr();
}
const float* GfxDeviceGLES::GetProjectionMatrix() const {
    return m_State->projection.GetPtr();
}
// Gives the same matrix as GetProjectionMatrix, as this device stores the projection just as it
// was passed in.
const float* GfxDeviceGLES::GetDeviceProjectionMatrix() const {
    return m_State->projection.GetPtr();
}

// Records the values without calling GL. The colour material is cut to a byte, and 255 is what
// InvalidateState stores there.
void GfxDeviceGLES::SetLightingState(bool on, bool separateSpecular, int colorMaterial) {
    m_State->lighting = on;
    m_State->separateSpecular = separateSpecular;
    m_State->colorMaterial = uint8_t(colorMaterial);
}

void GfxDeviceGLES::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emissive[4], float shininess) {
    CachedState& s = *m_State;
    for (int i = 0; i < 3; ++i) {
        s.materialAmbient[i] = ambient[i];
        s.materialSpecular[i] = specular[i];
        s.materialEmissive[i] = emissive[i];
    }
    // These three colours take no alpha from the caller; only the diffuse colour, copied whole
    // below, keeps its own.
    s.materialAmbient[3] = s.materialSpecular[3] = s.materialEmissive[3] = 1.0f;
    std::memcpy(s.materialDiffuse, diffuse, sizeof(s.materialDiffuse));
    const float clamped = std::min(shininess, 1.0f); // keeps a NaN, which the test below turns into 0
    // Scales 0..1 to an exponent of 0..128: 0.5 gives 64, 3 is first limited to 1 and gives 128,
    // and -1 gives 0.
    s.shininess = clamped >= 0.0f ? clamped * 128.0f : 0.0f;
}

void GfxDeviceGLES::SetColor(const float color[4]) {
    // The built-in "_glesFFColor" follows at the next fixed-function draw (PrepareDrawState), not here.
    std::memcpy(m_State->color, color, sizeof(m_State->color));
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height) {
    int* v = m_State->viewport;
    v[0] = x, v[1] = y, v[2] = width, v[3] = height;
    // GL ES 2: while a target change is pending the rectangle waits for the binding (ApplyRenderTargets sets it).
    // GL ES 3 sets it at once (and a later binding sets it again).
    SetViewportGLES(x, y, width, height);
    if (m_Api >= 3 && !m_Targets->isApplied)
        GetGlesFunctions().Viewport(x, y, width, height);
}

// Returns the last requested rectangle, which may not have reached GL yet; the caller provides
// room for all four values.
void GfxDeviceGLES::GetViewport(int* values) const {
    std::memcpy(values, m_State->viewport, sizeof(m_State->viewport));
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height) {
    CachedState& s = *m_State;
    GlesFunctions& gl = GetGlesFunctions();
    // Only the enable is filtered through the shadow; the rectangle is passed on with every call.
    if (s.scissorEnabled != 1) {
        gl.Enable(GL_SCISSOR_TEST);
        s.scissorEnabled = 1;
    }
    s.scissor[0] = x, s.scissor[1] = y, s.scissor[2] = width, s.scissor[3] = height;
    SetScissorGLES(x, y, width, height);
    if (m_Api >= 3 && !m_Targets->isApplied)
        gl.Scissor(x, y, width, height);
}

void GfxDeviceGLES::DisableScissor() {
    // Tests for "not off" rather than "on", so that the unknown value after an invalidation also
    // sends the Disable. The stored rectangle is kept.
    if (m_State->scissorEnabled != 0) {
        GetGlesFunctions().Disable(GL_SCISSOR_TEST);
        m_State->scissorEnabled = 0;
    }
}

bool GfxDeviceGLES::IsScissorEnabled() const {
    return m_State->scissorEnabled == 1;
}

void GfxDeviceGLES::GetScissorRect(int values[4]) const {
    std::memcpy(values, m_State->scissor, sizeof(m_State->scissor));
}

// Lights below startLight stay as they are; the rest of the four built-in slots turn black, so
// they add nothing. With startLight 2 and at least two supported lights, slots 2 and 3 are reset.
// A start of 4 or more is first limited to maxLights, so slots beyond the device's limit are reset
// too.
void GfxDeviceGLES::DisableLights(int startLight) {
    const int n = std::min(startLight, GetDeviceCaps().maxLights);
    m_State->activeLightCount = n;
    for (int light = std::max(n, 0); light <= 3; ++light) {
        m_BuiltinParams.SetVector(kShaderVecLightColor0 + light, 0, 0, 0, 0);
        m_BuiltinParams.SetVector(kShaderVecLightPosition0 + light, 0, 0, 1, 0);
    }
}

// An index outside the four built-in slots is ignored. The active light count does not change
// here; it is set by DisableLights.
void GfxDeviceGLES::SetLight(int light, const GfxVertexLight& data) {
    if (light < 0 || light > 3)
        return;
    m_State->lightTypes[light] = data.type;
    SetupVertexLightParams(light, data);
}

void GfxDeviceGLES::SetAmbient(const float ambient[4]) {
    std::memcpy(m_State->ambient, ambient, sizeof(m_State->ambient));
    SetVec(m_BuiltinParams, kShaderVecLightModelAmbient, ambient);
}

void GfxDeviceGLES::EnableFog(const GfxFogParams& fog) {
    m_FogParams = fog;
}

// Clears the mode and density only; colour, start and end keep their values. The unknown mode
// after an invalidation also counts as "not disabled" here.
void GfxDeviceGLES::DisableFog() {
    if (m_FogParams.mode != kFogDisabled) {
        m_FogParams.mode = kFogDisabled;
        m_FogParams.density = 0.0f;
    }
}

// Records what the next draws should use and doesn't bind the program. Only the vertex entry of
// each array is read. The values are copied, so the caller may reuse its buffer afterwards, while
// the program and parameters are kept as bare pointers and must outlive their use here.
void GfxDeviceGLES::SetShadersThreadable(const VertexChannelBindings*, GpuProgram* const programs[kShaderTypeCount],
                                         const GpuProgramParameters* const params[kShaderTypeCount],
                                         const uint8_t* const values[kShaderTypeCount]) {
    CachedState& s = *m_State;
    GpuProgram* program = programs != nullptr ? programs[kShaderVertex] : nullptr;
    if (program != nullptr && program->GetImplType() == GpuProgram::kImplGLSL) {
        s.activeProgram = program;
        s.activeParameters = params != nullptr ? params[kShaderVertex] : nullptr;
        const int size = s.activeParameters != nullptr ? s.activeParameters->GetValuesSize() : 0;
        const uint8_t* source = values != nullptr ? values[kShaderVertex] : nullptr;
        // The copy is only as long as the parameters say and only from a buffer that exists.
        s.pendingValues.resize(source != nullptr && size > 0 ? size_t(size) : 0);
        if (!s.pendingValues.empty())
            std::memcpy(s.pendingValues.data(), source, s.pendingValues.size());
    } else {
        // All three are cleared together, so that no parameters or values of an earlier program
        // remain next to a null one.
        s.activeProgram = nullptr;
        s.activeParameters = nullptr;
        s.pendingValues.clear();
    }
}

// The filter holds only while program changes come through here; code that calls UseProgram
// directly has to be followed by InvalidateState.
void GfxDeviceGLES::SetActiveProgramGLES30(unsigned program) {
    CachedState& s = *m_State;
    if (s.programInUse != program) {
        GetGlesFunctions().UseProgram(program);
        s.programInUse = program;
    }
}

// For callers without a device at hand. It goes through the device so that its shadow stays right,
// and calls GL directly when the real device is null or of another kind, where there is no such
// shadow.
void SetActiveProgramGLES30(unsigned program) {
    if (auto* device = dynamic_cast<GfxDeviceGLES*>(GetRealGfxDevicePtr()))
        device->SetActiveProgramGLES30(program);
    else
        GetGlesFunctions().UseProgram(program);
}

// The shader type is ignored: one active program answers for all stages.
bool GfxDeviceGLES::IsShaderActive(ShaderType) const {
    return m_State->activeProgram != nullptr;
}

void GfxDeviceGLES::DestroySubProgram(SubProgram* subProgram) {
    DestroySubProgramThroughAccess(subProgram);
}

// Returns the parameters only if the program also produced a variant for this fog mode; null means
// any step failed, from a missing accessor to a failed CreateFogVariant. The accessors are checked
// first because they are called through pointers.
GpuProgramParameters* GfxDeviceGLES::CreateShaderParameters(SubProgram* subProgram, int fogMode) {
    const SubProgramAccess& access = GetSubProgramAccess();
    if (subProgram == nullptr || access.program == nullptr || access.parameters == nullptr ||
        access.channels == nullptr)
        return nullptr;
    GpuProgram* program = access.program(subProgram);
    if (program == nullptr || program->GetImplType() != GpuProgram::kImplGLSL)
        return nullptr;
    // A negative fog mode uses the parameters of mode 0, while CreateFogVariant below still
    // receives the original value.
    GpuProgramParameters* params = access.parameters(subProgram, std::max(fogMode, 0));
    VertexChannelBindings* channels = access.channels(subProgram);
    if (params == nullptr || channels == nullptr)
        return nullptr;
    // The cast relies on the kImplGLSL check above.
    return static_cast<GlslGpuProgramGLES*>(program)->CreateFogVariant(fogMode, *params, *channels) > 0 ? params
                                                                                                        : nullptr;
}

// On GL ES 2 the request is silently ignored, as uniform buffers came with GL ES 3.
void GfxDeviceGLES::ConfigureConstantBuffers(int nameID, int size) {
    if (m_Api >= 3)
        m_State->uniformBuffers.Create(nameID, size);
}

GpuProgram* GfxDeviceGLES::GetActiveProgram() const {
    return m_State->activeProgram;
}

const GpuProgramParameters* GfxDeviceGLES::GetActiveParameters() const {
    return m_State->activeParameters;
}

// Returns a reference to the live buffer, which the next SetShadersThreadable or InvalidateState
// overwrites or empties. It is empty when no values were given.
const std::vector<uint8_t>& GfxDeviceGLES::GetPendingValues() const {
    return m_State->pendingValues;
}
