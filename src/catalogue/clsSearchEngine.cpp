/*
 * Holds one engine's catalogue data and the open project's data for it, and reads and writes the
 * engine's section of engines.ini. Every catalogue setter calls catalogueChanged, which drops both
 * stored line sets. Project setters call projectDataChanged and report through the environment;
 * the Restore methods only store. Save writes the bytes of the last successful write again when
 * the file's coding matches; otherwise it writes the section afresh and captures it. Load asks for
 * keys in write order and reads macros only up to the highest group the keys hold.
 */
#include "clsSearchEngine.h"

#include "catalogue/SectionValues.h"
#include "catalogue/StoredFields.h"
#include "core/AppEnvironment.h"
#include "core/clsInifile.h"

#include <QStringBuilder>

clsSearchEngine::clsSearchEngine(AppEnvironment &context) : m_context(&context) {}

void clsSearchEngine::reportProjectChange() const
{
    m_context->reportProjectChange();
}

void clsSearchEngine::SetCommonLogin(bool value)
{
    m_commonLogin = value;
    // Clearing the flag moves the login into the project, so only that direction reports a change.
    catalogueChanged();
    if (!value)
        reportProjectChange();
}

void clsSearchEngine::SetProjectNote(const QString &value)
{
    m_projectNote = value;
    projectDataChanged();
    reportProjectChange();
}

void clsSearchEngine::SetUsername(const QString &value)
{
    m_username = value;
    catalogueChanged();
    // While the login is common it is stored only in the catalogue, so the project file is
    // unchanged.
    if (!m_commonLogin)
        reportProjectChange();
}

void clsSearchEngine::SetPassword(const QString &value)
{
    m_password = value;
    catalogueChanged();
    if (!m_commonLogin)
        reportProjectChange();
}

void clsSearchEngine::SetSubmitStatus(qint16 value)
{
    m_submitStatus = value;
    const QDate today = m_context->clock().today();
    m_submitDay = qint16(today.day());
    m_submitMonth = qint16(today.month());
    m_submitYear = qint16(today.year());
    projectDataChanged();
    reportProjectChange();
}

void clsSearchEngine::RestoreSubmitStatus(qint16 status, qint16 day, qint16 month, qint16 year)
{
    // Unlike SetSubmitStatus, this keeps the given date and reports nothing; it drops only the
    // stored project lines.
    m_submitStatus = status;
    m_submitDay = day;
    m_submitMonth = month;
    m_submitYear = year;
    projectDataChanged();
}

void clsSearchEngine::RestoreLogin(QString username, QString password)
{
    // Each half clears the stored catalogue section, because a common login is written there.
    RestoreUsername(std::move(username));
    RestorePassword(std::move(password));
}

void clsSearchEngine::RestoreUsername(QString username)
{
    m_username = std::move(username);
    catalogueChanged();
}

void clsSearchEngine::RestorePassword(QString password)
{
    m_password = std::move(password);
    catalogueChanged();
}

QString clsSearchEngine::PriorityString(int priority)
{
    switch (priority) {
    case PriorityLow:
        return QStringLiteral("Low");
    case PriorityNormal:
        return QStringLiteral("Normal");
    case PriorityHigh:
        return QStringLiteral("High");
    default:
        return QString();
    }
}

// ---- page addresses ---------------------------------------------------------

QString clsSearchEngine::PageURL(PageKind kind) const
{
    switch (kind) {
    case PageKind::Home:
        return m_baseURL;
    case PageKind::Login:
        return m_loginURL;
    case PageKind::Submit:
        return m_submitURL;
    case PageKind::Update:
        return m_updateURL;
    case PageKind::Search:
        return m_searchURL;
    }
    // Reached only for a value outside the enum, such as one cast from an int.
    return QString();
}

void clsSearchEngine::SetPageURL(PageKind kind, const QString &value)
{
    // This is called before the switch, so even an unknown kind drops the stored lines.
    catalogueChanged();
    switch (kind) {
    case PageKind::Home:
        m_baseURL = value;
        break;
    case PageKind::Login:
        m_loginURL = value;
        break;
    case PageKind::Submit:
        m_submitURL = value;
        break;
    case PageKind::Update:
        m_updateURL = value;
        break;
    case PageKind::Search:
        m_searchURL = value;
        break;
    }
}

