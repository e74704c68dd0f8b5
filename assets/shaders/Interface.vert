// The inputs are those of Batcher::Vertex.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inPoint;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inOutlineColor;
layout(location = 4) in vec4 inShape;
layout(location = 5) in vec2 inBands;

out vec2 point;
flat out vec4 color;
flat out vec4 outlineColor;
flat out vec4 shape;
flat out vec2 bands;

void main() {
    gl_Position = vec4(inPosition.xy, 0.0, inPosition.z);
    point = inPoint;
    color = inColor;
    outlineColor = inOutlineColor;
    shape = inShape;
    bands = inBands;
}
