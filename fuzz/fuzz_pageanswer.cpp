// Feeds bytes as the page script's answer: the snapshot reader, then every
// auto-fill rule over what it accepts (insert target, caret, macro fit and
// fill plan, recording). A snapshot that reads must write and read back the same.
#include "FuzzHome.h"
#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"
#include "workspace/autofill/AutoFillRules.h"
#include "workspace/autofill/MacroMatching.h"
#include "workspace/browser/DocumentSnapshot.h"
#include "workspace/browser/clsMacroRecorder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzHome &home = *new FuzzHome;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<DocumentSnapshot> page = DocumentSnapshot::fromJson(bytes);
    if (!page)
        return 0;
    const std::optional<DocumentSnapshot> again = DocumentSnapshot::fromJson(page->toJson());
    fuzzCheck(again.has_value() && again->toJson() == page->toJson());

    FindInsertTarget(*page);
    PlanInsert(*page, QStringLiteral("value"), QStringLiteral("COMPANY"));
    page->element(page->focusedElement());

    // A macro made from the page's own names, so matching gets past its first test.
    clsMacro macro;
    clsMacroRecorder recorder;
    for (const SnapshotDocument &document : page->documents) {
        for (int i = 0; i < document.elements.size() && i < 64; ++i) {
            const SnapshotElement &element = document.elements[i];
            macro.SetNameValue(element.name, QStringLiteral("COMPANY"));
            recorder.AddRecord(DocumentSnapshot::NoFrameName(), element.name, QStringLiteral("COMPANY"), document,
                               element);
            if (element.textEntry)
                CaretTarget(document, i);
        }
        if (!document.forms.isEmpty()) {
            macro.FormName = document.forms.first().name;
            macro.FormLength = qint16(document.forms.first().length);
        }
    }
    macro.URL = page->url;
    clsSearchEngine engine = home.context().catalogue().newEngine();
    engine.MacroAdd(macro);
    clsMacro recorded;
    if (recorder.GetOneMacro(recorded))
        engine.MacroAdd(recorded);
    for (const SnapshotDocument &document : page->documents) {
        MacroMatching::ValidForDocument(macro, document);
        MacroMatching::FindFittingMacro(engine, document);
    }
    for (const clsMacro::NameValue &pair : macro.NameValues())
        FindMacroFieldElement(*page, pair.fieldName, macro);
    PlanAutoFill(*page, macro, home.context().project(), engine);
    return 0;
}
