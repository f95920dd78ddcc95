// A process that starts the engine, registers its first shader names after the start-up has queued the engine's
// clean-up at exit, and ends through exit: the clean-up then runs after the statics made later are gone, and must
// still end the process cleanly (status 0, no heap abort).
#include <cstdlib>

#include "engine/player/EngineStartup.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderKeywords.h"

int main() {
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
    Tincture::PropertyNameRegistry::Init("_ExitCheckColor");
    ShaderKeyword::Create("EXIT_CHECK_ON");
    std::exit(0);
}
