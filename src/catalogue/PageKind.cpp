/*
 * Keeps one table of the five page kinds and looks rows up in it by kind, key or display name.
 * Each look-up scans the rows in table order.
 */
#include "PageKind.h"

const QList<PageKindInfo> &PageKinds()
{
    // The function-local static is built once, on the first call, so references handed out stay
    // valid.
    static const QList<PageKindInfo> kinds = {
        {PageKind::Home, QStringLiteral("homepage"), QStringLiteral("Home page"), QStringLiteral("&Home page")},
        {PageKind::Login, QStringLiteral("loginpage"), QStringLiteral("Login page"), QStringLiteral("&Login page")},
        {PageKind::Submit, QStringLiteral("submitpage"), QStringLiteral("Submit page"), QStringLiteral("&Submit page")},
        {PageKind::Update, QStringLiteral("updatepage"), QStringLiteral("Update page"), QStringLiteral("&Update page")},
        {PageKind::Search, QStringLiteral("searchpage"), QStringLiteral("Search page"), QStringLiteral("S&earch page")},
    };
    return kinds;
}

const PageKindInfo &PageKindInfoOf(PageKind kind)
{
    for (const PageKindInfo &info : PageKinds())
        if (info.kind == kind)
            return info;
    // Every enum value has a row in the table, so the loop always returns before this point.
    Q_UNREACHABLE();
}

std::optional<PageKind> PageKindFromKey(const QString &key)
{
    // Matches exactly, case included; an unknown key gives nothing, and editor labels are never
    // matched.
    for (const PageKindInfo &info : PageKinds())
        if (info.key == key)
            return info.kind;
    return std::nullopt;
}

std::optional<PageKind> PageKindFromDisplayName(const QString &displayName)
{
    for (const PageKindInfo &info : PageKinds())
        if (info.displayName == displayName)
            return info.kind;
    return std::nullopt;
}
