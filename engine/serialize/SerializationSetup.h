#pragma once

// Start-up of the serialization layer, run once by the player after the class registry is filled: registers the
// engine classes' transfer bodies with the transfer registry and the engine's former field names. Running it again
// changes nothing.
void InitializeEngineSerialization();
