/*
 * Gives a portal its default state, answers whether sight passes by combining its game object with
 * its open flag, and registers the class and its transfer.
 */
#include "engine/render/renderer/OcclusionPortal.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/serialize/ObjectTransferRegistry.h"

OcclusionPortal::OcclusionPortal(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

OcclusionPortal::~OcclusionPortal() = default;

void OcclusionPortal::Reset() {
    Super::Reset();
    // m_PortalIndex is not touched here; it changes through SetPortalIndex.
    m_Open = true;
}

bool OcclusionPortal::IsOpenForOcclusion() const {
    return IsOcclusionPortalOpen(GetGameObject(), m_Open);
}

void RegisterOcclusionPortalClass() { RegisterClassCallbacksFor<OcclusionPortal>(); }

void RegisterOcclusionPortalTransfer() { RegisterObjectTransfer<OcclusionPortal>(); }
