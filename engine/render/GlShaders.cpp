/*
 * Supplies the GLSL text of the renderer's programs, one constant per stage plus two shared
 * pieces. The stages read names declared in kCommon, so the text joins up as kVersion, feature
 * defines, kCommon, then a stage. Vertex and fragment stages meet through the v-prefixed
 * variables, which must match in name and type. A feature macro defined ahead of the text fixes
 * its branch at compile time; otherwise it reads a uniform.
 */
#include "engine/render/GlShaders.h"

namespace rf::glsl {

// GLSL allows only blanks and comments ahead of this directive, and the newline keeps the text
// that follows off its line.
const char* const kVersion = "#version 330 core\n";

const char* const kCommon = R"(
layout(std140) uniform Frame {
    mat4 uViewProj;
    mat4 uSkyInverse;   // inverse of projection * view without translation
    vec4 uCameraPos;
    vec4 uLightDir;     // xyz towards the light; w 1 when there is a light
    vec4 uLightColor;   // colour times intensity
    vec4 uAmbient;
    vec4 uFogColor;
    vec4 uFogParams;    // x mode (0 off, 1 linear, 2 exp, 3 exp2), y start, z end, w density
};

// A specialised program defines FOG_MODE as a constant, so that only its fog is compiled in.
#ifndef FOG_MODE
#define FOG_MODE int(uFogParams.x + 0.5)
#endif

float FogVisibility(float d) {
    int mode = FOG_MODE;
    if (mode == 1) {
        float span = uFogParams.z - uFogParams.y;
        if (span <= 0.0) return d < uFogParams.y ? 1.0 : 0.0;
        return clamp((uFogParams.z - d) / span, 0.0, 1.0);
    }
    if (mode == 2) return clamp(exp(-uFogParams.w * d), 0.0, 1.0);
    if (mode == 3) {
        float x = uFogParams.w * d;
        return clamp(exp(-x * x), 0.0, 1.0);
    }
    return 1.0;
}
)";

// The matrix iModel fills locations 4 to 7, one per column, so iColor starts at 8. Interpolation
// shortens vNormal, and the fragment stage normalises it again.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// TEXTURED guards all six switches, so a program that defines it must define the other five too. A
// flat normal comes from screen derivatives and is turned towards the eye, as its sign is not
// known beforehand. Additive surfaces fade to black in fog, because adding black leaves the
// background unchanged.
const char* const kMeshFragment = R"(
// A specialised program defines each switch as a constant (true or false), so that the
// rasteriser runs only the features its material uses; the general program reads them here.
#ifndef TEXTURED
#define TEXTURED (uTextured > 0.5)
#define LIT (uShade.x > 0.5)
#define FLAT (uShade.y > 0.5)
#define LIGHT (uLightDir.w > 0.5)
#define SPECULAR (uShade.z > 0.0)
#define ADDITIVE (uAdditive > 0.5)
#endif
uniform sampler2D uTexture;
uniform vec4 uShade;      // x lit, y flat, z specular strength, w shininess
uniform float uAdditive;
uniform float uTextured;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = TEXTURED ? texture(uTexture, vUv) * vColor : vColor;
    vec3 color = base.rgb;
    vec3 toEye = uCameraPos.xyz - vWorld;
    if (LIT) {
        vec3 n;
        if (FLAT) {
            n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
            if (dot(n, toEye) < 0.0) n = -n;
        } else {
            n = normalize(vNormal);
        }
        vec3 light = uAmbient.rgb;
        if (LIGHT) {
            light += uLightColor.rgb * max(dot(n, uLightDir.xyz), 0.0);
            if (SPECULAR) {
                vec3 h = normalize(uLightDir.xyz + normalize(toEye));
                color = base.rgb * light +
                        uLightColor.rgb * uShade.z * pow(max(dot(n, h), 0.0), uShade.w);
            } else {
                color = base.rgb * light;
            }
        } else {
            color = base.rgb * light;
        }
    }
    vec3 fogColor = ADDITIVE ? vec3(0.0) : uFogColor.rgb;
    fragColor = vec4(mix(fogColor, color, FogVisibility(length(toEye))), base.a);
}
)";

