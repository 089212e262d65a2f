/*
 * Assembles a ReportInput from a ReportRequest without any window. build fills the heading, picks
 * the list kind and its column widths, and for modes 1 to 6 builds the mode's list and records
 * each row's measurement ID. For the NTG list each multiple-jump row is evaluated again into a
 * JumpBlock. For the Wirbelo list in the frequency view, the current measurement is evaluated into
 * FrequencyDetails.
 */
#include "reports/ReportInputBuilder.h"

#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/WirbeloEvaluation.h"
#include "presentation/MeasurementListBuild.h"
#include "reports/ReportFonts.h"
#include "storage/DauerText.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace {

// The text that column 3 of an NTG row shows for a multiple-jump measurement; rows with any other
// text get no jump block.
const QString MultipleJump = QStringLiteral("...");

// The sub-item that holds the stored measurement's ID.
long long rowId(const ListRow &row, ListKind kind)
{
    // Wirbelo rows keep the ID in sub-item 10, every other kind in the last sub-item; a missing
    // index gives an empty string, which toLongLong turns into 0.
    const int index = kind == ListKind::Wirbelo ? 10 : int(row.subItems.size()) - 1;
    return row.subItems.value(index).toLongLong();
}

const StoredMeasurement *findRow(const std::vector<StoredMeasurement> &rows, long long id)
{
    // Linear search where the first match wins; nullptr when no row has the ID.
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const StoredMeasurement &m) { return m.ID == id; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace

ListKind ReportInputBuilder::listKind(int mode)
{
    return measurementListOf(mode);
}

bool ReportInputBuilder::englishLanguage(const QString &languageExtension)
{
    // Only the trimmed prefix counts, case-insensitively: "ENU" and " en" are English, while "DEU"
    // and "" are not.
    return languageExtension.trimmed().startsWith(QLatin1String("en"), Qt::CaseInsensitive);
}

QList<int> ReportInputBuilder::sampleWidths(const QList<ListColumnSpec> &columns, ListKind kind)
{
    // Registered first so the metrics below measure Tahoma rather than a fallback family.
    ReportFonts::registerTahoma();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(ListColumns::fontPixels(kind));
    const QFontMetrics fm(font);
    QList<int> widths;
    for (const ListColumnSpec &c : columns) {
        // The caption gets 16 units of room and is the floor for sampled columns: a caption of 40
        // gives 56, and a sample of 50 with sampleExtra 10 gives 60, so 60 wins. A widthHint is
        // taken without this floor.
        const int caption = fm.horizontalAdvance(c.caption) + 16;
        if (c.hidden())
            widths << 0;
        else if (!c.sample.isEmpty())
            widths << std::max(caption, fm.horizontalAdvance(c.sample) + c.sampleExtra);
        else if (c.widthHint > 0)
            widths << c.widthHint;
        else
            widths << caption;
    }
    return widths;
}

ReportInput ReportInputBuilder::build(const ReportRequest &request) const
{
    ReportInput in;
    in.mode = request.mode;
    in.view = request.view;
    in.heading.name = request.athlete.name;
    in.heading.vorname = request.athlete.vorname;
    in.heading.today = request.today;
    in.heading.locale = m_locale;
    in.heading.english = request.english;

    const ListKind kind = listKind(request.mode);
    in.list.kind = kind;
    in.list.columns = ListColumns::columns(kind);
    // Given widths are used as they are and otherwise measured; this happens for every mode, even
    // outside 1 to 6.
    in.list.shownWidths = request.shownWidths.isEmpty() ? sampleWidths(in.list.columns, kind) : request.shownWidths;
    // Any other mode ends with only the heading and the columns, and no rows.
    if (request.mode < 1 || request.mode > 6)
        return in;

    const MeasurementLists lists(m_settings, m_locale);
    const Mode mode = modeOf(request.mode);
    const ListBuildResult built = buildMeasurementList(lists, kind, request.rows, mode);
    in.list.rows = built.rows;
    in.list.selectedRow = built.selectedRow;
    // ids runs parallel to rows, and the jump-block loop below reads both by the same index.
    for (const ListRow &row : in.list.rows)
        in.list.ids.push_back(rowId(row, kind));

    const Evaluator evaluator(m_settings);
    if (kind == ListKind::Ntg) {
        // Each multiple-jump measurement is evaluated on its own, as selecting
        // its row would, and its jump list (and averages) kept for the report.
        in.jumpBlocks.resize(in.list.rows.size());
        // Rows with no stored measurement, or not marked as multiple jumps, leave their jumpBlocks
        // entry empty.
        for (std::size_t r = 0; r < in.list.rows.size(); ++r) {
            const StoredMeasurement *stored = findRow(request.rows, in.list.ids[r]);
            if (!stored || in.list.rows[r].subItems.value(3) != MultipleJump)
                continue;
            // A fresh state for each measurement, so no evaluation carries over to the next row.
            MeasurementState state;
            evaluator.ShowAuswertung(*stored, mode, state);
            const JumpListResult jumps = JumpList::build(state, mode, m_settings, m_locale);
            JumpBlock block;
            block.jumps.kind = ListKind::Jumps;
            block.jumps.columns = ListColumns::columns(ListKind::Jumps);
            block.jumps.rows = jumps.rows;
            // Jump rows carry no measurement ID, so ids is filled with 0 to keep it as long as
            // rows.
            block.jumps.ids.assign(jumps.rows.size(), 0);
            block.averages = jumps.averages;
            in.jumpBlocks[r] = std::move(block);
        }
    }

    if (kind == ListKind::Wirbelo && request.view == ReportView::Frequency) {
        // An explicit ID is looked up in rows; with 0, the list's currentIndex indexes
        // request.rows directly, and a negative index means there is none.
        const StoredMeasurement *current = request.currentMeasurementId != 0
                                               ? findRow(request.rows, request.currentMeasurementId)
                                               : (built.currentIndex >= 0 ? &request.rows[std::size_t(built.currentIndex)]
                                                                          : nullptr);
        // Only a measurement whose Nummer maps to the Wirbelo mode gets a frequency view;
        // otherwise frequency stays empty.
        if (current && modeOf(current->Nummer) == Mode::Wirbelo) {
            MeasurementState state;
            evaluator.ShowAuswertung(*current, mode, state);
            FrequencyDetails d;
            d.caption = lists.dateTimeText(current->Datum) + QStringLiteral("   (Dauer: ")
                        + DauerText::forRow(current->Reserve1, current->Countdown) + QLatin1Char(')');
            d.curve = WirbeloEvaluation::smoothedCurve(state.FrequencyPoints);
            d.countdown = state.Countdown;
            d.maxFrequency = state.MaxFrequenz;
            d.samples.kind = ListKind::Frequency;
            d.samples.columns = ListColumns::columns(ListKind::Frequency);
            for (const SampleRow &s : state.SampleRows) {
                const QStringList texts = WirbeloEvaluation::sampleRowTexts(s, m_locale);
                // The first text becomes the row caption and the rest its sub-items; each sample
                // row gets ID 0.
                d.samples.rows.push_back(ListRow{texts.value(0), texts.mid(1)});
                d.samples.ids.push_back(0);
            }
            in.frequency = std::move(d);
        }
    }
    return in;
}
