/*
 * Draws a TrendData as a date-axis chart, a summary line and a per-day table, and turns clicks on
 * plotted points back into list row indices. The constructor lays out the chart view above a
 * command row (summary, "Gruppe" check box, export button) and the day list, and forwards the
 * button and check box as the panel's own exportRequested and groupViewToggled signals. Each
 * showTrend call rebuilds the chart and table from scratch and keeps a copy of the trend, so
 * pointClicked can map a series index and click position to the nearest sample's row.
 */
#include "app/TrendPanel.h"

#include "app/AppFonts.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Milliseconds since the epoch serve as the x coordinate of every series and of the axis range.
qreal msecs(const QDateTime &d)
{
    return qreal(d.toMSecsSinceEpoch());
}

} // namespace

TrendPanel::TrendPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TrendPanel"));
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    m_view = new QChartView(chart, this);
    m_view->setObjectName(QStringLiteral("TrendChart"));
    m_view->setRenderHint(QPainter::Antialiasing);

    m_days = new QTreeWidget(this);
    m_days->setObjectName(QStringLiteral("TrendDays"));
    m_days->setRootIsDecorated(false);
    m_days->setFont(AppFonts::tahoma(13));
    m_days->setSelectionMode(QAbstractItemView::NoSelection);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("TrendSummary"));
    m_export = new QPushButton(tr("Verlauf exportieren"), this);
    m_export->setObjectName(QStringLiteral("TrendExport"));
    m_group = new QCheckBox(tr("Gruppe"), this);
    m_group->setObjectName(QStringLiteral("TrendGroup"));
    m_group->setToolTip(tr("Eine Linie je Sportler der Auswahl"));

    auto *commands = new QHBoxLayout;
    commands->addWidget(m_summary, 1);
    commands->addWidget(m_group);
    commands->addWidget(m_export);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 3);
    layout->addLayout(commands);
    layout->addWidget(m_days, 1);

    connect(m_export, &QPushButton::clicked, this, &TrendPanel::exportRequested);
    connect(m_group, &QCheckBox::toggled, this, &TrendPanel::groupViewToggled);
}

