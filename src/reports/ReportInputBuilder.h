#pragma once
// Builds what a report prints from stored data, without any window: the
// mode's list from the athlete's stored measurements (the same list builders
// the main window uses), the jump list and averages of every multiple-jump
// measurement evaluated for the report, and the frequency view of the
// current mode-1 measurement.

#include "evaluation/StoredMeasurement.h"
#include "reports/ReportInput.h"
#include "storage/AthleteRecord.h"

#include <QList>
#include <QLocale>
#include <vector>

struct AppSettings;

struct ReportRequest {
    AthleteRecord athlete;
    int mode = 0;
    std::vector<StoredMeasurement> rows;  // the measurement query's rows, in its order
    ReportView view = ReportView::List;
    // The mode's list columns as laid out on screen; empty: measured from the
    // sample texts in the list's font, as the window sizes them.
    QList<int> shownWidths;
    // The measurement the frequency view shows; 0: the one the list leaves current.
    long long currentMeasurementId = 0;
    QDate today;
    bool english = false;
};

class ReportInputBuilder {
public:
    ReportInputBuilder(const AppSettings &settings, const QLocale &locale) : m_settings(settings), m_locale(locale) {}

    ReportInput build(const ReportRequest &request) const;

    // The on-screen widths of a list's columns before the operator resizes
    // them: the sample text (or the caption) in the list's font plus room,
    // fixed widths as given, hidden columns 0. Needs a QGuiApplication.
    static QList<int> sampleWidths(const QList<ListColumnSpec> &columns, ListKind kind);

    // The list a mode shows.
    static ListKind listKind(int mode);

    // Whether the chosen user-interface language (the stored language
    // extension, e.g. "ENU" or "en") is English; empty means German.
    static bool englishLanguage(const QString &languageExtension);

private:
    const AppSettings &m_settings;
    QLocale m_locale;
};
