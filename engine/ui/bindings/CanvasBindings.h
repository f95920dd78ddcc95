#pragma once

// Registers the internal calls of TavroEngine.Canvas, CanvasRenderer, CanvasGroup, RectTransform and
// RectTransformUtility with the script host.
void RegisterCanvasBindings();
