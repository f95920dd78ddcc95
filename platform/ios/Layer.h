#pragma once

#include <cstdint>
#include <memory>

#include "platform/ios/Geometry.h"

namespace ios {

class View;
class ShareGroup;
class GLLayer;

// What backs a view: a plain layer, or a GL layer whose drawable a GL context renders and presents.
enum class LayerKind : int { kPlain = 0, kGLES = 1 };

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

    virtual GLLayer* AsGLLayer() { return nullptr; }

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

    // The drawable in pixels: bounds times contents scale, truncated.
    int DrawableWidth() const;
    int DrawableHeight() const;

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

} // namespace ios