void TrendPanel::showTrend(const TrendData &trend)
{
    // The copy and m_points, one scatter series per trend series in the same order, are what
    // pointClicked works from.
    m_trend = trend;
    m_points.clear();
    QChart *chart = m_view->chart();
    // removeAllSeries deletes the series; the axes are removed and deleted separately so each call
    // starts from an empty chart.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis), delete axis;

    auto *xAxis = new QDateTimeAxis;
    xAxis->setFormat(QLocale().dateFormat(QLocale::ShortFormat));
    auto *yAxis = new QValueAxis;
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // Starting from max and lowest leaves xMin > xMax when there is no sample, which is what
    // anyPoint tests.
    qreal xMin = std::numeric_limits<qreal>::max(), xMax = std::numeric_limits<qreal>::lowest();
    double yMin = std::numeric_limits<double>::max(), yMax = std::numeric_limits<double>::lowest();
    for (const TrendSeries &s : trend.series)
        for (const TrendSample &p : s.samples) {
            xMin = std::min(xMin, msecs(p.date));
            xMax = std::max(xMax, msecs(p.date));
            yMin = std::min(yMin, p.value);
            yMax = std::max(yMax, p.value);
        }
    const bool anyPoint = xMin <= xMax;
    chart->setTitle(anyPoint ? QString() : tr("Keine Messungen"));

    // Group look applies when there are more series than figure names or the check box is set;
    // e.g. three series and one name. It draws no best or mean marks.
    const bool group = trend.series.size() > trend.figureNames.size() || m_group->isChecked();
    QStringList summary;
    for (size_t i = 0; i < trend.series.size(); ++i) {
        const TrendSeries &s = trend.series[i];
        auto *line = new QLineSeries;
        line->setName(s.name);
        auto *points = new QScatterSeries;
        points->setMarkerSize(9);
        for (const TrendSample &p : s.samples) {
            line->append(msecs(p.date), p.value);
            points->append(msecs(p.date), p.value);
        }
        for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(line), static_cast<QAbstractSeries *>(points)}) {
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
        }
        // Points take their line's colour, and their legend marker is hidden so each series
        // appears once in the legend.
        points->setColor(line->color());
        chart->legend()->markers(points).value(0)->setVisible(false);
        const int index = int(i);
        // The captured index is the series' position in trend.series, checked again by
        // pointClicked.
        connect(points, &QScatterSeries::clicked, this, [this, index](const QPointF &p) { pointClicked(index, p); });
        m_points.push_back(points);

        // Series skipped here add nothing to the summary line.
        if (group || !s.best || !s.mean)
            continue;
        // The best value as a larger ring, the mean as a dashed line over the range.
        auto *best = new QScatterSeries;
        best->setName(tr("Bestwert %1").arg(Trend::text(s.best->value, trend.decimals, QLocale())));
        best->setMarkerSize(16);
        best->setColor(Qt::transparent);
        best->setBorderColor(line->color());
        best->setPen(QPen(line->color(), 2));
        best->append(msecs(s.best->date), s.best->value);
        auto *mean = new QLineSeries;
        // The mean is shown with at least one decimal, the best value with trend.decimals: with
        // decimals 0, best 42 and mean 41.5 are shown as 42 and 41.5 in the locale's format.
        mean->setName(tr("Mittelwert %1").arg(Trend::text(*s.mean, std::max(trend.decimals, 1), QLocale())));
        mean->setPen(QPen(line->color(), 1, Qt::DashLine));
        // The dashed line runs from the first to the last sample in list order.
        mean->append(msecs(s.samples.front().date), *s.mean);
        mean->append(msecs(s.samples.back().date), *s.mean);
        for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(best), static_cast<QAbstractSeries *>(mean)}) {
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
        }
        summary << tr("%1: Bestwert %2, Mittelwert %3")
                       .arg(s.name, Trend::text(s.best->value, trend.decimals, QLocale()),
                            Trend::text(*s.mean, std::max(trend.decimals, 1), QLocale()));
    }
    m_summary->setText(summary.join(QStringLiteral("   ")));

    // One day of measurements (or one measurement) still gets a readable range.
    const qreal day = 24.0 * 3600 * 1000;
    // With no points the axis shows the last 24 hours before now.
    if (!anyPoint) {
        const qreal now = msecs(QDateTime::currentDateTime());
        xMin = now - day;
        xMax = now;
    }
    // Half a day of padding each side: a single measurement at time t gives a range from t−12 h to
    // t+12 h.
    xAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(xMin - day / 2)),
                    QDateTime::fromMSecsSinceEpoch(qint64(xMax + day / 2)));
    // The value axis spans the values with a margin, so a change of a few
    // percent is visible; it starts at 0 only where the values come near it.
    if (!anyPoint) {
        yMin = 0;
        yMax = 1;
    }
    // Values 40 and 42: 20% of the spread is 0.4, 5% of 42 is 2.1, so margin 2.1 and range 37.9 to
    // 44.1. Values 1 and 2 get the floor 0.5, giving 0.5 to 2.5; lower bounds below 0 are cut to
    // 0. No points: 0 to 1 gives 0 to 1.5.
    const double margin = std::max({(yMax - yMin) * 0.2, std::abs(yMax) * 0.05, 0.5});
    yAxis->setRange(std::max(0.0, yMin - margin), yMax + margin);
    // Nice numbers may widen the range further to round tick values.
    yAxis->applyNiceNumbers();

    m_days->clear();
    // Each day row is its caption followed by its sub-items; every column after the first is
    // centred.
    m_days->setHeaderLabels(trend.dayColumns);
    for (const ListRow &day : trend.days) {
        auto *item = new QTreeWidgetItem(QStringList{day.caption} + day.subItems);
        for (int c = 1; c < item->columnCount(); ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
        m_days->addTopLevelItem(item);
    }
    // Without a stretched last section each column is exactly as wide as its contents.
    m_days->header()->setStretchLastSection(false);
    for (int c = 0; c < m_days->columnCount(); ++c)
        m_days->resizeColumnToContents(c);
}

void TrendPanel::pointClicked(int series, const QPointF &point)
{
    // Stale or unknown indexes are ignored.
    if (series < 0 || series >= int(m_trend.series.size()))
        return;
    // The sample nearest to the click in time (ties: the nearer value).
    const auto &samples = m_trend.series[size_t(series)].samples;
    const TrendSample *nearest = nullptr;
    double bestDistance = 0;
    for (const TrendSample &s : samples) {
        // Time is weighted by 1000, so a sample 1 ms further away costs more than any value
        // difference below 1000.
        const double d = std::abs(msecs(s.date) - point.x()) * 1e3 + std::abs(s.value - point.y());
        // The first sample is always taken; the strict comparison keeps the earlier of two equally
        // near samples.
        if (!nearest || d < bestDistance) {
            nearest = &s;
            bestDistance = d;
        }
    }
    // Samples with a negative row have no list row and emit nothing.
    if (nearest && nearest->row >= 0)
        emit rowClicked(nearest->row);
}
