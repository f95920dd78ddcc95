#pragma once

// The fonts-and-text module: registers the Font class (with its FreeType start and stop) in the module table and
// installs its per-frame hooks (text-mesh collection, the font frame). Call once before the engine starts; further
// calls do nothing.
void InitializeTextModule();
void RegisterTextClasses();
