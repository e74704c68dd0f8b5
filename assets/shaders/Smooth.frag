// Finds the direction of the edge that crosses a pixel, and blends along it. Level colour is left as it is.
// Whole texels are fetched and filtered here: a software rasteriser takes three times as long for filtered samples.
uniform sampler2D picture;

out vec4 pixel;

// Contrast well below this is no edge.
const float faint = 0.03;
// In pixels, to either side.
const float shortestBlend = 0.3;
const float longestBlend = 1.0;

ivec2 centre;
ivec2 last;

vec3 At(int x, int y) {
    return texelFetch(picture, clamp(centre + ivec2(x, y), ivec2(0), last), 0).rgb;
}

float Brightness(vec3 colour) {
    return dot(colour, vec3(0.3, 0.5, 0.2));
}

// The colour at `offset` from the middle of the 3 x 3 texels, filtered from the four nearest.
vec3 Between(vec3 middle, vec3 level, vec3 upright, vec3 corner, vec2 offset) {
    vec2 share = abs(offset);
    return mix(mix(middle, level, share.x), mix(upright, corner, share.x), share.y);
}

void main() {
    centre = ivec2(gl_FragCoord.xy);
    last = textureSize(picture, 0) - 1;
    vec3 c = At(0, 0);
    vec3 n = At(0, 1), s = At(0, -1), e = At(1, 0), w = At(-1, 0);
    vec3 ne = At(1, 1), nw = At(-1, 1), se = At(1, -1), sw = At(-1, -1);

    // The brightness at the four corners of the pixel, each shared by four texels.
    float bc = Brightness(c), bn = Brightness(n), bs = Brightness(s), be = Brightness(e), bw = Brightness(w);
    float northEast = bc + bn + be + Brightness(ne);
    float northWest = bc + bn + bw + Brightness(nw);
    float southEast = bc + bs + be + Brightness(se);
    float southWest = bc + bs + bw + Brightness(sw);
    float rising = (northEast - southWest) * 0.25;
    float falling = (southEast - northWest) * 0.25;
    vec2 edge = vec2(falling - rising, falling + rising);
    // The nearer an edge is to level or upright, the longer its steps.
    vec2 along = edge * shortestBlend / (min(abs(edge.x), abs(edge.y)) + faint);
    along = clamp(along, -longestBlend, longestBlend);

    bool east = along.x >= 0.0, north = along.y >= 0.0;
    vec3 ahead = Between(c, east ? e : w, north ? n : s, east ? (north ? ne : se) : (north ? nw : sw), along);
    vec3 behind = Between(c, east ? w : e, north ? s : n, east ? (north ? sw : nw) : (north ? se : ne), along);
    pixel = vec4((ahead + behind) * 0.5, 1.0);
}
