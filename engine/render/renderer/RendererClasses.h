#pragma once

// Registers the renderer components (Renderer 25, MeshRenderer 23, MeshFilter 33) and the camera (20) with their
// transfer bodies; the render module's class list calls them (engine/render/GraphicsSettings.cpp).
void RegisterRendererClasses();
void RegisterRendererTransfers();
