/*
 * Holds the GLSL text of four vertex and fragment pairs: lit meshes, shaped quads, the corner
 * darkening, and the stretch of a smaller scene onto the frame. Mesh lighting is worked out at the
 * vertices, while shape coverage, clipping and the corner ramp are worked out per pixel. What a
 * vertex stage puts out must match its fragment stage's inputs in name and type, or the pair does
 * not link. GLSL wants a #version line first and none of the strings has one, so it goes in front
 * at compile time, with any HAS_ defines between it and the quad text.
 */
#include "platform/shaders.h"

namespace platform::shaders {

// The copy number gets 0.5 added before truncation, so a float just under 3 still reads as copy 3,
// whose data starts at vec4 12. Each row's w is the translation, which the dot products with p add
// in. For a capsule scaled 1, 2, 1 the aspect is 0.5: a top-half point at y 0 moves to 0.25 and
// one at 0.5 stays, so in the world the cap spans 0.5 to 1, as tall as its radius of 0.5. Dividing
// n.y by the aspect gives the normal the matching correction. The max calls keep zero scales from
// dividing by zero.
const char* const kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec4 aVertex;  // xyz, capsule half (+1 top, -1 bottom, 0 none)
layout(location = 1) in vec4 aNormal;  // the surface's normal here, the copy
// A draw holds up to 128 copies of one mesh; copy i is placed by instance i of the block:
// the model's three rows, then the colour.
layout(std140) uniform Instances {
    vec4 uInstances[128 * 4];
};
uniform mat4 uViewProj;
uniform vec3 uLightDir;     // the way the sunlight travels
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPos;
// Two vec4s only: a software rasteriser sets up every output of every triangle, and pays
// for each output by the vec4. The alpha is an instance's, the same at all three corners.
uniform vec2 uFogRange;     // start and end distance
out vec4 vLitSide;          // the colour in the sun and the sky's light, before the haze; how
                            // much the surface faces sideways
out vec4 vHeightHazeAlpha;  // height above the floor, how far into the haze, the alpha
void main() {
    int i = int(aNormal.w + 0.5) * 4;
    vec4 r0 = uInstances[i];
    vec4 r1 = uInstances[i + 1];
    vec4 r2 = uInstances[i + 2];
    vec3 c0 = vec3(r0.x, r1.x, r2.x);
    vec3 c1 = vec3(r0.y, r1.y, r2.y);
    vec3 c2 = vec3(r0.z, r1.z, r2.z);
    vec3 p = aVertex.xyz;
    vec3 n = aNormal.xyz;
    // Capsules: keep the caps round by pulling the two halves apart along y.
    if (aVertex.w != 0.0) {
        float aspect = min(1.0, min(length(c0), length(c2)) / max(length(c1), 1e-6));
        p.y = p.y * aspect + aVertex.w * 0.5 * (1.0 - aspect);
        n.y /= max(aspect, 1e-3);
    }
    vec4 world = vec4(dot(r0, vec4(p, 1.0)), dot(r1, vec4(p, 1.0)), dot(r2, vec4(p, 1.0)), 1.0);
    // Normals go by the cofactors of the model's 3×3: its inverse transpose times its
    // determinant, whose sign keeps a mirrored one's normals pointing out.
    vec3 k0 = cross(c1, c2);
    n = sign(dot(c0, k0)) * (mat3(k0, cross(c2, c0), cross(c0, c1)) * n);
    n *= inversesqrt(max(dot(n, n), 1e-12));

    // Lit once a vertex: flat faces have one normal at all their corners and stay flat, round
    // ones shade smoothly between theirs.
    vec3 toCamera = uCameraPos - world.xyz;
    vec3 v = toCamera * inversesqrt(max(dot(toCamera, toCamera), 1e-8));
    float sun = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec4 color = uInstances[i + 3];
    vec3 c = color.rgb * (ambient + uLightColor * sun);
    // Sides catch a soft rim of light at their edges.
    float side = 1.0 - abs(n.y);
    float facing = 1.0 - max(dot(n, v), 0.0);
    c += vec3(1.0, 0.95, 0.85) * (facing * facing * facing * 0.10 * side);
    vLitSide = vec4(c, side);
    gl_Position = uViewProj * world;
    // The haze thickens with the depth ahead of the camera (clip w), which runs evenly over a
    // face, as does how far into the haze a point is: once a vertex, clamped per pixel (a
    // clamped share would not run evenly across a face that reaches beyond the haze's ends).
    float haze = (gl_Position.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3);
    vHeightHazeAlpha = vec4(world.y, haze, color.a, 0.0);
}
)";

