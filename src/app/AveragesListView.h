#pragma once
// The hopping averages list (ListView6): one row of means, and, when the
// measurement has fewer hops than its target, the warning
// "Achtung nur N von M Sprüngen" drawn over the whole list in red.

#include <QTreeWidget>

class AveragesListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit AveragesListView(QWidget *parent = nullptr);

    void setTargetHops(int target);
    int targetHops() const { return m_target; }
    // The warning text that is drawn now; empty when there is none.
    QString warningText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_target = 0;
};
