/*
 * Draws the sideways-jumping report: the title, then a header with the athlete line and up to
 * eight bold captions, then each measurement row as its caption and first seven sub-items.
 * Captions 4 and 5 are split by splitCaption and drawn on two lines half a step apart. drawRows
 * handles line steps and page breaks, and it redraws tableHeader on each new page.
 */
#include "reports/DruckeSeitlich.h"

#include "reports/LineFlowReport.h"
#include "reports/ReportMath.h"
#include "reports/ReportSurface.h"

using ReportMath::rnd;

// "Mean (ms)" gives "Mean " and "(ms)"; "ms) x" gives "" and "ms)"; a caption with neither bracket
// gives two empty parts.
QPair<QString, QString> splitCaption(const QString &caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    if (open >= 0)
        return {caption.left(open), caption.mid(open)};
    const qsizetype close = caption.indexOf(QLatin1Char(')'));
    return {QString(), close >= 0 ? caption.left(close + 1) : QString()};
}

namespace {

class SidewaysReport final : public LineFlowReport {
public:
    SidewaysReport(ReportSurface &canvas, const ReportInput &input)
        : LineFlowReport(canvas, input.heading, 10), in(input)
    {
    }

    QString run(const QString &title)
    {
        drawTitle(title, 10);
        tableHeader();
        return drawRows(in.list.rows, 7);
    }

private:
    void tableHeader() override
    {
        P = W / 8;
        L = H / 45;
        font(6, true);
        drawAthleteLine();
        const int half = rnd(0.5 * L);
        for (int k = 0; k < 8 && k < in.list.columns.size(); ++k) {
            const QString caption = in.list.columns[k].caption;
            const int cx = m + k * P;
            // Only these two columns are split; the others keep their caption on one line.
            if (k == 4 || k == 5) {
                const auto [first, second] = splitCaption(caption);
                c.TextOut(cx, y, first);
                c.TextOut(cx, y + half, second);
            } else {
                c.TextOut(cx, y, caption);
            }
        }
        // The header's height is taken from the first caption on one line, so the second line of a
        // split caption shares the following half step.
        y += c.TextHeight(in.list.columns.value(0).caption);
        font(8, false);
        y += L;
    }

    const ReportInput &in;
};

} // namespace

QString DruckeSeitlich(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel)
{
    return SidewaysReport(MyCanvas, input).run(lvTitel);
}
