#pragma once

// A tool's tag is its grab state: free, or held by a finger. A level that
// has a further state numbers it from 2.
inline constexpr int kFree = 0;
inline constexpr int kHeld = 1;
