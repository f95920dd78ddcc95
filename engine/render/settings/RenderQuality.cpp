/*
 * Keeps one process-wide copy of the quality values and one of the build flags; each setter
 * replaces its whole struct, and getters return live references.
 */
#include "engine/render/settings/RenderQuality.h"

namespace {
RenderQualityValues g_RenderQuality;
RenderBuildFlags g_RenderBuildFlags;
}

const RenderQualityValues& GetRenderQuality() {
    return g_RenderQuality;
}

void SetRenderQuality(const RenderQualityValues& values) {
    g_RenderQuality = values;
}

const RenderBuildFlags& GetRenderBuildFlags() {
    return g_RenderBuildFlags;
}

void SetRenderBuildFlags(const RenderBuildFlags& flags) {
    g_RenderBuildFlags = flags;
}
