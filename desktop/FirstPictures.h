#pragma once

#include "shell/Story.h"

#include <string>

// The packaged list of the pictures each scene of the story draws in its
// first frame, which a tap about to lead there prepares (shell/SceneAhead.h),
// made by building every scene headless from the asset tree at `assetRoot`.
// A picture that a scene picks by chance is left out: only the pictures
// that every one of a few builds with different dice draws are listed.
std::string listFirstPictures(const Story& story, const std::string& assetRoot);
