#pragma once

#include <QString>
#include <QUrl>

// The program's own help: HTML pages in data/help/ of the program folder.
namespace HelpLinks {

// data/help/index.html below the program folder.
QString helpIndexPath(const QString &programFolder);

enum class Kind {
    Page,    // another page (or place) of the help: shown in the help window
    Outside, // a web address: handed to the desktop through the safe opener
    Refused, // anything else (other files, other schemes): nothing happens
};

// Where a link of a help page leads. `link` is already resolved against the
// page it was clicked in; `helpFolder` is the folder of the help pages.
Kind classify(const QUrl &link, const QString &helpFolder);

// True for a local file the help window may load (a page, a picture, a style
// sheet) inside the help folder; nothing else is ever read.
bool mayLoad(const QUrl &resource, const QString &helpFolder);

} // namespace HelpLinks