// The floor ramp is weighted by how far the surface faces sideways: an upright wall gets 0.82 of
// its colour at height 0, 0.91 at 0.25 and all of it from 0.5 up, while a level top, with a side
// of 0, is left alone at every height. Below the floor the clamp holds the factor at 0.82. The
// haze is mixed in after this, so the fog colour itself is not darkened. It takes at most 0.6 of
// the result, so even the farthest surface keeps 40% of its own colour. Alpha passes through
// unchanged by either step.
const char* const kMeshFragment = R"(
precision highp float;
in vec4 vLitSide;
in vec4 vHeightHazeAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    // Sides darken a little toward the floor, which grounds the furniture (per pixel: the
    // ramp ends half a unit up, inside tall faces).
    float height = vHeightHazeAlpha.x;
    vec3 c = vLitSide.rgb * mix(1.0, mix(0.82, 1.0, clamp(height * 2.0, 0.0, 1.0)), vLitSide.a);
    fragColor = vec4(mix(c, uFogColor, clamp(vHeightHazeAlpha.y, 0.0, 1.0) * 0.6), vHeightHazeAlpha.z);
}
)";

// The corner comes from the two low bits of the vertex id: ids 0 to 3 give (-1,-1), (1,-1), (-1,1)
// and (1,1), the order of a triangle strip. The axes may point anywhere, so flat and camera-facing
// quads share this code, and their lengths become the half extents the fragment stage measures in.
// A corner radius must therefore be in the same units: with half extents 10 and 4, a radius of 6
// is cut to 4 and gives a pill. A radial fill of 0.25 ends at the quad's right, where atan(1, 0)
// is a quarter turn.
const char* const kQuadVertex = R"(
precision highp float;
layout(location = 0) in vec4 aCenter;  // xyz, shape
layout(location = 1) in vec4 aAxisX;   // half extent along the quad's x; w: shape parameter
layout(location = 2) in vec4 aAxisY;   // half extent along the quad's y; w: fill amount
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;  // outline (glyphs), top colour (gradients)
layout(location = 5) in vec4 aUv;      // u0, v at the bottom, u1, v at the top
layout(location = 6) in vec4 aClip;    // window pixels: x0, y0, x1, y1
layout(location = 7) in vec4 aExtra;   // fill method, reversed
uniform mat4 uViewProj;
uniform vec2 uClipScale;  // clip rectangle units to framebuffer pixels
// Six outputs, not eight: a software rasteriser sets up each output of each triangle.
out vec4 vQUv;                // the corner (-1..1 each way), the atlas position
flat out vec4 vShape;         // shape, parameter, fill, fill method
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vClip;
flat out vec3 vHalfReversed;  // the half extents, whether the fill runs the other way
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 p = aCenter.xyz + aAxisX.xyz * corner.x + aAxisY.xyz * corner.y;
    vQUv = vec4(corner, mix(aUv.x, aUv.z, corner.x * 0.5 + 0.5), mix(aUv.y, aUv.w, corner.y * 0.5 + 0.5));
    vShape = vec4(aCenter.w, aAxisX.w, aAxisY.w, aExtra.x);
    vColor = aColor;
    vColor2 = aColor2;
    vClip = aClip * vec4(uClipScale, uClipScale);
    vHalfReversed = vec3(length(aAxisX.xyz), length(aAxisY.xyz), aExtra.y);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Compiled once per family of shapes (see QuadBatch): a software rasteriser runs every
