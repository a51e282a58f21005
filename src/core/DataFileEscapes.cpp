/*
 * Chooses between the format's "~~" rule and clsInifile's added escapes when storing a line, and
 * undoes the right rule when reading. For coded lines storedLine uses the format rule whenever
 * formatCarries says it round-trips. logicalLine takes its reading from the Rule a checksum gave.
 */
#include "DataFileEscapes.h"

#include "core/clsInifile.h"

#include <cstring>

namespace DataFileEscapes {

namespace {
const QByteArray kLeadGuard("~:");

bool hasTildeOrCr(const QByteArray &text)
{
    return std::memchr(text.constData(), '~', size_t(text.size())) ||
           std::memchr(text.constData(), '\r', size_t(text.size()));
}
} // namespace

QByteArray formatEscape(const QByteArray &logical)
{
    if (!logical.contains("\r\n"))
        return logical;
    return QByteArray(logical).replace("\r\n", "~~");
}

QByteArray formatUnescape(const QByteArray &stored)
{
    if (!stored.contains("~~"))
        return stored;
    // Left to right, pairs not overlapping: what QByteArray::replace does.
    return QByteArray(stored).replace("~~", "\r\n");
}

bool formatCarries(const QByteArray &logical)
{
    // A line opening with the marker or "~:" would read as the marker, a checksum line or a guard,
    // so the format cannot carry it.
    if (logical.startsWith(clsInifile::marker()) || logical.startsWith(kLeadGuard))
        return false;
    if (!hasTildeOrCr(logical))
        return true;
    const QByteArray stored = formatEscape(logical);
    // "a~~b" is stored unchanged but reads back as "a\r\nb", so it is refused, and so is any lone
    // CR left in the stored form.
    return !stored.contains('\r') && formatUnescape(stored) == logical;
}

QByteArray storedLine(const QByteArray &logical, bool coded)
{
    if (!coded) {
        QByteArray stored = formatEscape(logical);
        // Lone CRs left after the CR LF pass become "~~" too: "a\rb" is stored as "a~~b" and reads
        // back with CR LF.
        return stored.contains('\r') ? stored.replace('\r', "~~") : stored;
    }
    if (formatCarries(logical))
        return formatEscape(logical);
    const QByteArray added = clsInifile::escapeLine(logical);
    // escapeLine guards a line that needs it already; every marked line gets one.
    const bool guarded = logical.startsWith(clsInifile::marker()) || logical.startsWith(kLeadGuard);
    // The leading "~:" marks the line, so a Marked reading unescapes it with the added rule.
    return guarded ? added : kLeadGuard + added;
}

QByteArray logicalLine(const QByteArray &stored, Rule rule)
{
    switch (rule) {
    case Rule::Added:
        return clsInifile::unescapeLine(stored);
    case Rule::Marked:
        if (stored.startsWith(kLeadGuard))
            return clsInifile::unescapeLine(stored);
        break;
    case Rule::Format:
        break;
    }
    // Format, and an unguarded line under Marked, fall through to the format's rule.
    return formatUnescape(stored);
}

} // namespace DataFileEscapes
