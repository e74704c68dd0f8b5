/*
 * Loads the driver's functions, builds shader programs from text files and ties each GL object to
 * a C++ owner that deletes it. Load has to run first, since the GL calls here go through the
 * pointers it fills. Shader text runs from ReadSource through AddStage to the link in Shader's
 * constructor, and a failed compile or link becomes an AssetError that carries the driver's log.
 * The constructors and Upload work on whatever is bound, so they bind their own object first and
 * leave it bound.
 */
#include "engine/render/Gl.h"

#include "engine/base/Strings.h"
#include "engine/data/Assets.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"

namespace Gl {
namespace {

// Ends in the opening quote, so splitting a matching line at quotes leaves the file's name as
// piece 1.
constexpr std::string_view includeLine = "#include \"";

// Pastes included files in place, recursively. The directive must start its line; an indented one
// goes to the compiler as it stands. Pasted lines count in the line numbers that the driver
// reports.
std::string ReadSource(const std::string& file) {
    const std::string text = Assets::ReadFile("shaders/" + file);
    std::string source;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        // Both arms become a string_view. The temporary string from the recursive call lives until
        // the statement ends, after += has copied it.
        source += line.starts_with(includeLine) ? ReadSource(std::string(Strings::Split(line, '"')[1])) : line;
        source += '\n';
    }
    return source;
}

// Serves shaders and programs alike, because their query functions have the same signatures. A log
// beyond 2047 characters is cut off.
void ThrowIfFailed(GLuint object, GLenum status, auto getValue, auto getLog, const std::string& file) {
    GLint isSound = 0;
    getValue(object, status, &isSound);
    if (isSound)
        return;
    char log[2048] = "";
    getLog(object, sizeof log, nullptr, log);
    throw AssetError(fmt::format("assets/shaders/{}: {}", file, log));
}

void AddStage(GLuint program, GLenum kind, const std::string& file, const std::string& preamble) {
    const std::string source = preamble + ReadSource(file);
    const char* text = source.c_str();
    const GLuint stage = Gl::CreateShader(kind);
    // Attached before the deletion below, which therefore only marks the stage. If compiling
    // throws, the program's Handle still releases both.
    Gl::AttachShader(program, stage);
    // It lives on until the program is deleted.
    Gl::DeleteShader(stage);
    Gl::ShaderSource(stage, 1, &text, nullptr);
    Gl::CompileShader(stage);
    ThrowIfFailed(stage, GL_COMPILE_STATUS, Gl::GetShaderiv, Gl::GetShaderInfoLog, file);
}

// Four instances of 6 vertices arrive as 24, and count as one draw call and 8 triangles.
void Count(int vertices) {
    Renderer::Stats().drawCalls += 1;
    Renderer::Stats().triangles += vertices / 3;
}

} // namespace

void Load(void* (*find)(const char* name)) {
    const auto resolve = [&](const char* name) {
        void* found = find(name);
        if (!found)
            throw std::runtime_error(fmt::format("the driver lacks {}", name));
        return found;
    };
// For ActiveTexture this looks up "glActiveTexture" and casts the result to that pointer's own
// type.
#define FIND_GL_FUNCTION(NAME) NAME = reinterpret_cast<decltype(NAME)>(resolve("gl" #NAME));
    FOR_EACH_GL_FUNCTION(FIND_GL_FUNCTION)
#undef FIND_GL_FUNCTION
}

Handle::Handle(void (*generate)(GLsizei, GLuint*), Deleter deleter) : deleter(deleter) {
    generate(1, &name);
}

// After the swap `other` holds the old name and deletes it when it dies. The move constructor
// starts from name 0, so it leaves `other` empty.
Handle& Handle::operator=(Handle&& other) noexcept {
    std::swap(name, other.name);
    std::swap(deleter, other.deleter);
    return *this;
}

Handle::~Handle() {
    // Name 0 owns nothing and may have a null deleter. Once the window is closed, the context has
    // already taken its objects with it.
    if (name && Display::IsOpen())
        deleter(1, &name);
}

// The lambdas fit glCreateProgram and glDeleteProgram, which handle one program at a time, to the
// array signatures that Handle expects.
Shader::Shader(const std::string& name, const std::vector<std::string>& defines)
    : program([](GLsizei, GLuint* made) { *made = Gl::CreateProgram(); },
              [](GLsizei, const GLuint* made) { Gl::DeleteProgram(*made); }) {
    std::string preamble = "#version 300 es\nprecision highp float;\n";
    for (const std::string& define : defines)
        preamble += fmt::format("#define {}\n", define);
    // Restarts the line count, so that the defines above don't shift the line numbers in the
    // driver's log.
    preamble += "#line 1\n";
    AddStage(program, GL_VERTEX_SHADER, name + ".vert", preamble);
    AddStage(program, GL_FRAGMENT_SHADER, name + ".frag", preamble);
    Gl::LinkProgram(program);
    ThrowIfFailed(program, GL_LINK_STATUS, Gl::GetProgramiv, Gl::GetProgramInfoLog, name);
}

