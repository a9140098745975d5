#pragma once

// GLSL 3.30 sources of the 3D passes. Attribute locations match GpuCache's
// vertex layout (0 position, 1 normal, 2 uv, 3 colour) and SceneRenderer's
// billboard instances (0 corner, 1 position+phase, 2 size+rotation+frame, 3 colour).

// The sun's shadow-map lookup both shadowed passes share: the fraction of light that
// reaches a point `s` in the map's texture space (depth in z), 1 lit, 0 in shadow.
// Four taps, the texels round the point, blended by where it lies between their centres:
// a shadow's edge runs smooth across the texels instead of showing their squares.
// SHADOW_ONE_TAP takes the nearest texel only, a quarter of the reads.
// A macro of plain literals (a raw string cannot span a macro's lines) so that it joins
// the passes' sources at compile time.
#define SK_GLSL_SHADOW_SUM                                                        \
    "float ShadowSum(sampler2D map, vec3 s, float bias, float texel) {\n"         \
    "    float depth = s.z - bias;\n"                                             \
    "#ifdef SHADOW_ONE_TAP\n"                                                     \
    "    return step(depth, texture(map, s.xy).r);\n"                             \
    "#else\n"                                                                     \
    "    vec2 t = s.xy / texel - 0.5;\n"                                          \
    "    vec2 f = fract(t);\n"                                                    \
    "    vec2 c = (t - f + 0.5) * texel;\n"                                       \
    "    vec4 lit = vec4(step(depth, texture(map, c).r),\n"                       \
    "                    step(depth, texture(map, c + vec2(texel, 0.0)).r),\n"    \
    "                    step(depth, texture(map, c + vec2(0.0, texel)).r),\n"    \
    "                    step(depth, texture(map, c + vec2(texel, texel)).r));\n" \
    "    vec2 row = mix(lit.xz, lit.yw, f.x);\n"                                  \
    "    return mix(row.x, row.y, f.y);\n"                                        \
    "#endif\n"                                                                    \
    "}\n"

// The sun's highlight at a point `world` whose unit normal is `n`, before its strength
// (uSmoothness) and the light's share: both lit passes' stages use it.
#define SK_GLSL_HIGHLIGHT                                                        \
    "float Highlight(vec3 n, vec3 world) {\n"                                    \
    "    vec3 halfway = normalize(normalize(uCameraPos - world) - uLightDir);\n" \
    "    return pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, uSmoothness));\n"  \
    "}\n"

// A skinned surface without shadow taps, texture or threads (a figure: one colour a part, and
// no pixel of it wider than a few of its triangles) is lit wholly per vertex: its colour on
// each side of the face, highlight and fog included, comes from its vertices. The picture is
// the same, since each part's colour is one over its triangles; the software renderer sets up
// and interpolates seven values per triangle instead of ten, and works out nothing per pixel.
#define SK_GLSL_VERTEX_COLOR                                                                 \
    "#if defined(SKINNED) && !defined(UNLIT) && !defined(SHADOWS) && !defined(TEXTURED) && " \
    "!defined(THREADS)\n"                                                                    \
    "#define VERTEX_COLOR\n"                                                                 \
    "#endif\n"

