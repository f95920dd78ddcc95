// Texture combiners of the GL ES device: how a pass without GPU programs sets up its texture units.
#include <GLES2/gl2.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/memory/Allocation.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/gles/FixedFunctionGLES.h"
#include "engine/gfx/gles/GLES2VBO.h"
#include "engine/gfx/gles/GLES3VBO.h"
#include "engine/gfx/gles/GlesCachedState.h"

// Describes a pass without GPU programs as a handle of combiner stages and turns that handle into
// cached texture unit state. Setting a handle first prepares texture bindings and colours in
// scratch arrays, then applies them unit by unit. Applying also clears the active program, which
// is what makes PrepareDrawState choose a generated fixed-function program at the next draw. The
// handle keeps the caller's stage pointer, so the stage array must outlive its use.
TextureCombinersHandle* GfxDeviceGLES::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                              const Tincture::PropertySheet*, bool, bool) {
    if (!IsCombinerCountSupported(count))
        return nullptr;
    auto* handle = new TextureCombinersHandle;
    handle->count = count;
    handle->stages = stages;
    return handle;
}

// With 16 vertex attributes, 12 stages pass (12 + 3 < 16) and 13 do not.
bool GfxDeviceGLES::IsCombinerCountSupported(int count) const {
    // Each stage's texture coordinates take a vertex attribute beside position, normal and colour.
    return count >= 0 && count + 3 < GetDeviceCaps().maxVertexAttributes;
}

// The caller's pointer is cleared through the reference, so a repeated call deletes null, which
// does nothing.
void GfxDeviceGLES::DeleteTextureCombiners(TextureCombinersHandle*& combiners) {
    delete combiners;
    combiners = nullptr;
}

namespace {

// A temporary array of a combiner set-up: on the stack below 2,000 bytes (every pass without programs sets its
// combiners, so no allocation on that path), else from the graphics device's memory, freed at the end. 16-byte
// aligned either way.
template <typename T> class CombinerScratch {
public:
    explicit CombinerScratch(size_t count) {
        const size_t bytes = count * sizeof(T);
        // The comparison is strict: 124 colour rows of 16 bytes (1,984) stay on the stack, while
        // 125 (2,000) are allocated. A count of zero still gives a non-null pointer.
        m_Items = bytes < kStackBytes ? reinterpret_cast<T*>(m_Stack)
                                      : static_cast<T*>(TAVRO_MALLOC_ALIGNED(kMemGfxDevice, bytes, 16));
        if (m_Items != nullptr)
            std::uninitialized_value_construct_n(m_Items, count);
    }
    ~CombinerScratch() {
        if (m_Items != reinterpret_cast<T*>(m_Stack))
            TAVRO_FREE(kMemGfxDevice, m_Items);
    }
    // A copy would point into the other object's stack array or free the same allocation twice.
    CombinerScratch(const CombinerScratch&) = delete;
    CombinerScratch& operator=(const CombinerScratch&) = delete;
    T* Get() { return m_Items; }

private:
    static constexpr size_t kStackBytes = 2000;
    // The destructor releases the memory without destroying the elements, so their type must not
    // need it.
    static_assert(std::is_trivially_destructible_v<T>);
    alignas(16) unsigned char m_Stack[kStackBytes];
    T* m_Items = nullptr;
};

} // namespace

void GfxDeviceGLES::SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) {
    if (combiners == nullptr)
        return;
    // Bindings are limited to the device's units, while colours get a row for every stage: 10
    // stages on 8 units make 8 bindings and 40 floats.
    const int n = std::max(0, std::min(combiners->count, GetDeviceCaps().maxTextureUnits));
    CombinerScratch<TexEnvData> data(static_cast<size_t>(n));
    CombinerScratch<float> colors(size_t(std::max(combiners->count, 0)) * 4);
    if (data.Get() == nullptr || colors.Get() == nullptr)
        return; // out of memory, reported by the allocator
    auto* rows = reinterpret_cast<float(*)[4]>(colors.Get());
    PrepareTextureCombiners(*combiners, sheet, data.Get(), n, rows);
    ApplyTextureCombinersThreadable(*combiners, data.Get(), rows);
}

void GfxDeviceGLES::SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                                          const float (*colors)[4]) {
    ApplyTextureCombinersThreadable(combiners, bindings, colors);
}

// Both arrays need an entry for each applied stage. The unit limit here is never above the one in
// SetTextureCombiners, so its arrays suffice.
void GfxDeviceGLES::ApplyTextureCombinersThreadable(const TextureCombinersHandle& combiners, const TexEnvData* data,
                                                    const float (*colors)[4]) {
    CachedState& s = *m_State;
    const int maxUnits = std::min(GetDeviceCaps().maxTextureUnits, int(kGlesTextureUnitCount));
    const int n = std::max(0, std::min(combiners.count, maxUnits));
    s.unitsInUse = n;
    std::fill(m_CombinerTextureNames, m_CombinerTextureNames + kCombinerNameSlots, -1);
    for (int j = 0; j < n; ++j) {
        // Stages past the name slots are still applied, but a property block cannot replace their
        // textures by name.
        if (j < kCombinerNameSlots)
            m_CombinerTextureNames[j] = combiners.stages[j].textureNameID;
        ApplyTexEnvData(j, j, data[j]);
        GlesTextureUnit& unit = s.textureUnits[j];
        std::copy(colors[j], colors[j] + 4, unit.envColor);
        unit.colorCombiner = combiners.stages[j].colorCombiner;
        unit.alphaCombiner = combiners.stages[j].alphaCombiner;
    }
    // TexGenQueryAnyA and TexGenQueryAnyB test whole masks, so a bit left by a pass with more
    // units would give a false yes. Going from 4 units to 2 clears bits 2 and 3.
    for (int j = n; j < maxUnits; ++j) {
        s.texGenPositionMask &= ~(1u << j);
        s.texGenNormalMask &= ~(1u << j);
    }
    s.activeProgram = nullptr;
    s.activeParameters = nullptr;
    // The cached unit index must change together with GL's, and spares the call when unit 0 is
    // already selected.
    if (s.activeTextureUnit != 0) {
        glActiveTexture(GL_TEXTURE0);
        s.activeTextureUnit = 0;
    }
}

void GfxDeviceGLES::SetVertexColorsPresentGLES(bool present) {
    m_State->vertexColorsPresent = present;
}

void GfxDeviceGLES::SetPrimitiveTopologyGLES(int topology) {
    m_State->topology = topology;
}

void GfxDeviceGLES::DeleteVBO(VBO* vbo) {
    if (vbo == nullptr)
        return;
    // The buffer is removed while its pointer is still valid, before the delete.
    RemoveBuffer(vbo);
    delete vbo;
}
