#pragma once

// Starts another program version and ends this one, for the version table.

#include "engine/version/version.h"

namespace halvoric {

class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string& path) override;
    void exitNow() override;
};

}  // namespace halvoric
