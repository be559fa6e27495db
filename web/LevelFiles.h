#pragma once

// The page brings the title's, the loading screen's and the map's files
// first, and the levels' after them, while those screens play (levels.js).
// Until the levels' files are in, a level asked for waits behind the page's
// loading look, and starts once they arrive.
namespace level_files {

// The gate every hand-over passes (shell/SceneFiles.h).
void install();

} // namespace level_files

// Called by the page once the levels' files are in the file system.
extern "C" void levelFilesArrived();
