#include "EngineProjectData.h"

#include "catalogue/EngineCatalogue.h"
#include "core/TextEncoding.h"
#include "core/clsInifile.h"

#include <QDate>
#include <QHash>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A whole number within [low, high] replaces `member`; anything else leaves it.
template <typename View>
void readNumber(View text, int low, int high, qint16 &member)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= low && value <= high)
        member = qint16(value);
}

// The n-th piece (from 0) of `text` cut at `separator`; empty when there are fewer.
template <typename View, typename Char>
View piece(View text, Char separator, int n)
{
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.sliced(start, (end < 0 ? text.size() : end) - start);
}

// "status,day/month/year"; a damaged piece leaves that member as it is.
template <typename View, typename Char>
void readStatus(View value, Char comma, Char slash, clsSearchEngine &engine)
{
    const View date = piece(value, comma, 1);
    qint16 status = engine.SubmitStatus();
    qint16 day = engine.SubmitDay();
    qint16 month = engine.SubmitMonth();
    qint16 year = engine.SubmitYear();
    readNumber(piece(value, comma, 0), clsSearchEngine::StatusUnknown, clsSearchEngine::StatusFailed, status);
    readNumber(piece(date, slash, 0), 1, 31, day);
    readNumber(piece(date, slash, 1), 1, 12, month);
    readNumber(piece(date, slash, 2), 0, 9999, year);
    engine.RestoreSubmitStatus(status, day, month, year);
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Status Unknown dated `today`: the state of every engine before a project's lines apply.
struct StatusDate {
    explicit StatusDate(const QDate &today)
        : day(qint16(today.day())), month(qint16(today.month())), year(qint16(today.year()))
    {
    }
    void applyTo(clsSearchEngine &engine) const
    {
        engine.RestoreSubmitStatus(clsSearchEngine::StatusUnknown, day, month, year);
    }
    qint16 day, month, year;
};

enum EngineKey { StatusKey, NoteKey, UsernameKey, PasswordKey, EngineKeyCount };

// A line "E" + id + "_s" / "_n" / "_u" / "_p" + "=" + value, keys compared
// case-blind as the data file does. The id must be written as the program
// writes it ("E07_s" is not engine 7's key); anything else is not ours.
struct EngineLine {
    qint32 id = 0;
    EngineKey key = StatusKey;
    QByteArrayView value;
};

std::optional<EngineLine> parseEngineLine(QByteArrayView line)
{
    if (line.size() < 5 || (line[0] != 'E' && line[0] != 'e'))
        return std::nullopt;
    qsizetype i = 1;
    const bool negative = line[i] == '-';
    i += negative;
    const qsizetype digits = i;
    qint64 id = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - digits < 11)
        id = id * 10 + (line[i++] - '0');
    const qsizetype count = i - digits;
    if (count == 0 || (line[digits] == '0' && (count > 1 || negative)))
        return std::nullopt;
    id = negative ? -id : id;
    if (id < std::numeric_limits<qint32>::min() || id > std::numeric_limits<qint32>::max())
        return std::nullopt;
    if (i + 3 > line.size() || line[i] != '_' || line[i + 2] != '=')
        return std::nullopt;
    EngineLine parsed;
    switch (line[i + 1] | 0x20) {
    case 's': parsed.key = StatusKey; break;
    case 'n': parsed.key = NoteKey; break;
    case 'u': parsed.key = UsernameKey; break;
    case 'p': parsed.key = PasswordKey; break;
    default: return std::nullopt;
    }
    parsed.id = qint32(id);
    parsed.value = line.sliced(i + 3);
    return parsed;
}

// Finds engines by id, expecting them in catalogue order (as Save writes them)
// and falling back to an index for a file in any other order.
class EngineFinder
{
public:
    explicit EngineFinder(std::vector<qint32> ids) : m_ids(std::move(ids)) {}

    int indexOf(qint32 id)
    {
        const int count = int(m_ids.size());
        for (int candidate : {m_next - 1, m_next})
            if (candidate >= 0 && candidate < count && m_ids[size_t(candidate)] == id) {
                m_next = candidate + 1;
                return candidate;
            }
        if (m_byId.isEmpty())
            for (int i = count - 1; i >= 0; --i) // the first engine with an id wins
                m_byId.insert(m_ids[size_t(i)], i);
        const int index = m_byId.value(id, -1);
        if (index >= 0)
            m_next = index + 1;
        return index;
    }

private:
    std::vector<qint32> m_ids;
    QHash<qint32, int> m_byId;
    int m_next = 0;
};

} // namespace

