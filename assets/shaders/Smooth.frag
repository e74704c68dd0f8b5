// Finds the direction of the edge that crosses a pixel, and blends along it. Level colour is left as it is.
uniform sampler2D picture;
uniform vec2 texel;

in vec2 place;
out vec4 pixel;

// Contrast well below this is no edge.
const float faint = 0.03;
// In pixels, to either side.
const float shortestBlend = 0.3;
const float longestBlend = 1.2;

vec3 At(vec2 offset) {
    return textureLod(picture, place + offset * texel, 0.0).rgb;
}

float Brightness(float x, float y) {
    return dot(At(vec2(x, y)), vec3(0.3, 0.5, 0.2));
}

void main() {
    float rising = Brightness(0.5, 0.5) - Brightness(-0.5, -0.5);
    float falling = Brightness(0.5, -0.5) - Brightness(-0.5, 0.5);
    vec2 edge = vec2(falling - rising, falling + rising);
    // The nearer an edge is to level or upright, the longer its steps.
    vec2 along = edge * shortestBlend / (min(abs(edge.x), abs(edge.y)) + faint);
    along = clamp(along, -longestBlend, longestBlend);
    pixel = vec4((At(along) + At(-along)) * 0.5, 1.0);
}
