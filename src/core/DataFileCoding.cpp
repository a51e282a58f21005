#include "DataFileCoding.h"

#include "core/TextEncoding.h"

#include <QRandomGenerator>
#include <QVarLengthArray>
#include <QtEndian>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace datafile {

namespace {

constexpr int kRadix = 16;
constexpr char kOffset = 'A';
constexpr char kShortMarker = 'x';
constexpr char kLongMarker = 'z';

// The coded form of `n` bytes at `out` (room for 5 symbols each); returns its
// end. `Byte` is char for bytes or char16_t for ASCII text. Each random word
// serves three bytes (nine bits each); words are drawn in batches, in the
// same sequence as one at a time.
template <typename Out, typename Byte>
Out *codeSymbols(Out *out, const Byte *in, qsizetype n, QRandomGenerator &random)
{
    constexpr qsizetype kBatch = 32;
    quint32 words[kBatch];
    for (qsizetype i = 0; i < n;) {
        const qsizetype count = qMin<qsizetype>(kBatch, (n - i + 2) / 3);
        random.fillRange(words, count);
        for (qsizetype w = 0; w < count; ++w) {
            quint32 bits = words[w];
            for (int k = 0; k < 3 && i < n; ++k, ++i) {
                // All five symbols are stored; a short tail's fifth is overwritten
                // by the next group (the room holds five per byte), so the random
                // choice costs no branch.
                const unsigned v = static_cast<unsigned char>(in[i]);
                const bool shortTail = bits & 1u;
                if constexpr (sizeof(Out) == 1) {
                    // One eight-byte store per group where the room allows it
                    // (every group but the last has the next one's room after it).
                    if (i + 1 < n) {
                        const quint64 group = quint64(kOffset + v / kRadix) | quint64(kOffset + v % kRadix) << 8 |
                                              quint64(shortTail ? kShortMarker : kLongMarker) << 16 |
                                              quint64(kOffset + ((bits >> 1) & 0xF)) << 24 |
                                              quint64(kOffset + ((bits >> 5) & 0xF)) << 32;
                        qToUnaligned(qToLittleEndian(group), out);
                        out += 5 - int(shortTail);
                        bits >>= 9;
                        continue;
                    }
                }
                out[0] = Out(kOffset + v / kRadix);
                out[1] = Out(kOffset + v % kRadix);
                out[2] = Out(shortTail ? kShortMarker : kLongMarker);
                out[3] = Out(kOffset + ((bits >> 1) & 0xF));
                out[4] = Out(kOffset + ((bits >> 5) & 0xF));
                out += 5 - int(shortTail);
                bits >>= 9;
            }
        }
    }
    return out;
}

// Step by step, as the coding is defined: two digits, then a short or long
// tail by the symbol after them, whatever the line holds.
char *decodeStepwise(char *out, const char *s, qsizetype n)
{
    qsizetype i = 0;
    while (i + 1 < n) {
        const int high = s[i] - kOffset;
        const int low = s[i + 1] - kOffset;
        *out++ = char((high * kRadix + low) & 0xFF);
        i += (i + 2 < n && s[i + 2] == kShortMarker) ? 4 : 5;
    }
    return out;
}

#ifdef __SSE2__
// A line of whole groups, as the coder writes it, has a tail symbol exactly
// two places into each group and nowhere else; their positions alone give the
// groups, so no step waits for the one before. Returns null (nothing decided)
// for any other line, which the stepwise reading then takes.
char *decodeWholeGroups(char *out, const char *s, qsizetype n)
{
    const __m128i shortMarker = _mm_set1_epi8(kShortMarker);
    const __m128i longMarker = _mm_set1_epi8(kLongMarker);
    qsizetype expected = 2; // where the next tail symbol must stand
    for (qsizetype base = 0; base < n; base += 16) {
        __m128i block;
        if (n - base >= 16) {
            block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + base));
        } else {
            alignas(16) char rest[16] = {};
            std::memcpy(rest, s + base, size_t(n - base));
            block = _mm_load_si128(reinterpret_cast<const __m128i *>(rest));
        }
        const unsigned longs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, longMarker)));
        unsigned tails = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, shortMarker))) | longs;
        while (tails) {
            const int bit = __builtin_ctz(tails);
            const qsizetype at = base + bit;
            if (at != expected)
                return nullptr;
            *out++ = char(((s[at - 2] - kOffset) * kRadix + (s[at - 1] - kOffset)) & 0xFF);
            expected = at + 4 + ((longs >> bit) & 1);
            tails &= tails - 1;
        }
    }
    return expected - 2 == n ? out : nullptr;
}
#endif

} // namespace

QRandomGenerator &fillerRandom()
{
    thread_local QRandomGenerator generator(QRandomGenerator::global()->generate());
    return generator;
}

char *codeInto(char *out, const char *in, qsizetype n, QRandomGenerator &filler)
{
    return codeSymbols(out, in, n, filler);
}

char *decodeInto(char *out, const char *s, qsizetype n, unsigned &seen)
{
    char *end = nullptr;
#ifdef __SSE2__
    end = decodeWholeGroups(out, s, n);
#endif
    if (!end)
        end = decodeStepwise(out, s, n);
    unsigned flags = 0;
    for (const char *c = out; c < end; ++c)
        flags |= unsigned(*c == '~') | unsigned(*c == '\r') << 1;
    seen = flags;
    return end;
}

QByteArray codeBytes(const QByteArray &plain, QRandomGenerator *filler)
{
    QByteArray out(plain.size() * 5, Qt::Uninitialized);
    char *end = codeSymbols(out.data(), plain.constData(), plain.size(), filler ? *filler : fillerRandom());
    out.truncate(end - out.constData());
    return out;
}

QByteArray decodeBytes(const QByteArray &coded)
{
    QByteArray out(coded.size() / 4 + 1, Qt::Uninitialized);
    unsigned seen = 0;
    out.truncate(decodeInto(out.data(), coded.constData(), coded.size(), seen) - out.constData());
    return out;
}

QString codeText(const QString &text)
{
    // ASCII text is its own file bytes: coded straight from the string.
    const QStringView view(text);
    const bool ascii = std::all_of(view.utf16(), view.utf16() + view.size(), [](char16_t c) { return c < 0x80; });
    const QByteArray bytes = ascii ? QByteArray() : encodeFileText(text);
    const qsizetype n = ascii ? text.size() : bytes.size();
    QString out(n * 5, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    char16_t *end = ascii ? codeSymbols(o, view.utf16(), n, fillerRandom())
                          : codeSymbols(o, bytes.constData(), n, fillerRandom());
    out.truncate(end - o);
    return out;
}

QString decodeText(QStringView coded)
{
    // Coded text is ASCII: it is narrowed and decoded on the stack, as
    // catalogues decode several values per engine. (A character beyond
    // Latin-1 reads as "?", as toLatin1 makes it.)
    QVarLengthArray<char, 512> narrow(coded.size());
    const char16_t *s = coded.utf16();
    for (qsizetype i = 0; i < coded.size(); ++i)
        narrow[i] = s[i] < 0x100 ? char(s[i]) : '?';
    return decodeText(QByteArrayView(narrow.constData(), narrow.size()));
}

QString decodeText(QByteArrayView coded)
{
    QVarLengthArray<char, 128> plain(coded.size() / 4 + 1);
    unsigned seen = 0;
    const char *end = decodeInto(plain.data(), coded.data(), coded.size(), seen);
    return decodeFileText(plain.constData(), end - plain.constData());
}

} // namespace datafile
