#pragma once

#include "Host.h"

// The host the game talks to. Until one is installed, every host method is
// missing: calls do nothing.
namespace host_bridge {

void install(Host* host);
Host& host();

} // namespace host_bridge