const char* const kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog changes the colour but leaves alpha alone, so a particle keeps its blending weight at a
// distance.
const char* const kBillboardFragment = R"(
uniform sampler2D uTexture;
uniform float uAdditive;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 fogColor = uAdditive > 0.5 ? vec3(0.0) : uFogColor.rgb;
    float visibility = FogVisibility(length(uCameraPos.xyz - vWorld));
    fragColor = vec4(mix(fogColor, base.rgb, visibility), base.a);
}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which cover the screen
// without a vertex buffer. Depth equals w, so the sky lands on the far plane.
const char* const kSkyVertex = R"(
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
out vec2 vNdc;
out vec3 vGradient;  // the screen gradient, exact when linear
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    vGradient = mix(uSkyBottom.rgb, uSkyTop.rgb, p.y * 0.5 + 0.5);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The inverse matrix turns a screen point into a view direction; direction (1, 0, 0) without
// rotation samples the texture at (0.5, 0.5). Level 0 is read explicitly, since u jumps where the
// angle wraps and derivatives there would pick a coarse mipmap. The exponent's lower bound keeps
// pow defined at a base of 0.
const char* const kSkyFragment = R"(
// A specialised program defines SKY_TEXTURED and SKY_SCREEN as constants (true or false), so
// that the rasteriser runs only the sky's own kind; the general program reads them here.
#ifndef SKY_TEXTURED
#define SKY_GENERAL
#define SKY_TEXTURED (uSkyParams.x > 0.5)
#define SKY_SCREEN (uSkyParams.w > 0.5)
#endif
uniform sampler2D uTexture;
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
uniform vec4 uSkyParams;  // x textured, y rotation in radians, z exponent, w gradient by screen
in vec2 vNdc;
in vec3 vGradient;
out vec4 fragColor;
void main() {
#ifdef SKY_GENERAL
    if (uSkyParams.x < 0.5 && uSkyParams.w > 0.5 && uSkyParams.z == 1.0) {
        fragColor = vec4(vGradient, 1.0);
        return;
    }
#endif
    vec3 color;
    if (SKY_TEXTURED || !SKY_SCREEN) {
        vec4 p = uSkyInverse * vec4(vNdc, 1.0, 1.0);
        vec3 dir = normalize(p.xyz / p.w);
        if (SKY_TEXTURED) {
            float c = cos(uSkyParams.y), s = sin(uSkyParams.y);
            vec3 d = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
            vec2 uv = vec2(atan(d.z, d.x) / 6.28318531 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.14159265 + 0.5);
            color = textureLod(uTexture, uv, 0.0).rgb * uSkyTop.rgb;
        } else {
            float t = pow(clamp(dir.y * 0.5 + 0.5, 0.0, 1.0), max(uSkyParams.z, 0.0001));
            color = mix(uSkyBottom.rgb, uSkyTop.rgb, t);
        }
    } else {
        float t = pow(clamp(vNdc.y * 0.5 + 0.5, 0.0, 1.0), max(uSkyParams.z, 0.0001));
        color = mix(uSkyBottom.rgb, uSkyTop.rgb, t);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Pairs with kSkyVertex and ignores the exponent, so it matches the general sky only when that is
// 1.
const char* const kSkyGradientFragment = R"(
in vec3 vGradient;
out vec4 fragColor;
void main() { fragColor = vec4(vGradient, 1.0); }
)";

// Pixel (0, 0) maps to the lower left corner (-1, -1), and y grows upwards: on a 128-pixel screen,
// 64 maps to 0.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is sampled in every case, so plain coloured triangles need a white one bound.
const char* const kUiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace rf::glsl
