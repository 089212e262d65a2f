#pragma once
// A contact chart of the live measurement (Chart1, Chart2): contact times in
// blue and lift times in red, one point per phase in the order they end.
//
// A run of an hour brings tens of thousands of points; a chart that kept and
// re-laid them all would cost more with every point. This one collects the
// points of a polling pass and shows them once per pass, keeping the last
// Window points on screen, so a point costs the same however long the run.

#include <QChartView>
#include <deque>

class QScatterSeries;
class QValueAxis;

class LiveContactChart : public QChartView {
    Q_OBJECT
public:
    // Points on screen at most (the latest ones).
    static constexpr int Window = 400;

    explicit LiveContactChart(const QString &name, QWidget *parent = nullptr);

    // One point; shown at the next flush().
    void addPoint(double seconds, bool red);
    // Shows the points added since the last flush (once per polling pass).
    void flush();
    void clearPoints();

    // The first series: the points on screen.
    QScatterSeries *series() const { return m_series; }
    // Points added since the last clear.
    long long pointCount() const { return m_count; }

private:
    struct Point {
        double value;
        bool red;
    };

    QScatterSeries *m_series;
    QValueAxis *m_x;
    QValueAxis *m_y;
    std::deque<Point> m_points; // the last Window points
    long long m_count = 0;
    bool m_dirty = false;
};
