/*
 * Draws the NTG report: the title, then the measurement header (captions, then the athlete line),
 * then each measurement row. A row whose fourth sub-item is the multiple-jump marker is followed
 * by a jump-list header and the jumps from the block with the same index in input.jumpBlocks, and
 * in mode 6 by an averages line. After each such row except the last, the measurement header is
 * drawn again. Every vertical step goes through NeueNTGZeile, which breaks the page past the
 * bottom margin; breakPage redraws the measurement header through tableHeader. An exception from a
 * row ends the report with a message naming that row.
 */
#include "reports/DruckeNTGData.h"

#include "reports/LineFlowReport.h"
#include "reports/ReportFailure.h"
#include "reports/ReportMath.h"
#include "reports/ReportSurface.h"

#include <QCoreApplication>

using ReportMath::rnd;

namespace {

// The sub-item 3 text that marks a multiple-jump measurement; only rows carrying it get a jump
// list.
const QString MultipleJump = QStringLiteral("...");

class NtgReport final : public LineFlowReport {
public:
    NtgReport(ReportSurface &canvas, const ReportInput &input) : LineFlowReport(canvas, input.heading, 6), in(input) {}

    QString run(const QString &title)
    {
        drawTitle(title, 18);
        DruckeNTGTitel();
        const int count = int(in.list.rows.size());
        for (int r = 0; r < count; ++r) {
            const ListRow &row = in.list.rows[std::size_t(r)];
            try {
                printRow(row, r, r == count - 1);
            } catch (const std::exception &e) {
                // The rows already drawn stay on the canvas; the message is built from the row
                // index, the row and the exception's reason.
                return ReportFailure::rowMessage(r, row, ReportFailure::reasonOf(e));
            }
        }
        return QString();
    }

private:
    // The measurement-table header and the athlete line.
    void DruckeNTGTitel()
    {
        P = W / 10;
        L = H / 55;
        font(8, true);
        QStringList captions;
        for (int k = 0; k < 10 && k < in.list.columns.size(); ++k)
            captions << in.list.columns[k].caption;
        drawCells(m, captions);
        y += c.TextHeight(captions.value(0));
        font(8, false);
        y += L;
        drawAthleteLine();
    }

    // The jump-list header: every column but the last ("inCalc").
    void DruckeNTGDetailTitel(const QList<ListColumnSpec> &columns)
    {
        P = W / 9;
        L = H / 60;
        font(7, true);
        QStringList captions;
        for (int k = 0; k + 1 < columns.size(); ++k)
            captions << columns[k].caption;
        drawCells(m + P - 2, captions);
        y += L;
    }

    void NeueNTGZeile(int a)
    {
        // Every line advance in this report passes through here, so a page break can fall inside a
        // jump list as well as between measurements.
        y = a;
        if (belowPage())
            breakPage();
    }

    void tableHeader() override { DruckeNTGTitel(); }

    void printRow(const ListRow &row, int r, bool last)
    {
        // All sub-items but the last are drawn, however many the row has.
        drawCells(m, cells(row, int(row.subItems.size()) - 1));
        NeueNTGZeile(y + L);
        if (row.subItems.value(3) != MultipleJump)
            return;

        // The block is looked up by row index; a short vector or an empty entry gives nullptr, and
        // the header then uses the default jump-list columns with no jump rows under it.
        const JumpBlock *block = std::size_t(r) < in.jumpBlocks.size() && in.jumpBlocks[std::size_t(r)]
                                     ? &*in.jumpBlocks[std::size_t(r)]
                                     : nullptr;
        const QList<ListColumnSpec> columns =
            block ? block->jumps.columns : ListColumns::columns(ListKind::Jumps);
        // Half a line step separates the measurement line from its jump-list header.
        NeueNTGZeile(y + rnd(0.5 * L));
        DruckeNTGDetailTitel(columns);
        if (block) {
            for (const ListRow &jump : block->jumps.rows) {
                const int left = m + P - 2;
                // In mode 6, a jump whose seventh sub-item is "." gets the band under its caption
                // and six values, seven pitches wide.
                if (in.mode == 6 && jump.subItems.size() >= 7 && jump.subItems[6] == QLatin1String("."))
                    c.fillRect(QRect(left, y, 7 * P, L), AveragedHopColour);
                // The columns the header shows: caption and the six values.
                drawCells(left, cells(jump, int(columns.size()) - 2));
                NeueNTGZeile(y + L);
            }
        }
        NeueNTGZeile(y + L);
        if (in.mode == 6) {
            // Mode 6 requires averages; the throw is caught in run, which turns it into a message
            // naming this row.
            if (!block || !block->averages)
                throw ReportFailure(QCoreApplication::translate("DruckeNTGData", "Die Mittelwerte fehlen."));
            const ListRow &avg = *block->averages;
            c.TextOut(m, y, QStringLiteral("Ø"));
            drawCells(m + P - 2, cells(avg, int(avg.subItems.size())));
        }
        // Two further line steps leave a gap before the next measurement.
        NeueNTGZeile(y + L);
        NeueNTGZeile(y + L);
        font(8, false);
        if (!last)
            DruckeNTGTitel();
    }

    const ReportInput &in;
};

} // namespace

QString DruckeNTGData(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel)
{
    return NtgReport(MyCanvas, input).run(lvTitel);
}
