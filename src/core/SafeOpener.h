#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The one way an address or a document leaves the program for the desktop.
// Only web addresses (http, https) and the program's own document files pass;
// nothing from a file or a reply ever becomes a command line.
//
// The logic library cannot reach the desktop itself: the GUI installs the real
// opener once at start-up (installDesktopOpener). Until then, and in tests,
// nothing is opened, so a test can never start a browser by accident.
namespace SafeOpener {

// Does the actual opening of an address already checked; returns whether it went out.
using Handler = std::function<bool(const QUrl &)>;

// http or https with a host; nothing else.
bool isWebAddress(const QUrl &url);

// Text as stored or typed -> the web address to open, or an invalid QUrl when it
// is not one. Text without a scheme ("www.example.com") is taken as http.
QUrl webAddressFromText(const QString &text);

// A document file (htm, html, txt, csv, pdf) that exists inside `folder`,
// symbolic links resolved. Returns its canonical path, or "" when not allowed.
QString programDocumentPath(const QString &path, const QString &folder);

// Hands a web address to the desktop. False when refused or not handed over.
bool openWebAddress(const QString &text);
bool openWebAddress(const QUrl &url);

// Hands one of the program's own documents (a report, a help page) below
// `programFolder` to the desktop's viewer.
bool openProgramDocument(const QString &path, const QString &programFolder);

// Replaces the opener; returns the one it replaces. An empty handler opens nothing.
Handler setHandler(Handler handler);

// Puts a handler in place for one scope and restores the previous one after;
// tests record with it what would have been opened.
class ScopedHandler
{
public:
    explicit ScopedHandler(Handler handler) : m_previous(setHandler(std::move(handler))) {}
    ~ScopedHandler() { setHandler(std::move(m_previous)); }
    ScopedHandler(const ScopedHandler &) = delete;
    ScopedHandler &operator=(const ScopedHandler &) = delete;

private:
    Handler m_previous;
};

} // namespace SafeOpener
