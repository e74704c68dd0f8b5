#pragma once

// Owners of OpenGL objects. For source files only, and only while Display::IsOpen.

#include "engine/base/Color.h"
#include "engine/base/Math.h"

#include <GLES3/gl3.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Gl {

// The GL functions that the engine calls. Each is null until the window library has made a context and found them.
#define FOR_EACH_GL_FUNCTION(X)                                                                                        \
    X(ActiveTexture)                                                                                                   \
    X(AttachShader)                                                                                                    \
    X(BindBuffer)                                                                                                      \
    X(BindFramebuffer)                                                                                                 \
    X(BindRenderbuffer)                                                                                                \
    X(BindTexture)                                                                                                     \
    X(BindVertexArray)                                                                                                 \
    X(BlendFunc)                                                                                                       \
    X(BufferData)                                                                                                      \
    X(BufferSubData)                                                                                                   \
    X(Clear)                                                                                                           \
    X(ClearColor)                                                                                                      \
    X(ColorMask)                                                                                                       \
    X(CompileShader)                                                                                                   \
    X(CreateProgram)                                                                                                   \
    X(CreateShader)                                                                                                    \
    X(DeleteBuffers)                                                                                                   \
    X(DeleteFramebuffers)                                                                                              \
    X(DeleteProgram)                                                                                                   \
    X(DeleteRenderbuffers)                                                                                             \
    X(DeleteShader)                                                                                                    \
    X(DeleteTextures)                                                                                                  \
    X(DeleteVertexArrays)                                                                                              \
    X(DepthFunc)                                                                                                       \
    X(DepthMask)                                                                                                       \
    X(Disable)                                                                                                         \
    X(DrawArraysInstanced)                                                                                             \
    X(DrawElements)                                                                                                    \
    X(Enable)                                                                                                          \
    X(EnableVertexAttribArray)                                                                                         \
    X(FramebufferRenderbuffer)                                                                                         \
    X(FramebufferTexture2D)                                                                                            \
    X(FrontFace)                                                                                                       \
    X(GenBuffers)                                                                                                      \
    X(GenFramebuffers)                                                                                                 \
    X(GenRenderbuffers)                                                                                                \
    X(GenTextures)                                                                                                     \
    X(GenVertexArrays)                                                                                                 \
    X(GetError)                                                                                                        \
    X(GetProgramInfoLog)                                                                                               \
    X(GetProgramiv)                                                                                                    \
    X(GetShaderInfoLog)                                                                                                \
    X(GetShaderiv)                                                                                                     \
    X(GetUniformLocation)                                                                                              \
    X(LinkProgram)                                                                                                     \
    X(PixelStorei)                                                                                                     \
    X(PolygonOffset)                                                                                                   \
    X(ReadPixels)                                                                                                      \
    X(RenderbufferStorage)                                                                                             \
    X(ShaderSource)                                                                                                    \
    X(StencilFunc)                                                                                                     \
    X(StencilMask)                                                                                                     \
    X(StencilOp)                                                                                                       \
    X(TexParameteri)                                                                                                   \
    X(TexStorage2D)                                                                                                    \
    X(TexSubImage2D)                                                                                                   \
    X(Uniform1f)                                                                                                       \
    X(Uniform1i)                                                                                                       \
    X(Uniform2f)                                                                                                       \
    X(Uniform3f)                                                                                                       \
    X(Uniform4f)                                                                                                       \
    X(UniformMatrix4fv)                                                                                                \
    X(UseProgram)                                                                                                      \
    X(VertexAttribDivisor)                                                                                             \
    X(VertexAttribPointer)                                                                                             \
    X(Viewport)
#define DECLARE_GL_FUNCTION(NAME) inline decltype(&::gl##NAME) NAME = nullptr;
FOR_EACH_GL_FUNCTION(DECLARE_GL_FUNCTION)
#undef DECLARE_GL_FUNCTION

/// Finds them all with the window library's lookup. Throws std::runtime_error if one is missing.
void Load(void* (*find)(const char* name));

