#pragma once

#include <string>

// Whether an address may leave the game for the browser or the store: only
// http and https addresses with a host part, and nothing in them (spaces,
// quotes, backslashes, control bytes) that could make them read as more
// than one address. Every host is asked only for such addresses.
bool isOpenableWebAddress(const std::string& address);
