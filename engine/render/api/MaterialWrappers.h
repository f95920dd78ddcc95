#pragma once

// A material's shader and main texture as the script API answers them (Material::shader() and mainTexture()), as
// bare wrappers instead of handles, for per-widget tests that look at them once and let go: a handle takes and drops
// a hold on its object, two atomic operations each time. Null where the API answers none; a wrapper is only good
// until the next call that may destroy objects.

namespace TavroEngine {

class Material;
class Shader;
class Texture;

Shader* ShaderWrapperOf(Material& material);
Texture* MainTextureWrapperOf(Material& material);

} // namespace TavroEngine
