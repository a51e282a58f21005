#pragma once

#include <QObject>

// What the page script in a page's isolated world tells the program through
// the page's web channel: that it watches its document for changes to its
// forms, and that they may have changed. Only the isolated world reaches it;
// the notices carry no data.
class PageWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The name the page script finds this object by.
    static QString channelName();

    Q_INVOKABLE void attached() { Q_EMIT watchAttached(); }
    Q_INVOKABLE void changed() { Q_EMIT formsChanged(); }

Q_SIGNALS:
    void watchAttached();
    void formsChanged();
};