QString clsSearchEngine::PageURLByKey(const QString &key) const
{
    // An unknown key gives no kind, and so an empty address rather than any page's address.
    const std::optional<PageKind> kind = PageKindFromKey(key);
    return kind ? PageURL(*kind) : QString();
}

QString clsSearchEngine::PageURLByDisplayName(const QString &displayName) const
{
    const std::optional<PageKind> kind = PageKindFromDisplayName(displayName);
    return kind ? PageURL(*kind) : QString();
}

// ---- macros -------------------------------------------------------------------

const clsMacro *clsSearchEngine::Macro(int index) const
{
    // Positions are 1-based: 0, negatives and anything past the count give null.
    if (index < 1 || index > m_macros.size())
        return nullptr;
    return &m_macros.at(index - 1);
}

clsMacro *clsSearchEngine::EditMacro(int index)
{
    if (index < 1 || index > m_macros.size())
        return nullptr;
    // The caller may change the macro through the returned pointer, so the stored lines are
    // dropped before it is handed out.
    catalogueChanged();
    return &m_macros[index - 1];
}

bool clsSearchEngine::MacroGet(int index, clsMacro &m) const
{
    const clsMacro *found = Macro(index);
    if (!found)
        return false;
    m = *found;
    return true;
}

void clsSearchEngine::MacroAdd(const clsMacro &m)
{
    m_macros.append(m);
    catalogueChanged();
}

void clsSearchEngine::MacroDelete(int index)
{
    // An index out of range changes nothing, so the stored lines are kept.
    if (index >= 1 && index <= m_macros.size()) {
        m_macros.removeAt(index - 1);
        catalogueChanged();
    }
}

// ---- engine data value ----------------------------------------------------------

namespace {
inline QChar flagChar(bool value)
{
    // Flags are written as '1' or '0'; SetDataValue reads any other text as clear.
    return value ? QLatin1Char('1') : QLatin1Char('0');
}
} // namespace

QString clsSearchEngine::DataValue() const
{
    // The order is priority, folder, placed by user, paid, disabled, common login. A new record
    // gives "2,0,0,0,0,1".
    return QString::number(m_priority) % u',' % QString::number(m_category) % u',' % flagChar(m_userChangedCat) % u',' %
           flagChar(m_paidSubmission) % u',' % flagChar(m_disabled) % u',' % flagChar(m_commonLogin);
}

// The program always writes six fields. A hand-edited or damaged value may
// have fewer, or a number that is not one: each missing field, and each
// number that does not read as a number of its type, takes its value from
// the default "2,0,0,0,0,1", so the engine stays loadable and keeps what the
// value does say. Present flag fields follow the file rule: set only for "1".
void clsSearchEngine::SetDataValue(const QString &plain)
{
    // Both are static because defaultFields holds views into defaults, which must outlive it.
    static const QString defaults = DefaultDataValue();
    static const CommaFields defaultFields(defaults);
    catalogueChanged();
    const CommaFields fields(plain);
    // For example, "3,7" gives priority 3 and folder 7. The four flags then come from the
    // default's fields 2 to 5, so only common login ends up set.
    auto field = [&](int i) { return i < fields.size() ? fields.at(i) : defaultFields.at(i); };
    // A field that is present but unreadable takes this fallback, not the default's text; for
    // priority and folder the two agree.
    m_priority = ParseInt16(field(0), PriorityNormal);
    m_category = ParseInt32(field(1), 0);
    // The comparison is exact and untrimmed, so " 1" or "yes" reads as clear.
    m_userChangedCat = field(2) == u"1";
    m_paidSubmission = field(3) == u"1";
    m_disabled = field(4) == u"1";
    m_commonLogin = field(5) == u"1";
}

// ---- engines.ini ------------------------------------------------------------------

bool clsSearchEngine::Load(qint32 id, clsInifile &cIni)
{
    // The section is read into memory once, so the keyed lookups below never go back to the file.
    SectionLines section;
    section.readFrom(cIni);
    return Load(id, section);
}

