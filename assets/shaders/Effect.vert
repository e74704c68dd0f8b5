layout(location = 0) in vec3 position;
layout(location = 1) in vec2 point;
layout(location = 2) in vec4 color;

uniform mat4 viewProjection;

out highp vec2 place;
out vec4 tint;

void main() {
    place = point;
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
