#pragma once

#include "engine/Image.h"

#include <string>

// Pictures of the frame each draw case made, to check by eye or with an
// image diff that the cases draw the same thing. Off unless a directory is
// given (`--shots=DIR`).
namespace bench {

void setShotsDirectory(std::string directory);
bool shotsWanted();
// Writes DIRECTORY/NAME.png; a failure is reported on stderr and the run goes on.
void saveShot(const std::string& name, const engine::Image& image);

} // namespace bench
