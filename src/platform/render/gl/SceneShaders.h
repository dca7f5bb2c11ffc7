#pragma once
// The GLSL of the scene's mesh programs: lit (sun with its shadow map, sky and ground ambient,
// patterned surfaces, rim light, fog), outline and shadow-map depth. All draw instanced, with
// the attributes of GpuMeshCache and InstanceBuffer. The lit fragment is built once per surface
// (SURFACE, and UNLIT for glowing meshes): a software rasteriser runs every side of a branch, so
// one shader for all surfaces would pay every pattern on every pixel.

namespace engine::scene_shaders {

// Material surfaces as the lit shader numbers them (the order of engine::Surface).
constexpr int kTiles = 1, kPanels = 2, kCrate = 3, kCharacter = 4;

inline constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aSmoothNormal;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec3 aEmissive;
)";

// Light that does not change across a face is worked out per vertex: the sun's angle, the sky
// and ground ambient, and on the small smooth meshes (characters, props) the rim and the fog as
// well; a software rasteriser pays for every instruction of a fragment on every pixel. Left per
// pixel are the shadow lookup, the scenery's patterns, and the fog on scenery, whose faces are
// too large for fog to be drawn across them from their corners.
inline constexpr const char* kLitCommon = R"(
#define SCENERY (SURFACE >= 1 && SURFACE <= 3)
)";

inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;  // world units along the normal, against self-shadowing
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start) or 0 for none, density
out vec3 vShade;    // the ambient's share of the colour
out vec3 vSun;      // the sun's share where it is not shadowed
out vec4 vGlow;     // added last; the alpha in w
out vec3 vShadow;   // 0..1 in the shadow map, depth in z
#if SCENERY
out vec3 vWorld;    // for the fog
out vec2 vAcross;   // the pattern's plane on the face
#endif

float Fog(vec3 world) {
  return clamp((distance(uEye, world) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
}

// The two world axes that run across a box face.
vec2 Across(vec3 n, vec3 p) {
  vec3 a = abs(n);
  if (a.x > a.y && a.x > a.z) return p.zy;
  return a.z > a.y ? p.xy : p.xz;
}

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec4 base = aTint * aColor;
#if UNLIT
  vShade = vec3(0.0);
  vSun = vec3(0.0);
  vGlow = vec4(base.rgb + aEmissive, base.a);
  vShadow = vec3(-1.0);
#else
  vec3 n = normalize(aNormalMatrix * aNormal);
  vec4 light = uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadow = light.xyz * 0.5 + 0.5;
  vShade = base.rgb * mix(uGround, uSky, 0.5 + 0.5 * n.y);
  vSun = base.rgb * uLightColor * max(dot(n, uTowardLight), 0.0);
  vGlow = vec4(aEmissive, base.a);
#if SCENERY
  vWorld = world.xyz;
  vAcross = Across(n, world.xyz);
#else
#if SURFACE == 4
  // Light round the silhouette, so a figure reads against the floor behind it.
  float rim = 1.0 - max(dot(n, normalize(uEye - world.xyz)), 0.0);
  vGlow.rgb += uSky * 0.55 * rim * rim * rim;
#endif
  // Fogged here: what the fragment adds up is already faded towards the sky.
  float fog = Fog(world.xyz);
  vShade *= 1.0 - fog;
  vSun *= 1.0 - fog;
  vGlow.rgb = mix(vGlow.rgb, uFogColor, fog);
#endif
#endif
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vShade;
in vec3 vSun;
in vec4 vGlow;
in vec3 vShadow;
#if SCENERY
in vec3 vWorld;
in vec2 vAcross;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
#endif
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

// 0..1, its own for each whole cell; multiplies and fractions only, as a sine is a long
// series on a software rasteriser.
float Hash(vec2 cell) {
  vec3 p = fract(cell.xyx * 0.1031);
  p += dot(p, p.yzx + 33.33);
  return fract((p.x + p.y) * p.z);
}

// 1 inside a cell, 0 on a seam of the given width (cell units) round it; softened by the
// pixel's footprint, so far seams fade to grey instead of flickering.
float Seams(vec2 p, vec2 width) {
  vec2 edge = 0.5 - abs(fract(p) - 0.5);
  vec2 soft = fwidth(p);
  vec2 s = smoothstep(width - soft, width + soft, edge);
  return s.x * s.y;
}

float Pattern() {
#if SURFACE == 1
  // Tiles two units across, each its own shade, in grout.
  vec2 p = vAcross * 0.5;
  return (0.9 + 0.18 * Hash(floor(p))) * mix(0.65, 1.0, Seams(p, vec2(0.02)));
#elif SURFACE == 2
  // Panels two wide and one and a half high, seamed, a rivet in each corner.
  vec2 p = vAcross / vec2(2.0, 1.5);
  vec2 corner = (abs(fract(p) - 0.5) - vec2(0.44, 0.42)) * vec2(2.0, 1.5);
  float rivet = 1.0 - smoothstep(0.03, 0.05, length(corner));
  return (0.92 + 0.12 * Hash(floor(p) + 7.0)) * mix(0.55, 1.0, Seams(p, vec2(0.01, 0.014))) +
         0.2 * rivet;
#elif SURFACE == 3
  // Planks half a unit high in a frame of battens every unit and a half, with grain.
  vec2 q = vAcross;
  vec2 p = vec2(q.x / 1.5, q.y * 2.0);
  float plank = 0.85 + 0.2 * Hash(vec2(floor(p.y), floor(p.x)));
  float grain = 1.0 + 0.05 * sin(q.x * 23.0 + 9.0 * Hash(vec2(floor(p.y), 3.0)));
  return plank * grain * mix(0.5, 1.0, Seams(p, vec2(0.045, 0.06)));
#else
  return 1.0;
#endif
}

// One lookup: the comparison is filtered over the four nearest texels, a soft edge a texel
// wide that stays put, as the map's box does not move.
float Sunlit() {
  if (!uShadows || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0))))
    return 1.0;
  return texture(uShadowMap, vShadow);
}

void main() {
#if UNLIT
  fragColor = vGlow;
#else
  vec3 color = (vShade + vSun * Sunlit()) * Pattern() + vGlow.rgb;
#if SCENERY
  float fog = clamp((distance(uEye, vWorld) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  color = mix(color, uFogColor, fog);
#endif
  fragColor = vec4(color, vGlow.a);
#endif
}
)";

// The inverted hull: the back faces pushed out along the smoothed normals by a fixed number of
// pixels on screen (the instance's glow x), so the rim has the same width near and far.
inline constexpr const char* kOutlineVertex = R"(
uniform mat4 uViewProjection;
uniform vec2 uPixel;  // one reference pixel in clip units at w = 1
out vec4 vColor;
void main() {
  vColor = aTint;
  vec4 clip = uViewProjection * aModel * vec4(aPosition, 1.0);
  vec2 along = (uViewProjection * vec4(normalize(aNormalMatrix * aSmoothNormal), 0.0)).xy;
  if (dot(along, along) > 1e-10) clip.xy += normalize(along) * uPixel * aEmissive.x * clip.w;
  gl_Position = clip;
}
)";

inline constexpr const char* kOutlineFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

inline constexpr const char* kDepthVertex = R"(
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
precision mediump float;
void main() {}
)";

}  // namespace engine::scene_shaders
