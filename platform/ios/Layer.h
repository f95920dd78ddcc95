#pragma once

#include <cstdint>
#include <memory>

#include "platform/ios/Geometry.h"

namespace metal {
class Device;
class Texture;
} // namespace metal

namespace ios {

class View;
class ShareGroup;
class GLLayer;
class MetalLayer;

// What backs a view: a plain layer, or a GL layer whose drawable a GL context renders and presents.
enum class LayerKind : int { kPlain = 0, kGLES = 1, kMetal = 2 };

enum class DrawableColorFormat : int { kRGBA8 = 0, kRGB565 = 1 };

// A view's backing layer. Its bounds follow the owning view.
class Layer {
public:
    explicit Layer(View* owner) : m_Owner(owner) {}
    virtual ~Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    View* Owner() const { return m_Owner; }
    Size BoundsSize() const;
    float ContentsScale() const { return m_ContentsScale; }
    void SetContentsScale(float scale);
    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    // The drawable in pixels: bounds times contents scale, truncated.
    int DrawableWidth() const;
    int DrawableHeight() const;

    virtual GLLayer* AsGLLayer() { return nullptr; }
    virtual MetalLayer* AsMetalLayer() { return nullptr; }

private:
    View* m_Owner;
    float m_ContentsScale = 1.0f;
    bool m_Opaque = false;
};

// A layer whose drawable is presented through a GL renderbuffer.
class GLLayer : public Layer {
public:
    explicit GLLayer(View* owner) : Layer(owner) {}
    ~GLLayer() override;

    GLLayer* AsGLLayer() override { return this; }

    bool RetainedBacking() const { return m_RetainedBacking; }
    void SetRetainedBacking(bool retained) { m_RetainedBacking = retained; }
    DrawableColorFormat ColorFormat() const { return m_ColorFormat; }
    void SetColorFormat(DrawableColorFormat format) { m_ColorFormat = format; }

    int64_t PresentCount() const { return m_PresentCount; }
    void NotePresented() { ++m_PresentCount; }

    // Which renderbuffer holds the drawable's storage (kept by the GL context).
    void SetStorage(std::shared_ptr<ShareGroup> group, unsigned renderbuffer);
    unsigned StorageRenderbuffer() const { return m_StorageRenderbuffer; }

private:
    bool m_RetainedBacking = false;
    DrawableColorFormat m_ColorFormat = DrawableColorFormat::kRGBA8;
    int64_t m_PresentCount = 0;
    std::shared_ptr<ShareGroup> m_StorageGroup;
    unsigned m_StorageRenderbuffer = 0;
};

// What a Metal layer hands out per frame: a texture of the layer's drawable size to render into and present.
struct MetalDrawable {
    std::shared_ptr<metal::Texture> texture;
};

// A layer presented through Metal drawables made on the layer's device (the recording stand-in: no pixels reach a
// screen). The configuration is kept as set so that callers can be checked against it.
class MetalLayer : public Layer {
public:
    explicit MetalLayer(View* owner) : Layer(owner) {}
    MetalLayer* AsMetalLayer() override { return this; }

    bool PresentsWithTransaction() const { return m_PresentsWithTransaction; }
    void SetPresentsWithTransaction(bool value) { m_PresentsWithTransaction = value; }
    bool DrawsAsynchronously() const { return m_DrawsAsynchronously; }
    void SetDrawsAsynchronously(bool value) { m_DrawsAsynchronously = value; }
    const float* BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(float r, float g, float b, float a);
    metal::Device* Device() const { return m_Device; }
    void SetDevice(metal::Device* device) { m_Device = device; }
    uint32_t PixelFormat() const { return m_PixelFormat; }
    void SetPixelFormat(uint32_t format) { m_PixelFormat = format; }
    bool FramebufferOnly() const { return m_FramebufferOnly; }
    void SetFramebufferOnly(bool value) { m_FramebufferOnly = value; }
    // Once set, the drawables have this size whatever the bounds; before, the bounds times the contents scale.
    void SetDrawableSize(int width, int height) {
        m_DrawableSizeSet = true;
        m_DrawableSizeW = width;
        m_DrawableSizeH = height;
    }
    int MetalDrawableWidth() const { return m_DrawableSizeSet ? m_DrawableSizeW : DrawableWidth(); }
    int MetalDrawableHeight() const { return m_DrawableSizeSet ? m_DrawableSizeH : DrawableHeight(); }

    // A new drawable of the drawable size in the layer's pixel format; null without a device, with an empty size or
    // when the platform's fault point says there is none.
    std::shared_ptr<MetalDrawable> NextDrawable();
    int64_t DrawablesHandedOut() const { return m_DrawablesHandedOut; }

private:
    bool m_PresentsWithTransaction = true;
    bool m_DrawsAsynchronously = false;
    float m_BackgroundColor[4] = {0, 0, 0, 0};
    metal::Device* m_Device = nullptr;
    uint32_t m_PixelFormat = 80;
    bool m_FramebufferOnly = true;
    bool m_DrawableSizeSet = false;
    int m_DrawableSizeW = 0, m_DrawableSizeH = 0;
    int64_t m_DrawablesHandedOut = 0;
};

} // namespace ios
