#pragma once
// The hopping averages list (ListView6): one row of means, and, when the
// measurement has fewer hops than its target, the warning
// "Achtung nur N von M Sprüngen" drawn over the whole list in red.

#include <QTreeWidget>

class AveragesListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit AveragesListView(QWidget *parent = nullptr);

    // The warning drawn over the list; empty for none.
    void setWarningText(const QString &text);
    QString warningText() const { return m_warning; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_warning;
};
