#pragma once

// The stored forms of the avatar and controller constants, for the four transfer kinds (the reference-remapping
// one visits nothing: constants hold no object references). Reading allocates from the kinetra allocator in the
// transfer's user-data slot and checks counts against the bytes left before allocating.
class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;
class PPtrRemapTransfer;

namespace kinetra {
struct AvatarConstant;
struct ControllerConstant;
} // namespace kinetra

void TransferAvatarConstant(BinaryReadTransfer& transfer, kinetra::AvatarConstant& avatar, const char* name);
void TransferAvatarConstant(BinaryWriteTransfer& transfer, kinetra::AvatarConstant& avatar, const char* name);
void TransferAvatarConstant(TypeTreeTransfer& transfer, kinetra::AvatarConstant& avatar, const char* name);
inline void TransferAvatarConstant(PPtrRemapTransfer&, kinetra::AvatarConstant&, const char*) {}

void TransferControllerConstant(BinaryReadTransfer& transfer, kinetra::ControllerConstant& c, const char* name);
void TransferControllerConstant(BinaryWriteTransfer& transfer, kinetra::ControllerConstant& c, const char* name);
void TransferControllerConstant(TypeTreeTransfer& transfer, kinetra::ControllerConstant& c, const char* name);
inline void TransferControllerConstant(PPtrRemapTransfer&, kinetra::ControllerConstant&, const char*) {}
