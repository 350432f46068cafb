/*
 * Creates and frees the OpenGL objects for drawing: linked programs, interleaved meshes, mipmapped
 * textures, and frame buffers with color and depth or with depth alone. Shader sources pass
 * through compile() into build(), which swaps the new program in only once it has linked. The two
 * ensure() methods keep what they hold while the request is unchanged and otherwise release it and
 * start again, so a failure leaves them empty. A zero name means nothing is held, which lets
 * release() run repeatedly.
 */
#include "platform/render/GlResources.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

namespace hr {

namespace {

// Returns a shader the caller must delete, or 0 with the driver's log in error and nothing left
// allocated.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and may be 0 when there is no log; at least one
    // character keeps the buffer usable.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// On failure the previous program stays in place and usable, as id_ changes only at the very end.
// After a success, uniform locations taken from the old program no longer apply.
bool GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; the driver frees them when the program that holds
    // them is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(p, length, nullptr, log.data());
        error = "link: " + log;
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

// GpuMesh has no destructor, so its owner must call this. Other copies of the struct would still
// hold the deleted names.
void GpuMesh::release() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vbo = ibo = 0;
    indexCount = 0;
    parts.clear();
}

// Packs each vertex into 11 floats: position, normal, uv, tint. A mesh that is not valid gives an
// empty GpuMesh with zero names and no parts.
GpuMesh uploadMesh(const MeshData& mesh) {
    GpuMesh g;
    if (!mesh.valid()) return g;
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * 11);
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    g.boundsMin = g.boundsMax = mesh.positions.front();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i], n = mesh.normals[i];
        const glm::vec2 uv = mesh.uvs[i];
        // Without tints every vertex gets white.
        const glm::vec3 t = mesh.tints.empty() ? glm::vec3(1.0f) : mesh.tints[i];
        interleaved.insert(interleaved.end(),
                           {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, t.x, t.y, t.z});
        g.boundsMin = glm::min(g.boundsMin, p);
        g.boundsMax = glm::max(g.boundsMax, p);
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The vertex array records this binding, so it must be bound by now; drawing later needs only
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 11 * sizeof(float);
    const int sizes[] = {3, 3, 2, 3};
    // Counted in floats: the attributes start at 0, 3, 6 and 8, so at bytes 0, 12, 24 and 32 of a
    // 44-byte stride. Their numbers 0 to 3 must match the vertex shader's inputs.
    std::size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[a]);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.parts = mesh.parts;
    // Drawing goes part by part, so a mesh without parts gets one that spans all its indices.
    if (g.parts.empty()) g.parts.push_back({0, static_cast<std::uint32_t>(mesh.indices.size())});
    return g;
}

// The caller owns the returned name and must delete it.
GLuint uploadTexture(const PixelImage& image) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    // the mip levels made on the CPU (see halfSize): the pictures are small
    PixelImage level = image;
    // Runs until both sides are 1, because a mipmapped texture with levels missing is incomplete:
    // a 4 by 1 picture still needs 2 by 1 and 1 by 1.
    for (int i = 1; level.width > 1 || level.height > 1; ++i) {
        level = halfSize(level);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
    }
    // one mip level per look-up: a software renderer pays double for blending two
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

// Leaves frame buffer 0 bound after building, but touches no binding when nothing changed, so
// callers bind the target themselves.
bool FrameTarget::ensure(int width, int height, int samples) {
    if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Only the branch without samples makes a texture; with samples colorTexture() stays 0.
    if (samples > 0) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
        glGenTextures(1, &colorTex_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    }
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Depth must have the same sample count as the color, or the frame buffer is incomplete.
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clearing the remembered size as well makes the next call try again.
    if (!complete) release();
    return complete;
}

void FrameTarget::release() {
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = colorTex_ = colorRb_ = depthRb_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

// Builds a square frame buffer that has depth only; like FrameTarget, it is rebuilt only for a new
// size.
bool ShadowMap::ensure(int size) {
    if (fbo_ && size == size_) return true;
    release();
    size_ = size;
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A look-up then returns the result of comparing a reference depth with the stored one, 1
    // where the reference is not farther; the shader must use a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_, 0);
    const GLenum none = GL_NONE;
    // There is no color attachment, so drawing and reading color are switched off for this frame
    // buffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release();
    return complete;
}

void ShadowMap::release() {
    if (tex_) glDeleteTextures(1, &tex_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    fbo_ = tex_ = 0;
    size_ = 0;
}

} // namespace hr