/// The name of one GL object, which is deleted with it unless the context has gone first.
class Handle {
public:
    using Deleter = void (*)(GLsizei, const GLuint*);

    Handle() = default;
    Handle(void (*generate)(GLsizei, GLuint*), Deleter deleter);
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept;
    ~Handle();

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
    Deleter deleter = nullptr;
};

/// A program made of `shaders/NAME.vert` and `shaders/NAME.frag`. The version line and a default precision are
/// supplied, and a line `#include "File.glsl"` takes in another file of that folder.
class Shader {
public:
    /// Each of `defines` is `#define`d in both stages. Throws AssetError.
    explicit Shader(const std::string& name, const std::vector<std::string>& defines = {});

    void Use() const { Gl::UseProgram(program); }

    /// These set a uniform of the shader in use; one that it lacks is ignored.
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, Vec2 value) const;
    void Set(const char* uniform, Vec3 value) const;
    void Set(const char* uniform, Vec4 value) const;
    void Set(const char* uniform, Color value) const;
    void Set(const char* uniform, const Mat4& value) const;

private:
    Handle program;
};

/// Vertices or indices in the memory of the graphics device.
class Buffer {
public:
    explicit Buffer(GLenum target = GL_ARRAY_BUFFER) : target(target) {}

    void Bind() const { Gl::BindBuffer(target, buffer); }
    /// Replaces the contents with those of a vector, array or span, and leaves the buffer bound.
    void Upload(const auto& items, GLenum usage = GL_STREAM_DRAW) const {
        Bind();
        Gl::BufferData(target, std::span(items).size_bytes(), std::data(items), usage);
    }

private:
    GLenum target;
    Handle buffer{Gl::GenBuffers, Gl::DeleteBuffers};
};

/// One input of a vertex shader. The shader reads bytes as 0..1.
struct Attribute {
    int size;
    std::size_t offset;
    GLenum type = GL_FLOAT;
};

/// Says which buffers feed a vertex shader. An index buffer belongs to the array that is bound when it is.
class VertexArray {
public:
    enum class Step { PerVertex, PerInstance };

    void Bind() const { Gl::BindVertexArray(array); }
    /// Feeds the locations from `firstLocation` on, and leaves the array bound.
    void Attach(const Buffer& buffer, std::size_t stride, std::initializer_list<Attribute> attributes,
                int firstLocation = 0, Step step = Step::PerVertex) const;

private:
    Handle array{Gl::GenVertexArrays, Gl::DeleteVertexArrays};
};

/// A picture of fixed size, smoothly filtered and clamped at its edges.
class Texture {
public:
    /// `format` is GL_RGBA8, GL_R8 or a depth format.
    explicit Texture(glm::ivec2 size, GLenum format = GL_RGBA8, int levels = 1);

    glm::ivec2 Size() const { return size; }
    GLuint Name() const { return texture; }
    void Bind(int unit = 0) const;
    /// Fills a rectangle from tightly packed bytes.
    void Upload(glm::ivec2 corner, glm::ivec2 extent, const void* pixels) const;

private:
    glm::ivec2 size;
    GLenum format;
    Handle texture{Gl::GenTextures, Gl::DeleteTextures};
};

/// A texture to draw into, with depth and stencil. Its first row is the bottom one.
class Target {
public:
    explicit Target(glm::ivec2 size);

    glm::ivec2 Size() const { return picture.Size(); }
    const Texture& Picture() const { return picture; }
    /// Sends drawing here, and sets the viewport.
    void Bind() const;

private:
    Texture picture;
    Handle depth{Gl::GenRenderbuffers, Gl::DeleteRenderbuffers};
    Handle framebuffer{Gl::GenFramebuffers, Gl::DeleteFramebuffers};
};

/// These draw triangles and count them in Renderer::Stats. Indices are GL_UNSIGNED_INT or GL_UNSIGNED_SHORT.
void Draw(int firstVertex, int vertexCount, int instances = 1);
void DrawIndexed(int firstIndex, int indexCount, GLenum indexType = GL_UNSIGNED_INT);

} // namespace Gl