namespace {
bool writeEngineLines(clsInifile &ini, const clsSearchEngine &engine)
{
    // Written in parts: a project over a large catalogue has tens of thousands of these lines.
    const clsInifile::Number id(engine.id());
    bool ok = ini.WriteLine({u"E", id, u"_s=", clsInifile::Number(engine.SubmitStatus()), u",",
                             clsInifile::Number(engine.SubmitDay()), u"/", clsInifile::Number(engine.SubmitMonth()),
                             u"/", clsInifile::Number(engine.SubmitYear())});
    ok = ok && ini.WriteLine({u"E", id, u"_n=", engine.ProjectNote()});
    if (ok && !engine.CommonLogin()) {
        ok = ini.WriteLine({u"E", id, u"_u=", engine.Username()});
        ok = ok && ini.WriteLine({u"E", id, u"_p=", engine.Password()});
    }
    return ok;
}
} // namespace

// The project is rewritten after every change, usually of one engine: the
// others write their lines of the last save again.
bool saveEngineToProject(clsInifile &ini, const clsSearchEngine &engine)
{
    const StoredLines &stored = engine.StoredProjectLines();
    if (!stored.isNull() && stored.coded == ini.Coded())
        return ini.WriteCaptured(stored);
    ini.BeginCapture();
    const bool ok = writeEngineLines(ini, engine);
    StoredLines lines = ini.EndCapture();
    if (ok)
        engine.KeepStoredProjectLines(std::move(lines));
    return ok;
}

bool saveEnginesToProject(clsInifile &ini, const EngineCatalogue &catalogue)
{
    bool ok = true;
    catalogue.forEachEngine([&](const clsSearchEngine &engine) { ok = ok && saveEngineToProject(ini, engine); });
    return ok;
}

// One pass over the section gathers each engine's lines (the first of each
// key counts); one pass over the catalogue then resets every engine and
// applies its lines.
void loadEnginesFromProject(clsInifile &ini, EngineCatalogue &catalogue, const QDate &today)
{
    std::vector<qint32> ids;
    ids.reserve(size_t(catalogue.count()));
    catalogue.forEachEngine([&ids](const clsSearchEngine &engine) { ids.push_back(engine.id()); });
    EngineFinder finder(std::move(ids));

    // A kept line is the reader's own: a view into the file's data, or the
    // line with its escapes undone.
    struct KeptLine {
        QByteArray line;
        qsizetype valueAt;
    };
    std::vector<KeptLine> kept;
    std::vector<std::array<int, EngineKeyCount>> found(size_t(catalogue.count()), {-1, -1, -1, -1});
    QByteArray line;
    while (ini.ReadSectionLine(line)) {
        const std::optional<EngineLine> parsed = parseEngineLine(line);
        if (!parsed)
            continue;
        const int index = finder.indexOf(parsed->id);
        if (index < 0)
            continue;
        int &slot = found[size_t(index)][parsed->key];
        if (slot < 0) {
            slot = int(kept.size());
            kept.push_back({line, parsed->value.data() - line.constData()});
        }
    }

    auto value = [&kept](int slot) {
        return slot < 0 ? QByteArrayView() : QByteArrayView(kept[size_t(slot)].line).sliced(kept[size_t(slot)].valueAt);
    };
    auto text = [](QByteArrayView bytes) { return decodeFileText(bytes.data(), bytes.size()); };
    const StatusDate reset(today);
    size_t i = 0;
    catalogue.forEachEngine([&](clsSearchEngine &engine) {
        const std::array<int, EngineKeyCount> &slots = found[i++];
        reset.applyTo(engine);
        const QByteArrayView status = value(slots[StatusKey]);
        if (status.isEmpty())
            return;
        if (isAscii(status))
            readStatus(status, ',', '/', engine);
        else // text beyond ASCII (spaces of other kinds) reads as it always has
            readStatus(QStringView(text(status)), u',', u'/', engine);
        engine.RestoreProjectNote(text(value(slots[NoteKey])));
        if (!engine.CommonLogin())
            engine.RestoreLogin(text(value(slots[UsernameKey])), text(value(slots[PasswordKey])));
    });
}

void resetEngineStatuses(EngineCatalogue &catalogue, const QDate &today)
{
    const StatusDate reset(today);
    catalogue.forEachEngine([&reset](clsSearchEngine &engine) { reset.applyTo(engine); });
}
