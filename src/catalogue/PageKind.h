#pragma once

#include <QList>
#include <QString>
#include <optional>

// The five page addresses every engine has, named by a key (page menu
// commands) or a display name (the page order option). Both compare exactly.
enum class PageKind { Home, Login, Submit, Update, Search };

struct PageKindInfo {
    PageKind kind;
    QString key;          // "homepage"
    QString displayName;  // "Home page"
    QString editorLabel;  // "&Home page"
};

// In the order of the table: home, login, submit, update, search.
const QList<PageKindInfo> &PageKinds();
const PageKindInfo &PageKindInfoOf(PageKind kind);
std::optional<PageKind> PageKindFromKey(const QString &key);
std::optional<PageKind> PageKindFromDisplayName(const QString &displayName);
