#pragma once

#include <string>

// The two store pages the title screen's buttons open: the game's own page
// ("rate us") and the maker's page ("more games"). Settings, with defaults.
namespace store_links {

const std::string& gamePage();
const std::string& makerPage();
void setGamePage(std::string address);
void setMakerPage(std::string address);

inline constexpr const char* kDefaultGamePage = "https://play.google.com/store/apps/details?id=org.tumbledale.game";
inline constexpr const char* kDefaultMakerPage = "https://play.google.com/store/apps/developer?id=Tumbledale";

} // namespace store_links
