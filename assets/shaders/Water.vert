layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;

uniform mat4 viewProjection;
uniform float level;

out vec4 shaded;

void main() {
    shaded = vec4(color.rgb * color.a, color.a);
    gl_Position = viewProjection * vec4(position.x, level, position.y, 1.0);
}
