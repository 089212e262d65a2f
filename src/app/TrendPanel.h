#pragma once
// The "Verlauf" page: the chart of a trend (one line per key figure, or per
// athlete in the group view, the measurements as points, the best value and
// the mean marked) and the table of the days under it, with the commands
// "Verlauf exportieren" and "Gruppe". It only draws a TrendData; a click on
// a point reports the list row it stands for.

#include "presentation/Trend.h"

#include <QWidget>
#include <vector>

class QChartView;
class QCheckBox;
class QLabel;
class QPushButton;
class QScatterSeries;
class QTreeWidget;

class TrendPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrendPanel(QWidget *parent = nullptr);

    void showTrend(const TrendData &trend);

    QChartView *chartView() const { return m_view; }
    QTreeWidget *dayTable() const { return m_days; }
    QPushButton *exportButton() const { return m_export; }
    QCheckBox *groupBox() const { return m_group; }
    // The points of each series as drawn (clicks arrive on these).
    const std::vector<QScatterSeries *> &pointSeries() const { return m_points; }

signals:
    // A point of a list row was clicked (not in the group view).
    void rowClicked(int row);
    void exportRequested();
    void groupViewToggled(bool on);

private:
    void pointClicked(int series, const QPointF &point);

    QChartView *m_view;
    QTreeWidget *m_days;
    QPushButton *m_export;
    QCheckBox *m_group;
    QLabel *m_summary;
    TrendData m_trend;
    std::vector<QScatterSeries *> m_points;
};
