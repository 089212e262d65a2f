#pragma once
// A caption bar that runs a command on a click and another on a double-click.

#include <QLabel>

class ClickBar : public QLabel {
    Q_OBJECT
public:
    explicit ClickBar(const QString &caption, QWidget *parent = nullptr);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
