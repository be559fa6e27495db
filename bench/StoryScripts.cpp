/*
 * Reads the playthrough scripts of a directory and puts them in story order. Lines are split into
 * words to find the scene a script starts and to drop what should not be played; the scripts are
 * then gathered scene by scene.
 */
#include "StoryScripts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

std::vector<std::string> wordsOf(std::string line)
{
    if (const auto hash = line.find('#'); hash != std::string::npos) {
        line.erase(hash);
    }
    std::istringstream split(line);
    std::vector<std::string> words;
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    return words;
}

StoryScript readScript(const std::filesystem::path& path)
{
    StoryScript script{path.filename().string(), "MainScene", {}};
    std::ifstream file(path);
    bool first = true;
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty() || words[0] == "shot" || words[0] == "dump") {
            continue;
        }
        // Only the first kept command can name the scene; a shot or dump before it does not use up
        // that chance. The start line itself stays in the commands.
        if (first && words[0] == "start" && words.size() == 2) {
            script.scene = words[1];
        }
        first = false;
        script.commands += line + '\n';
    }
    return script;
}

} // namespace

std::vector<StoryScript> storyScripts(const std::string& directory, const std::vector<std::string>& scenes)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order, so sorting keeps the story the same from run
    // to run.
    std::sort(files.begin(), files.end());
    std::vector<StoryScript> story;
    for (const std::string& scene : scenes) {
        for (const auto& file : files) {
            StoryScript script = readScript(file);
            if (script.scene == scene) {
                story.push_back(std::move(script));
            }
        }
    }
    return story;
}

} // namespace bench
