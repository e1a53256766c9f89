// Compiles src/precompiled.h (included by the build) for the targets that reuse it.
