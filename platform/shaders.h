#pragma once
/// The renderer's GLSL, kept to what GLSL 3.30 core and GLSL ES 3.00 both accept: every
/// stage declares its precision, attributes take explicit locations, and nothing newer than
/// ES 3.00 is used (dFdx/fwidth, flat varyings and gl_VertexID are all in it).
namespace platform::shaders {

/// Flat-shaded instanced primitives: one sun, a sky/ground ambient, a touch of rim light.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Instanced quads for sprites, text, particles, shadows and the UI: signed-distance shapes,
/// distance-field glyphs, fills and clip rectangles.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
/// The frame's vignette, blended over the scene before the UI.
extern const char* const kVignetteVertex;
extern const char* const kVignetteFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

}  // namespace platform::shaders
