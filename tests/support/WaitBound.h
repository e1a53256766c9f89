#pragma once

// How long a test waits for something another party does (a window opening, a file appearing, a
// process printing or ending, a signal acting) before it fails: generous for a machine whose cores
// are shared with other work, short enough that a run never spends the CI's time on one hang.
namespace WaitBound {

inline constexpr int milliseconds = 60'000;

} // namespace WaitBound
