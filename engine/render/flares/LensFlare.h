#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/messages/Behaviour.h"

// A flare source on a game object (class 123): while enabled on an active object it holds a record in the flare
// manager (FlareManager.h) with its colour, brightness, fade speed, ignored layers and the object's position (or,
// when directional, its forward direction), rewritten when the transform moves. Main thread only.
class LensFlare : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(LensFlare, Behaviour, 123, false)

    LensFlare(MemLabelId label, ObjectCreationMode mode);
    ~LensFlare() override;

    static void InitializeClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Writes the component's record (nothing without a handle).
    void UpdateFlare();

    int32_t GetFlareInstanceID() const { return m_Flare; }
    void SetFlareInstanceID(int32_t id) { m_Flare = id; UpdateFlare(); }
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; UpdateFlare(); }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    void SetFadeSpeed(float speed) { m_FadeSpeed = speed; UpdateFlare(); }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers = layers; UpdateFlare(); }
    bool GetDirectional() const { return m_Directional; }
    void SetDirectional(bool directional) { m_Directional = directional; UpdateFlare(); }
    int GetHandle() const { return m_Handle; }

    static const char* GetTypeString() { return "LensFlare"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    int32_t m_Flare = 0;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 0);
    float m_Brightness = 1.0f;
    float m_FadeSpeed = 3.0f;
    uint32_t m_IgnoreLayers = 6;
    bool m_Directional = false;
    int m_Handle = -1;
};

// Marks a camera that shows lens flares (class 124): while enabled it has a visibility array in the flare manager.
class FlareLayer : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124, false)

    FlareLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~FlareLayer() override;

    void AddToManager() override;
    void RemoveFromManager() override;
};

void RegisterFlareClasses();
void RegisterFlareTransfers();
