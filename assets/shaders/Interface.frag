// Three small programs instead of one with branches: a software rasteriser would run every branch for every pixel.
in vec2 point;
flat in vec4 color;
flat in vec4 outlineColor;
flat in vec4 shape;
flat in vec2 bands;

out vec4 result;

#if defined(PANEL)

const float lipDarkening = 0.18;
const float highlightWhitening = 0.35;

// Pixels from the edge of the panel moved up by `rise`; negative outside.
float Depth(float rise) {
    vec2 corner = abs(point - vec2(0.0, rise)) - shape.xy + shape.z;
    return shape.z - length(max(corner, 0.0)) - min(max(corner.x, corner.y), 0.0);
}

void main() {
    vec4 depths = vec3(Depth(0.0), Depth(bands.x), Depth(-bands.y)).xxyz - vec4(0.0, shape.www);
    vec4 covered = clamp(depths + 0.5, 0.0, 1.0);
    float inside = covered.y;
    vec2 band = max(inside - covered.zw, 0.0);
    result = color * inside + outlineColor * (covered.x - inside);
    result.rgb += (color.a - color.rgb) * (band.y * highlightWhitening) - color.rgb * (band.x * lipDarkening);
}

#elif defined(PICTURE)

uniform sampler2D picture;

// The gain and bias leave a sprite as it is, and turn a glyph's distances into coverage.
void main() {
    result = clamp(texture(picture, point) * shape.x + shape.y, 0.0, 1.0) * color;
}

#else

void main() {
    result = color;
}

#endif
