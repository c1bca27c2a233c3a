// halvoric-sim: a simulated radio on a pseudo-terminal.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/sim/pty_port.h"
#include "app/sim/sim_options.h"
#include "engine/document/defaults.h"
#include "engine/document/model.h"
#include "engine/document/pair_save.h"

using namespace halvoric;
using namespace halvoric::sim;

namespace {

int g_stopPipe[2] = {-1, -1};

extern "C" void OnStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_stopPipe[1], &byte, 1);
}

bool InstallStopSignals() {
    if (::pipe(g_stopPipe) != 0) {
        return false;
    }
    ::fcntl(g_stopPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    return ::sigaction(SIGTERM, &sa, nullptr) == 0 && ::sigaction(SIGINT, &sa, nullptr) == 0;
}

bool LoadImage(const std::string& path, RadioImage& memory) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "halvoric-sim: cannot open " << path << '\n';
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != kImageSize) {
        std::cerr << "halvoric-sim: " << path << " holds " << bytes.size()
                  << " bytes; a memory image holds " << kImageSize << '\n';
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    return true;
}

// Beside the file, flushed, then renamed: a crash leaves the old or the new image.
bool SaveImage(const std::string& path, const RadioImage& memory) {
    if (!ReplaceFileWhole(path, std::vector<uint8_t>(memory.begin(), memory.end()))) {
        std::cerr << "halvoric-sim: cannot save " << path << '\n';
        return false;
    }
    return true;
}

// Test seam: HALVORIC_SAVE_STOP_AT=N kills the process at step N of the save.
int g_stopAt = 0;

extern "C" void StopAtStep(int step) {
    if (step == g_stopAt) {
        ::raise(SIGKILL);
    }
}

void InstallSaveStopHook() {
    const char* at = std::getenv("HALVORIC_SAVE_STOP_AT");
    if (at != nullptr && std::atoi(at) > 0) {
        g_stopAt = std::atoi(at);
        SetSaveStepHook(StopAtStep);
    }
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(argc, argv, options, error)) {
        std::cerr << "halvoric-sim: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << SimUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "halvoric-sim " HALVORIC_VERSION "\n";
        return 0;
    }

    SimRadio radio;
    radio.model = options.model;
    radio.firmware = options.firmware;
    radio.flags = static_cast<uint8_t>(options.flags);
    radio.faults = options.faults;
    if (!options.imagePath.empty()) {
        if (!LoadImage(options.imagePath, radio.memory)) {
            return 2;
        }
    } else {
        // A radio as it leaves the factory: the program's own default document.
        Document doc;
        InitBuiltInDefaults(doc);
        EncodeImage(doc, radio.memory);
    }

    if (!InstallStopSignals()) {
        std::perror("halvoric-sim: signals");
        return 1;
    }
    PtyPort port;
    if (!port.open(error)) {
        std::cerr << "halvoric-sim: " << error << '\n';
        return 1;
    }
    std::cout << "device: " << port.devicePath() << std::endl;

    const bool served = port.serve(radio, options.pace, g_stopPipe[0], error);
    if (!served) {
        std::cerr << "halvoric-sim: " << error << '\n';
    }
    InstallSaveStopHook();
    if (!options.savePath.empty() && !SaveImage(options.savePath, radio.memory)) {
        return 1;
    }
    return served ? 0 : 1;
}
