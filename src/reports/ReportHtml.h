#pragma once

#include <QString>
#include <QStringView>

// Text and number rules of the report pages. Names, addresses and logins come
// from files written by others and the page opens in the user's browser, so
// every such text is escaped and only web addresses become links.

// `text` with & < > " ' written as character references.
QString htmlEscaped(QStringView text);

// A view of `text` fit for a page: the text itself when it holds nothing to
// escape (no copy, the common case), else its escaped form kept in this object.
class HtmlText
{
public:
    QStringView operator()(QStringView text);

private:
    QString m_escaped;
};

// True for an http or https address (the scheme in any letter case).
bool isWebAddress(QStringView address);

// count * 100 / total rounded to the nearest integer, a tie going to the even
// one; 0 for an empty total.
int sharePercent(qint64 count, qint64 total);
