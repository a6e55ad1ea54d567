// The engine draws every frame with cairo and never uses OpenGL. Left alone, GDK on X11 loads
// the GL driver (Mesa with LLVM) while it opens the display, only to rank visuals for GL; on
// the benchmark machine that was a third of the start (about 35 ms) and 12 MiB of private
// memory. The display is opened before any code of ours runs in main, so this happens when the
// engine library is loaded. A GDK_GL that the user set is left as it is.

#include <cstdlib>

namespace {

__attribute__((constructor)) void ohneOpenGl() { setenv("GDK_GL", "disable", 0); }

}  // namespace
