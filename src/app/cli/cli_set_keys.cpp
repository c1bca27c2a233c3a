// Every key halvoric-cli set takes, spelled out, for shell completion: the
// option and channel fields come from the engine's edit tables.

#include <string>
#include <vector>

#include "app/cli/cli_set.h"
#include "engine/document/model.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edits.h"

namespace halvoric::cli {

std::vector<std::string> SetKeyNames() {
    std::vector<std::string> keys;
    for (const OptionInfo& info : OptionTable()) {
        keys.push_back(std::string("Opt.") + info.name);
    }
    keys.push_back("Opt.CurWxCh");
    for (int n = 1; n <= kWeatherChannels; ++n) {
        for (const char* field : {"FreqMHz", "Wide", "OnOff"}) {
            keys.push_back("WxCh." + std::to_string(n) + "." + field);
        }
    }
    for (int s = 1; s <= kToneSeqs; ++s) {
        const std::string seq = "RBTone." + std::to_string(s) + ".";
        keys.push_back(seq + "Recycle");
        keys.push_back(seq + "InterTime");
        for (int i = 1; i <= kToneSteps; ++i) {
            keys.push_back(seq + "Step." + std::to_string(i) + ".Freq");
            keys.push_back(seq + "Step." + std::to_string(i) + ".Len");
        }
    }
    const ChannelField fields[] = {ChannelField::Frequency, ChannelField::Tsq,  ChannelField::Rep,
                                   ChannelField::Public,    ChannelField::Busy, ChannelField::HiCut,
                                   ChannelField::Roger};
    for (const char* band : {"CB", "HF"}) {
        const std::string b = band;
        keys.push_back("Ch." + b + ".EMG.Freq");
        for (int g = 1; g <= kGroups; ++g) {
            const std::string group = b + "." + GroupLetter(g);
            keys.push_back("Group." + group + ".Valid");
            keys.push_back("Group." + group + ".WorkCh");
            for (int n = 1; n <= kSlots; ++n) {
                for (ChannelField f : fields) {
                    keys.push_back("Ch." + group + "." + std::to_string(n) + "." +
                                   ChannelFieldName(f));
                }
            }
        }
    }
    return keys;
}

}  // namespace halvoric::cli
