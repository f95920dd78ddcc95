/*
 * Gives the rest of the engine access to the built-in message definitions, which exist once, in
 * Messages.cpp. They are not const because the ID is written into them when CreateMessageHandler
 * runs, and every user of a definition then sees the same ID. Code in another file's static
 * initialisers must not rely on them, since C++ leaves the order between files open.
 */
#pragma once

#include "engine/core/object/messages/MessageDefinition.h"

// The engine's built-in messages, constructed (and registered) in this order by one static initialiser.
// Each is named after its message: the definition of "OnLayersChanged" is kOnLayersChanged.

extern MessageDefinition kOnTriggerEnter;
extern MessageDefinition kOnTriggerExit;
extern MessageDefinition kOnTriggerStay;
extern MessageDefinition kOnCollisionEnter;
extern MessageDefinition kOnCollisionExit;
extern MessageDefinition kOnCollisionStay;
// The 2D messages are definitions in their own right, with their own IDs and payload types.
extern MessageDefinition kOnCollisionEnter2D;
extern MessageDefinition kOnCollisionExit2D;
extern MessageDefinition kOnCollisionStay2D;
extern MessageDefinition kOnTriggerEnter2D;
extern MessageDefinition kOnTriggerExit2D;
extern MessageDefinition kOnTriggerStay2D;
extern MessageDefinition kOnJointBreak;
// Not marked for scripts, unlike the three transform messages after it.
extern MessageDefinition kOnTransformChanged;
extern MessageDefinition kOnBeforeTransformParentChanged;
extern MessageDefinition kOnTransformParentChanged;
extern MessageDefinition kOnTransformChildrenChanged;
extern MessageDefinition kOnParticleCollision;
extern MessageDefinition kOnDidModifyMeshValidity;
extern MessageDefinition kOnDidModifyMeshDelete;
extern MessageDefinition kOnDidModifyMeshBounds;
extern MessageDefinition kOnDidModifyMesh;
extern MessageDefinition kOnLayersChanged;
// Has no ID to send or register with; the other definitions in this list get one.
extern MessageDefinition kOnDestroyedComponent;
extern MessageDefinition kOnDidAddComponent;
extern MessageDefinition kOnBecameVisible;
extern MessageDefinition kOnBecameInvisible;
extern MessageDefinition kOnWillRenderObject;
extern MessageDefinition kOnPreCull;
extern MessageDefinition kOnPostRender;
extern MessageDefinition kOnPreRender;
extern MessageDefinition kOnControllerColliderHit;
extern MessageDefinition kOnAnimatorMove;
// Carries root motion to engine handlers, while kOnAnimatorMove is the one marked for scripts and
// has no payload.
extern MessageDefinition kOnAnimatorMoveBuiltin;
extern MessageDefinition kOnAnimatorIK;
extern MessageDefinition kForceRecreateCollider;
extern MessageDefinition kRecreateRigidBodyDependencies2D;
extern MessageDefinition kOnServerInitialized;
extern MessageDefinition kOnPlayerConnected;
extern MessageDefinition kOnConnectedToServer;
extern MessageDefinition kOnPlayerDisconnected;
extern MessageDefinition kOnDisconnectedFromServer;
extern MessageDefinition kOnFailedToConnect;
extern MessageDefinition kOnFailedToConnectToMasterServer;
extern MessageDefinition kOnDisconnectedFromMasterServer;
extern MessageDefinition kOnMasterServerEvent;
extern MessageDefinition kOnLevelWasLoaded;
extern MessageDefinition kOnApplicationPause;
extern MessageDefinition kOnApplicationFocus;
extern MessageDefinition kOnApplicationQuit;
extern MessageDefinition kOnTerrainChanged;
extern MessageDefinition kSetLightmapIndex;
extern MessageDefinition kShiftLightmapIndex;
extern MessageDefinition kOnDidModifyAnimatorController;
extern MessageDefinition kOnDidModifyMotion;
extern MessageDefinition kOnDidVelocityChange;
extern MessageDefinition kOnDidModifyAvatar;
extern MessageDefinition kOnRectTransformRemoved;
extern MessageDefinition kOnRectTransformDimensionsChange;
extern MessageDefinition kOnCanvasGroupChanged;
// A message added to this list also needs its definition at the same place in Messages.cpp, and
// the count below has to go up by one.
extern MessageDefinition kOnCanvasHierarchyChanged;

// Number of built-in definitions (including "OnDestroyedComponent", which gets no ID).
inline constexpr int kBuiltinMessageDefinitionCount = 61;

// Keeps the built-in definitions in the link of every program that uses messages.
void LinkBuiltinMessages();
