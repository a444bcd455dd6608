#include "engine/display/GlFunctions.h"

#include <string>

#include "engine/Log.h"

namespace engine {

bool GlFunctions::Load(Loader loader) {
  bool complete = true;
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

}  // namespace engine
