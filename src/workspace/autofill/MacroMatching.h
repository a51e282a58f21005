#pragma once

#include "catalogue/clsMacro.h"

#include <QString>

class clsSearchEngine;
struct SnapshotDocument;

// Two page addresses are the same page when they differ only in the scheme,
// one final "/" and letter case. Two empty addresses match; one empty does not.
bool URLsMatch(const QString &url1, const QString &url2);

// The rules that decide whether a stored macro describes a page or a recorded form.
namespace MacroMatching {

// Makes `macro` a copy of `cNewMacro`: pairs in order, then name, form and address.
void Replace(clsMacro &macro, const clsMacro &cNewMacro);

// Same pairs (each field name with the same value name, exact) and at least one
// of: matching addresses, form names equal ignoring case, equal form length,
// equal form position.
bool EqualsTo(const clsMacro &macro, const clsMacro &other);

// The macro fits the document by its address, or by the form at its recorded
// position: same name ignoring case, same element count, and an element for
// every pair's field name (ignoring case). An unreadable document never fits.
bool ValidForDocument(const clsMacro &macro, const SnapshotDocument &document);

// 1-based position of the engine's first macro that fits the document, 0 when
// none does. Looks at most at one form per macro and builds each form's name
// set once, so many macros on a large page stay cheap.
int FindFittingMacro(const clsSearchEngine &engine, const SnapshotDocument &document);

} // namespace MacroMatching
