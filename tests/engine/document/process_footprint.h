#pragma once

// What a wait may leave behind in this process: its threads and open
// descriptors, counted from /proc.

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <utility>

namespace halvoric::testing {

// Threads, then open descriptors.
inline std::pair<std::size_t, std::size_t> ProcessFootprint() {
    const auto count = [](const char* folder) {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator{}));
    };
    return {count("/proc/self/task"), count("/proc/self/fd")};
}

}  // namespace halvoric::testing
