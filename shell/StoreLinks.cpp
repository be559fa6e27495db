/*
 * Keeps both addresses in strings that start with the defaults and can be replaced at run time;
 * the getters return references, so a later change shows through them.
 */
#include "StoreLinks.h"

namespace store_links {

namespace {
std::string& game()
{
    static std::string address = kDefaultGamePage;
    return address;
}
std::string& maker()
{
    static std::string address = kDefaultMakerPage;
    return address;
}
} // namespace

const std::string& gamePage() { return game(); }
const std::string& makerPage() { return maker(); }
void setGamePage(std::string address) { game() = std::move(address); }
void setMakerPage(std::string address) { maker() = std::move(address); }

} // namespace store_links
