#pragma once
// The raw data viewer: the event records of the measurement last evaluated
// field by field, the phase lists per channel, the merged contacts, the
// support phases, the sideways mat lists, the timing log and a timeline
// chart of both channels. It reads the per-measurement state only when asked
// (the bars and buttons) and never changes it.

#include "evaluation/ListRow.h"

#include <QLocale>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ClickBar;
class QChart;
class QChartView;
class QLineSeries;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QValueAxis;
class Zeitprotokoll;
struct MeasurementState;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // exportFolder: the folder the developer export offers first.
    TForm3(const MeasurementState &state, const Zeitprotokoll &log, const QString &exportFolder,
           QWidget *parent = nullptr);
    ~TForm3() override;

    // Ctrl+F12: show the window, or close it when it is showing.
    void toggle();

    // Commands.
    void InsertIntoListView(); // "Alle Zeiten", "Daten zeigen"
    void GrafikzeigenClick();  // "Zeige zeitlichen Ablauf...", "Grafikzeigen"
    void Button2Click();       // the timing log into Memo1
    void Button4Click();       // the sideways mat lists
    void printChart();         // the chart in landscape on the current printer
    void printRecordList();    // a picture of the record list on the current printer
    void PrintListview();      // "AllStuetz" as a ruled table, through the print dialog
    void ListView4DblClick();  // the developer export

    // The current printer (the system's default until a dialog changes it).
    QPrinter &printer();

    // Platform seams, replaced in tests: the folder choice of the export
    // (empty = cancelled), the print dialog (false = cancelled) and the
    // message box.
    std::function<QString(const QString &suggested)> chooseExportFolder;
    std::function<bool(QPrinter &)> askPrinter;
    std::function<void(const QString &)> showMessage;

    // Widgets by their names.
    QTabWidget *PageControl1 = nullptr;
    ClickBar *TimelineBar = nullptr;   // "Zeige zeitlichen Ablauf..."
    ClickBar *RecordsBar = nullptr;    // "Alle Zeiten"
    QChartView *Chart1 = nullptr;
    QLineSeries *Series1 = nullptr;
    QLineSeries *Series2 = nullptr;
    QLineSeries *Series3 = nullptr;
    QLineSeries *Series4 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QTreeWidget *ListView2 = nullptr;
    QTreeWidget *ListView3 = nullptr;
    QTreeWidget *ListView4 = nullptr;
    QTreeWidget *ListView5 = nullptr;
    QTreeWidget *ListView6 = nullptr;
    QTreeWidget *ListView7 = nullptr;
    QTreeWidget *ListView8 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Grafikzeigen = nullptr;
    QPushButton *Datenzeigen = nullptr;
    QPushButton *Chartdrucken = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installPlatformDialogs();
    // Begins a print job on the current printer; says so when it cannot.
    bool beginPrint(QPainter &painter);
    void buildWidgets();
    QWidget *buildChartTab();
    QWidget *buildRawDataTab();
    QWidget *buildTimingTab();
    QWidget *buildSidewaysTab();
    void buildChart();
    // Shows rows in list; the texts are kept as data for print and export.
    static void showRows(QTreeWidget *list, const std::vector<ListRow> &rows);

    const MeasurementState &m_state;
    const Zeitprotokoll &m_log;
    QString m_exportFolder;
    QLocale m_locale;
    std::unique_ptr<QPrinter> m_printer;
    QValueAxis *m_axisX = nullptr;
    QValueAxis *m_axisY = nullptr;
    std::vector<ListRow> m_supportRows;    // "TabSheet3" as shown
    std::vector<ListRow> m_allContactRows; // "AllStuetz" as shown
};
