/*
 * Paints the table page by page. draw derives column edges, row height and rows per page from the
 * two page units. On each page it draws the column rules, the bold header, the date and page line
 * and the title before the rows. Each cell is clipped to its column.
 */
#include "diagnostics/AllStuetzPrint.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

int rnd(double v)
{
    // Rounds in the current rounding mode, halves to even by default: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(v));
}

QFont font(int pointSize, bool bold = false)
{
    QFont f(AllStuetzPrint::fontFamily());
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// Text with its top left corner at (x, y).
void textOut(QPainter &p, int x, int y, const QString &text)
{
    // drawText takes the baseline, so adding the ascent puts the text's top at y.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

// Text starting at (x, y), showing only what falls inside clip.
void textRect(QPainter &p, const QRect &clip, int x, int y, const QString &text)
{
    p.save();
    p.setClipRect(clip);
    textOut(p, x, y, text);
    p.restore();
}

} // namespace

QString AllStuetzPrint::fontFamily()
{
    const QString times = QStringLiteral("Times New Roman");
    const QString liberation = QStringLiteral("Liberation Serif");
    if (QFontDatabase::hasFamily(times))
        return times;
    // Liberation files are registered only when that family is missing, and only the files that
    // exist.
    if (!QFontDatabase::hasFamily(liberation)) {
        for (const char *name : {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"}) {
            const QString file = QStringLiteral("/usr/share/fonts/truetype/liberation/") + QLatin1String(name);
            if (QFile::exists(file))
                QFontDatabase::addApplicationFont(file);
        }
    }
    // When neither family is present, the Times name is still returned.
    return QFontDatabase::hasFamily(liberation) ? liberation : times;
}

void AllStuetzPrint::draw(QPainter &p, QPagedPaintDevice &device, QSize pageSize, QPoint physicalOffset,
                          const Table &table)
{
    const int W = pageSize.width();
    const int H = pageSize.height();
    // The whole sheet is taken as the printable size plus the margin on both sides, then divided
    // into the two units.
    const double X = (W + 2.0 * physicalOffset.x()) / 21.0;
    const double Y = (H + 2.0 * physicalOffset.y()) / 28.215;
    const int columns = int(table.captions.size());
    const int count = int(table.rows.size());
    if (columns == 0 || count == 0)
        return;

    // Column edges, proportional to the on-screen widths.
    long long S = 0;
    // Missing or negative widths count as 0; if all are 0, every edge stays at the left margin.
    for (int k = 0; k < columns; ++k)
        S += std::max(0, table.widths.value(k));
    QList<int> edge(columns + 1);
    edge[0] = rnd(1.5 * X);
    const int T = (W - rnd(1.5 * X)) - edge[0];
    for (int k = 0; k < columns; ++k) {
        const int w = std::max(0, table.widths.value(k));
        // Widths 100 and 300 with T = 800 give edges edge0, edge0+200 and edge0+800.
        edge[k + 1] = edge[k] + (S > 0 ? rnd(double(w) / double(S) * T) : 0);
    }

    const QFont body = font(10);
    const QFont header = font(10, true);
    const QFont datePage = font(8);
    const QFont title = font(18);
    p.setPen(QPen(Qt::black, 1));
    p.setFont(body);

    const int y0 = rnd(2.5 * Y);
    const int rowHeight = std::max(1, QFontMetrics(body, &device).height());
    // At least one row per page, so paging always advances; pageTotal rounds up, so 85 rows at 40
    // per page give 3 pages.
    const int rowsPerPage = std::max(1, rnd((H - 5 * Y) / rowHeight));
    const int pageTotal = std::max(1, (count + rowsPerPage - 1) / rowsPerPage);
    const int insetX = rnd(0.1 * X);
    const int insetY = rnd(0.1 * Y);

    int page = 1;
    int r = 0;
    for (int q = 0; q < count; ++q) {
        // r is the slot on the page. Slot 0 holds the header, rows fill slots 1 to rowsPerPage,
        // and reaching slot rowsPerPage+1 opens the next page.
        if (r == 0 || r > rowsPerPage) {
            if (r > rowsPerPage) {
                device.newPage();
                ++page;
            }
            r = 1;

            // Column rules between the columns, down to the foot of the page's rows.
            const int foot = page == pageTotal ? y0 + (count - q + 2) * rowHeight : y0 + (rowsPerPage + 1) * rowHeight;
            for (int k = 1; k < columns; ++k)
                p.drawLine(edge[k], y0, edge[k], foot);

            p.setFont(header);
            for (int k = 0; k < columns; ++k) {
                const QString &caption = table.captions[k];
                const QRect clip(QPoint(edge[k] + insetX, y0 - insetY),
                                 QPoint(edge[k + 1] - insetX - 1, y0 + rowHeight - insetY - 1));
                const int x = edge[k] + (edge[k + 1] - edge[k]) / 2 - p.fontMetrics().horizontalAdvance(caption) / 2;
                textRect(p, clip, x, y0 - insetY, caption);
            }
            const int ruleY = y0 + rowHeight - rnd(0.05 * Y);
            p.drawLine(edge[0] - insetX, ruleY, edge[columns] + insetX, ruleY);

            p.setFont(datePage);
            const QString dateText = QStringLiteral("Date: ") + table.date + QStringLiteral(" Page: ")
                                     + QString::number(page) + QStringLiteral(" / ") + QString::number(pageTotal);
            // Right-aligned to the right margin; halving then doubling rounds an odd text width
            // down by one.
            const int dateX = W - rnd(1.5 * X) - 2 * (p.fontMetrics().horizontalAdvance(dateText) / 2);
            textOut(p, dateX, rnd(0.5 * Y), dateText);

            p.setFont(title);
            const int titleWidth = p.fontMetrics().horizontalAdvance(table.title);
            const int rightOfCentredTitle = (W + titleWidth) / 2 + rnd(0.75 * X);
            // The title goes at 3X when the date line starts at least 0.75X right of where a
            // centred title would end; otherwise it is centred.
            const int titleX = dateX >= rightOfCentredTitle ? rnd(3 * X) : (W - titleWidth) / 2;
            textOut(p, titleX, rnd(1 * Y), table.title);

            p.setFont(body);
        }

        const int top = y0 + r * rowHeight;
        const ListRow &row = table.rows[size_t(q)];
        for (int k = 0; k < columns; ++k) {
            // A missing cell prints empty.
            const QString text = k == 0 ? row.caption : row.subItems.value(k - 1);
            const QRect clip(QPoint(edge[k] + insetX, top), QPoint(edge[k + 1] - insetX - 1, top + rowHeight - 1));
            textRect(p, clip, edge[k] + insetX, top, text);
        }
        ++r;
    }
}
