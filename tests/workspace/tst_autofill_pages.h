#pragma once

#include "workspace/browser/DocumentSnapshot.h"

#include <QtTest>

// Builds page snapshots for the auto fill tests in a few lines:
//   PageBuilder("http://x/").form("f").text("a").password("b").end().text("loose")
// Controls go into the open form, or outside any form after end(). frame()
// adds a frame to the top document and continues in it. The result passes
// through the snapshot reader, so it is exactly what the page script would give.
class PageBuilder
{
public:
    explicit PageBuilder(const QString &url)
    {
        SnapshotDocument top;
        top.url = url;
        top.readable = true;
        m_page.url = url;
        m_page.documents.append(top);
    }

    PageBuilder &form(const QString &name, int reportedLength = -1)
    {
        SnapshotForm form;
        form.name = name;
        form.length = reportedLength;
        doc().forms.append(form);
        m_form = int(doc().forms.size()) - 1;
        return *this;
    }
    PageBuilder &end()
    {
        m_form = -1;
        return *this;
    }
    PageBuilder &control(const QString &name, const QString &tag, const QString &type)
    {
        SnapshotElement element;
        element.ref = QStringLiteral("r%1").arg(++m_refs);
        element.name = name;
        element.tag = tag;
        element.type = type;
        if (m_form >= 0) {
            SnapshotForm &form = doc().forms[m_form];
            element.form = m_form;
            element.formPosition = int(form.elements.size());
            form.elements.append(int(doc().elements.size()));
        }
        doc().elements.append(element);
        return *this;
    }
    PageBuilder &text(const QString &name) { return control(name, QStringLiteral("INPUT"), QStringLiteral("text")); }
    PageBuilder &password(const QString &name)
    {
        return control(name, QStringLiteral("INPUT"), QStringLiteral("password"));
    }
    PageBuilder &textarea(const QString &name)
    {
        return control(name, QStringLiteral("TEXTAREA"), QStringLiteral("textarea"));
    }
    PageBuilder &button(const QString &name) { return control(name, QStringLiteral("INPUT"), QStringLiteral("submit")); }
    PageBuilder &hidden(const QString &name) { return control(name, QStringLiteral("INPUT"), QStringLiteral("hidden")); }

    // The focus on the last control added.
    PageBuilder &focusLast()
    {
        doc().focused = int(doc().elements.size()) - 1;
        doc().activeTag = doc().elements.last().tag;
        doc().activeName = doc().elements.last().name;
        return *this;
    }
    // The top document's focus on the frame element of this name (a frameset).
    PageBuilder &focusFrameElement(const QString &name)
    {
        SnapshotDocument &top = m_page.documents[0];
        top.activeTag = QStringLiteral("FRAME");
        top.activeName = name;
        return *this;
    }

    // A frame of the top document; later controls and forms go into it.
    PageBuilder &frame(const QString &name, const QString &url, bool readable = true)
    {
        SnapshotDocument frame;
        frame.parent = 0;
        frame.path = QString::number(m_page.documents[0].frames.size());
        frame.frameName = name;
        frame.url = readable ? url : QString();
        frame.readable = readable;
        m_page.documents[0].frames.append(int(m_page.documents.size()));
        m_page.documents.append(frame);
        m_current = int(m_page.documents.size()) - 1;
        m_form = -1;
        return *this;
    }
    // Continue in the top document.
    PageBuilder &top()
    {
        m_current = 0;
        m_form = -1;
        return *this;
    }

    DocumentSnapshot build() const
    {
        DocumentSnapshot page = m_page;
        for (SnapshotDocument &document : page.documents) {
            for (SnapshotForm &form : document.forms)
                if (form.length < 0)
                    form.length = int(form.elements.size());
            const int active = document.frames.isEmpty() ? -1 : [&] {
                for (int i = 0; i < document.frames.size(); ++i)
                    if (page.documents[document.frames[i]].frameName == document.activeName)
                        return i;
                return -1;
            }();
            document.activeFrame = active;
        }
        const std::optional<DocumentSnapshot> read = DocumentSnapshot::fromJson(page.toJson());
        if (!read)
            qFatal("PageBuilder made a snapshot the reader refuses");
        return *read;
    }

private:
    SnapshotDocument &doc() { return m_page.documents[m_current]; }

    DocumentSnapshot m_page;
    int m_current = 0;
    int m_form = -1;
    int m_refs = 0;
};

// The element a fill target names.
inline const SnapshotElement &targetElement(const DocumentSnapshot &page, int document, int element)
{
    return page.documents[document].elements[element];
}
