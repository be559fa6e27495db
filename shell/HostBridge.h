#pragma once

#include "Host.h"

// The host the game talks to. Until one is installed, every host method is
// missing: calls do nothing.
namespace host_bridge {

// A new host shows no banner until a scene asks for one.
void install(Host* host);
Host& host();

// The banner the scenes ask for, and whether it was asked for last: the
// game keeps what the child must touch out of its strip while it shows.
void showAddBanner();
void hideAddBanner();
bool bannerShown();

// Asks the host to open the address, if it is a web address that may be
// opened; anything else is logged and goes nowhere.
void openURL(const std::string& address);

} // namespace host_bridge
