#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whether the bytes are a whole sound the mixer can play: a WAV whose
// chunks all fit in the file, an MP3 whose tag and frames do, or an Ogg
// stream. What is wrong, or nothing for a sound that is whole.
std::optional<std::string> soundProblem(const std::vector<unsigned char>& data);

} // namespace engine
