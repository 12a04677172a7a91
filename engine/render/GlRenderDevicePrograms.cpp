/*
 * Builds the shader programs and picks one for each mesh or sky draw. A draw's features form a
 * key, the key becomes a block of #define lines, and Variant compiles the shared sources with them
 * on first use and caches the result under the key. If that fails, General supplies one program
 * built without defines, itself tried only once. A caller can still get a program with id 0 and
 * has to check for it before drawing. Everything here needs the GL context to be current.
 */
#include "engine/render/GlRenderDeviceImpl.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"

namespace rf {

using namespace gl_detail;

namespace {

constexpr const char* kVariantFailed =
    "A specialised {0} program failed ({1}); drawing with the general one";
constexpr const char* kGeneralFailed = "The general {0} program failed too ({1}); not drawn";

GLuint Compile(GLenum type, const char* body, const std::string& defines, std::string* error) {
    const GLuint shader = glCreateShader(type);
    // The order matters: GLSL wants the version directive before anything else, and the defines
    // must precede the code that tests them.
    const char* sources[4] = {glsl::kVersion, defines.c_str(), glsl::kCommon, body};
    glShaderSource(shader, 4, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compilation failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Builds both stages, links them and looks up the uniforms. A failed compile leaves `program`
// untouched and a failed link resets its id to 0, so a fresh Program has id 0 after any failure.
// On success the new program is left in use, so callers must select their own before drawing.
bool gl_detail::Link(Program& program, const char* vertex, const char* fragment, std::string* error,
                     const std::string& defines) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        glDeleteProgram(program.id);
        program.id = 0;
        return false;
    }
    const GLuint block = glGetUniformBlockIndex(program.id, "Frame");
    // Binding point 0 is where Init attaches frameUbo. A program that does not use the block has
    // no index for it.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id, block, 0);
    // A uniform the program does not use gets -1, which the glUniform calls silently skip.
    program.texture = glGetUniformLocation(program.id, "uTexture");
    program.shade = glGetUniformLocation(program.id, "uShade");
    program.additive = glGetUniformLocation(program.id, "uAdditive");
    program.textured = glGetUniformLocation(program.id, "uTextured");
    program.skyTop = glGetUniformLocation(program.id, "uSkyTop");
    program.skyBottom = glGetUniformLocation(program.id, "uSkyBottom");
    program.skyParams = glGetUniformLocation(program.id, "uSkyParams");
    program.screen = glGetUniformLocation(program.id, "uScreen");
    // glUniform1i acts on the program in use, hence the call before it. Unit 0 is the one
    // BindTexture binds to.
    glUseProgram(program.id);
    if (program.texture >= 0) glUniform1i(program.texture, 0);
    return true;
}

std::string gl_detail::MeshDefines(unsigned key) {
    std::string out;
    auto flag = [&](const char* name, unsigned bit) {
        out += std::string("#define ") + name + ((key & bit) ? " true\n" : " false\n");
    };
    // Each name is always defined, as true or false, so a shader can test it in a plain condition.
    // Key 75 gives TEXTURED, LIT and LIGHT true, the others false, and FOG_MODE 75 >> 6 = 1.
    flag("TEXTURED", kFeatureTextured);
    flag("LIT", kFeatureLit);
    flag("FLAT", kFeatureFlat);
    flag("LIGHT", kFeatureLight);
    flag("SPECULAR", kFeatureSpecular);
    flag("ADDITIVE", kFeatureAdditive);
    out += "#define FOG_MODE " + std::to_string((key >> kFeatureFogShift) & 3u) + "\n";
    return out;
}

// A general program, built on first use (id 0 if it cannot be).
const gl_detail::Program& GlRenderDevice::Impl::General(const char* name, Program& program,
                                                        bool& tried, const char* vertex,
                                                        const char* fragment) {
    if (!tried) {
        // Set before linking, so a program that fails is neither rebuilt nor logged again at each
        // draw.
        tried = true;
        std::string error;
        if (!Link(program, vertex, fragment, &error)) Log::Error(kGeneralFailed, name, error);
    }
    return program;
}

// The program of `variants` specialised to `key` by `defines`, compiled on
// first use; the general one when the specialised one cannot be built.
const gl_detail::Program& GlRenderDevice::Impl::Variant(
    const char* name, std::unordered_map<unsigned, Program>& variants, unsigned key,
    const std::string& defines, const char* vertex, const char* fragment, Program& general,
    bool& generalTried) {
    // A failed variant stays in the map with id 0, so each key is compiled and logged once. The
    // returned reference survives later insertions, because unordered_map does not move its
    // elements.
    auto [it, fresh] = variants.try_emplace(key);
    if (fresh) {
        std::string error;
        if (!Link(it->second, vertex, fragment, &error, defines)) {
            Log::Error(kVariantFailed, name, error);
        }
    }
    return it->second.id ? it->second : General(name, general, generalTried, vertex, fragment);
}

const gl_detail::Program& GlRenderDevice::Impl::MeshProgram(unsigned key) {
    return Variant("mesh", meshVariants, key, MeshDefines(key), glsl::kMeshVertex,
                   glsl::kMeshFragment, meshProgram, meshProgramTried);
}

unsigned gl_detail::SkyKey(bool textured, bool screen) {
    // The keys run from 0 to 3, which leaves 4 free for kSkyGradient.
    return (textured ? 1u : 0u) | (screen ? 2u : 0u);
}

std::string gl_detail::SkyDefines(unsigned key) {
    return std::string("#define SKY_TEXTURED ") + ((key & 1u) ? "true" : "false") +
           "\n#define SKY_SCREEN " + ((key & 2u) ? "true" : "false") + "\n";
}

// The sky program for a textured sky or a gradient by height or by screen row.
const gl_detail::Program& GlRenderDevice::Impl::SkyProgram(bool textured, bool screen) {
    const unsigned key = SkyKey(textured, screen);
    return Variant("sky", skyVariants, key, SkyDefines(key), glsl::kSkyVertex, glsl::kSkyFragment,
                   skyProgram, skyProgramTried);
}

}  // namespace rf
