/*
 * Feeds a table of addresses both to isOpenableWebAddress and to the bridge's openURL, and
 * requires the two to agree. Each row says whether its text opens, and the test then expects
 * either one host call and an empty log, or no host call and one log line.
 */
#include "support/GameTest.h"

#include "shell/HostBridge.h"
#include "shell/WebAddress.h"

#include <ostream>

namespace {

using testing_support::GameTest;

struct Address {
    const char* text;
    bool opens;
};

// googletest finds this through the argument's type, so a failing row is shown by its text.
void PrintTo(const Address& a, std::ostream* out) { *out << '"' << a.text << '"'; }

class WebAddress : public GameTest, public ::testing::WithParamInterface<Address> {};

// Whatever the host, only web addresses reach it; every other is logged once.
TEST_P(WebAddress, OnlyHttpAndHttpsAddressesWithAHostReachTheHost)
{
    const Address& address = GetParam();
    EXPECT_EQ(isOpenableWebAddress(address.text), address.opens);
    host_bridge::openURL(address.text);
    if (address.opens) {
        EXPECT_EQ(hostCalls(), (std::vector<std::string>{"openURL"}));
        EXPECT_TRUE(harness->logLines().empty());
    } else {
        EXPECT_TRUE(hostCalls().empty());
        EXPECT_EQ(harness->logLines().size(), 1u);
    }
}

// The refused rows include hosts left empty before the end, a slash or a question mark. The last
// control character, \x7f, lies above the printable ASCII range, so a check for codes below the
// space alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddress,
    ::testing::Values(Address{"https://store.example/app?id=org.game", true}, Address{"http://a.example", true},
                      Address{"https://a.example#top", true}, Address{"https://", false},
                      Address{"https:///path", false}, Address{"http://?q", false}, Address{"file:///etc/passwd", false},
                      Address{"javascript:alert(1)", false}, Address{"market://details?id=x", false},
                      Address{"HTTPS://a.example", false}, Address{"https://a.example/x y", false},
                      Address{"https://a.example/\"quoted\"", false}, Address{"https://a.example/'", false},
                      Address{"https://a.example/\\\\x", false}, Address{"https://a.example/\n", false},
                      Address{"https://a.example/\x7f", false}, Address{" https://a.example", false},
                      Address{"", false}));

} // namespace
