#pragma once

#include <QString>

class AppContext;

// The File menu's exchange of submit fields with CSV and PAD files, without
// windows: the main window calls these from its menu items and refreshes its
// submit fields list when one returns true. File dialogs and messages go
// through the context's prompts.
class SubmitFieldsExchange
{
public:
    explicit SubmitFieldsExchange(AppContext &context);

    // "&Submit fields to CSV File...": every field, hidden ones included.
    void exportCsv();
    // "Submit fields from &CSV file...": true when fields were changed.
    bool importCsv();
    // "Submit fields from &PAD file...": true when fields were changed.
    bool importPad();

    // The same without the file dialog, for a chosen file. The import ones
    // tell the user the outcome as the menu commands do.
    bool exportCsvTo(const QString &path);
    bool importCsvFrom(const QString &path);
    bool importPadFrom(const QString &path);

    // Files larger than this are refused unread: no submit fields file is near it.
    static constexpr qint64 kMaxImportBytes = 16 * 1024 * 1024;

private:
    // The bytes of a file picked for import, or a message on why it is refused.
    bool readImportFile(const QString &path, const QString &kind, QByteArray &bytes);
    void tellDone(const QString &text);
    void tellProblem(const QString &text);

    AppContext &m_context;
};
