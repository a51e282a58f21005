/*
 * Finds element contents in PAD markup with a hand-made scanner rather than an XML parser. The
 * constructor walks the text once, skipping comments, CDATA, processing instructions and
 * declarations. For each lower-cased element name it records one content range into the kept text.
 * element() decodes a range only when asked, through decodeContent and decodeReference.
 * padElementTable builds the import's rows once and returns that same list on every call.
 */
#include "PadFile.h"

#include <vector>

namespace {

// So "<br/>" yields the name "br" and "<a href=x>" yields "a".
bool isNameEnd(QChar c)
{
    return c.isSpace() || c == u'>' || c == u'/';
}

// Position just after `end` found from `from`, or the text's end.
qsizetype skipPast(QStringView text, qsizetype from, QStringView end)
{
    // A missing end consumes the rest of the text. Example: in "<!-- x -->y", searching from 4
    // finds "-->" at 7 and returns 10, where the "y" is.
    const qsizetype at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
}

// A declaration such as DOCTYPE, with an internal subset in brackets.
qsizetype skipDeclaration(QStringView text, qsizetype from)
{
    // Brackets are counted so a '>' inside [<!ENTITY e "v">] does not end the declaration;
    // entities declared there are never decoded.
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[')
            ++depth;
        else if (c == u']' && depth > 0)
            --depth;
        else if (c == u'>' && depth == 0)
            return i + 1;
    }
    return text.size();
}

// An entity or character reference at `at` (the "&"); appends its character
// and returns the position after it, or -1 when it is none we decode.
qsizetype decodeReference(QStringView text, qsizetype at, QString &out)
{
    // At most 11 characters may lie between '&' and ';'; otherwise the '&' stays plain text.
    const qsizetype semicolon = text.indexOf(u';', at + 1);
    if (semicolon < 0 || semicolon - at > 12)
        return -1;
    const QStringView name = text.sliced(at + 1, semicolon - at - 1);
    static const struct { QStringView name; char16_t c; } predefined[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto &entity : predefined)
        if (name == entity.name) {
            out += QChar(entity.c);
            return semicolon + 1;
        }
    // Anything not predefined must be "#" and at least one more character, so "&nbsp;" and "&#;"
    // are not decoded.
    if (name.size() < 2 || name[0] != u'#')
        return -1;
    bool ok = false;
    const bool hex = name[1] == u'x' || name[1] == u'X';
    // "&#x41;" parses "41" in base 16 and "&#65;" parses "65" in base 10; both give 65, the letter
    // A.
    const uint code = hex ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok, 10);
    // Digits only: toUInt would take a sign or blanks.
    const QStringView digits = hex ? name.sliced(2) : name.sliced(1);
    for (const QChar c : digits)
        if (!(c.isDigit() || (hex && QStringView(u"abcdefABCDEF").contains(c))))
            ok = false;
    // Zero, codes past the Unicode range and surrogates are not characters, so such a reference
    // stays as written.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    const char32_t scalar = code;
    out += QString::fromUcs4(&scalar, 1);
    return semicolon + 1;
}

// The text of an element's content: CDATA kept as it stands, comments
// dropped, references decoded, line breaks made "\n".
QString decodeContent(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'<' && text.sliced(i).startsWith(u"<![CDATA[")) {
            // 9 is the length of "<![CDATA["; the section is copied without decoding, and an
            // unterminated one runs to the end.
            const qsizetype start = i + 9;
            const qsizetype end = text.indexOf(u"]]>", start);
            out += text.sliced(start, (end < 0 ? text.size() : end) - start);
            i = end < 0 ? text.size() : end + 3;
        } else if (c == u'<' && text.sliced(i).startsWith(u"<!--")) {
            i = skipPast(text, i + 4, u"-->");
        } else if (c == u'&') {
            const qsizetype next = decodeReference(text, i, out);
            // An '&' that starts no decodable reference is kept, so "AT&T" reads back unchanged.
            if (next < 0) {
                out += c;
                ++i;
            } else {
                i = next;
            }
        } else if (c == u'\r') {
            // Both CR LF and a lone CR become one "\n".
            out += u'\n';
            i += (i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        } else {
            out += c;
            ++i;
        }
    }
    // Trimmed after decoding, so blanks at the edges of a CDATA section are removed too.
    return out.trimmed();
}

} // namespace

