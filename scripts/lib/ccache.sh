# Sourced by the build scripts from the source root: sets `launcher` to the
# CMake arguments that put a compiler cache in front of the compilers, where one
# is installed, sparing the rebuild of what did not change; empty otherwise.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
