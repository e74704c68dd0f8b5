uniform sampler2D atlas;

in highp vec2 place;
in vec4 tint;

out vec4 pixel;

void main() {
    pixel = texture(atlas, place) * tint;
}
