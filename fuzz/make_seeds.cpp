// Writes the seed corpus of every fuzz target from our own documents (the
// built-in templates of both band plans and the demonstration radio) and from
// each refusal case: fuzz_make_seeds <corpus folder>.

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/document/csv.h"
#include "engine/document/datafile.h"
#include "engine/link/image.h"
#include "fuzz/fuzz_support.h"

using namespace halvoric;
using namespace halvoric::fuzz;

namespace {

using Seeds = std::map<std::string, std::vector<uint8_t>>;

std::vector<uint8_t> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

std::pair<std::vector<uint8_t>, std::vector<uint8_t>> PairOf(const Document& doc) {
    const std::vector<uint8_t> all = FileBytes(doc);
    return {std::vector<uint8_t>(all.begin(), all.begin() + kDataFileSize),
            std::vector<uint8_t>(all.begin() + kDataFileSize, all.end())};
}

Seeds DataFileSeeds() {
    Seeds seeds;
    for (const auto& [name, doc] : SeedDocuments()) {
        const auto [record, channels] = PairOf(doc);
        seeds[name] = JoinInput(record, channels);
    }
    const auto demo = PairOf(DemoDocument());
    const std::vector<uint8_t> record = demo.first;
    const std::vector<uint8_t> channels = demo.second;
    const auto variant = [&](const std::string& name, auto change) {
        auto r = record;
        auto c = channels;
        change(r, c);
        seeds[name] = JoinInput(r, c);
    };
    variant("refused-version-lower-case", [](auto& r, auto&) { r[0] = 'v'; });
    variant("refused-version-not-numeric", [](auto& r, auto&) { r[3] = 'x'; });
    variant("refused-version-unpaired", [](auto& r, auto&) {
        r[3] = '1';
        r[2] = '0';
        r[1] = '2';
    });
    variant("refused-size-1391", [](auto& r, auto&) { r.push_back(0); });
    variant("refused-size-1389", [](auto& r, auto&) { r.pop_back(); });
    variant("refused-chcount-41", [](auto& r, auto&) { r[58] = 41; });
    variant("refused-curband-2", [](auto& r, auto&) { r[4] = 2; });
    variant("refused-channels-short", [](auto&, auto& c) { c.resize(c.size() - 1); });
    variant("accepted-version-blanks", [](auto& r, auto&) {
        r[3] = ' ';
        r[2] = ' ';
    });
    seeds["refused-empty"] = JoinInput({}, {});
    return seeds;
}

Seeds CsvSeeds() {
    Seeds seeds;
    seeds["demo"] = Text(DemoCsv());
    for (const auto& [name, doc] : SeedDocuments()) {
        seeds["export-" + name] = Text(ExportCsv(doc));
    }
    const std::string head = std::string(kCsvHeader) + "\n";
    seeds["refused-band"] = Text(head + "UHF,A,1,27.0050,Off,OFF,OFF,OFF,OFF,OFF\n");
    seeds["refused-frequency"] = Text(head + "CB,A,1,31.0000,Off,OFF,OFF,OFF,OFF,OFF\n");
    seeds["refused-channel-41"] = Text(head + "CB,A,41,27.0050,Off,OFF,OFF,OFF,OFF,OFF\n");
    seeds["refused-twice"] = Text(head +
                                  "CB,A,1,27.0050,Off,OFF,OFF,OFF,OFF,OFF\n"
                                  "CB,A,1,27.0150,Off,OFF,OFF,OFF,OFF,OFF\n");
    seeds["refused-tone"] = Text(head + "HF,B,1,29.6200,77.7,-,OFF,OFF,OFF,OFF\n");
    seeds["refused-header"] = Text("Band,Group\nCB,A\n");
    seeds["quoted"] = Text(head + "\"CB\",\"A\",1,\"27.0050\",Off,OFF,OFF,OFF,OFF,\"1\"\r\n");
    seeds["emergency"] = Text(head + "HF,EMG,1,29.6000,Off,OFF,ON,OFF,OFF,OFF\n");
    return seeds;
}

Seeds ImageSeeds() {
    Seeds seeds;
    for (const auto& [name, doc] : SeedDocuments()) {
        RadioImage image;
        PrepareImage(image);
        EncodeImage(doc, image);
        seeds[name] = std::vector<uint8_t>(image.begin(), image.end());
    }
    seeds["factory-blank"] = std::vector<uint8_t>(kImageSize, 0xFF);
    return seeds;
}

Seeds SettingsSeeds() {
    const std::string settings =
        "[language]\r\nIsFirstRun=1\r\nCurrentLanguage=1\r\ncomPort=1\r\nHandshaking=0\r\n"
        "StopBit=1\r\n";
    const std::string table =
        "[Version]\r\nCurrentVersion=V100\r\nSoftVersionCount=1\r\nFirmVersionCount=1\r\n\r\n"
        "[Soft]\r\nVersion0=V100\r\n\r\n[Firm]\r\nFirm0=V100V100\r\n";
    const std::string twoPairs =
        "[Version]\nCurrentVersion=V100\nSoftVersionCount=2\nFirmVersionCount=2\n[Soft]\n"
        "Version0=V100\nVersion1=V101\n[Firm]\nFirm0=V100V100\nFirm1=V101V101\n";
    Seeds seeds;
    seeds["installed"] = JoinInput(Text(settings), Text(table));
    seeds["chosen-port"] =
        JoinInput(Text("; chosen\n[language]\nIsFirstRun = 0\nCurrentLanguage = 2\ncomPort=7\n"
                       "portName=/dev/ttyUSB0\nHandshaking=0\nStopBit=1\n[other]\nkey=value\n"),
                  Text(twoPairs));
    seeds["refused-not-numbers"] = JoinInput(
        Text("[language]\nIsFirstRun=maybe\nCurrentLanguage=3\ncomPort=0\nHandshaking=x\n"),
        Text("[Version]\nFirmVersionCount=0\n[Firm]\nFirm0=V1\n"));
    seeds["refused-missing"] = JoinInput({}, Text("[Version]\nFirmVersionCount=3\n[Firm]\n"));
    seeds["bom-and-nul"] = JoinInput(
        Text("\xEF\xBB\xBF[language]\r\nIsFirstRun=False\r\ncomPort=  12  \r\n"),
        Text(std::string("[Version]\nFirmVersionCount=1\n[Firm]\nFirm0=V100V100\0junk\n", 48)));
    return seeds;
}

Seeds LinkSeeds() {
    // op, radio, then (run, fault, parameter) triples; 0xFF lets 3 969 frames through.
    Seeds seeds;
    seeds["read-clean"] = {0, 0, 0xFF};
    seeds["write-clean"] = {1, 0, 0xFF};
    seeds["batch-clean"] = {2, 0, 0xFF, 0xFF, 0, 0};
    seeds["read-lost-then-retry"] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF};
    seeds["read-late-block"] = {0, 0, 5, 1, 80, 1, 0xFF};
    seeds["write-late-ack"] = {1, 0, 6, 1, 90, 1, 0xFF};
    seeds["read-split"] = {0, 0, 3, 2, 7, 0xFF};
    seeds["read-stray"] = {0, 0, 4, 3, 0xFF, 1, 0xFF};
    seeds["write-noise"] = {1, 0, 2, 4, 5, 6, 1, 2, 3, 4, 1, 0xFF};
    seeds["read-damaged"] = {0, 0, 9, 5, 20, 4, 1, 0xFF};
    seeds["write-noise-after"] = {1, 0, 7, 6, 2, 0x06, 0xFF};
    seeds["read-quiet-spell"] = {0, 0, 8, 7, 60, 1, 0xFF};
    seeds["read-wrong-model"] = {0, 1, 0xFF};
    seeds["write-newer-firmware"] = {1, 2, 0xFF};
    seeds["write-no-functions"] = {1, 4, 0xFF};
    seeds["read-silent"] = {0, 0};
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::map<std::string, Seeds> all = {{"fuzz_datafile", DataFileSeeds()},
                                              {"fuzz_csv", CsvSeeds()},
                                              {"fuzz_image", ImageSeeds()},
                                              {"fuzz_settings", SettingsSeeds()},
                                              {"fuzz_link", LinkSeeds()}};
    for (const auto& [target, seeds] : all) {
        std::filesystem::create_directories(root + "/" + target);
        for (const auto& [name, bytes] : seeds) {
            WriteFile(root + "/" + target + "/" + name, bytes);
        }
        std::printf("%s: %zu seeds\n", target.c_str(), seeds.size());
    }
    return 0;
}
