// Feeds bytes to the project readers: the project file (its engine lines and
// submit fields), as raw bytes and as the lines of a coded file that passes
// its checksum, and the submit-field template. A saved project loads back
// with the same fields.
#include "FuzzHome.h"
#include "catalogue/EngineCatalogue.h"
#include "project/SubmitFieldTemplate.h"
#include "project/clsProject.h"

#include <cstdint>

namespace {
QStringList describe(const clsProject &project)
{
    QStringList out;
    for (const clsSubmitField &field : project.SubmitFields())
        out << field.id + field.Name + field.Value;
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzHome &home = *[] {
        auto *made = new FuzzHome;
        // A few engines for the project's engine lines to name.
        made->write(QStringLiteral("data/engines.ini"),
                   "[E1]\r\nName=One\r\nSubmitURL=https://one.example/\r\n[E2]\r\nName=Two\r\nURL=https://two.example/\r\n"
                   "Data=CNxADFzDFCMxOCNzJPDBxMCMzPJDBxK\r\n");
        made->context().catalogue().LoadEngines();
        return made;
    }();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    AppContext &context = home.context();
    const QString file = home.path(QStringLiteral("projects/p.qkp"));

    fuzzCheck(home.write(QStringLiteral("projects/p.qkp"), bytes));
    context.replaceProject().Load(file, QStringLiteral("p"));

    fuzzCheck(home.writeLines(QStringLiteral("projects/p.qkp"), bytes, true));
    if (context.replaceProject().Load(file, QStringLiteral("p"))) {
        const QStringList loaded = describe(context.project());
        if (context.project().Save(false, false)) {
            fuzzCheck(context.replaceProject().Load(file, QStringLiteral("p")));
            fuzzCheck(describe(context.project()) == loaded);
        }
    }

    for (bool coded : {false, true}) {
        fuzzCheck(home.writeLines(QStringLiteral("data/submitfields.ini"), bytes, coded));
        loadSubmitFieldTemplate(context);
    }
    home.write(QStringLiteral("data/submitfields.ini"), bytes);
    loadSubmitFieldTemplate(context);
    home.prompts().clear();
    return 0;
}
