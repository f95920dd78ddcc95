#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/base/Object.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/VertexData.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderParser.h"

// Engine objects are freed by DestroySingleObject.
struct ObjectDestroyer {
    void operator()(Object* object) const { DestroySingleObject(object); }
};
template <class T> using OwnedObject = std::unique_ptr<T, ObjectDestroyer>;

// An empty shader object (no text yet).
inline OwnedObject<::Shader> NewShader() {
    auto* shader =
        static_cast<::Shader*>(Object::Produce(::Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
    shader->Reset();
    return OwnedObject<::Shader>(shader);
}

// A device without pixels that accepts texture combiners (the null device refuses them, which would make every
// pass unsupported), so shader resolution runs as it does on a device that draws.
class ShaderTestDevice : public GfxNullDevice {
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        if (refuseCombiners)
            return nullptr;
        auto* handle = new TextureCombinersHandle;
        handle->count = count;
        handle->stages = stages;
        return handle;
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        delete combiners;
        combiners = nullptr;
    }
    // Compiles every program text into a program that does nothing (the null device compiles none).
    GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override {
        struct StubProgram : GpuProgram {
            void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
        };
        if (compileEveryText)
            return new StubProgram;
        return GfxNullDevice::CreateGpuProgram(source, output);
    }
    void ConfigureConstantBuffers(int nameID, int size) override { configuredBuffers.emplace_back(nameID, size); }
    void DestroySubProgram(SubProgram* subProgram) override {
        ++destroyedSubPrograms;
        GfxNullDevice::DestroySubProgram(subProgram);
    }
    // Keeps the fragment program's prepared values and the vertex inputs of the last pass applied.
    void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override {
        fragmentValues.clear();
        if (params[kShaderFragment] != nullptr && values[kShaderFragment] != nullptr)
            fragmentValues.assign(values[kShaderFragment],
                                  values[kShaderFragment] + params[kShaderFragment]->GetValuesSize());
        channelsHanded = channels != nullptr;
        handedChannels = channels != nullptr ? *channels : VertexChannelBindings();
        GfxNullDevice::SetShadersThreadable(channels, programs, params, values);
    }
    std::vector<uint8_t> fragmentValues;
    // The vertex inputs handed with the programs of the last pass applied.
    bool channelsHanded = false;
    VertexChannelBindings handedChannels;
    int destroyedSubPrograms = 0;
    bool refuseCombiners = false;
    bool compileEveryText = false;
    std::vector<std::pair<int, int>> configuredBuffers; // (name ID, size) in the order announced
};

// Each test gets a fresh shader runtime (registries, global sheet, error shader) and the test device.
class ShaderRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedCaps = GetDeviceCaps();
        m_Device = new ShaderTestDevice();
        SetGfxDevice(m_Device);
        Tincture::InitializeGlobalProperties();
    }
    void TearDown() override {
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
        GetDeviceCaps() = m_SavedCaps;
    }
    // Parses a text for `renderer`; the errors stay in m_Errors.
    std::unique_ptr<Tincture::ParserShader> Parse(const std::string& text, int renderer = 8) {
        m_Errors.Clear();
        return Tincture::ParseShaderSource(text.data(), text.size(), renderer, m_Errors);
    }
    bool HasMessage(const std::string& message, int line) const {
        for (const Tincture::ShaderError& e : m_Errors.GetErrors())
            if (e.message == message && e.line == line)
                return true;
        return false;
    }

    ShaderTestDevice* m_Device = nullptr;
    DeviceCaps m_SavedCaps;
    Tincture::ShaderErrors m_Errors;
};

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"

// Makes the active colour space linear (or gamma) while alive: the context's player-settings slot holds a stand-in
// that the installed answer never reads.
class ScopedColorSpace {
public:
    explicit ScopedColorSpace(bool linear) {
        s_Linear = linear;
        SetManagerPtrInContext(kPlayerSettingsManagerSlot, reinterpret_cast<Object*>(&m_StandIn));
        SetPlayerSettingsColorSpaceFunction(&Answer);
    }
    ~ScopedColorSpace() {
        SetPlayerSettingsColorSpaceFunction(nullptr);
        SetManagerPtrInContext(kPlayerSettingsManagerSlot, nullptr);
    }

private:
    static int32_t Answer(Object&) { return s_Linear ? kLinearColorSpace : kGammaColorSpace; }
    static inline bool s_Linear = false;
    alignas(16) unsigned char m_StandIn[16] = {};
};