// branch of a shader for every pixel, so each program holds only the code its quads need.
const char* const kQuadFragment = R"(
#ifndef HAS_PLAIN
#define HAS_PLAIN 0     // rectangle
#endif
#ifndef HAS_ROUND
#define HAS_ROUND 0     // ellipse, ring, rounded rectangle, soft dot, shadow
#endif
#ifndef HAS_GLYPH
#define HAS_GLYPH 0     // distance-field glyphs and icons
#endif
#ifndef HAS_RADIAL
#define HAS_RADIAL 0    // the clockwise fill
#endif
#ifndef HAS_BACKDROP
#define HAS_BACKDROP 0  // the gradient behind the scene alone: no discard, so hidden pixels are skipped
#endif
precision highp float;
uniform sampler2D uAtlas;
in vec4 vQUv;
flat in vec4 vShape;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vClip;
flat in vec3 vHalfReversed;
#define vQ vQUv.xy
#define vUv vQUv.zw
#define vHalf vHalfReversed.xy
#define vReversed vHalfReversed.z
out vec4 fragColor;

const float kTau = 6.28318530718;

// Coverage of a signed distance (negative inside), a pixel wide at the edge.
float Cover(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
#if HAS_BACKDROP
    vec4 color = mix(vColor, vColor2, clamp(vQ.y * 0.5 + 0.5, 0.0, 1.0));
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(color.rgb + (noise - 0.5) / 255.0, 1.0);
#else
    vec2 fc = gl_FragCoord.xy;
    if (fc.x < vClip.x || fc.y < vClip.y || fc.x > vClip.z || fc.y > vClip.w) discard;
    int shape = int(vShape.x + 0.5);
    vec4 color = vColor;
    float a = 1.0;
    vec2 p = vQ * vHalf;
#if HAS_PLAIN
    if (shape == 0) {            // rectangle
        vec2 d = abs(p) - vHalf;
        a = Cover(max(d.x, d.y));
    }
#endif
#if HAS_ROUND
    if (shape == 1) {            // ellipse in the quad
        a = Cover((length(vQ) - 1.0) * min(vHalf.x, vHalf.y));
    }
    if (shape == 2) {            // ring, parameter: thickness as a fraction of the radius
        float r = length(vQ);
        float t = vShape.y;
        a = Cover((abs(r - (1.0 - t * 0.5)) - t * 0.5) * min(vHalf.x, vHalf.y));
    }
    if (shape == 3) {            // rounded rectangle, parameter: corner radius
        float rad = min(vShape.y, min(vHalf.x, vHalf.y));
        vec2 d = abs(p) - vHalf + rad;
        a = Cover(length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - rad);
    }
    if (shape == 5) {            // soft dot (particles)
        float r2 = dot(vQ, vQ);
        a = clamp(1.0 - r2, 0.0, 1.0);
        a *= a;
    }
    if (shape == 6) {            // blob shadow
        float r = length(vQ);
        a = 1.0 - smoothstep(0.2, 1.0, r);
        a *= a;
    }
#endif
#if HAS_GLYPH
    if (shape == 4) {            // distance-field glyph, parameter: outline width (field units)
        float s = texture(uAtlas, vUv).r;
        float w = max(fwidth(s), 1e-4) * 0.75;
        float body = smoothstep(0.5 - w, 0.5 + w, s);
        if (vShape.y > 0.0) {
            float edge = 0.5 - vShape.y;
            float outline = smoothstep(edge - w, edge + w, s);
            color = vec4(mix(vColor2.rgb, vColor.rgb, body), mix(outline * vColor2.a, vColor.a, body));
        } else {
            a = body;
        }
    }
#endif

    int method = int(vShape.w + 0.5);
    float fill = vShape.z;
#if HAS_RADIAL
    if (method == 1) {           // radial: clockwise from the top
        float ang = atan(vQ.x, vQ.y);
        float f = (ang < 0.0 ? ang + kTau : ang) / kTau;
        if (vReversed > 0.5) f = 1.0 - f;
        float arc = (f - fill) * kTau * length(p);
        a *= fill >= 1.0 ? 1.0 : (fill <= 0.0 ? 0.0 : Cover(arc));
    }
#endif
    if (method == 2) {           // from the bottom up
        float f = vQ.y * 0.5 + 0.5;
        if (vReversed > 0.5) f = 1.0 - f;
        a *= fill >= 1.0 ? 1.0 : Cover((f - fill) * vHalf.y * 2.0);
    } else if (method == 3) {    // from the left
        float f = vQ.x * 0.5 + 0.5;
        if (vReversed > 0.5) f = 1.0 - f;
        a *= fill >= 1.0 ? 1.0 : Cover((f - fill) * vHalf.x * 2.0);
    }
    float alpha = color.a * a;
    if (alpha <= 0.002) discard;
    fragColor = vec4(color.rgb, alpha);
#endif
}
)";

