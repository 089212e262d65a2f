#pragma once
// The frequency chart of a Wirbelo measurement (Chart7): the smoothed curve
// in blue over the time since the exercise start ("Zeit in s") and the
// frequency ("Frequenz in Hz", up to the highest frequency + 1). The raw
// window frequencies are kept as a hidden series.

#include <QChartView>
#include <QList>
#include <QPointF>

class QLineSeries;
class QValueAxis;

class FrequencyChart : public QChartView {
    Q_OBJECT
public:
    explicit FrequencyChart(QWidget *parent = nullptr);

    // Points in seconds since the start of the recording; countdown c in
    // seconds: the bottom axis counts from the exercise start (x - c).
    void showCurve(const QList<QPointF> &raw, const QList<QPointF> &smoothed, int countdown,
                   double maxFrequency);
    void clearPoints();

    QLineSeries *Series2() const { return m_series2; }
    QLineSeries *Series3() const { return m_series3; }
    QValueAxis *bottomAxis() const { return m_bottom; }
    QValueAxis *leftAxis() const { return m_left; }

private:
    QLineSeries *m_series2;
    QLineSeries *m_series3;
    QValueAxis *m_bottom;
    QValueAxis *m_left;
};
