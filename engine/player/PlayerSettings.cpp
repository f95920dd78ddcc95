/*
 * Connects the stored player configuration to the graphics, caching and cursor code. Class
 * initialisation registers callbacks through which those modules ask for the colour space,
 * rendering path and absolute URL, each with a fallback when no settings object is found. The
 * default cursor is installed from two places, after a load and after class initialisation, so
 * either order of settings and graphics start-up is covered.
 */
#include "engine/player/PlayerSettings.h"

#include <algorithm>

#include "engine/bundles/CachingManager.h"
#include "engine/core/gfx/GraphicsSettingsHooks.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/FieldRenameRegistry.h"

namespace {

int32_t ColorSpaceOfPlayerSettings(Object& settings) {
    const PlayerSettings* playerSettings = dynamic_object_cast<PlayerSettings>(&settings);
    return playerSettings != nullptr ? playerSettings->GetActiveColorSpace() : int32_t(kGammaColorSpace);
}

} // namespace

PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::InitializeClass() {
    // Maps the older spelling to the name Transfer uses now, so data stored under the old name
    // still finds its field.
    RegisterFieldRename("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRename("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
    SetPlayerSettingsColorSpaceFunction(&ColorSpaceOfPlayerSettings);
    SetPlayerSettingsRenderingPathFunction([](Object& settings) {
        const auto* playerSettings = dynamic_object_cast<PlayerSettings>(&settings);
        return playerSettings != nullptr ? playerSettings->GetMobileRenderingPath() : int32_t(1);
    });
    // Looks the settings up on each request through the untyped slot, so the callback may be
    // registered before an instance exists; it then yields an empty string.
    SetCachingAbsoluteURLSource([] {
        const auto* settings = dynamic_object_cast<PlayerSettings>(GetPlayerSettingsPtr());
        return settings != nullptr ? settings->m_AbsoluteURL : std::string();
    });
}

void PlayerSettings::PostInitializeClass() {
    if (const PlayerSettings* settings = dynamic_object_cast<PlayerSettings>(GetPlayerSettingsPtr()))
        settings->InstallDefaultCursor();
}

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    // Without a device the cursor is left to PostInitializeClass.
    if ((mode == kDidLoadFromDisk || mode == kDidLoadThreaded) && HasGraphicsDevice())
        InstallDefaultCursor();
}

void PlayerSettings::CheckConsistency() {
    GlobalGameManager::CheckConsistency();
    // Out-of-range values move to the nearest bound: a stored 5 becomes 2 and -1 becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

void PlayerSettings::InstallDefaultCursor() const {
    // A null reference still reaches the record: it is created, and nothing else changes.
    SetDefaultCursor(defaultCursor.Get(), cursorHotspot.x, cursorHotspot.y);
}

bool PlayerSettings::IsOrientationAllowed(int32_t orientation) const {
    switch (orientation) {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        // The value 4, the default of defaultScreenOrientation, also ends here, so pass just a
        // concrete orientation.
        ErrorString("orientation out of range");
        return false;
    }
}

int32_t PlayerSettings::GetActiveColorSpace() const {
    // The stored value is left alone: with 1 configured and no sRGB support this returns 0, while
    // GetDesiredColorSpace still returns 1.
    return GraphicsCapsHasSRGBSupport() ? m_ActiveColorSpace : int32_t(kGammaColorSpace);
}

PlayerSettings* GetPlayerSettings() {
    return dynamic_object_cast<PlayerSettings>(GetManagerFromContext(kPlayerSettingsManagerSlot));
}

Object* GetPlayerSettingsPtr() {
    return GetManagerPtrFromContext(kPlayerSettingsManagerSlot);
}