// The location is looked up in this program, but the value goes to the one in use, so Use must
// come first.
void Shader::Set(const char* uniform, int value) const {
    Gl::Uniform1i(Gl::GetUniformLocation(program, uniform), value);
}

void Shader::Set(const char* uniform, float value) const {
    Gl::Uniform1f(Gl::GetUniformLocation(program, uniform), value);
}

void Shader::Set(const char* uniform, Vec2 value) const {
    Gl::Uniform2f(Gl::GetUniformLocation(program, uniform), value.x, value.y);
}

void Shader::Set(const char* uniform, Vec3 value) const {
    Gl::Uniform3f(Gl::GetUniformLocation(program, uniform), value.x, value.y, value.z);
}

void Shader::Set(const char* uniform, Vec4 value) const {
    Gl::Uniform4f(Gl::GetUniformLocation(program, uniform), value.x, value.y, value.z, value.w);
}

void Shader::Set(const char* uniform, Color value) const {
    Set(uniform, Vec4(value.r, value.g, value.b, value.a));
}

void Shader::Set(const char* uniform, const Mat4& value) const {
    Gl::UniformMatrix4fv(Gl::GetUniformLocation(program, uniform), 1, GL_FALSE, &value[0].x);
}

// A second buffer continues where the first stopped: after two attributes at 0 and 1, pass 2 as
// `firstLocation`.
void VertexArray::Attach(const Buffer& buffer, std::size_t stride, std::initializer_list<Attribute> attributes,
                         int firstLocation, Step step) const {
    Bind();
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so this
    // must precede the loop.
    buffer.Bind();
    GLuint location = firstLocation;
    for (const Attribute& attribute : attributes) {
        Gl::EnableVertexAttribArray(location);
        Gl::VertexAttribPointer(location, attribute.size, attribute.type, attribute.type != GL_FLOAT, stride,
                                reinterpret_cast<const void*>(attribute.offset));
        // The comparison gives divisor 1, a step per instance, or 0, a step per vertex.
        Gl::VertexAttribDivisor(location++, step == Step::PerInstance);
    }
}

Texture::Texture(glm::ivec2 size, GLenum format, int levels) : size(size), format(format) {
    Bind();
    // Fixes size and level count for good; only the contents can change later.
    Gl::TexStorage2D(GL_TEXTURE_2D, levels, format, size.x, size.y);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The unit stays active afterwards, so later texture calls act on it.
void Texture::Bind(int unit) const {
    Gl::ActiveTexture(GL_TEXTURE0 + unit);
    Gl::BindTexture(GL_TEXTURE_2D, texture);
}

void Texture::Upload(glm::ivec2 corner, glm::ivec2 extent, const void* pixels) const {
    Bind();
    // By default GL takes rows to be padded to 4 bytes: a GL_R8 row of 5 pixels would be read as 8
    // bytes.
    Gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Gl::TexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, extent.x, extent.y, format == GL_R8 ? GL_RED : GL_RGBA,
                      GL_UNSIGNED_BYTE, pixels);
}

Target::Target(glm::ivec2 size) : picture(size) {
    Gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    Gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    // The attachments below go to the bound framebuffer, so it has to be bound by now.
    Bind();
    Gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.Name(), 0);
    Gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void Target::Bind() const {
    Gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Gl::Viewport(0, 0, Size().x, Size().y);
}

void Draw(int firstVertex, int vertexCount, int instances) {
    Gl::DrawArraysInstanced(GL_TRIANGLES, firstVertex, vertexCount, instances);
    Count(vertexCount * instances);
}

void DrawIndexed(int firstIndex, int indexCount, GLenum indexType) {
    const std::size_t indexSize = indexType == GL_UNSIGNED_SHORT ? sizeof(GLushort) : sizeof(GLuint);
    // With an index buffer bound, the pointer is an offset in bytes: index 6 of GL_UNSIGNED_SHORT
    // lies at 12.
    Gl::DrawElements(GL_TRIANGLES, indexCount, indexType, reinterpret_cast<const void*>(firstIndex * indexSize));
    Count(indexCount);
}

} // namespace Gl
