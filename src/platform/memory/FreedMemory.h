#pragma once

namespace FreedMemory {

// Gives the memory the process has freed back to the system. The C library keeps freed blocks
// for later allocations of its own, but the database engine allocates its memory elsewhere: the
// blocks a finished step freed would otherwise stay resident beside the next step's memory.
void returnToSystem();

} // namespace FreedMemory
