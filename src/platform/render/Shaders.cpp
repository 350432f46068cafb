/*
 * Supplies the GLSL text for lit surfaces, the sun's shadow picture, the sky and a stretched
 * picture, each as a vertex and fragment pair. The bodies carry no version line, so withVersion
 * has to complete one before it can compile. The stages of a pair meet through matching out and in
 * names, which have to change together. The views point into string literals, so they stay valid
 * for the whole run.
 */
#include "platform/render/Shaders.h"

namespace hr::shaders {

// Puts the version line first because GLSL allows no code before it. Each body opens with a line
// break, so a last define without one still ends before the code.
std::string withVersion(std::string_view body, Dialect dialect, bool fragment,
                        std::string_view defines) {
    std::string s;
    if (dialect == Dialect::Core33) {
        s = "#version 330 core\n";
    } else {
        s = "#version 300 es\n";
        // GLSL ES gives fragment shaders no default float precision and sampler2DShadow none in
        // either stage. Both stages use highp because the lit pair shares uColor, and ES refuses
        // to link a uniform whose precisions differ.
        s +=
            fragment
                ? "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                : "precision highp float;\nprecision highp int;\n";
    }
    // The body's conditionals test these names, and GLSL treats an undefined one as an error, not
    // as 0. Both lit stages need the same SHADOW_TAPS and WATER, or vLight and vGround have no
    // match.
    s += defines;
    s += body;
    return s;
}

// vToEye leaves here unnormalized because the fragment stage takes the fog distance from its
// length. uUvTransform scales by xy, then shifts by zw: uv (0.5, 1) under (4, 2, 0.25, 0) becomes
// (2.25, 2).
std::string_view litVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aTint;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uCameraPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vAlbedo;
out vec3 vToEye;
#if WATER
out vec2 vGround;
#endif
#if SHADOW_TAPS > 0
uniform mat4 uLightViewProj;
out vec3 vLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    // Colors are authored as they show on screen; light adds up in linear values. Squaring
    // and the square root at the end stand in for the display curve at a fraction of the cost.
    vec3 albedo = uColor.rgb * aTint;
    vAlbedo = albedo * albedo;
    // the way to the eye changes linearly across a face: worked out at its corners only
    vToEye = uCameraPos - world.xyz;
#if WATER
    vGround = world.xz;
#endif
#if SHADOW_TAPS > 0
    // the sun's view is a box (no perspective): its texture coordinates and depth are linear
    vec4 light = uLightViewProj * world;
    vLight = light.xyz / light.w * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";
}

// Variants are chosen by SHADOW_TAPS (0, 1 or 4), WATER and TEXTURED (0 or 1) rather than by
// uniforms: a software renderer runs both sides of a branch, so every fragment would pay for the
// waves, and a plain material for a texture look-up.
std::string_view litFragment() {
    // uLightDir is used without normalizing, so it has to be a unit vector towards the sun. The
    // shadow bias grows from one times uShadowBias on a face square to the sun to four times
    // edge-on. Only the fog color is squared here; light, sky and ground colors are taken as
    // linear. Fog builds up slowly: with a range of 100 to 300, a distance of 200 gives 0.5, which
    // blends in 0.25 of the fog color.
    return R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vAlbedo;
in vec3 vToEye;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
#if WATER
in vec2 vGround;
uniform float uTime;
#endif
#if SHADOW_TAPS > 0
in vec3 vLight;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowBias;

float shadowFactor(float facing) {
    vec3 p = vLight;
    float slope = 1.0 - clamp(facing, 0.0, 1.0);
    float z = p.z - uShadowBias * (1.0 + 3.0 * slope);
#if SHADOW_TAPS == 1
    float s = texture(uShadowMap, vec3(p.xy, z));
#else
    // each look-up already blends 2 x 2 texels; four of them soften the edge further
    float d = 0.75 * uShadowTexel;
    float s = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(d, d), z)));
#endif
    // outside the sun's box everything is lit
    vec3 inside = step(vec3(0.0), p) * step(p, vec3(1.0));
    return mix(1.0, s, inside.x * inside.y * inside.z);
}
#endif

