/*
 * Fills the table of OpenGL entry points from a loader and builds shader programs through that
 * table. Load has to succeed before CompileProgram is called, and both need the context to be
 * current.
 */
#include "engine/display/GlFunctions.h"

#include <string>

#include "engine/Log.h"

namespace engine {

bool GlFunctions::Load(Loader loader) {
  bool complete = true;
// Each row of the list becomes one lookup. A missing function does not stop the run, so the log
// names every one that is lacking.
#define TT_GL_LOAD(type, name)                                      \
  name = reinterpret_cast<type>(loader("gl" #name));                \
  if (name == nullptr) {                                            \
    Log::Error(std::string("The OpenGL context lacks gl") + #name); \
    complete = false;                                               \
  }
  TT_GL_FUNCTIONS(TT_GL_LOAD)
#undef TT_GL_LOAD
  return complete;
}

namespace {

unsigned Stage(const GlFunctions& gl, GLenum type, const char* source, std::string_view what) {
  const unsigned shader = gl.CreateShader(type);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string(what) + " does not compile: " + log);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned CompileProgram(const GlFunctions& gl, const char* vertex, const char* fragment, std::string_view what) {
  // Both stages are compiled before either result is tested, so errors in both reach the log in
  // one go.
  const unsigned vs = Stage(gl, GL_VERTEX_SHADER, vertex, what);
  const unsigned fs = Stage(gl, GL_FRAGMENT_SHADER, fragment, what);
  if (vs == 0 || fs == 0) {
    if (vs != 0) gl.DeleteShader(vs);
    if (fs != 0) gl.DeleteShader(fs);
    return 0;
  }
  const unsigned program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // A shader still attached is only marked for deletion and lives on until the program goes, so
  // the program is the one object left to the caller.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof(log), nullptr, log);
    Log::Error(std::string(what) + " program does not link: " + log);
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine
