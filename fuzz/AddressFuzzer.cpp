// Any bytes as an address the game is asked to open (a store page given
// on the command line, say): whatever reaches the host is an http or https
// address with a host, in one piece.
#include "FuzzAssets.h"

#include "shell/Host.h"
#include "shell/HostBridge.h"
#include "shell/StoreLinks.h"

#include <cstdint>
#include <regex>
#include <string>

namespace {

// The host, which remembers the address it was last asked to open.
class Browser : public Host {
public:
    void showAddBanner() override {}
    void hideAddBanner() override {}
    void showExitDialogue() override {}
    void openURL(const std::string& address) override { opened = address; }
    void requestNewInterstitial() override {}
    void showAdmobInterstitial() override {}
    std::optional<bool> isInterstialClosed() override { return std::nullopt; }

    std::optional<std::string> opened;
};

// What a host may be given, said another way than the filter says it: the
// scheme, a host of at least one byte before any path, query or fragment,
// and none of the bytes that end or split an address on a command line.
bool isWebAddress(const std::string& address)
{
    static const std::regex shape("^https?://[^/?#]+([/?#].*)?$", std::regex::extended);
    for (const unsigned char byte : address) {
        if (byte <= 0x20 || byte == 0x7f || std::string("\"'\\<>`").find(static_cast<char>(byte)) != std::string::npos) {
            return false;
        }
    }
    return std::regex_match(address, shape);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::quietLog();
    static Browser browser;
    host_bridge::install(&browser);
    const std::string address(reinterpret_cast<const char*>(data), size);
    store_links::setGamePage(address);
    browser.opened.reset();
    host_bridge::openURL(store_links::gamePage());
    if (browser.opened && (*browser.opened != address || !isWebAddress(address))) {
        __builtin_trap(); // the host was given what is not a web address
    }
    if (!browser.opened && isWebAddress(address)) {
        __builtin_trap(); // a plain web address was kept from the host
    }
    return 0;
}
