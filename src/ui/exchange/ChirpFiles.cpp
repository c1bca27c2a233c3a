#include "ui/exchange/ChirpFiles.h"

#include "engine/document/chirp_csv.h"
#include "engine/document/context.h"
#include "engine/text/texts_chirp.h"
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

std::optional<CsvImportSummary> ImportChirpText(Context& ctx, QWidget* parent,
                                                const std::string& text) {
    const auto target = AskGroup(ctx, parent, false);
    if (!target) {
        return std::nullopt;
    }
    const int lang = ctx.lang();
    ChirpImportSummary summary;
    const auto errors =
        ImportChirpCsv(ctx.doc, text, target->first, target->second, lang, &summary);
    if (!errors.empty()) {
        // A box taller than the screen would hide its OK button.
        constexpr std::size_t kRowsShown = 20;
        std::string rows;
        for (std::size_t i = 0; i < errors.size() && i < kRowsShown; ++i) {
            rows += FillArgs(texts::TxtChirpRowRefused(lang),
                             {std::to_string(errors[i].line), errors[i].reason});
            rows += "\r\n";
        }
        if (errors.size() > kRowsShown) {
            rows += FillArgs(texts::TxtChirpMoreRows(lang),
                             {std::to_string(errors.size() - kRowsShown)});
            rows += "\r\n";
        }
        ctx.prompter->show(
            FillArgs(texts::MsgChirpRefused(lang), {std::to_string(errors.size()), rows}),
            Icon::Error);
        return std::nullopt;
    }
    if (const std::string note = DroppedColumnsNote(summary, lang); !note.empty()) {
        ctx.prompter->show(note, Icon::Information);
    }
    return CsvImportSummary{summary.channels, {*target}};
}

std::optional<std::string> ExportChirpText(const Context& ctx, QWidget* parent) {
    const auto source = AskGroup(ctx, parent, true);
    if (!source) {
        return std::nullopt;
    }
    return ExportChirpCsv(ctx.doc, source->first, source->second);
}

}  // namespace halvoric
