/*
 * Draws the CMJ report: the title, then a header made of the athlete line and up to six bold
 * column captions, then each measurement row as its caption and first five sub-items, one pitch
 * apart. LineFlowReport::drawRows moves down one line step per row, breaks pages, and calls
 * tableHeader again on each new page.
 */
#include "reports/DruckeCMJ.h"

#include "reports/LineFlowReport.h"
#include "reports/ReportSurface.h"

namespace {

class CmjReport final : public LineFlowReport {
public:
    CmjReport(ReportSurface &canvas, const ReportInput &input) : LineFlowReport(canvas, input.heading, 10), in(input) {}

    QString run(const QString &title)
    {
        drawTitle(title, 14);
        tableHeader();
        return drawRows(in.list.rows, 5);
    }

private:
    void tableHeader() override
    {
        // Six columns share the text width, and a line step is one 45th of the text height.
        P = W / 6;
        L = H / 45;
        font(6, false);
        drawAthleteLine();
        font(8, true);
        QStringList captions;
        for (int k = 0; k < 6 && k < in.list.columns.size(); ++k)
            captions << in.list.columns[k].caption;
        drawCells(m, captions);
        y += c.TextHeight(captions.value(0));
        font(6, false);
        y += L;
    }

    const ReportInput &in;
};

} // namespace

QString DruckeCMJ(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel)
{
    return CmjReport(MyCanvas, input).run(lvTitel);
}
