#pragma once
// What every view shows differently per mode, one row per mode: the window
// caption, the caption line of the measurement list, the list and result
// panel, the report and the export. The measurement side's columns (start
// and stop sequence, automatic end) are in acquisition/Mode.h; a row refers
// to them, so adding a behaviour for all modes means filling one column.

#include "acquisition/Mode.h"
#include "presentation/ListKind.h"

#include <QCoreApplication>
#include <QString>

// The result panel of the lower half that shows the mode's list.
enum class ResultPanel { WirbeloPages, Ntg, Sideways, Cmj };

// The printed report of the mode's list.
enum class ReportKind { Wirbelo, Ntg, Sideways, Cmj };

// The block writer of the CSV export.
enum class ExportKind { Wirbelo, Ntg, Sideways, Cmj };

struct ModeRow {
    Mode mode;
    const char *windowTitle;   // translated through ModeTable
    const char *listCaption;   // the caption line of a current measurement; empty: date and duration (mode 1)
    const char *reportTitle;
    ListKind list;
    ResultPanel panel;
    bool showsTimePanel;       // the time display and the contact counter stay beside the lists
    bool showsJumpDetails;     // the jump list of a series can be shown beside the list
    bool showsHoppingAverages; // the averages row under the jump list
    bool offersFullScreen;     // the full-screen display and its options
    bool hasMenuCommand;       // a "Modus" menu command selects it (mode 3 is chosen by the data)
    ReportKind report;
    ExportKind csvExport;

    const ModeRules &rules() const { return modeRules(mode); }
};

class ModeTable {
    Q_DECLARE_TR_FUNCTIONS(ModeTable)
public:
    // The row of a mode; a number that names no mode gets the NTG row, as
    // the measurement side treats it like a jump measurement.
    static const ModeRow &row(Mode mode);
    static const ModeRow *begin();
    static const ModeRow *end();

    static QString windowTitle(Mode mode);
    static QString listCaption(Mode mode);
    static QString reportTitle(Mode mode);
};
