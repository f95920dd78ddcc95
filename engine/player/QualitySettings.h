#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object/managers/GameManager.h"

// One quality level: a named set of rendering and performance settings. The defaults are the "Fastest" level.
struct QualitySetting {
    std::string name = "Fastest";
    int32_t pixelLightCount = 0;
    int32_t shadows = 0; // 0 none, 1 hard only, 2 hard and soft
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    int32_t blendWeights = 1;
    int32_t textureQuality = 1; // mip levels dropped from every texture
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;

    // Brings every field into its valid range.
    void CheckConsistency();

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        const int32_t kEditorDisplaysCharacter = 0x800;
        transfer.SetVersion(2);
        transfer.Transfer(name, "name", kEditorDisplaysCharacter);
        transfer.Transfer(pixelLightCount, "pixelLightCount", kEditorDisplaysCharacter);
        transfer.Transfer(shadows, "shadows", kEditorDisplaysCharacter);
        transfer.Transfer(shadowResolution, "shadowResolution", kEditorDisplaysCharacter);
        transfer.Transfer(shadowProjection, "shadowProjection", kEditorDisplaysCharacter);
        transfer.Transfer(shadowCascades, "shadowCascades", kEditorDisplaysCharacter);
        transfer.Transfer(shadowDistance, "shadowDistance", kEditorDisplaysCharacter);
        transfer.Transfer(blendWeights, "blendWeights", kEditorDisplaysCharacter);
        transfer.Transfer(textureQuality, "textureQuality", kEditorDisplaysCharacter);
        transfer.Transfer(anisotropicTextures, "anisotropicTextures", kEditorDisplaysCharacter);
        transfer.Transfer(antiAliasing, "antiAliasing", kEditorDisplaysCharacter);
        transfer.Transfer(softParticles, "softParticles", kEditorDisplaysCharacter);
        transfer.Transfer(softVegetation, "softVegetation", kEditorDisplaysCharacter | 0x1);
        transfer.Align();
        transfer.Transfer(vSyncCount, "vSyncCount", kEditorDisplaysCharacter);
        transfer.Transfer(lodBias, "lodBias", kEditorDisplaysCharacter);
        transfer.Transfer(maximumLODLevel, "maximumLODLevel", kEditorDisplaysCharacter);
        transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kEditorDisplaysCharacter);
        transfer.Align();
    }
};

// The project's quality levels, the current one and the step that applies a level to the texture system, the LOD
// manager and the screen. The current level survives restarts in the preference "TavroGraphicsQuality". Global
// manager in manager-context slot 11.
class QualitySettings : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47, false)

    static constexpr const char* kPreferenceKey = "TavroGraphicsQuality";
    static constexpr int32_t kBuiltinLevelCount = 6;
    // The built-in level at the index (0 "Fastest" to 5 "Fantastic").
    static QualitySetting GetBuiltinLevel(int32_t index);

    QualitySettings(MemLabelId label, ObjectCreationMode mode);
    ~QualitySettings() override;

    // The six built-in levels, current "Good".
    void Reset() override;
    // Clamps every level and the current index; an empty list gets the "Good" level.
    void CheckConsistency() override;
    // Takes the preferred level (clamped) and applies it.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    int32_t GetCurrentIndex() const { return m_CurrentQuality; }
    // Clamps the index, remembers it in the preference store and applies the level.
    void SetCurrentIndex(int32_t index, bool applyExpensiveChanges);
    // Hands the current level to the texture system and LOD manager; with expensive changes, requests the screen
    // resolution again when anti-aliasing or vertical sync differ from the level at `previousIndex`.
    void ApplySettings(int32_t previousIndex, bool applyExpensiveChanges);

    const QualitySetting& GetCurrent() const { return m_QualitySettings[size_t(m_CurrentQuality)]; }
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    std::vector<std::string> GetQualityNames() const;

    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    void SetLevels(const std::vector<QualitySetting>& levels);
    int32_t GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    void SetStrippedMaximumLODLevel(int32_t level) { m_StrippedMaximumLODLevel = level; }

    static const char* GetTypeString() { return "QualitySettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        const int32_t kEditorDisplaysCharacter = 0x800;
        transfer.SetVersion(5);
        transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kEditorDisplaysCharacter);
        transfer.Transfer(m_QualitySettings, "m_QualitySettings", kEditorDisplaysCharacter);
        transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
    }

private:
    // Fills an empty list and clamps the index, so a level can always be read.
    void EnsureValidLevels();

    int32_t m_CurrentQuality = 0;
    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
};

// The instance in manager-context slot 11; null, reported, while there is none.
QualitySettings* GetQualitySettings();
// The same slot untyped, for presence tests.
Object* GetQualitySettingsPtr();
