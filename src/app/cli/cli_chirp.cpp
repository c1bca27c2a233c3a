#include "app/cli/cli_chirp.h"

#include <iostream>

#include "app/cli/cli_support.h"
#include "engine/document/chirp_csv.h"
#include "engine/rules/channel_values.h"

namespace halvoric::cli {

namespace {

int BandOption(const Args& args, int def) {
    const auto v = args.value("--band");
    if (!v) {
        return def;
    }
    if (*v == "CB" || *v == "HF") {
        return *v == "CB" ? 0 : 1;
    }
    Fail("halvoric-cli " + args.command + ": --band takes CB or HF");
}

int GroupOption(const Args& args, int def) {
    const auto v = args.value("--group");
    if (!v) {
        return def;
    }
    const int group = GroupNumber(*v);
    if (group < 1 || group > kGroups) {
        Fail("halvoric-cli " + args.command + ": --group takes A..L");
    }
    return group;
}

}  // namespace

std::vector<CsvError> ImportChirpRows(const Args& args, Document& doc, const std::string& csv,
                                      CsvImportSummary& imported) {
    // A file no group could take is refused before band and group are asked for.
    if (auto error = ChirpFileError(csv, args.lang)) {
        return {*error};
    }
    if (!args.value("--band") || !args.value("--group")) {
        Fail(
            "halvoric-cli import: a CHIRP file has no band or group; give --band CB|HF and "
            "--group A..L");
    }
    ChirpImportSummary summary;
    auto errors =
        ImportChirpCsv(doc, csv, BandOption(args, 0), GroupOption(args, 1), args.lang, &summary);
    if (errors.empty()) {
        for (const std::string& note : ChirpImportNotes(summary, args.lang)) {
            PrintMessage(note);
        }
        imported = summary;
    }
    return errors;
}

std::string ExportChirpRows(const Args& args, const Document& doc) {
    const int band = BandOption(args, doc.CurBand() == 0 ? 0 : 1);
    const int current = doc.RadioData.CurGroup[static_cast<std::size_t>(band)];
    const int group = GroupOption(args, current >= 1 && current <= kGroups ? current : 1);
    return ExportChirpCsv(doc, band, group);
}

void RefuseChirpOptions(const Args& args) {
    if (args.value("--band") || args.value("--group")) {
        Fail("halvoric-cli " + args.command +
             ": --band and --group go with CHIRP files (export: --format chirp)");
    }
}

}  // namespace halvoric::cli
