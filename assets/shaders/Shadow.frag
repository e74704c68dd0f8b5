uniform vec4 shadowColor;
out vec4 pixel;

void main() {
    pixel = vec4(shadowColor.rgb, 1.0);
}