// Positions arrive in clip space and pass through without a matrix, so the fragment stage sees -1
// to 1 across the frame whatever its size. There the squared distance is turned into a share t of
// the ramp: with a start of 0.5 and a length of 1, a squared distance of 1 gives t = 0.5, and
// easing leaves it at 0.5, so half the strength is used. The easing is level at both ends, so no
// edge shows where the darkening begins. The result leaves as a colour with an alpha and needs
// blending on to act on the scene. The ramp's length must not be zero.
const char* const kVignetteVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;  // clip space
out vec2 vPosition;
void main() {
    vPosition = aPosition;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// A soft, warm darkening of the frame's corners, blended over the scene: an eased ramp over
// the squared distance from the centre, zero inside the ellipse the pass leaves out (its
// shape comes from the pass, which works out the same curve for its ring).
const char* const kVignetteFragment = R"(
precision highp float;
in vec2 vPosition;
uniform vec4 uVignette;  // colour toward the corners, strength
uniform vec4 uShape;     // scale of x and y, where the ramp starts and how long it is
out vec4 fragColor;
void main() {
    vec2 q = vPosition * uShape.xy;
    float t = clamp((dot(q, q) - uShape.z) / uShape.w, 0.0, 1.0);
    fragColor = vec4(uVignette.rgb, t * t * (3.0 - 2.0 * t) * uVignette.a);
}
)";

// The scene drawn smaller, stretched over the whole frame by one triangle that covers it (made
// from the vertex ids), its corners darkened as the vignette's fragment shader darkens them.
const char* const kStretchVertex = R"(
precision highp float;
out vec2 vPosition;
void main() {
    vPosition = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(vPosition, 0.0, 1.0);
}
)";

// The triangle's corners lie at (-1,-1), (3,-1) and (-1,3), so over the visible part the texture
// position runs from 0 to 1, and the smaller scene's pixel size is not needed here. The darkening
// is mixed in directly and the output is opaque, which gives what blending the vignette over the
// scene would give, without a second pass; drawing both would darken the corners twice. With t =
// 0.5 and a strength of 0.2, a pixel keeps 90% of the scene's colour. The ramp must stay the same
// as in kVignetteFragment, or the corners would change whenever the scene's scale leaves or
// reaches full size.
const char* const kStretchFragment = R"(
precision highp float;
in vec2 vPosition;
uniform sampler2D uScene;
uniform vec4 uVignette;  // colour toward the corners, strength
uniform vec4 uShape;     // scale of x and y, where the ramp starts and how long it is
out vec4 fragColor;
void main() {
    vec3 scene = texture(uScene, vPosition * 0.5 + 0.5).rgb;
    vec2 q = vPosition * uShape.xy;
    float t = clamp((dot(q, q) - uShape.z) / uShape.w, 0.0, 1.0);
    fragColor = vec4(mix(scene, uVignette.rgb, t * t * (3.0 - 2.0 * t) * uVignette.a), 1.0);
}
)";

}  // namespace platform::shaders
