#include "engine/script/api/PhysicMaterial.h"

namespace TavroEngine {
TAVRO_REGISTER_SCRIPT_CLASS(PhysicMaterial, "TavroEngine", kEngineAssembly) {}
} // namespace TavroEngine
