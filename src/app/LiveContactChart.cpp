/*
 * A scatter chart that buffers points in a deque capped at Window entries and redraws only in
 * flush, and only when something was added since the last flush. addPoint appends a point, drops
 * the oldest beyond Window, and counts every point of the run. flush turns the buffer into series
 * points whose x is their index in the whole run, colours red points by index, and moves both axes
 * to follow. clearPoints resets the buffer, the count, the colours and the axes.
 */
#include "app/LiveContactChart.h"

#include <QChart>
#include <QColor>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

LiveContactChart::LiveContactChart(const QString &name, QWidget *parent)
    : QChartView(new QChart, parent), m_series(new QScatterSeries), m_x(new QValueAxis), m_y(new QValueAxis)
{
    setObjectName(name);
    chart()->legend()->hide();
    chart()->setAnimationOptions(QChart::NoAnimation);
    m_series->setMarkerSize(6);
    m_series->setColor(Qt::blue);
    m_series->setBorderColor(Qt::transparent); // the fill alone tells red from blue
    chart()->addSeries(m_series);
    chart()->addAxis(m_x, Qt::AlignBottom);
    chart()->addAxis(m_y, Qt::AlignLeft);
    m_series->attachAxis(m_x);
    m_series->attachAxis(m_y);
    m_x->setLabelFormat(QStringLiteral("%d"));
    m_x->setRange(0, Window);
    m_y->setRange(0, 1);
}

void LiveContactChart::addPoint(double seconds, bool red)
{
    m_points.push_back({seconds, red});
    // The 401st point pushes out the first, while m_count goes on to 401.
    if (m_points.size() > std::size_t(Window))
        m_points.pop_front();
    ++m_count;
    m_dirty = true;
}

void LiveContactChart::flush()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    // x counts the points of the whole run; the window is its latest part.
    const long long first = m_count - static_cast<long long>(m_points.size());
    QList<QPointF> points;
    points.reserve(qsizetype(m_points.size()));
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> colours;
    double top = 0;
    // x is first + i: with 450 points counted and 400 kept, first is 50, so x runs 50..449 and the
    // x range is 50..450.
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        points.append(QPointF(double(first + static_cast<long long>(i)), m_points[i].value));
        top = std::max(top, m_points[i].value);
        if (m_points[i].red)
            colours[int(i)][QXYSeries::PointConfiguration::Color] = QColor(Qt::red);
    }
    m_series->replace(points);
    // Colours are keyed by index in the replaced list, so they are rebuilt on every flush rather
    // than carried over.
    m_series->setPointsConfiguration(colours);
    m_x->setRange(double(first), double(first + Window));
    // The top is rounded up to a tenth, so 0.23 gives 0..0.3; with no positive value the range
    // stays 0..1.
    m_y->setRange(0, top > 0 ? std::ceil(top * 10) / 10 : 1);
}

void LiveContactChart::clearPoints()
{
    m_points.clear();
    m_count = 0;
    m_dirty = false;
    m_series->clear();
    // The per-point colours are keyed by index, so they are cleared as well, or they would colour
    // later points at the same indices.
    m_series->setPointsConfiguration({});
    m_x->setRange(0, Window);
    m_y->setRange(0, 1);
}
