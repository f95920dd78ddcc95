#pragma once

// Registers the shader (48) and material (21) classes and their transfer bodies; the render module's class list
// calls them (engine/render/GraphicsSettings.cpp).
void RegisterShaderClasses();
void RegisterShaderTransfers();
