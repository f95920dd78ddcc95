#include "engine/render/settings/RenderQuality.h"

namespace {
RenderQualityValues g_RenderQuality;
}

const RenderQualityValues& GetRenderQuality() {
    return g_RenderQuality;
}

void SetRenderQuality(const RenderQualityValues& values) {
    g_RenderQuality = values;
}
