// The CSV import of the command-line tool. Refused text leaves the document
// as it was; imported text exports to CSV that imports again without a change.

#include "engine/document/csv.h"
#include "engine/document/datafile.h"
#include "fuzz/fuzz_support.h"

using namespace halvoric;
using namespace halvoric::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const Document before = DemoDocument();
    const std::string csv(reinterpret_cast<const char*>(data), size);
    Document doc = before;
    const auto errors = ImportCsv(doc, csv);
    if (!errors.empty()) {
        Check(SameRecords(doc, before), "refused CSV changed the document");
        for (const auto& e : errors) {
            Check(!e.reason.empty(), "an import error without a reason");
        }
        return 0;
    }
    Check(FitsModel(doc.RadioData), "an import counts outside the model");
    const std::string exported = ExportCsv(doc);
    Document again = doc;
    Check(ImportCsv(again, exported).empty(), "the export of an import is refused");
    Check(SameRecords(again, doc), "importing our own export changed the document");
    Check(ExportCsv(again) == exported, "the export is not stable");
    return 0;
}
