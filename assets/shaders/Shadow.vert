#include "ModelInput.glsl"

// Shadows lie this far above the ground, so that they also fall on paths and pads.
const float lift = 0.07;

void main() {
    vec3 point = WorldPosition();
    if (point.y > lift)
        point += lightDirection * ((lift - point.y) / lightDirection.y);
    else
        point.y -= 0.003; // Out of sight under its own surface.
    gl_Position = viewProjection * vec4(point, 1.0);
}
