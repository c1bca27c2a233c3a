#include "ui/exchange/ChirpFiles.h"

#include "engine/document/chirp_csv.h"
#include "engine/document/context.h"
#include "engine/document/import_report.h"
#include "ui/exchange/ChirpGroupDialog.h"

namespace halvoric {

namespace {

std::optional<std::pair<int, int>> AskGroup(const Context& ctx, QWidget* parent, bool exporting) {
    const Document& doc = ctx.doc;
    const int band = doc.CurBand() == 0 ? 0 : 1;
    return ChirpGroupDialog::choose(parent, ctx.lang(), exporting, band,
                                    doc.RadioData.CurGroup[static_cast<std::size_t>(band)]);
}

}  // namespace

std::optional<std::pair<int, int>> ChirpImportGroup(const Context& ctx, QWidget* parent,
                                                    const std::string& text) {
    const int lang = ctx.lang();
    // A file no group could take is refused before a group is asked for.
    if (auto error = ChirpFileError(text, lang)) {
        ctx.prompter->show(RefusedImportMessage({*error}, true, lang), Icon::Error);
        return std::nullopt;
    }
    return AskGroup(ctx, parent, false);
}

std::optional<std::string> ExportChirpText(const Context& ctx, QWidget* parent) {
    const auto source = AskGroup(ctx, parent, true);
    if (!source) {
        return std::nullopt;
    }
    return ExportChirpCsv(ctx.doc, source->first, source->second);
}

}  // namespace halvoric
