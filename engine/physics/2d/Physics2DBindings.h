#pragma once

// The native halves of the 2D physics script API and the conversion of 2D contact records into script Collision2D
// objects; registered when the 2D settings class initialises.
void RegisterPhysics2DBindings();
