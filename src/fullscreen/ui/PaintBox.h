#pragma once
// A widget whose whole area is drawn by one routine on every paint request
// (the paint boxes of the full-screen windows and the option previews).

#include <QWidget>
#include <functional>

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget *parent = nullptr);

    // Called with the box itself as the paint device.
    std::function<void(QPaintDevice &)> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};
