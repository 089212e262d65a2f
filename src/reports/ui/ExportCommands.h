#pragma once
// The main window's export commands "Aktuellen Sportler" (aktSport) and
// "aktuelle Gruppe" (aktGroup): the save dialog, the export itself
// (CsvExport, without widgets) and, afterwards, the window state the export
// walk leaves: after a group export the last athlete is current, and the
// last multiple-jump row written stays selected with its jump list shown.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct AppSettings;
class ListStore;
class MeasurementListController;
class QFileDialog;
class QWidget;
class TDataModule1;

class ExportCommands : public QObject {
    Q_OBJECT
public:
    // settings: the program's settings (its Modus is the current mode).
    // lists: the main window's list controller; its store holds the NTG list
    // whose row of the last series written is selected afterwards.
    ExportCommands(TDataModule1 &data, const AppSettings &settings, QWidget *window,
                   MeasurementListController &lists);

    void aktSportExecute() { ExportIt(0); }
    void aktGroupExecute() { ExportIt(1); }
    // What: 0 the current athlete, 1 every athlete of the athlete list.
    void ExportIt(int What);

    // The save dialog: filter "CSV", default extension csv, confirmation
    // before an existing file is replaced.
    static std::unique_ptr<QFileDialog> saveDialog(QWidget *parent);

    // Runs after a group export made the last athlete current (the main
    // window re-selects its grid row).
    void setAfterAthleteMoved(std::function<void()> fn) { m_afterAthleteMoved = std::move(fn); }
    // Replace the dialog and the error box (tests): the chosen file ("" =
    // cancelled), and the message shown when the export fails.
    void setFileChooser(std::function<QString()> fn) { m_chooseFile = std::move(fn); }
    void setErrorReporter(std::function<void(const QString &)> fn) { m_reportError = std::move(fn); }

private:
    QString chooseFile() const;
    void showWindowStateAfterExport(int What, long long lastSeriesId);

    TDataModule1 &m_data;
    const AppSettings &m_settings;
    QWidget *m_window;
    MeasurementListController &m_lists;
    std::function<void()> m_afterAthleteMoved;
    std::function<QString()> m_chooseFile;
    std::function<void(const QString &)> m_reportError;
};
