#include "platform/ios/Layer.h"

#include <cmath>

#include "platform/ios/Faults.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/View.h"
#include "platform/metal/MetalStandIn.h"

namespace ios {

Size Layer::BoundsSize() const {
    return m_Owner != nullptr ? m_Owner->Bounds().size : Size{};
}

void Layer::SetContentsScale(float scale) {
    if (std::isfinite(scale) && scale > 0.0f)
        m_ContentsScale = scale;
}

GLLayer::~GLLayer() {
    if (m_StorageGroup)
        m_StorageGroup->RemoveLayer(this);
}

int Layer::DrawableWidth() const {
    float width = BoundsSize().width * ContentsScale();
    return width > 0.0f ? static_cast<int>(width) : 0;
}

int Layer::DrawableHeight() const {
    float height = BoundsSize().height * ContentsScale();
    return height > 0.0f ? static_cast<int>(height) : 0;
}

void GLLayer::SetStorage(std::shared_ptr<ShareGroup> group, unsigned renderbuffer) {
    if (m_StorageGroup && m_StorageGroup != group)
        m_StorageGroup->RemoveLayer(this);
    m_StorageGroup = std::move(group);
    m_StorageRenderbuffer = renderbuffer;
}

void MetalLayer::SetBackgroundColor(float r, float g, float b, float a) {
    m_BackgroundColor[0] = r;
    m_BackgroundColor[1] = g;
    m_BackgroundColor[2] = b;
    m_BackgroundColor[3] = a;
}

std::shared_ptr<MetalDrawable> MetalLayer::NextDrawable() {
    const int width = MetalDrawableWidth(), height = MetalDrawableHeight();
    if (m_Device == nullptr || width <= 0 || height <= 0 || IsFaultSet(Fault::kMetalDrawableAbsent))
        return nullptr;
    metal::TextureDescriptor desc;
    desc.pixelFormat = m_PixelFormat;
    desc.width = width;
    desc.height = height;
    auto drawable = std::make_shared<MetalDrawable>();
    drawable->texture = m_Device->newTextureWithDescriptor(desc);
    drawable->texture->setLabel("drawable");
    ++m_DrawablesHandedOut;
    return drawable;
}

} // namespace ios
