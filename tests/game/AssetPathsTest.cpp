#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every picture, sheet, particle file and sound the code names by its
// path in the asset tree must be there. (Paths built at run time, such as
// the loading screen's "loading scene/bg/N.png", are checked by the
// scenes' own tests, which fail on any asset trace event.)
TEST(AssetPaths, EveryPathTheCodeNamesIsPackaged)
{
    const fs::path source(TUMBLEDALE_SOURCE_DIR);
    const std::regex quoted("\"([^\"%]+/[^\"%]+\\.(png|plist|mp3|wav))\"");
    std::set<std::string> named;
    for (const char* folder : {"shell", "menus", "levels", "desktop"}) {
        if (!fs::exists(source / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") {
                continue;
            }
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            const std::string code = text.str();
            for (std::sregex_iterator it(code.begin(), code.end(), quoted), end; it != end; ++it) {
                const std::string path = (*it)[1];
                if (path.find("://") != std::string::npos) {
                    continue;
                }
                EXPECT_TRUE(fs::is_regular_file(source / "assets" / path)) << path << " named in " << entry.path();
                named.insert(path);
            }
        }
    }
    // The scan itself finds what it should.
    EXPECT_TRUE(named.contains("main/bg.png"));
    EXPECT_TRUE(named.contains("Spa Scene/next.png"));
}

} // namespace
