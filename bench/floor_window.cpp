// The floors the desktop figures are judged against: the least any SDL2 + OpenGL window costs on
// this machine and renderer, measured the way the game's own frames are measured.
//
//   floor_window clear SECONDS      clears and swaps a 1280x720 window
//   floor_window triangle SECONDS   draws one full-screen textured triangle a frame
//   floor_window start              opens the window and shows its first cleared frame
//
// The frame modes print `frames N wall_ms W cpu_ms C` (per frame, C the whole process's CPU
// time, every renderer thread included); `start` prints `first-frame` as soon as its first
// frame is swapped, so the caller times exec to that line the way it times the game.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "floor_window: a shader does not build: %s\n", log);
        std::exit(1);
    }
    return s;
}

// One triangle covering the window, sampling a small texture with linear filtering: what the
// cheapest textured pass over every pixel costs.
GLuint texturedTriangle() {
    const char* vertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";
    const char* fragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv * 4.0).rgb, 1.0); })";
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    std::vector<unsigned char> pixels(64 * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 37) & 0xff);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uPicture"), 0);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    return program;
}

int usage() {
    std::fprintf(stderr, "usage: floor_window clear|triangle SECONDS, or floor_window start\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    const bool start = mode == "start";
    if (!start && (argc < 3 || (mode != "clear" && mode != "triangle"))) return usage();
    const double seconds = start ? 0.0 : std::atof(argv[2]);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_window: no video: %s\n", SDL_GetError());
        return 1;
    }
    // the same context and window as the game's
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        std::fprintf(stderr, "floor_window: no OpenGL 3.3 window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    if (mode == "triangle") texturedTriangle();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.5f, 0.6f, 0.7f, 1.0f);

    const auto t0 = std::chrono::steady_clock::now();
    // a few frames before timing, as the game's figures skip the start of the drive too
    int frames = 0, warmUp = start ? 0 : 10;
    double cpuAtStart = 0.0;
    auto timingFrom = t0;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (mode == "triangle") glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        if (start) {
            std::printf("first-frame\n");
            std::fflush(stdout);
            break;
        }
        if (warmUp > 0 && --warmUp == 0) {
            cpuAtStart = processCpuMs();
            timingFrom = std::chrono::steady_clock::now();
            continue;
        }
        if (warmUp > 0) continue;
        ++frames;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - timingFrom).count();
        if (wall >= seconds) {
            std::printf("frames %d wall_ms %.4f cpu_ms %.4f\n", frames, wall * 1e3 / frames,
                        (processCpuMs() - cpuAtStart) / frames);
            break;
        }
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
