#pragma once

namespace engine {

// How many cores this thread may run on: those its CPU affinity allows
// (as under `taskset`), where the system tells, or else all the machine has.
// At least 1.
unsigned usableCores();

} // namespace engine
