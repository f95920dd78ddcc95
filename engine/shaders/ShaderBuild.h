#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/shaders/ParsedShader.h"
#include "engine/shaders/ShaderRuntime.h"

// Turns a parsed shader into its runnable form: resolves UsePass references to passes of other shaders (shared),
// appends the fallback shader's sub-shaders, reports missing dependencies, and drops every sub-shader the device
// cannot run. Called by the shader asset each time it parses its text.
class Shader;

namespace Tincture {

class ShaderErrors;

// Null when the text does not parse, when an error was collected, or when no sub-shader can run ("No subshaders can
// run on this graphics card", unless the text switched its fallback off). `parsed` receives the parsed tree.
Shader* ParseAndBuildShader(const char* text, size_t length, std::vector<::Shader*>& dependencies, bool baked,
                            std::unique_ptr<ParserShader>& parsed, ShaderErrors& errors, int rendererType,
                            ::Shader* asset);
Shader* BuildShader(const ParserShader& parsed, std::vector<::Shader*>& dependencies, bool baked, ShaderErrors& errors,
                    ::Shader* asset);

// The longest shader part of a UsePass name; longer names are refused like names without a '/'.
enum { kMaxUsePassShaderNameLength = 255 };

} // namespace Tincture
