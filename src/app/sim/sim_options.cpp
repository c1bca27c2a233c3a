#include "app/sim/sim_options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace halvoric::sim {

namespace {

// Whole decimal (or 0x-prefixed hexadecimal) number within [low, high].
bool ParseNumber(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

constexpr int64_t kMaxCount = 1'000'000'000;
constexpr int64_t kMaxMs = int64_t{1} << 40;

std::string* TextOption(SimOptions& o, const std::string& name) {
    if (name == "--image")
        return &o.imagePath;
    if (name == "--save")
        return &o.savePath;
    if (name == "--model")
        return &o.model;
    if (name == "--firmware")
        return &o.firmware;
    return nullptr;
}

struct NumberOption {
    const char* name;
    int64_t low;
    int64_t high;
    void (*set)(SimOptions&, int64_t);
};

const NumberOption* FindNumberOption(const std::string& name) {
    static const NumberOption kOptions[] = {
        {"--flags", 0, 255, [](SimOptions& o, int64_t n) { o.flags = static_cast<int>(n); }},
        {"--silent-from", 1, kMaxCount,
         [](SimOptions& o, int64_t n) { o.faults.silentFrom = static_cast<int>(n); }},
        {"--silent-for", 0, kMaxMs, [](SimOptions& o, int64_t n) { o.faults.silentForMs = n; }},
        {"--drop", 1, kMaxCount,
         [](SimOptions& o, int64_t n) { o.faults.dropAt = static_cast<int>(n); }},
        {"--corrupt", 1, kMaxCount,
         [](SimOptions& o, int64_t n) { o.faults.corruptAt = static_cast<int>(n); }},
        {"--stray", 1, kMaxCount,
         [](SimOptions& o, int64_t n) { o.faults.strayAt = static_cast<int>(n); }},
        {"--silent-after-end", 0, kMaxMs,
         [](SimOptions& o, int64_t n) { o.faults.silentAfterEndMs = n; }},
        {"--late", 1, kMaxCount,
         [](SimOptions& o, int64_t n) { o.faults.lateAt = static_cast<int>(n); }},
        {"--late-by", 0, kMaxMs, [](SimOptions& o, int64_t n) { o.faults.lateByMs = n; }},
    };
    for (const NumberOption& option : kOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

const char* SimUsage() {
    return "usage: halvoric-sim [options]\n"
           "A simulated radio on a pseudo-terminal. Prints \"device: /dev/pts/N\" as its\n"
           "first line, answers the frame protocol from its 16 384-byte memory until\n"
           "SIGTERM or SIGINT, then saves the memory when --save is given.\n"
           "\n"
           "  --image FILE          start from this 16 384-byte memory image\n"
           "                        (default: the image of the built-in default document)\n"
           "  --save FILE           write the memory to FILE on exit\n"
           "  --model TEXT          model in the identity reply (default Halvori)\n"
           "  --firmware TEXT       firmware version in the identity reply (default V100)\n"
           "                        (model and firmware are cut or blank-padded to 7 and 4)\n"
           "  --flags N             function flags: bit 0 weather, bit 1 CTCSS/DCS (default 3)\n"
           "  --pace                keep 9600-baud wire timing (10 bits per byte) both ways\n"
           "\n"
           "Faults (requests are complete frames, counted from 1 over the whole run):\n"
           "  --silent-from N       no reply from the N-th request on ...\n"
           "  --silent-for MS       ... for MS milliseconds only (default: for good)\n"
           "  --drop N              no reply to the N-th request\n"
           "  --corrupt N           damaged reply to the N-th request (bad checksum;\n"
           "                        a wrong byte in a short reply)\n"
           "  --stray N             a stray byte before the reply to the N-th request\n"
           "  --silent-after-end MS after each END, no reply for MS milliseconds\n"
           "  --late N --late-by MS the reply to request N comes MS milliseconds late\n"
           "  --help                this text\n"
           "  --version             the program's version\n";
}

bool ParseSimOptions(int argc, char** argv, SimOptions& options, std::string& error) {
    bool silentForGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        bool hasValue = false;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        const auto takeValue = [&]() {
            if (!hasValue) {
                if (i + 1 >= argc) {
                    error = "option " + name + " needs a value";
                    return false;
                }
                value = argv[++i];
            }
            return true;
        };
        if (name == "--help" || name == "-h" || name == "--pace" || name == "--version") {
            if (hasValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            (name == "--pace"      ? options.pace
             : name == "--version" ? options.version
                                   : options.help) = true;
            continue;
        }
        if (const auto text = TextOption(options, name)) {
            if (!takeValue()) {
                return false;
            }
            *text = value;
            continue;
        }
        const NumberOption* option = FindNumberOption(name);
        if (option == nullptr) {
            error = "unknown option '" + name + "' (try --help)";
            return false;
        }
        int64_t n = 0;
        if (!takeValue()) {
            return false;
        }
        if (!ParseNumber(value, option->low, option->high, n)) {
            error = "option " + name + ": '" + value + "' is not a number from " +
                    std::to_string(option->low) + " to " + std::to_string(option->high);
            return false;
        }
        option->set(options, n);
        silentForGiven = silentForGiven || name == "--silent-for";
    }
    if (silentForGiven && options.faults.silentFrom == 0) {
        error = "--silent-for goes with --silent-from";
        return false;
    }
    return true;
}

}  // namespace halvoric::sim
