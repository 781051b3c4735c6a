// A map file as the updater may leave it, cut short or damaged: every line kept has its nine
// fields, and the field lists stay parallel.
#include "core/master/map_files.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TMapFile file = parseMapFile(fuzzBytes(data, size));
    for (const QStringList& field : file.fields)
        if (field.size() != file.lines.size())
            std::abort();
    for (const QString& kind : {QStringLiteral("1"), QStringLiteral("2")}) {
        for (qsizetype line = 0; line < file.lines.size(); ++line) {
            MapAddress a{file.fields[0].at(line), file.fields[1].at(line), file.fields[2].at(line),
                         file.fields[3].at(line), file.fields[4].at(line), file.fields[5].at(line),
                         file.fields[6].at(line), file.fields[7].at(line), file.fields[8].at(line)};
            if (detailGridRow(kind, a).size() != kDetailGridColumns)
                std::abort();
        }
    }
    return 0;
}
