// What the model and shadow shaders read. A merged mesh is already placed and tinted.
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normalAndGlow;
layout(location = 2) in vec4 color;

#ifdef INSTANCED
layout(location = 3) in mat3x4 rows;
layout(location = 6) in vec4 tint;
layout(location = 7) in vec2 flashAndGlow;
#endif

uniform mat4 viewProjection;
uniform vec3 lightDirection;

vec3 WorldPosition() {
#ifdef INSTANCED
    return vec4(position, 1.0) * rows;
#else
    return position;
#endif
}
