/*
 * Draws the mode-1 frequency page: the athlete line, the date and page number, the title, a
 * caption, a chart of the curve and, at the right, the ruled sample table. The page is laid out in
 * units X and Y taken from the page size and physical offset. The chart and the table share the
 * same top, at 3.5 Y. The table may run on to further pages, and each of them repeats the heading
 * with its page number. Any exception is turned into the returned message.
 */
#include "reports/PrintDetailedWirbeloData.h"

#include "reports/PrintListview.h"
#include "reports/ReportMath.h"
#include "reports/ReportSurface.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using ReportMath::rnd;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrintDetailedWirbeloData", text);
}

// A step of 1, 2 or 5 times a power of ten giving at most about `ticks` steps.
double niceStep(double range, int ticks)
{
    // Example: range 7 with 10 ticks gives raw 0.7 and power 0.1; 0.7 fits under 10 × 0.1, so the
    // step is 1 and there are 7 steps.
    if (range <= 0)
        return 1;
    const double raw = range / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The factor 10 covers raw values just below the next power, so the loop normally returns and
    // the last line is a fallback.
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= f * power)
            return f * power;
    }
    return 10 * power;
}

QString number(double v, const QLocale &locale)
{
    return locale.toString(v, 'g', 6);
}

class DetailsPage {
public:
    DetailsPage(ReportSurface &canvas, const ReportInput &input, const QString &title)
        : c(canvas), in(input), d(*input.frequency), title(title), fonts(listviewFonts(canvas, input.heading.english))
    {
        // The page plus the offset on both sides is divided into 21 horizontal and 28.215 vertical
        // units.
        const QPoint off = c.physicalOffset();
        X = (c.pageWidth() + 2.0 * off.x()) / 21.0;
        Y = (c.pageHeight() + 2.0 * off.y()) / 28.215;
    }

    void draw()
    {
        heading(1);
        c.setFont(fonts.body, false);
        c.TextOut(rnd(1.5 * X), rnd(2.5 * Y), d.caption);
        // The chart runs from 1.5 X to 14.2 X, leaving the room from 15 X on for the sample table.
        chart(QRect(QPoint(rnd(1.5 * X), rnd(3.5 * Y)), QPoint(rnd(14.2 * X), c.pageHeight() - rnd(1.5 * Y))));
        samples();
    }

private:
    void heading(int page)
    {
        c.setFont(fonts.body, false);
        c.TextOut(rnd(1.5 * X), rnd(0.5 * Y), in.heading.athleteLine());
        const QString date = tr(" Datum :") + in.heading.locale.toString(in.heading.today, QLocale::ShortFormat)
                             + tr(" Seite :") + QString::number(page);
        c.TextOut(c.pageWidth() - rnd(1.5 * X) - c.TextWidth(date), rnd(0.5 * Y), date);
        c.setFont(fonts.title, false);
        c.TextOut(rnd(3 * X), rnd(1 * Y), title);
    }

