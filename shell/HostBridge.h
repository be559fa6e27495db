#pragma once

#include "Host.h"

// The host the game talks to. Until one is installed, every host method is
// missing: calls do nothing.
namespace host_bridge {

void install(Host* host);
Host& host();

// Asks the host to open the address, if it is a web address that may be
// opened; anything else is logged and goes nowhere.
void openURL(const std::string& address);

} // namespace host_bridge
