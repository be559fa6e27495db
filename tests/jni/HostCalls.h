#pragma once

#include "Host.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One of the seven calls the game makes on its host, for tables of cases.
struct HostCall {
    std::string method;
    // Made on the engine's activity base class rather than on the host activity.
    bool onEngineActivity;
    void (*invoke)(Host&);
};

const std::vector<HostCall>& everyHostCall();
std::vector<HostCall> everyHostCallBut(const std::string& method);

// The line the call leaves in the record when it reaches the doubles that
// stand in for the app's classes under their real names.
std::string recordedByDefaultDoubles(const HostCall& call);

// Names each case of a parameterised test after its method.
std::string methodName(const testing::TestParamInfo<HostCall>& info);

void PrintTo(const HostCall& call, std::ostream* out);
