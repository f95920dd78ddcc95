#include "tests/support/ShippedShaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"

namespace {
// Those whose absence switches a feature off: the depth textures, the camera target copy, the pre-pass lights.
const char* const kHiddenShaderFiles[] = {
    "Hidden_Camera-DepthTexture.shader",
    "Hidden_Camera-DepthNormalTexture.shader",
    "Hidden_BlitCopy.shader",
    "Hidden_Internal-PrePassLighting.shader",
};
} // namespace

std::vector<Shader*> AddShippedHiddenShaders() {
    std::vector<Shader*> shaders;
    for (const char* file : kHiddenShaderFiles) {
        const std::filesystem::path path = std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / "shaders" / file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in || text.str().empty()) {
            ADD_FAILURE() << "cannot read " << path;
            continue;
        }
        Shader* shader = Shader::CreateShaderFromText(text.str());
        if (shader == nullptr) {
            ADD_FAILURE() << path << " does not build";
            continue;
        }
        GetScriptMapper().AddShader(shader);
        shaders.push_back(shader);
    }
    return shaders;
}

void RemoveShippedShaders(std::vector<Shader*>& shaders) {
    for (Shader* shader : shaders) {
        GetScriptMapper().RemoveShader(shader);
        DestroySingleObject(shader);
    }
    shaders.clear();
}
