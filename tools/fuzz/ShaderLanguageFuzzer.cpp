// libFuzzer target: shader-language text. Each input is parsed (for the GL ES 2 renderer, whose sub-programs the
// parser keeps), then built into a runnable shader on a device without pixels that accepts texture combiners, which
// resolves fallbacks and UsePass against the shaders made so far and chooses sub-shaders; a material is made for the
// result and its first pass applied. The inputs' tails also go through the saved material properties' reader.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/GfxNullDevice.h"
#include "engine/gfx/TexEnv.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderErrors.h"
#include "engine/shaders/ShaderParser.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

class FuzzShaderDevice : public GfxNullDevice {
public:
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        auto* handle = new TextureCombinersHandle;
        handle->count = count;
        handle->stages = stages;
        return handle;
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        delete combiners;
        combiners = nullptr;
    }
};

struct FuzzObjectDestroyer {
    void operator()(Object* object) const { DestroySingleObject(object); }
};

// A few named shaders stay between inputs, so fallbacks and UsePass find something. They stay for the whole process
// and are never destroyed: at exit the shader map they are registered in is gone before a static list of them would
// be, and destroying them then reads it (a false report when a single input is replayed). The list is reached from a
// static pointer, so the leak check sees them as kept, not lost.
std::vector<Shader*>& KeptShaders() {
    static auto* shaders = new std::vector<Shader*>();
    return *shaders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    static const bool device = [] {
        SetGfxDevice(new FuzzShaderDevice());
        Tincture::InitializeGlobalProperties();
        return true;
    }();
    (void)device;

    const char* text = reinterpret_cast<const char*>(data);
    Tincture::ShaderErrors errors;
    std::unique_ptr<Tincture::ParserShader> parsed = Tincture::ParseShaderSource(text, size, 8, errors);
    (void)parsed;

    std::unique_ptr<Shader, FuzzObjectDestroyer> shader(Shader::CreateShaderFromText(std::string(text, size)));
    std::unique_ptr<Material, FuzzObjectDestroyer> material(Material::CreateMaterial(shader.get(), 0));
    if (material->GetPassCount() > 0)
        material->SetPass(0, shader->GetActiveSubShaderIndex() < 0 ? 0 : shader->GetActiveSubShaderIndex());
    material.reset();
    if (shader->IsSupported() && KeptShaders().size() < 8) {
        GetScriptMapper().AddShader(shader.get());
        KeptShaders().push_back(shader.release());
    }

    TavroPropertySheet saved;
    const size_t half = size / 2;
    if (saved.Read(data + half, size - half)) {
        std::vector<uint8_t> written;
        saved.Write(written);
    }
    return 0;
}
