#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/memory/StaticNodePool.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/base/PPtr.h"

class Camera;
class Font;
class Material;

// GUI elements: screen overlays placed by their transform in viewport units and drawn after the scene of every
// camera that carries an enabled GUILayer, which also finds the element under a screen point (script hit tests and
// the mouse-event sender). Elements join a process-wide registry when enabled and leave it when disabled; changes
// take effect at the next draw of a layer. Main thread only.
class GUIElement : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133, true)

    GUIElement(MemLabelId label, ObjectCreationMode mode);
    ~GUIElement() override;

    void AddToManager() override;
    void RemoveFromManager() override;
    // Draws for a camera whose viewport in pixels is `cameraRect`.
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    // The covered rectangle in window pixels, y growing upwards, height never negative.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
    // Left and bottom edges inside, right and top edges outside.
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);
};

// The registered elements, and the changes requested since the last draw. Only the last request of an element
// counts (an add then a remove leaves it out, the reverse leaves it in), so the pending changes keep one entry per
// element and stay bounded however long no camera with a layer draws.
class GUIElementRegistry {
public:
    // The set's nodes come from the process-wide pool of instance-ID sets: elements are enabled and disabled all the
    // time, and the general allocator is not touched for it.
    using ElementSet = std::set<int32_t, std::less<int32_t>, IntSetNodeAllocator<int32_t>>;

    void RequestAdd(int32_t id) { m_Pending[id] = true; }
    void RequestRemove(int32_t id) { m_Pending[id] = false; }
    void ApplyPendingChanges();
    const ElementSet& Elements() const { return m_Elements; }
    size_t PendingCount() const { return m_Pending.size(); }
    void Clear() {
        m_Elements.clear();
        m_Pending.clear();
    }

private:
    ElementSet m_Elements;
    std::map<int32_t, bool> m_Pending;
};
GUIElementRegistry& GetGUIElementRegistry();

class GUILayer : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92, false)

    GUILayer(MemLabelId label, ObjectCreationMode mode);
    ~GUILayer() override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The camera's render calls this near its end.
    void RenderGUILayer();
    // The element under a screen point (pixels), or null.
    GUIElement* HitTest(const Vector2f& screenPosition);

    static void InitializeClass();
    static void CleanupClass();
};

class GUIText : public GUIElement {
    TAVRO_DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132, false)

    GUIText(MemLabelId label, ObjectCreationMode mode);
    ~GUIText() override;
    void Reset() override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    void SetFont(Font* font);
    Font* GetFont() const;
    void SetPixelOffset(Vector2f offset) { m_PixelOffset = offset; }
    void SetAnchor(int16_t anchor) { m_Anchor = anchor; }
    void SetAlignment(int16_t alignment) { m_Alignment = alignment; }
    void SetPixelCorrect(bool value) { m_PixelCorrect = value; }
    void SetFontSize(int32_t size) { m_FontSize = size; }

    // The font to measure with (own, else the default one); null when none can be found.
    Font* GetFontToUse() const;
    // The font and material to draw with: the own ones, the own font's material, else the default font and its
    // material. Both null when the default font is needed and missing, or (on the call that first finds it) when it
    // has no material.
    void GetFontAndMaterial(Font*& font, Material*& material) const;
    Material* GetMaterial() const;
    void SetMaterial(Material* material);

private:
    // The laid-out block for the current settings and its offset for the anchor; false without text or font.
    bool Generate(Font* font, float& width, float& height, Vector2f& offset, class TextMeshGenerator** layout) const;

    std::string m_Text;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
};

// Class registration for the module table.
void RegisterGUIClasses();
// Installs the camera's call of its GUI layer.
void InstallGUILayerCameraHook();
