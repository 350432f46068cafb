// OpenGL objects the renderer owns: shader programs, meshes on the GPU, textures and the
// off-screen frame buffers (the 3D picture with its anti-aliasing samples, the finished frame).
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context.
#pragma once

#include "platform/mesh/MeshData.h"
#include "platform/render/TexturePixels.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h> // WebGL 2
#else
#include <epoxy/gl.h>
#endif
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    // Compiles and links; false with the driver's message in `error`.
    bool build(const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::vector<MeshPart> parts; // at least one: the whole mesh
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    void release();
};
GpuMesh uploadMesh(const MeshData& mesh);

// Repeating, filtered, with mipmaps.
GLuint uploadTexture(const PixelImage& image);

// A frame buffer with a color and a depth attachment. With samples > 0 both are multisampled
// render buffers (resolved by blitting); otherwise the color is a texture.
class FrameTarget {
  public:
    ~FrameTarget() { release(); }
    // Re-creates the attachments when the size or sample count changed; false if incomplete.
    bool ensure(int width, int height, int samples);
    void release();
    GLuint fbo() const { return fbo_; }
    GLuint colorTexture() const { return colorTex_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

  private:
    GLuint fbo_ = 0, colorTex_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
};

// A depth texture for the sun's shadow, compared in the shader.
class ShadowMap {
  public:
    ~ShadowMap() { release(); }
    bool ensure(int size);
    void release();
    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return tex_; }
    int size() const { return size_; }

  private:
    GLuint fbo_ = 0, tex_ = 0;
    int size_ = 0;
};

} // namespace hr
