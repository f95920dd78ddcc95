#pragma once

#include <vector>

#include "engine/core/memory/StlAllocator.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"

class Shader;

// The project-wide graphics manager (manager-context slot 6): the shaders every build includes. Its class
// registration also creates the render manager (at class initialisation) and destroys it (at clean-up).
class GraphicsSettings : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30, false)

    GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~GraphicsSettings() override;

    static const char* GetTypeString() { return "GraphicsSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
    }

    std::vector<PPtr<Shader>, StlAllocator<PPtr<Shader>, kMemRenderer>> m_AlwaysIncludedShaders;
};

// The instance in manager-context slot 6, or null while there is none.
GraphicsSettings* GetGraphicsSettingsPtr();

// The rendering module's engine classes and their transfer bodies (called from the player's class list).
void RegisterRenderClasses();
void RegisterRenderTransfers();
