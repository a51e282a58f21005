#pragma once

#include <QMainWindow>

class AppContext;

// The main window: catalogue tree, browser tabs and submit fields.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(AppContext &context, QWidget *parent = nullptr);

    // Builds the caption from the open project: "Quillmark - [name]" and "*" when changed.
    QString captionText() const;

private:
    AppContext &m_context;
};