void main() {
#if TEXTURED
    vec4 tex = texture(uTexture, vUv);
    vec3 albedo = vAlbedo * tex.rgb * tex.rgb;
#else
    vec4 tex = vec4(1.0);
    vec3 albedo = vAlbedo;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // one inverse square root gives both the distance and the direction to the eye
    float dist2 = max(dot(vToEye, vToEye), 1e-8);
    float inverse = inversesqrt(dist2);
    float dist = dist2 * inverse;
    vec3 v = vToEye * inverse;
#if WATER
    // Three trains of waves, 7, 4 and 2.3 m long, running three ways, tilt the normal: their
    // crests and troughs show as moving light and dark streaks from the chase camera, and the
    // sun glints where a tilted face mirrors it. The shortest fade out with distance, where
    // they would only shimmer.
    vec2 at = vGround;
    vec2 d1 = vec2(0.8, 0.6), d2 = vec2(-0.5, 0.866), d3 = vec2(0.2, -0.98);
    float near = clamp(1.0 - dist / 90.0, 0.0, 1.0);
    vec2 slope = d1 * (0.17 * cos(dot(at, d1) * 0.9 + uTime * 1.4)) +
                 d2 * (0.12 * cos(dot(at, d2) * 1.6 + uTime * 2.0)) +
                 d3 * (0.09 * near * cos(dot(at, d3) * 2.7 + uTime * 2.7));
    n = normalize(n + vec3(slope.x, 0.0, slope.y));
    float shine = 1.6;
#else
    float shine = 0.12;
#endif
    vec3 h = normalize(uLightDir + v);
    float facing = dot(n, uLightDir);
#if SHADOW_TAPS > 0
    float lit = shadowFactor(facing);
#else
    float lit = 1.0;
#endif
    float diffuse = max(facing, 0.0);
    // light from the whole sky above and from the ground below, by where the surface faces
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    // powers by squaring: pow() is dear on a software renderer
    float s1 = max(dot(n, h), 0.0);
    float s8 = s1 * s1;
    s8 *= s8;
    s8 *= s8;
    float s16 = s8 * s8;
#if WATER
    // a sharp glint and a broad sheen round it, so the sun shows at any distance
    float specular = (s16 * s16 * s16 + 0.06 * s8) * shine * lit;
#else
    float specular = s16 * s8 * shine * lit;
#endif
    vec3 color = albedo * (ambient + uLightColor * diffuse * lit) + uLightColor * specular;
#if WATER
    // seen at a slant the water mirrors the sky, the more the flatter a wave's face lies to the
    // eye: the waves' streaks
    float grazing = 1.0 - max(dot(n, v), 0.0);
    grazing *= grazing;
    color = mix(color, uFogColor * uFogColor, 0.55 * grazing * grazing);
#endif
    float fog = clamp((dist - uFogRange.x) * (1.0 / max(uFogRange.y - uFogRange.x, 1.0)), 0.0, 1.0);
    color = mix(color, uFogColor * uFogColor, fog * fog);
    fragColor = vec4(sqrt(color), uColor.a * tex.a);
}
)";
}

// Shares attribute location 0 with litVertex, so the same vertex arrays serve both. uLightMvp has
// to equal the lit pass's uLightViewProj times uModel, or the compared depths disagree.
std::string_view shadowVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";
}

// Depth is written without any color output. No texture is read, so transparent texels cast
// shadows too.
std::string_view shadowFragment() {
    return R"(
void main() {}
)";
}

// Five corners suffice, as a straight horizon cuts the square screen into at most five points. A w
// of 1 keeps vRay linear across the screen, and z of 0.9999 stays just in front of a depth buffer
// cleared to 1.
std::string_view skyVertex() {
    return R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec2 uCorners[5]; // the part of the screen above the horizon, a fan of triangles
out vec3 vRay;
void main() {
    vec2 p = uCorners[gl_VertexID];
    // the ray to the far plane varies linearly across the screen: worked out per corner only
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";
}

// Colors are mixed as shown on screen, without the lit pass's square root; full fog there also
// comes out as plain uFogColor. Adding 0.12 to h keeps the cloud division finite at the horizon,
// where the clouds have faded out. The sun's disc is full within about 1.8 degrees of uLightDir
// and gone beyond about 3.1.
std::string_view skyFragment() {
    return R"(
in vec3 vRay;
uniform vec3 uLightDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunColor;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    // below the horizon only fogged ground lies beyond the draw distance: the fog's color
    float h = max(dir.y, 0.0);
    vec3 c = mix(uHorizon, uZenith, sqrt(h));
    float s = max(dot(dir, uLightDir), 0.0);
    float glow = s * s;
    glow *= glow;
    glow *= glow; // s^8, a soft halo round the sun
    c += uSunColor * (0.12 * glow);
    // a layer of clouds drifting with the wind: the ray meets a plane high above, where a few
    // crossed waves make soft heaps (cheaper than noise from a picture on a software renderer)
    vec2 p = dir.xz / (h + 0.12) * 1.6 + vec2(uTime * 0.02, uTime * 0.006);
    float heaps = sin(p.x) * sin(p.y * 1.3 + sin(p.x * 0.6)) +
                  0.5 * sin(p.x * 2.3 + p.y * 1.9 + 1.7) + 0.25 * sin(p.y * 4.1 - p.x * 3.3);
    float cover = smoothstep(0.35, 1.1, heaps) * smoothstep(0.02, 0.2, h);
    vec3 cloud = mix(uHorizon, vec3(1.0), 0.65) * (0.85 + 0.25 * glow);
    c = mix(c, cloud, cover * 0.85);
    // the sun's disc, in front of thin cloud
    c += vec3(1.0, 0.92, 0.75) * 1.5 * smoothstep(0.9985, 0.9995, s) * (1.0 - 0.7 * cover);
    fragColor = vec4(c, 1.0);
}
)";
}

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3): one triangle that covers the target
// without vertex data, with vUv running from 0 to 1 across the visible part.
std::string_view stretchVertex() {
    return R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Alpha is forced to 1, so whatever the picture holds there never reaches the target.
std::string_view stretchFragment() {
    return R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";
}

} // namespace hr::shaders
