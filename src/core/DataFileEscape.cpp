/*
 * Turns logical lines into stored lines and back with tilde escapes, and sums a stored line as its
 * logical form without building it. escapeLine writes "~~" for CR LF, "~|" for a lone CR and "~^"
 * for a "~" followed by an escape byte, behind a "~:" guard where needed. unescapeLine reads these
 * back in the same order. storedLineChecksum walks the same cases, so it equals lineChecksum of
 * the unescaped line.
 */
#include "DataFileEscape.h"

#include "core/DataFileChecksum.h"

#include <cstring>

namespace datafile {

namespace {
const QByteArray kLeadGuard("~:");
} // namespace

bool needsLeadGuard(const char *logical, qsizetype n)
{
    const QByteArrayView line(logical, n);
    return line.startsWith(marker()) || line.startsWith(kLeadGuard);
}

bool mayBeHeader(const char *stored, qsizetype n)
{
    // Only the first three stored bytes are looked at, so a guarded "~:[x]" also counts as a
    // possible header.
    return (n > 0 && stored[0] == '[') || (n > 2 && stored[0] == '~' && stored[1] == ':' && stored[2] == '[');
}

QByteArray escapeLine(const QByteArray &logical)
{
    const char *s = logical.constData();
    const qsizetype n = logical.size();
    const bool guarded = needsLeadGuard(logical.constData(), logical.size());
    // With no guard, "~" or CR to handle, the line is returned as it is.
    if (!guarded && !std::memchr(s, '~', n) && !std::memchr(s, '\r', n))
        return logical;
    // Each byte becomes at most two stored bytes, plus the two-byte guard.
    QByteArray out(2 * n + kLeadGuard.size(), Qt::Uninitialized);
    char *o = out.data();
    if (guarded) {
        std::memcpy(o, kLeadGuard.constData(), size_t(kLeadGuard.size()));
        o += kLeadGuard.size();
    }
    // Runs between a "~" or a CR are copied whole.
    const char *p = s;
    const char *end = s + n;
    auto next = [end](const char *from, char c) {
        const void *hit = std::memchr(from, c, size_t(end - from));
        return hit ? static_cast<const char *>(hit) : end;
    };
    // Each kind's next position is searched again only once p has passed it, so memchr never
    // rescans a stretch.
    const char *tilde = next(p, '~');
    const char *cr = next(p, '\r');
    for (;;) {
        const char *stop = qMin(tilde, cr);
        std::memcpy(o, p, size_t(stop - p));
        o += stop - p;
        p = stop;
        if (p == end)
            break;
        // A missing next byte reads as '\0', which is none of the bytes that call for "~^".
        const char after = p + 1 < end ? p[1] : '\0';
        *o++ = '~';
        if (*p == '\r') {
            *o++ = after == '\n' ? '~' : '|';
            p += after == '\n' ? 2 : 1;
        } else if (after == '~' || after == '^' || after == '|' || after == '\r') {
            *o++ = '^';
            ++p;
        } else {
            ++p;
        }
        if (tilde < p)
            tilde = next(p, '~');
        if (cr < p)
            cr = next(p, '\r');
    }
    out.truncate(o - out.constData());
    return out;
}

QByteArray unescapeLine(const QByteArray &stored)
{
    const char *s = stored.constData();
    const qsizetype n = stored.size();
    if (!std::memchr(s, '~', n))
        return stored;
    // Every escape is two stored bytes for at most two logical ones, so the output never outgrows
    // the input.
    QByteArray out(n, Qt::Uninitialized);
    char *o = out.data();
    qsizetype i = stored.startsWith(kLeadGuard) ? 2 : 0;
    while (i < n) {
        const void *tilde = std::memchr(s + i, '~', size_t(n - i));
        const qsizetype run = tilde ? static_cast<const char *>(tilde) - (s + i) : n - i;
        std::memcpy(o, s + i, size_t(run));
        o += run;
        i += run;
        if (i >= n)
            break;
        const char next = i + 1 < n ? s[i + 1] : '\0';
        if (next == '~') {
            *o++ = '\r';
            *o++ = '\n';
        } else if (next == '^') {
            *o++ = '~';
        } else if (next == '|') {
            *o++ = '\r';
        } else {
            *o++ = '~';
            ++i;
            continue;
        }
        i += 2;
    }
    out.truncate(o - out.constData());
    return out;
}

quint32 storedLineChecksum(const char *s, qsizetype n)
{
    quint32 sum = 0;
    quint32 position = 1;
    // The lead guard reads as nothing and adds no positions, as in unescapeLine.
    qsizetype i = n >= 2 && s[0] == '~' && s[1] == ':' ? 2 : 0;
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '~') {
            const char next = i + 1 < n ? s[i + 1] : '\0';
            if (next == '~') {
                sum += position++ * '\r';
                sum += position++ * '\n';
                ++i;
            } else if (next == '|') {
                sum += position++ * '\r';
                ++i;
            } else {
                sum += position++ * '~';
                // "~^" consumes two stored bytes for one "~"; a bare "~" consumes only itself.
                i += next == '^';
            }
            continue;
        }
        sum += position++ * c;
    }
    return sum;
}

} // namespace datafile