// One pass over the markup: every element's content runs from its opening
// tag to its closing tag, and the first element of each name is kept.
PadFile::PadFile(QString content) : m_text(std::move(content))
{
    const QStringView text = m_text;
    struct Open {
        QString name;
        qsizetype contentStart;
    };
    std::vector<Open> open;
    QHash<QString, int> openCount; // so a closing tag of no open element costs no search
    // A name's first record wins. An element with a closing tag is recorded when that tag is
    // reached, so in "<a><a>x</a></a>" the inner one is kept.
    auto keep = [this](const QString &name, qsizetype start, qsizetype end) {
        if (!m_first.contains(name))
            m_first.insert(name, {start, end - start});
    };
    // An element left open by a damaged file holds its text up to the next tag.
    auto keepUnclosed = [&](const Open &element) {
        // Example: an unclosed "<desc>hello<b>x</b>" keeps "hello".
        const qsizetype next = text.indexOf(u'<', element.contentStart);
        keep(element.name, element.contentStart, next < 0 ? text.size() : next);
    };

    qsizetype i = 0;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = text.sliced(i);
        if (rest.startsWith(u"<!--")) {
            i = skipPast(text, i + 4, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = skipPast(text, i + 9, u"]]>");
        } else if (rest.startsWith(u"<?")) {
            i = skipPast(text, i + 2, u"?>");
        } else if (rest.startsWith(u"<!")) {
            // Tested after "<!--" and "<![CDATA[", which also begin with "<!".
            i = skipDeclaration(text, i + 2);
        } else {
            const bool closing = rest.startsWith(u"</");
            const qsizetype nameStart = i + (closing ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < text.size() && !isNameEnd(text[nameEnd]))
                ++nameEnd;
            const qsizetype tagEnd = text.indexOf(u'>', nameEnd);
            // A '<' with no name after it, as in "a < b", or with no '>' later, is passed over and
            // stays part of the content.
            if (nameEnd == nameStart || tagEnd < 0) {
                ++i;
                continue;
            }
            // Lower-cased here and in element(), so names match regardless of letter case.
            const QString name = text.sliced(nameStart, nameEnd - nameStart).toString().toLower();
            if (closing) {
                // Close back to the matching element; those left open inside it were damaged.
                if (openCount.value(name) > 0) {
                    // openCount guarantees a match on the stack, so the loop ends. Example: in
                    // "<a><b>t</a>" the closing a records b as unclosed with "t", then records a.
                    for (;;) {
                        Open element = std::move(open.back());
                        open.pop_back();
                        --openCount[element.name];
                        if (element.name == name) {
                            // Content runs from after the opening tag's '>' to the '<' of the
                            // closing tag.
                            keep(name, element.contentStart, i);
                            break;
                        }
                        keepUnclosed(element);
                    }
                }
            } else if (text[tagEnd - 1] == u'/') {
                keep(name, tagEnd + 1, tagEnd + 1);
            } else {
                ++openCount[name];
                open.push_back({name, tagEnd + 1});
            }
            i = tagEnd + 1;
        }
    }
    // Elements still open at the end are recorded innermost first.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        keepUnclosed(*it);
}

std::optional<QString> PadFile::element(const QString &name) const
{
    const auto it = m_first.constFind(name.toLower());
    if (it == m_first.constEnd())
        return std::nullopt;
    // Decoded afresh on every call; nothing is cached.
    return decodeContent(QStringView(m_text).sliced(it->start, it->size));
}

const QList<PadElement> &padElementTable()
{
    // Built on the first call only.
    static const QList<PadElement> table = [] {
        QList<PadElement> rows;
        auto same = [&rows](std::initializer_list<const char *> names) {
            for (const char *name : names)
                rows.append({QString::fromLatin1(name), QString::fromLatin1(name)});
        };
        // Letter case in either column does not matter: element() lower-cases, and the PAD import
        // compares ids without case.
        auto other = [&rows](const char *element, const char *fieldId) {
            rows.append({QString::fromLatin1(element), QString::fromLatin1(fieldId)});
        };
        same({"company_name"});
        other("address_1", "company_address_1");
        other("address_2", "company_address_2");
        other("city_town", "Company_City");
        other("State_Province", "Company_State_Province");
        other("Zip_Postal_Code", "Company_Zip");
        other("Country", "Company_Country");
        other("Company_WebSite_URL", "Website_URL");
        same({"Author_First_Name", "Author_Last_Name", "Author_Email", "Contact_First_Name", "Contact_Last_Name",
              "Contact_Email", "Sales_Email", "Support_Email", "General_Email", "Sales_Phone", "Support_Phone"});
        other("General_Phone", "Company_Phone");
        other("Fax_Phone", "Company_Fax");
        same({"Program_Name", "Program_Version", "Program_Release_Month", "Program_Release_Day",
              "Program_Release_Year", "Program_Cost_Dollars", "Program_Cost_Other", "Program_Type",
              "Program_Release_Status", "Program_Install_Support", "Program_OS_Support", "Program_Language",
              "Program_Change_Info", "Program_System_Requirements", "Program_Specific_Category",
              "Program_Categories", "Filename_Versioned", "Filename_Previous", "Filename_Generic", "Filename_Long",
              "File_Size_Bytes", "File_Size_K", "File_Size_MB", "Has_Expire_Info", "Expire_Count",
              "Expire_Based_On", "Expire_Other_Info", "Expire_Month", "Expire_Day", "Expire_Year",
              "Includes_JAVA_VM", "Includes_VB_Runtime", "Includes_DirectX", "Keywords", "Char_Desc_45",
              "Char_Desc_80", "Char_Desc_250", "Char_Desc_450", "Char_Desc_2000", "Application_Info_URL",
              "Application_Order_URL", "Application_Screenshot_URL", "Application_Icon_URL",
              "Application_XML_File_URL", "Primary_Download_URL", "Secondary_Download_URL",
              "Additional_Download_URL_1", "Additional_Download_URL_2", "Distribution_Permissions", "EULA"});
        return rows;
    }();
    return table;
}