namespace sk::shaders {

// Variants by defines: UNLIT (base colour and texture only), SHADOWS (samples
// the sun's map four times, once with SHADOW_ONE_TAP), FOG (distance fog), TEXTURED (samples
// the main texture), CUTOUT (discards pixels below the alpha cutoff), SPECULAR (the sun's
// highlight: per pixel, or per vertex on a skinned mesh, whose small parts have vertices a few
// pixels apart), SKINNED (each vertex placed by its bone's matrix instead of the model's: a
// figure's rigid parts in one draw), THREADS (alpha from a grid of threads over the uv, no
// texture read: nets), CARD_STACK (corners slide up behind the card in front, see
// Material::cardStack), PAINTED_LINES (lines on the ground widened to a pixel at least, see
// Material::paintedLines). Diffuse and ambient light are worked out per vertex, for
// both sides of the face: the software renderer's cost is mostly per pixel, and large flat
// surfaces (the pitch, the stands) look the same either way. So is the fog: faint (a few per
// cent over a stadium) and nearly linear in distance, it interpolates true across triangles of
// a dozen metres or so, which is why big surfaces are built in pieces of that size.
inline constexpr const char* kLitVertex = R"(#version 330 core
)" SK_GLSL_VERTEX_COLOR R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
// Rigid bones without shear: their own 3x3 turns the normals.
layout(location = 4) in uint aBone;
uniform mat4 uBones[MAX_BONES];
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProj;
uniform vec4 uTexTransform;  // scale xy, offset zw
uniform mat4 uShadowMatrix;  // world to shadow-map texture space
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform float uSmoothness;
#ifdef CARD_STACK
uniform vec3 uCardStack;  // a card's height (m), texture v a metre up it, the sides' width (m)
#endif
#ifdef PAINTED_LINES
uniform vec2 uViewport;  // pixels
out vec2 vLineEdge;      // pixels from the line's middle; half the line's drawn width
#endif
#ifdef VERTEX_COLOR
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
out vec4 vFront;  // the front face's colour and the alpha
out vec3 vBack;   // the back face's colour
#else
out vec4 vColor;
out vec2 vLight;  // n.l of the front and of the back face
out float vUp;    // the front face's normal y, for the sky and ground ambient
#endif
#if defined(TEXTURED) || defined(THREADS)
out vec2 vUv;
#endif
#ifdef SHADOWS
out vec3 vShadow;
#endif
#if defined(FOG) && !defined(VERTEX_COLOR)
out float vFog;
#endif
#if defined(SPECULAR) && defined(VERTEX_COLOR)
#elif defined(SPECULAR) && defined(SKINNED)
out vec2 vHighlight;  // the sun's highlight on the front and on the back face
#elif defined(SPECULAR)
out vec3 vWorld;
out vec3 vNormal;
#endif
)" SK_GLSL_HIGHLIGHT R"(
#ifdef VERTEX_COLOR
// The colour of the face whose unit normal is `n` at `world`, lit by n.l `ndl`, as the
// fragment stage works it out for the other variants, before the fog.
vec3 FaceColor(vec3 base, vec3 n, vec3 world, float ndl) {
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient + uLightColor * ndl) + uEmission;
#ifdef SPECULAR
    color += uLightColor * (Highlight(n, world) * uSmoothness * ndl * 0.4);
#endif
    return color;
}
#endif
void main() {
#ifdef SKINNED
    mat4 model = uBones[aBone];
    vec3 n = normalize(mat3(model) * aNormal);
#else
    mat4 model = uModel;
    vec3 n = normalize(uNormalMatrix * aNormal);
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vec2 uv = aUv;
#ifdef CARD_STACK
    // The eye's ray over the top edge of the card in front meets this card at `seen`: below it
    // that card hides this one, so the corner slides up to there, less a pixel or so.
    if (aNormal.y > 0.0) {
        vec3 toTop = mat3(model) * aNormal;
        vec3 top = world.xyz + toTop;
        float tread = length(toTop.xz);
        vec2 ahead = toTop.xz / tread;
        vec2 fromTop = uCameraPos.xz - top.xz;
        float before = dot(fromTop, ahead);  // how far the eye is in front of that edge
        float askew = abs(dot(fromTop, vec2(ahead.y, -ahead.x)));
        if (before > 0.1 && askew * tread < uCardStack.z * before) {
            float seen = uCameraPos.y + (top.y - uCameraPos.y) * (before + tread) / before;
            float slide = clamp(seen - world.y - 0.01 - 0.003 * before, 0.0, uCardStack.x);
            world.y += slide;
            uv.y += slide * uCardStack.y;
        }
    }
#endif
#ifdef PAINTED_LINES
    // The line's half width on screen: how far the edge the normal reaches lies from the
    // line's middle across the line as the screen shows it (off to the side of the view a
    // step across a far line is mostly a step along it on screen).
    vec3 edge = mat3(model) * aNormal;
    vec4 middleClip = uViewProj * world;
    vec4 edgeClip = uViewProj * vec4(world.xyz + edge, 1.0);
    vec4 alongClip = uViewProj * vec4(world.xyz + cross(edge, vec3(0.0, 1.0, 0.0)), 1.0);
    float halfPixels = 1.0;
    if (middleClip.w > 0.0 && edgeClip.w > 0.0 && alongClip.w > 0.0) {
        vec2 middle = middleClip.xy / middleClip.w * 0.5 * uViewport;
        vec2 toEdge = edgeClip.xy / edgeClip.w * 0.5 * uViewport - middle;
        vec2 along = alongClip.xy / alongClip.w * 0.5 * uViewport - middle;
        float alongLength = length(along);
        halfPixels = alongLength > 1e-6
            ? abs(toEdge.x * along.y - toEdge.y * along.x) / alongLength
            : length(toEdge);
    }
    // Never under a pixel wide, as much fainter; one pixel more to fade the edge over.
    float drawn = max(halfPixels, 0.5);
    float reach = drawn + 1.0;
    world.xyz += edge * min(reach / max(halfPixels, 1e-3), 256.0);
    vLineEdge = vec2(aUv.x * reach, drawn);
#endif
    float ndl = dot(n, -uLightDir);
#ifdef VERTEX_COLOR
    vec4 base = uBaseColor * aColor;
    vec3 front = FaceColor(base.rgb, n, world.xyz, max(ndl, 0.0));
    vec3 back = FaceColor(base.rgb, -n, world.xyz, max(-ndl, 0.0));
#ifdef FOG
    float fog = 1.0 - exp(-uFogDensity * length(uCameraPos - world.xyz));
    front = mix(front, uFogColor, fog);
    back = mix(back, uFogColor, fog);
#endif
    vFront = vec4(front, base.a);
    vBack = back;
#else
    vLight = vec2(max(ndl, 0.0), max(-ndl, 0.0));
    vUp = n.y;
    vColor = aColor;
#ifdef PAINTED_LINES
    vColor.a *= halfPixels / drawn;
#endif
#endif
#if defined(TEXTURED) || defined(THREADS)
    vUv = uv * uTexTransform.xy + uTexTransform.zw;
#endif
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
#if defined(FOG) && !defined(VERTEX_COLOR)
    vFog = 1.0 - exp(-uFogDensity * length(uCameraPos - world.xyz));
#endif
#if defined(SPECULAR) && defined(VERTEX_COLOR)
#elif defined(SPECULAR) && defined(SKINNED)
    vHighlight = vec2(Highlight(n, world.xyz), Highlight(-n, world.xyz));
#elif defined(SPECULAR)
    vWorld = world.xyz;
    vNormal = n;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
)" SK_GLSL_VERTEX_COLOR R"(
#ifdef VERTEX_COLOR
in vec4 vFront;
in vec3 vBack;
#else
in vec4 vColor;
in vec2 vLight;
in float vUp;
#endif
#if defined(TEXTURED) || defined(THREADS)
in vec2 vUv;
#endif
#ifdef SHADOWS
in vec3 vShadow;
#endif
#if defined(FOG) && !defined(VERTEX_COLOR)
in float vFog;
#endif
#ifdef PAINTED_LINES
in vec2 vLineEdge;
#endif
#if defined(SPECULAR) && defined(VERTEX_COLOR)
#elif defined(SPECULAR) && defined(SKINNED)
in vec2 vHighlight;
#elif defined(SPECULAR)
in vec3 vWorld;
in vec3 vNormal;
#endif
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uAlphaCutoff;
uniform float uSmoothness;
uniform float uThreadWidth;  // THREADS: of a cell
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform sampler2D uShadowMap;  // depth from the sun, 0..1
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec4 uShadowBounds;  // texture-space min xy, max xy of the points a caster may shade
)" SK_GLSL_SHADOW_SUM SK_GLSL_HIGHLIGHT R"(
void main() {
#ifdef VERTEX_COLOR
    vec4 lit = gl_FrontFacing ? vFront : vec4(vBack, vFront.a);
#ifdef CUTOUT
    if (lit.a < uAlphaCutoff) discard;
#endif
    fragColor = lit;
#else
    vec4 base = uBaseColor * vColor;
#ifdef TEXTURED
    base *= texture(uMainTex, vUv);
#endif
#ifdef PAINTED_LINES
    base.a *= clamp(vLineEdge.y + 0.5 - abs(vLineEdge.x), 0.0, 1.0);
#endif
#ifdef THREADS
    // How far this pixel is from the nearest thread along each axis, in cells (0 on its
    // middle), against half a thread there. A thread is never thinner than the pixel, so a
    // far net stays a net, nor wider than a third of its cell, so a net seen edge-on (cells
    // narrower than a pixel) keeps holes instead of closing up into a sheet.
    vec2 fromThread = abs(fract(vUv + 0.5) - 0.5);
    vec2 halfThread = 0.5 * clamp(fwidth(vUv), vec2(uThreadWidth), vec2(0.34));
    if (all(greaterThan(fromThread, halfThread))) base.a = 0.0;
#endif
#ifdef CUTOUT
    // Only here: a shader that may discard loses the early depth test.
    if (base.a < uAlphaCutoff) discard;
#endif
#ifdef UNLIT
    vec3 color = base.rgb + uEmission;
#else
    float ndl = gl_FrontFacing ? vLight.x : vLight.y;
    float up = gl_FrontFacing ? vUp : -vUp;
    float lit = 1.0;
#ifdef SHADOWS
    // Outside the casters' part the map holds what earlier frames left: lit
    // there. (The software renderer still runs the taps on every pixel.)
    if (all(greaterThan(vShadow, vec3(uShadowBounds.xy, 0.0))) &&
        all(lessThan(vShadow, vec3(uShadowBounds.zw, 1.0)))) {
        float sum = ShadowSum(uShadowMap, vShadow, 0.0008 + 0.002 * (1.0 - ndl), uShadowTexel);
        lit = mix(1.0, sum, uShadowStrength);
    }
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, up * 0.5 + 0.5);
    vec3 color = base.rgb * (ambient + uLightColor * ndl * lit) + uEmission;
#if defined(SPECULAR) && defined(SKINNED)
    float highlight = gl_FrontFacing ? vHighlight.x : vHighlight.y;
#elif defined(SPECULAR)
    float highlight = Highlight(normalize(gl_FrontFacing ? vNormal : -vNormal), vWorld);
#endif
#ifdef SPECULAR
    color += uLightColor * (highlight * uSmoothness * ndl * lit * 0.4);
#endif
#endif
#ifdef FOG
    color = mix(color, uFogColor, vFog);
#endif
    fragColor = vec4(color, base.a);
#endif
}
)";