    void chart(const QRect &area)
    {
        c.setFont(fonts.body, false);
        const int textH = c.TextHeight(QStringLiteral("0"));
        // Plot area inside room for the labels and axis titles.
        const QRect plot(QPoint(area.left() + 4 * textH, area.top() + textH),
                         QPoint(area.right(), area.bottom() - 3 * textH));
        // Times are shown relative to d.countdown. An empty curve keeps the range 0 to 1.
        double xMin = 0, xMax = 1;
        if (!d.curve.empty()) {
            xMin = d.curve.front().x - d.countdown;
            xMax = d.curve.back().x - d.countdown;
            for (const FrequencyPoint &p : d.curve) {
                xMin = std::min(xMin, p.x - d.countdown);
                xMax = std::max(xMax, p.x - d.countdown);
            }
        }
        // Example: points from 2.3 to 9.6 s with countdown 3 give -0.7 to 6.6, then -1 to 7; the
        // axis always includes 0 and spans at least 1.
        xMin = std::min(0.0, std::floor(xMin));
        xMax = std::max(xMin + 1, std::ceil(xMax));
        // At least 1, and one unit above the maximum frequency, so the curve never touches the
        // top.
        const double yMax = std::max(1.0, d.maxFrequency + 1);
        const auto px = [&](double x) { return plot.left() + rnd((x - xMin) / (xMax - xMin) * plot.width()); };
        const auto py = [&](double y) { return plot.bottom() - rnd(y / yMax * plot.height()); };

        const double xStep = niceStep(xMax - xMin, 10);
        // The first grid line is the first step multiple at or above xMin; the 1e-9 tolerance
        // keeps the last line from being lost to rounding as x accumulates.
        for (double x = std::ceil(xMin / xStep) * xStep; x <= xMax + 1e-9; x += xStep) {
            const QString label = number(x, in.heading.locale);
            c.fillRect(QRect(px(x), plot.top(), 1, plot.height()), QColor(220, 220, 220));
            c.TextOut(px(x) - c.TextWidth(label) / 2, plot.bottom() + textH / 4, label);
        }
        const double yStep = niceStep(yMax, 8);
        for (double y = 0; y <= yMax + 1e-9; y += yStep) {
            const QString label = number(y, in.heading.locale);
            c.fillRect(QRect(plot.left(), py(y), plot.width(), 1), QColor(220, 220, 220));
            c.TextOut(plot.left() - c.TextWidth(label) - textH / 3, py(y) - textH / 2, label);
        }
        c.MoveTo(plot.left(), plot.top());
        c.LineTo(plot.left(), plot.bottom());
        c.LineTo(plot.right(), plot.bottom());

        const QString xTitle = tr("Zeit in s");
        c.TextOut(plot.center().x() - c.TextWidth(xTitle) / 2, plot.bottom() + 3 * textH / 2, xTitle);
        const QString yTitle = tr("Frequenz in Hz");
        // The y-axis title is drawn above the plot at the area's left edge.
        c.TextOut(area.left(), area.top() - textH / 2, yTitle);

        // The curve in blue, a few units wide so it reads on paper.
        const int thickness = std::max(1, c.pageHeight() / 1200);
        // Consecutive points are joined in list order, so fewer than two points draw no curve.
        for (std::size_t i = 1; i < d.curve.size(); ++i) {
            const QPoint a(px(d.curve[i - 1].x - d.countdown), py(d.curve[i - 1].y));
            const QPoint b(px(d.curve[i].x - d.countdown), py(d.curve[i].y));
            c.drawLine(a, b, QColor(0, 0, 255), thickness);
        }
    }

    // The sample list as a small ruled table at the right, continued on
    // further pages when it is long.
    void samples()
    {
        const ListTable &t = d.samples;
        const int left = rnd(15 * X);
        const int right = c.pageWidth() - rnd(1.5 * X);
        QList<int> edges{left};
        // The table width is shared 40 : 100 : 75 among the three columns; each edge is rounded
        // separately, so the last edge can miss right by a unit or two.
        const int widthSum = 40 + 100 + 75;
        const QList<int> widths{40, 100, 75};
        for (int k = 0; k < 3; ++k)
            edges << edges.last() + rnd(double(widths[k]) / widthSum * (right - left));
        c.setFont(fonts.body, false);
        const int rowH = c.TextHeight(QStringLiteral("dummy"));
        const int top = rnd(3.5 * Y);
        const int bottomLimit = c.pageHeight() - rnd(1.5 * Y);
        const int dx = rnd(0.1 * X);

        int page = 1;
        int y = top;
        const auto header = [&] {
            c.setFont(fonts.header, true);
            for (int k = 0; k < 3 && k < t.columns.size(); ++k) {
                const QString caption = t.columns[k].caption;
                c.TextOut(edges[k] + (edges[k + 1] - edges[k]) / 2 - c.TextWidth(caption) / 2, y, caption);
            }
            y += rowH;
            c.MoveTo(edges[0], y);
            c.LineTo(edges[3], y);
            c.setFont(fonts.body, false);
        };
        header();
        for (const ListRow &row : t.rows) {
            // A row that would cross the bottom limit starts a new page with the heading and the
            // table header.
            if (y + rowH > bottomLimit) {
                c.newPage();
                heading(++page);
                y = top;
                header();
            }
            for (int k = 0; k < 3; ++k) {
                const QString text = k == 0 ? row.caption : row.subItems.value(k - 1);
                const QRect clip(QPoint(edges[k] + dx, y), QPoint(edges[k + 1] - dx - 1, y + rowH - 1));
                // The first column is left-aligned and the other two are right-aligned, each
                // clipped inside its column with a margin of dx.
                const int x = k == 0 ? edges[k] + dx : edges[k + 1] - dx - c.TextWidth(text);
                c.TextRect(clip, x, y, text);
            }
            y += rowH;
        }
    }

    ReportSurface &c;
    const ReportInput &in;
    const FrequencyDetails &d;
    QString title;
    ListviewFonts fonts;
    double X = 1;
    double Y = 1;
};

} // namespace

QString PrintDetailedWirbeloData(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel)
{
    // With no frequency data the page stays empty, and no error is reported.
    if (!input.frequency)
        return QString();
    try {
        DetailsPage(MyCanvas, input, lvTitel).draw();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return QString();
}
