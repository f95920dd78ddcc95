/*
 * Turns a list of quality levels and a current index into settings the renderer uses. The list
 * comes from the built-in table, from loaded data or from SetLevels, and EnsureValidLevels keeps
 * it non-empty with the index inside it. Loading and SetCurrentIndex both end in ApplySettings,
 * which passes the current level to the graphics hooks and to the render module. The index is also
 * kept in the player preferences: SetCurrentIndex writes it and AwakeFromLoad reads it back, so a
 * stored choice takes precedence over the loaded index.
 */
#include "engine/player/QualitySettings.h"

#include <algorithm>

#include "engine/core/gfx/GraphicsSettingsHooks.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/render/settings/RenderQuality.h"

namespace {

// One row of the built-in table. Rows are filled by position, so the field order here must match
// the column order below; GetBuiltinLevel then copies by name into a QualitySetting.
struct BuiltinLevel {
    const char* name;
    int32_t pixelLightCount, shadows, shadowResolution, shadowProjection, shadowCascades;
    float shadowDistance;
    int32_t blendWeights, textureQuality, anisotropicTextures, antiAliasing, vSyncCount;
    bool softParticles, softVegetation;
    float lodBias;
    int32_t maximumLODLevel, particleRaycastBudget;
};

constexpr BuiltinLevel kBuiltinLevels[QualitySettings::kBuiltinLevelCount] = {
    {"Fastest", 0, 0, 0, 1, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 0, 4},
    {"Fast", 0, 0, 0, 1, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 0, 16},
    {"Simple", 1, 1, 0, 1, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 0, 64},
    {"Good", 2, 2, 1, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 0, 256},
    {"Beautiful", 3, 2, 2, 1, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 0, 1024},
    {"Fantastic", 4, 2, 2, 1, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 0, 4096},
};
// Index of the "Good" row above. Reset selects it and an empty list is refilled from it, so it
// must follow that row if the table is reordered.
constexpr int32_t kGoodLevel = 3;

// 1, 2 or 4: 3 steps down to 2.
int32_t ClampToOneTwoOrFour(int32_t value) {
    // After the clamp only 3 is left to correct: 0 becomes 1, 9 becomes 4, and 3 becomes 2.
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

} // namespace

QualitySetting QualitySettings::GetBuiltinLevel(int32_t index) {
    // An index outside the table picks the nearest end: -1 gives "Fastest" and 9 gives
    // "Fantastic".
    const BuiltinLevel& level = kBuiltinLevels[std::clamp(index, 0, kBuiltinLevelCount - 1)];
    QualitySetting setting;
    setting.name = level.name;
    setting.pixelLightCount = level.pixelLightCount;
    setting.shadows = level.shadows;
    setting.shadowResolution = level.shadowResolution;
    setting.shadowProjection = level.shadowProjection;
    setting.shadowCascades = level.shadowCascades;
    setting.shadowDistance = level.shadowDistance;
    setting.blendWeights = level.blendWeights;
    setting.textureQuality = level.textureQuality;
    setting.anisotropicTextures = level.anisotropicTextures;
    setting.antiAliasing = level.antiAliasing;
    setting.vSyncCount = level.vSyncCount;
    setting.softParticles = level.softParticles;
    setting.softVegetation = level.softVegetation;
    setting.lodBias = level.lodBias;
    setting.maximumLODLevel = level.maximumLODLevel;
    setting.particleRaycastBudget = level.particleRaycastBudget;
    return setting;
}

void QualitySetting::CheckConsistency() {
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampToOneTwoOrFour(shadowCascades);
    // Rounds down to 0, 2, 4 or 8 samples: 1 and negative values become 0, 3 becomes 2, 7 becomes
    // 4, and 8 or more becomes 8.
    antiAliasing = antiAliasing <= 1 ? 0 : antiAliasing <= 3 ? 2 : antiAliasing <= 7 ? 4 : 8;
    shadowDistance = std::max(shadowDistance, 0.0f);
    blendWeights = ClampToOneTwoOrFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    // Written so that a NaN bias also becomes 0.
    lodBias = lodBias > 0.0f ? lodBias : 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

QualitySettings::~QualitySettings() = default;

void QualitySettings::Reset() {
    GlobalGameManager::Reset();
    m_QualitySettings.clear();
    for (int32_t i = 0; i < kBuiltinLevelCount; ++i)
        m_QualitySettings.push_back(GetBuiltinLevel(i));
    // Valid only because the loop above has just added all the built-in levels, which puts index 3
    // inside the list.
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::EnsureValidLevels() {
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetBuiltinLevel(kGoodLevel));
    // Needs the non-empty list ensured above: with no levels the upper bound would be -1, below
    // the lower bound, which std::clamp does not allow.
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, int32_t(m_QualitySettings.size()) - 1);
}

void QualitySettings::CheckConsistency() {
    GlobalGameManager::CheckConsistency();
    // Refilled before the loop so that the added level passes through the same range checks as
    // loaded ones. EnsureValidLevels then has only the index left to clamp.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetBuiltinLevel(kGoodLevel));
    for (QualitySetting& level : m_QualitySettings)
        level.CheckConsistency();
    EnsureValidLevels();
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    GlobalGameManager::AwakeFromLoad(mode);
    EnsureValidLevels();
    // The loaded index is passed as the fallback value. It has been clamped by the call above, so
    // it already fits the list.
    const int32_t preferred = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    // The stored preference may come from a list of another length: with six levels, 9 becomes 5
    // and -2 becomes 0. The corrected value is not written back to the preferences.
    m_CurrentQuality = preferred < 0 ? 0 : std::min(preferred, int32_t(m_QualitySettings.size()) - 1);
    // There is no earlier level to compare with, so -1 stands for "unknown" and the screen
    // resolution is left alone.
    ApplySettings(-1, false);
}

void QualitySettings::SetCurrentIndex(int32_t index, bool applyExpensiveChanges) {
    EnsureValidLevels();
    // Read before the index is overwritten, because ApplySettings compares the old level with the
    // new one. It is taken after EnsureValidLevels, so it refers to an existing level.
    const int32_t previous = m_CurrentQuality;
    m_CurrentQuality = std::clamp(index, 0, int32_t(m_QualitySettings.size()) - 1);
    // Stores the clamped index, not the requested one.
    PlayerPrefs::SetInt(kPreferenceKey, m_CurrentQuality);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int32_t previousIndex, bool applyExpensiveChanges) {
    // GetCurrent indexes the list without a check, so the list and index must be valid before the
    // reference is taken. The reference stays usable below as long as the list is not changed.
    EnsureValidLevels();
    const QualitySetting& current = GetCurrent();
    const GraphicsSettingsHooks& hooks = GetGraphicsSettingsHooks();
    // Each hook is optional; a null one skips that setting and the rest still apply.
    if (hooks.setAnisotropicFiltering != nullptr)
        hooks.setAnisotropicFiltering(current.anisotropicTextures);
    if (hooks.setMasterTextureLimit != nullptr)
        hooks.setMasterTextureLimit(current.textureQuality, true);
    if (hooks.setLODBias != nullptr)
        hooks.setLODBias(current.lodBias);
    int32_t maximumLODLevel = current.maximumLODLevel;
    // While the world plays, the level cannot go below the stripped maximum: a setting of 0 with a
    // stripped value of 2 passes 2. Otherwise the setting is passed as it is.
    if (GameObject::IsWorldPlaying())
        maximumLODLevel = std::max(maximumLODLevel, m_StrippedMaximumLODLevel);
    if (hooks.setMaximumLODLevel != nullptr)
        hooks.setMaximumLODLevel(maximumLODLevel);
    // The lighting and shadow code reads its values from the render module's copy.
    RenderQualityValues render;
    render.pixelLightCount = current.pixelLightCount;
    render.shadows = current.shadows;
    render.shadowResolution = current.shadowResolution;
    render.shadowProjection = current.shadowProjection;
    render.shadowCascades = current.shadowCascades;
    render.shadowDistance = GetShadowDistance();
    render.softVegetation = current.softVegetation;
    render.softParticles = current.softParticles;
    render.antiAliasing = current.antiAliasing;
    // Done before the early returns below, so the lighting and shadow values are updated even when
    // expensive changes are not wanted.
    SetRenderQuality(render);

    if (!applyExpensiveChanges)
        return;
    // An unknown previous level (-1 after a load) has nothing to compare against.
    if (previousIndex < 0 || size_t(previousIndex) >= m_QualitySettings.size())
        return;
    const QualitySetting& previous = m_QualitySettings[size_t(previousIndex)];
    // Among the built-in levels, going from "Simple" to "Good" changes vSyncCount from 0 to 1 and
    // requests the resolution again. "Beautiful" to "Fantastic" does not, since both have
    // antiAliasing 2 and vSyncCount 1.
    if (previous.antiAliasing != current.antiAliasing || previous.vSyncCount != current.vSyncCount) {
        if (hooks.reapplyScreenResolution != nullptr)
            hooks.reapplyScreenResolution();
    }
}

std::vector<std::string> QualitySettings::GetQualityNames() const {
    std::vector<std::string> names;
    for (const QualitySetting& level : m_QualitySettings)
        names.push_back(level.name);
    return names;
}

void QualitySettings::SetLevels(const std::vector<QualitySetting>& levels) {
    m_QualitySettings = levels;
    // The new list may be shorter than the old one, so the index is clamped again. Nothing is
    // applied here; the renderer keeps its values until ApplySettings runs.
    EnsureValidLevels();
}

QualitySettings* GetQualitySettings() {
    return dynamic_object_cast<QualitySettings>(GetManagerFromContext(kQualitySettingsSlot));
}

Object* GetQualitySettingsPtr() {
    return GetManagerPtrFromContext(kQualitySettingsSlot);
}
