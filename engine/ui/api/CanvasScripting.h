#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/RectTransform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "engine/text/api/TextScripting.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/List.h"

// The script-facing canvas classes: Canvas, CanvasGroup, CanvasRenderer, RectTransformUtility and the vertex record
// UIVertex. Their members call the internal calls of engine/ui/bindings; the geometry that is computed on the script
// side (screen-point conversions, layout flips) and the two static events live here.
namespace TavroEngine {

class Camera;
class Material;
class Texture;

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// UIVertex, the canvas vertex record, is the text module's (engine/text/api/TextScripting.h): 60 bytes, the layout
// the native canvas renderer copies. Its default value is the script API's `UIVertex.simpleVert`.
inline UIVertex SimpleVert() {
    return UIVertex();
}

class Canvas : public Behaviour {
    TAVRO_SCRIPT_CLASS(Canvas, Behaviour)

    using WillRenderCanvases = System::Delegate<void()>;

    RenderMode renderMode();
    bool isRootCanvas();
    Obj<Camera> worldCamera();
    float scaleFactor();
    void set_scaleFactor(float value);
    float referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool pixelPerfect();
    int32_t renderOrder();
    int32_t sortingOrder();
    int32_t cachedSortingLayerValue();
    static Obj<Material> GetDefaultCanvasMaterial();
    static Obj<Material> GetDefaultCanvasTextMaterial();

    static void add_willRenderCanvases(const WillRenderCanvases& handler);
    static void remove_willRenderCanvases(const WillRenderCanvases& handler);
    // Raised by the engine before canvases render (by name); runs the canvas update registry.
    static void SendWillRenderCanvases();
    static void ForceUpdateCanvases();

    static WillRenderCanvases willRenderCanvases;
};

// What a component answers when a raycast of the canvas UI reaches it: false keeps the raycast from its graphic.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Obj<Camera>& eventCamera) = 0;
};

class CanvasGroup : public Component, public ICanvasRaycastFilter {
    TAVRO_SCRIPT_CLASS(CanvasGroup, Component)

    bool interactable();
    bool blocksRaycasts();
    bool ignoreParentGroups();
    // blocksRaycasts, whatever the point and camera.
    bool IsRaycastLocationValid(const Vector2& sp, const Obj<Camera>& eventCamera) override;
};

class CanvasRenderer : public Component {
    TAVRO_SCRIPT_CLASS(CanvasRenderer, Component)

    void SetColor(const Color& color);
    Color GetColor();
    void set_isMask(bool value);
    // Material and texture wrappers; either may be null.
    void SetMaterial(const Obj<Material>& material, const Obj<Texture>& texture);
    // 65536 vertices or more: a warning and the list is emptied. A null list raises NullReferenceException.
    void SetVertices(const Ref<System::Collections::Generic::List<UIVertex>>& vertices);
    // A size above 65535 warns and draws nothing; the size is clamped to the array's length natively.
    void SetVertices(const Ref<System::Array<UIVertex>>& vertices, int32_t size);
    void Clear();
    int32_t absoluteDepth();
};

class RectTransformUtility : public System::Object {
    TAVRO_SCRIPT_CLASS(RectTransformUtility, System::Object)

    static bool RectangleContainsScreenPoint(const Obj<RectTransform>& rect, const Vector2& screenPoint,
                                             const Obj<Camera>& cam);
    static Vector2 PixelAdjustPoint(const Vector2& point, const Obj<Transform>& elementTransform,
                                    const Obj<Canvas>& canvas);
    static Rect PixelAdjustRect(const Obj<RectTransform>& rectTransform, const Obj<Canvas>& canvas);
    // A camera's ray through the point; without a camera the ray from (x, y, -100) along +z.
    static Ray ScreenPointToRay(const Obj<Camera>& cam, const Vector2& screenPos);
    static bool ScreenPointToWorldPointInRectangle(const Obj<RectTransform>& rect, const Vector2& screenPoint,
                                                   const Obj<Camera>& cam, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const Obj<RectTransform>& rect, const Vector2& screenPoint,
                                                   const Obj<Camera>& cam, Vector2& localPoint);
    static void FlipLayoutOnAxis(const Obj<RectTransform>& rect, int32_t axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(const Obj<RectTransform>& rect, bool keepPositioning, bool recursive);

    static Ref<System::Array<Vector3>> s_Corners;
};

} // namespace TavroEngine
