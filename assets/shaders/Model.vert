#include "ModelInput.glsl"

uniform vec4 lightColor;
uniform vec4 ambientColor;

flat out vec4 shaded;

// Light creeps this far round to the back, so that facets in the shade still differ.
const float wrap = 0.45;

void main() {
    vec3 normal = normalAndGlow.xyz;
    float glow = normalAndGlow.w;
    vec4 paint = color;
#ifdef INSTANCED
    // The cofactors keep a normal upright on a stretched model.
    vec3 x = rows[0].xyz, y = rows[1].xyz, z = rows[2].xyz;
    normal = normalize(normal * mat3(cross(y, z), cross(z, x), cross(x, y)));
    paint.rgb = mix(paint.rgb * tint.rgb, vec3(1.0), flashAndGlow.x);
    glow = max(glow, max(flashAndGlow.x, flashAndGlow.y));
#endif
    // Level ground comes out as 1, and so in the colour it was given.
    float sun = max(wrap - dot(normal, lightDirection), 0.0) / (wrap - lightDirection.y);
    vec3 light = mix(mix(ambientColor.rgb, lightColor.rgb, sun), vec3(1.0), glow);
    shaded = vec4(min(paint.rgb * light, 1.0) * paint.a, paint.a);
    gl_Position = viewProjection * vec4(WorldPosition(), 1.0);
}
