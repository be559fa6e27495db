#pragma once

// The most memory the process has held at once so far (its high-water
// resident set, as the kernel counts it), in bytes; 0 where unknown.
namespace bench {
double peakMemoryBytes();
}
