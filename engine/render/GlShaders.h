#pragma once
// GLSL sources of the GL device's programs (mesh, billboard, sky, interface).

namespace rf::glsl {

/// The first line of every program (feature defines follow it).
extern const char* const kVersion;
/// The per-camera block every program reads, and the fog function.
extern const char* const kCommon;
/// Meshes: lit or unlit, flat or smooth, textured, instanced.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Camera-facing particles expanded on the CPU.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
/// The sky: a full-screen triangle at the far plane (textured, or a gradient by height or by
/// screen row).
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// The sky as a linear screen gradient: the colours the sky's vertices carry,
/// interpolated.
extern const char* const kSkyGradientFragment;
/// Interface triangles in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rf::glsl
