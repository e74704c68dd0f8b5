flat in vec4 tinted;
out vec4 pixel;

void main() {
    pixel = tinted;
}