// Shadows laid over flat ground already drawn lit (blended by multiplying):
// each pixel takes the fraction of its light the shadow leaves, from
// uShadowTone (fully shadowed: the ambient light over ambient and sun) up to 1.
inline constexpr const char* kGroundShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // world space, on the ground
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vShadow;
void main() {
    vShadow = (uShadowMatrix * vec4(aPosition, 1.0)).xyz;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kGroundShadowFragment = R"(#version 330 core
in vec3 vShadow;
out vec4 fragColor;
uniform sampler2D uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform vec3 uShadowTone;
)" SK_GLSL_SHADOW_SUM R"(
void main() {
    float sum = ShadowSum(uShadowMap, vShadow, uShadowBias, uShadowTexel);
    fragColor = vec4(mix(uShadowTone, vec3(1.0), mix(1.0, sum, uShadowStrength)), 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
#ifdef SKINNED
layout(location = 4) in uint aBone;
uniform mat4 uBones[MAX_BONES];
#else
uniform mat4 uModel;
#endif
uniform mat4 uViewProj;
void main() {
#ifdef SKINNED
    mat4 model = uBones[aBone];
#else
    mat4 model = uModel;
#endif
    gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
out float depth;
void main() { depth = gl_FragCoord.z; }
)";

// Billboards: UPRIGHT leaves out the turn about the view axis (billboard sets
// never turn; particles do), two sines a corner on tens of thousands of corners.
inline constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // 0..1 over the quad
layout(location = 1) in vec4 aPositionPhase;
layout(location = 2) in vec4 aSizeRotationFrame;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uAnchor;  // the quad point that sits on the instance position
uniform float uTime;
uniform float uBobHeight;
uniform float uBobFrequency;
uniform vec2 uAtlasGrid;  // columns, rows; frame 0 is the top-left cell
uniform vec3 uCameraPos;
uniform float uFogDensity;
out vec2 vUv;
out vec4 vColor;
out float vFog;  // per corner: across a quad of a metre or two the haze is even
void main() {
    vec3 center = (uModel * vec4(aPositionPhase.xyz, 1.0)).xyz;
    center.y += uBobHeight * abs(sin(3.14159265 * (uTime * uBobFrequency + aPositionPhase.w)));
    vec2 c = (aCorner - uAnchor) * aSizeRotationFrame.xy;
#ifndef UPRIGHT
    float s = sin(aSizeRotationFrame.z), k = cos(aSizeRotationFrame.z);
    c = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
#endif
    vec3 world = center + uRight * c.x + uUp * c.y;
    vFog = 1.0 - exp(-uFogDensity * length(uCameraPos - world));
    gl_Position = uViewProj * vec4(world, 1.0);
    float frame = aSizeRotationFrame.w;
    float column = mod(frame, uAtlasGrid.x);
    float row = floor(frame / uAtlasGrid.x);
    vUv = (vec2(column, uAtlasGrid.y - 1.0 - row) + aCorner) / uAtlasGrid;
    vColor = aColor;
}
)";

inline constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform float uAlphaCutoff;
uniform vec3 uFogColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor;
#ifdef CUTOUT
    if (c.a < uAlphaCutoff) discard;
#endif
    fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";

}  // namespace sk::shaders
