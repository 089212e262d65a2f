#pragma once
// The print commands of the main window: "Drucken" (DirektDrucken, and
// Druckoptionen, which runs the same handler) prints the current athlete's
// report of the current mode on a printer chosen in the print dialog;
// "Druckvorschau" (VorschauDrucken) writes it as a PDF file with a random
// name into the temporary folder and opens it in the desktop's PDF viewer.
// What is printed comes from the report input source, never from widgets.

#include "reports/ReportInput.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QPrinter;
class QWidget;

class ReportCommands : public QObject {
    Q_OBJECT
public:
    using InputSource = std::function<ReportInput()>;

    // window: parent of the dialogs and of the Druckoptionen command.
    ReportCommands(QWidget *window, InputSource source);

    // Runs DirektDruckenExecute from printAction and Druckoptionen,
    // VorschauDruckenExecute from previewAction.
    void connectActions(QAction *printAction, QAction *previewAction);

    // The command "Drucken" that is in no menu.
    QAction *Druckoptionen() const { return m_druckoptionen; }

    void DirektDruckenExecute();
    // Returns the file written and handed to the viewer ("" when none).
    QString VorschauDruckenExecute();

    // Replaceable for tests and other platforms.
    std::function<bool(QPrinter &)> askPrinter;        // the print dialog; false: cancelled
    std::function<void(const QString &)> openFile;      // hands a file to the desktop
    std::function<void(const QString &)> showMessage;   // modal message box
    std::function<QString()> previewFolder;             // the temporary folder

private:
    // The source's input; a failure (a database error) is shown, and nothing
    // is printed.
    std::optional<ReportInput> readInput();

    QWidget *m_window;
    InputSource m_source;
    QAction *m_druckoptionen;
};
