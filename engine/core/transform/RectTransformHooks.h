#pragma once

struct Vector3f;
class Transform;

// What the transform hierarchy needs of the canvas UI's rectangle transform (class ID 224, derived from
// Transform). The canvas UI installs these when it starts; while they are absent a rectangle transform is
// re-parented and merged like a plain transform.
struct RectTransformHooks {
    // Writes the rectangle's layout values (x, y, width, height) into `rect` and the transform's world position.
    void (*captureRectForReparent)(Transform& rectTransform, Vector3f& worldPosition, float rect[4]) = nullptr;
    // Lays the rectangle out again under its new parent from the values captured before re-parenting.
    void (*restoreRectAfterReparent)(Transform& rectTransform, const Vector3f& worldPosition,
                                     const float rect[4]) = nullptr;
    // Sets the anchored position (and updates the layout when it changed).
    void (*setAnchoredPosition)(Transform& rectTransform, float x, float y) = nullptr;
};

// Installs the hooks (null restores the absent state).
void SetRectTransformHooks(const RectTransformHooks* hooks);
const RectTransformHooks& GetRectTransformHooks();
