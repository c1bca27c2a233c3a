#include "engine/document/import_report.h"

#include <algorithm>

#include "engine/rules/channel_values.h"
#include "engine/text/texts.h"
#include "engine/text/texts_chirp.h"

namespace halvoric {

namespace {

// A box taller than the screen would hide its OK button.
constexpr std::size_t kRowsShown = 20;

const char* BandPrefix(int band) {
    return band == 0 ? "CB " : "HF ";
}

std::string GroupName(int group) {
    return group == kEmergencyGroup ? std::string("EMG") : GroupLetter(group);
}

bool ByBandThenGroup(const ImportedGroup& a, const ImportedGroup& b) {
    return std::pair(a.band, a.group) < std::pair(b.band, b.group);
}

}  // namespace

std::string RefusedImportMessage(const std::vector<CsvError>& errors, bool chirp, int lang) {
    if (errors.size() == 1) {
        const TextEntry& one = chirp ? texts::MsgChirpOneRefused : texts::MsgCsvRefused;
        return FillArgs(one(lang), {std::to_string(errors[0].line), errors[0].reason});
    }
    std::string rows;
    for (std::size_t i = 0; i < errors.size() && i < kRowsShown; ++i) {
        rows += FillArgs(texts::TxtChirpRowRefused(lang),
                         {std::to_string(errors[i].line), errors[i].reason});
        rows += "\r\n";
    }
    if (errors.size() > kRowsShown) {
        rows +=
            FillArgs(texts::TxtChirpMoreRows(lang), {std::to_string(errors.size() - kRowsShown)});
        rows += "\r\n";
    }
    const TextEntry& many = chirp ? texts::MsgChirpRefused : texts::MsgCsvRowsRefused;
    return FillArgs(many(lang), {std::to_string(errors.size()), rows});
}

std::string RefusedImportClosing(const std::vector<CsvError>& errors, int lang) {
    const auto rows =
        std::count_if(errors.begin(), errors.end(), [](const CsvError& e) { return !e.wholeFile; });
    if (rows == 0) {
        return texts::TxtImportFileRefused.str(lang);
    }
    if (rows == 1) {
        return texts::TxtImportRowRefused.str(lang);
    }
    return FillArgs(texts::TxtImportRowsRefused(lang), {std::to_string(rows)});
}

std::string ImportedGroupsShort(std::vector<ImportedGroup> groups) {
    std::sort(groups.begin(), groups.end(), ByBandThenGroup);
    std::string out;
    for (std::size_t i = 0; i < groups.size();) {
        const bool first = i == 0 || groups[i].band != groups[i - 1].band;
        out += std::string(out.empty() ? "" : ", ") + (first ? BandPrefix(groups[i].band) : "");
        // A run of consecutive letters within the band.
        std::size_t end = i + 1;
        while (end < groups.size() && groups[end].band == groups[i].band &&
               groups[end].group == groups[end - 1].group + 1 &&
               groups[end].group != kEmergencyGroup) {
            ++end;
        }
        if (end - i >= 3) {
            out += GroupName(groups[i].group) + "\u2013" + GroupName(groups[end - 1].group);
            i = end;
        } else {
            out += GroupName(groups[i].group);
            ++i;
        }
    }
    return out;
}

std::string ImportedGroupsFull(std::vector<ImportedGroup> groups) {
    std::sort(groups.begin(), groups.end(), ByBandThenGroup);
    std::string out;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i == 0 || groups[i].band != groups[i - 1].band) {
            out += std::string(out.empty() ? "" : "; ") + BandPrefix(groups[i].band);
        } else {
            out += ", ";
        }
        out += GroupName(groups[i].group) + " (" + std::to_string(groups[i].channels) + ")";
    }
    return out;
}

std::vector<ImportedGroup> SwitchedOffGroups(const Document& doc, const CsvImportSummary& summary) {
    std::vector<ImportedGroup> off;
    for (const ImportedGroup& g : summary.groups) {
        if (g.group >= 1 && g.group <= kGroups &&
            doc.RadioData.Opt.GroupValid(g.band, g.group) != 1) {
            off.push_back(g);
        }
    }
    return off;
}

std::string SwitchedOffNote(const Document& doc, const CsvImportSummary& summary,
                            const std::string& how, int lang) {
    const auto off = SwitchedOffGroups(doc, summary);
    if (off.empty()) {
        return {};
    }
    return FillArgs(texts::MsgImportGroupsOff(lang), {ImportedGroupsShort(off), how});
}

}  // namespace halvoric
