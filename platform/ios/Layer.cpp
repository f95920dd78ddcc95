#include "platform/ios/Layer.h"

#include <cmath>

#include "platform/ios/GLContext.h"
#include "platform/ios/View.h"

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

int GLLayer::DrawableWidth() const {
    float width = BoundsSize().width * ContentsScale();
    return width > 0.0f ? static_cast<int>(width) : 0;
}

int GLLayer::DrawableHeight() const {
    float height = BoundsSize().height * ContentsScale();
    return height > 0.0f ? static_cast<int>(height) : 0;
}

void GLLayer::SetStorage(std::shared_ptr<ShareGroup> group, unsigned renderbuffer) {
    if (m_StorageGroup && m_StorageGroup != group)
        m_StorageGroup->RemoveLayer(this);
    m_StorageGroup = std::move(group);
    m_StorageRenderbuffer = renderbuffer;
}

} // namespace ios
