#pragma once

#include <cstdint>

// IDs of engine classes named by code that does not see the class: it belongs to a module above the caller, or is
// not built yet. Code that includes the class names it by its own `kClassID`; these must stay equal to those.
inline constexpr int32_t kGameObjectClassID = 1;
inline constexpr int32_t kComponentClassID = 2;
inline constexpr int32_t kCameraClassID = 20;
inline constexpr int32_t kAnimationClassID = 111;
inline constexpr int32_t kScriptBehaviourClassID = 114;
inline constexpr int32_t kFlareClassID = 121;
inline constexpr int32_t kAssetBundleClassID = 142;
inline constexpr int32_t kLightmapSettingsClassID = 157;
