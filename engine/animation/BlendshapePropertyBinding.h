#pragma once

#include <cstdint>
#include <string>

class Object;

// Animation curves drive a skinned mesh renderer's blend-shape weights by channel name: a float curve whose
// attribute text is "blendShape." + the channel name binds (custom type 20, class 137) to the channel whose stored
// name hash is the CRC-32 of that name. The binding cache's start-up hands SkinnedMeshRenderer's class the making
// and freeing of the binding (below) and fills the legacy animation's blend-shape hooks. Main thread.
void InstallBlendshapeAnimationBinding();
// The last step of SkinnedMeshRenderer's class initialisation: makes the one binding object and registers it with the
// binding cache (class 137, type 20). Its class clean-up withdraws it from the cache
// and frees it.
void InitializeBlendshapePropertyBinding();
void CleanupBlendshapePropertyBinding();
class IAnimationBinding;
// The binding object, or null outside the class's initialised lifetime.
const IAnimationBinding* GetBlendshapePropertyBinding();

// The property path of weight `index` in the stored form ("m_BlendShapeWeights.Array.data[7]") and back to the
// curve's attribute text ("blendShape." + the channel name; empty when the path or the index does not fit the
// renderer's mesh).
std::string BlendshapeAttributeToPropertyPath(int32_t index);
std::string BlendshapePropertyPathToAttribute(Object* target, const char* propertyPath);
