/*
 * Finds the VmHWM line in /proc/self/status and converts its figure from kB of 1024 bytes.
 */
#include "PeakMemory.h"

#include <fstream>
#include <string>

namespace bench {

double peakMemoryBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) * 1024;
        }
    }
    return 0;
}

} // namespace bench