bool clsSearchEngine::Load(qint32 id, SectionValues &section)
{
    // The whole record is replaced, so the stored sections are dropped first.
    catalogueChanged();
    m_id = id;
    // Keys are asked in the order Save writes them, so each is found at once.
    m_name = section.valueOr(u"Name", QStringLiteral("Noname"));
    m_baseURL = section.valueOr(u"URL", QString());
    // A missing SubmitURL takes the base URL, so URL must be read before it.
    m_submitURL = section.valueOr(u"SubmitURL", m_baseURL);
    m_loginURL = section.valueOr(u"LoginURL", QString());
    m_searchURL = section.valueOr(u"SearchURL", QString());
    m_updateURL = section.valueOr(u"UpdateURL", QString());
    m_note = section.valueOr(u"Note", QString());

    // A missing key's default is plain text, never decoded.
    const std::optional<QString> data = section.decodedValue(u"data");
    // Only a present value is decoded; the default is already plain text.
    SetDataValue(data ? *data : DefaultDataValue());

    // Under a per-project login the section's username and password are not read; the project
    // file's reader restores them instead.
    if (m_commonLogin) {
        m_username = section.decodedValue(u"Username").value_or(QString());
        m_password = section.decodedValue(u"Password").value_or(QString());
    }

    // Positions 1 to "Macros" are read as the format says, a missing group
    // with the defaults, but only up to the last group the section holds: a
    // damaged count ("Macros=100000" and nothing after it) neither creates
    // empty macros nor costs time.
    m_macros.clear();
    // One pass over the keys gives the last group and each group's last pair, which bound the
    // reads below.
    const MacroKeyBounds bounds(section);
    // For example, "Macros=5" with keys only up to group 3 reads three macros. A group in that
    // range with no keys still becomes a default macro.
    const int count = qMin(ParseInt32(section.valueOr(u"Macros", QStringLiteral("0")), 0), bounds.lastGroup());
    for (int i = 1; i <= count; ++i) {
        clsMacro macro;
        // The result is ignored so that an empty group still takes its place, and later macros
        // keep their positions.
        macro.Load(section, i, bounds.lastPair(i));
        m_macros.append(std::move(macro));
    }

    // The name is empty only when its key is present with no value, since a missing key gives
    // "Noname".
    return !m_name.isEmpty() && !m_submitURL.isEmpty();
}

bool clsSearchEngine::Save(clsInifile &c) const
{
    // A capture remembers whether it was coded; bytes written in the other coding cannot be
    // replayed.
    if (!m_storedSection.isNull() && m_storedSection.coded == c.Coded())
        return c.WriteCaptured(m_storedSection);
    c.BeginCapture();
    const bool ok = writeSection(c);
    StoredLines stored = c.EndCapture();
    // Only a complete write is kept; after a failure the previous capture stays as it was.
    if (ok)
        m_storedSection = std::move(stored);
    return ok;
}

bool clsSearchEngine::writeSection(clsInifile &c) const
{
    // Lines go to the file in parts, never built as strings first: the whole
    // catalogue is rewritten after every change.
    auto writeIfSet = [&c](QStringView key, const QString &value) { return value.isEmpty() || c.WriteLine({key, value}); };
    auto writeCodedIfSet = [&c](QStringView key, const QString &value) {
        return value.isEmpty() || c.WriteLineCoded({key}, {value});
    };
    if (!c.WriteLine({u"[E", clsInifile::Number(m_id), u"]"}))
        return false;
    if (!writeIfSet(u"Name=", m_name) || !writeIfSet(u"URL=", m_baseURL) || !writeIfSet(u"SubmitURL=", m_submitURL) ||
        !writeIfSet(u"LoginURL=", m_loginURL) || !writeIfSet(u"SearchURL=", m_searchURL) ||
        !writeIfSet(u"UpdateURL=", m_updateURL) || !writeIfSet(u"Note=", m_note))
        return false;
    // Data is always written, coded, even when it equals the default.
    if (!c.WriteLineCoded({u"Data="}, {DataValue()}))
        return false;
    // Logins are written to the catalogue only while common; otherwise they belong to the project
    // file.
    if (m_commonLogin && (!writeCodedIfSet(u"Username=", m_username) || !writeCodedIfSet(u"Password=", m_password)))
        return false;
    // The count comes before the groups; Load bounds it by the groups the section actually holds.
    if (!c.WriteLine({u"Macros=", clsInifile::Number(m_macros.size())}))
        return false;
    // Macros are numbered from 1 in list order, so the macros after a deleted one are renumbered
    // on the next save.
    for (qsizetype i = 0; i < m_macros.size(); ++i)
        if (!m_macros.at(i).Save(c, int(i + 1)))
            return false;
    return true;
}
