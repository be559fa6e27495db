/*
 * Holds the table of host calls that the parameterised JNI tests run through, with helpers that
 * filter it, name its cases and build the record line expected of each. A row pairs a method's
 * name with a lambda that makes the call, so the two must be changed together.
 */
#include "HostCalls.h"

#include <algorithm>
#include <iterator>

const std::vector<HostCall>& everyHostCall()
{
    static const std::vector<HostCall> calls = {
        {"showAddBanner", false, [](Host& host) { host.showAddBanner(); }},
        {"hideAddBanner", false, [](Host& host) { host.hideAddBanner(); }},
        {"showExitDialogue", false, [](Host& host) { host.showExitDialogue(); }},
        {"openURL", true, [](Host& host) { host.openURL("https://example.org/tumbledale"); }},
        {"requestNewInterstitial", false, [](Host& host) { host.requestNewInterstitial(); }},
        {"showAdmobInterstitial", false, [](Host& host) { host.showAdmobInterstitial(); }},
        {"isInterstialClosed", false, [](Host& host) { host.isInterstialClosed(); }},
    };
    return calls;
}

// The match is exact; a name not in the table removes nothing.
std::vector<HostCall> everyHostCallBut(const std::string& method)
{
    std::vector<HostCall> calls;
    std::ranges::copy_if(everyHostCall(), std::back_inserter(calls),
                         [&](const HostCall& call) { return call.method != method; });
    return calls;
}

std::string recordedByDefaultDoubles(const HostCall& call)
{
    // For openURL this gives "org.tumbledale.engine.EngineActivity.openURL" and a newline; the
    // other rows name AppActivity.
    const std::string owner = call.onEngineActivity ? "org.tumbledale.engine.EngineActivity" : "org.tumbledale.game.AppActivity";
    return owner + "." + call.method + "\n";
}

std::string methodName(const testing::TestParamInfo<HostCall>& info) { return info.param.method; }

void PrintTo(const HostCall& call, std::ostream* out) { *out << call.method; }
