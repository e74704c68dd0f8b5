#include "ModelInput.glsl"

flat out vec4 tinted;

void main() {
    tinted = vec4(color.rgb * color.a, color.a);
    gl_Position = viewProjection * vec4(WorldPosition(), 1.0);
}
