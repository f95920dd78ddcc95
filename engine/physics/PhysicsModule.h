#pragma once

// Registers the physics module's IPhysics while physics runs (the physics manager's class start-up and clean-up).
void CreatePhysicsModule();
void DestroyPhysicsModule();
