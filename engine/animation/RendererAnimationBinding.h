#pragma once

#include <cstdint>

// Animation curves on any renderer besides its plain fields: reference curves "m_Materials.Array.data[<slot>]" swap
// the material of a slot (custom type 21), float curves "material.<property>" or "material.<property>.<x|y|z|w|
// r|g|b|a>" write the renderer's own property block (custom type 22), never the shared material. Main thread.
// Install (with the binding cache, at start-up) hands the two functions below to the Renderer class, whose class
// initialisation registers the bindings for class 25 (every renderer) and whose clean-up frees them.
void InstallRendererAnimationBindings();
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();

// The attribute word of a material-property curve: the property name's 28-bit hash in bits 0-27, the component in
// bits 28-29, the kind in bits 30-31 (0 vector component, 1 colour component, 2 whole float). False for text that
// is no such curve.
bool MakeRendererMaterialPropertyAttribute(const char* text, uint32_t& attribute);
