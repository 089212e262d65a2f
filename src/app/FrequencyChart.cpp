/*
 * Builds a chart view with two line series on shared value axes: the raw series stays hidden and
 * the smoothed one is drawn with a 2-pixel blue pen. showCurve shifts both point lists left by the
 * countdown, so the bottom axis reads time since the exercise start, and then sets round-tick
 * ranges from the data. clearPoints empties both series and resets both axes to 0..1. The
 * constructor ends with clearPoints, so the axes have ticks before any data arrives.
 */
#include "app/FrequencyChart.h"

#include "app/AppFonts.h"
#include "app/ChartAxisTicks.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// At most this many tick intervals, so the labels never crowd.
constexpr int BottomIntervals = 20;
constexpr int LeftIntervals = 8;
} // namespace

FrequencyChart::FrequencyChart(QWidget *parent)
    : QChartView(parent), m_series2(new QLineSeries), m_series3(new QLineSeries),
      m_bottom(new QValueAxis), m_left(new QValueAxis)
{
    setObjectName(QStringLiteral("Chart7"));
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QString());
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 12));
    m_series2->setName(QStringLiteral("Series2"));
    m_series3->setName(QStringLiteral("Series3"));
    QPen pen(Qt::blue);
    pen.setWidth(2);
    m_series3->setPen(pen);
    chart->addSeries(m_series2);
    chart->addSeries(m_series3);

    const QFont labels = AppFonts::tahoma(11);
    const QFont titles = AppFonts::tahoma(12, true);
    m_bottom->setTitleText(tr("Zeit in s"));
    // Labels stay upright: with turned labels the chart kit squeezes the
    // axis title to "...", and the whole seconds are short anyway.
    m_bottom->setMinorTickCount(1);
    m_bottom->setLabelsFont(labels);
    m_bottom->setTitleFont(titles);
    m_left->setTitleText(tr("Frequenz in Hz"));
    m_left->setLabelsFont(labels);
    m_left->setTitleFont(titles);
    chart->addAxis(m_bottom, Qt::AlignBottom);
    chart->addAxis(m_left, Qt::AlignLeft);
    for (QLineSeries *s : {m_series2, m_series3}) {
        s->attachAxis(m_bottom);
        s->attachAxis(m_left);
    }
    // The raw series is attached to both axes so its points share the scale, but it is hidden, so
    // only the smoothed curve is drawn.
    m_series2->setVisible(false);
    ChartAxisTicks::localise(chart);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setInteractive(false);
    clearPoints();
}

void FrequencyChart::clearPoints()
{
    m_series2->clear();
    m_series3->clear();
    ChartAxisTicks::apply(m_bottom, 0, 1, BottomIntervals);
    ChartAxisTicks::apply(m_left, 0, 1, LeftIntervals);
}

void FrequencyChart::showCurve(const QList<QPointF> &raw, const QList<QPointF> &smoothed,
                               int countdown, double maxFrequency)
{
    // Each point keeps its frequency and only its time moves: x = 12.5 with a countdown of 3
    // becomes 9.5.
    auto shifted = [countdown](const QList<QPointF> &points) {
        QList<QPointF> out;
        out.reserve(points.size());
        for (const QPointF &p : points)
            out.append(QPointF(p.x() - countdown, p.y()));
        return out;
    };
    m_series2->replace(shifted(raw));
    m_series3->replace(shifted(smoothed));
    // Starting at 1.0 keeps the bottom axis at least 0..1 when both lists are empty or end before
    // the exercise start. A last point at 27.3 s with a countdown of 3 gives 24.3, so the axis
    // runs 0..25.
    double lastX = 1.0;
    for (const QList<QPointF> *points : {&raw, &smoothed}) {
        if (!points->isEmpty())
            lastX = std::max(lastX, points->last().x() - countdown);
    }
    // The axis starts at the exercise start; its end follows the data.
    ChartAxisTicks::apply(m_bottom, 0, std::ceil(lastX), BottomIntervals);
    // The +1 leaves headroom above the peak. A maxFrequency of 7.4 gives 0..8.4, and
    // roundStep(8.4, 8) rejects 1 (below 1.05) and takes 2, labelled with no decimals.
    ChartAxisTicks::apply(m_left, 0, maxFrequency + 1, LeftIntervals);
    m_series2->setVisible(false);
}
