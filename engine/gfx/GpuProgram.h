#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/VertexData.h"

// A compiled GPU program of one shader pass, made by GfxDevice::CreateGpuProgram from the pass's program text.
class GpuProgram {
public:
    enum { kImplGLSL = 6 };

    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Binds the program's values for a draw (the GLES devices apply GLSL programs themselves).
    virtual void ApplyGpuProgram(const class GpuProgramParameters* params, const uint8_t* values) = 0;
    bool IsSupported() const { return !m_NotSupported; }
    int GetImplType() const { return m_ImplType; }

protected:
    int32_t m_ImplType = -1;
    bool m_NotSupported = false;
    bool m_GLFlag = false;
    int32_t m_Reserved = 0;
};

// A program of the GL back ends: its text and API object names.
class GpuProgramGL : public GpuProgram {
protected:
    std::string m_FragmentText;
    uint32_t m_GLNames[4] = {0, 0, 0, 0};
};

// A program's parameter description. Uniform reflection fills it (not built yet: programs describe no values).
class GpuProgramParameters {
public:
    struct TextureParam {
        int32_t nameID = 0;
        int32_t unit = 0;
        int32_t samplerUnit = 0;
        int32_t dimension = 0;
    };
    const std::vector<TextureParam>& GetTextureParams() const { return m_TextureParams; }
    void AddTextureParam(int unit, int samplerUnit, int nameID, int dimension) {
        m_TextureParams.push_back(TextureParam{nameID, unit, samplerUnit, dimension});
        m_ValuesSize += 80;
        m_Status = 1;
    }
    int GetValuesSize() const { return m_ValuesSize; }

private:
    std::vector<TextureParam> m_TextureParams;
    int32_t m_ValuesSize = 0;
    int32_t m_Status = 0;
};

// What program creation hands back beside the program; owned by the caller.
struct GpuProgramCreateInfo {
    int32_t kind = 0;
    bool parametersPerFogMode = false;
    std::unique_ptr<GpuProgramParameters> parameters;
    std::unique_ptr<VertexChannelBindings> channels;
    std::vector<std::string> errors;

    GpuProgramParameters& GetParameters() {
        if (!parameters)
            parameters.reset(new GpuProgramParameters());
        return *parameters;
    }
    VertexChannelBindings& GetChannels() {
        if (!channels)
            channels.reset(new VertexChannelBindings());
        return *channels;
    }
};

// Whether the program text can be used by the device of `renderer` (kind 4 accepts everything).
bool IsGpuProgramSourceUsable(const std::string& text, int renderer);

// The name of the shader whose programs are being created, for the programs' reports; the shader loader sets it.
void SetGpuProgramShaderName(const std::string& name);
const std::string& GetGpuProgramShaderName();

// Creates the program class that fits the text's prefix and the renderer (Part of CreateGpuProgram); null for a
// text no device here runs, with the reason logged or added to output.errors.
GpuProgram* CreateGpuProgramForRenderer(const std::string& text, int renderer, GpuProgramCreateInfo& output);
