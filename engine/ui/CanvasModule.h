#pragma once

// The canvas UI module: registers the canvas renderer, canvas group, rect transform and canvas classes in the module
// table (their class initialisation registers the message handlers and creates the canvas manager, which fills the
// player loop's canvas slots), the canvas internal calls and the rect transform's re-parenting hooks. Call once
// before the engine starts; further calls do nothing.
void InitializeCanvasModule();
