#pragma once
// What both athlete-facing windows share: no border, black, a paint box over
// the whole client area, the one-second timer Timer1 and the keys going to
// the window's state machine first.

#include <QTimer>
#include <QWidget>

class PaintBox;

class FullScreenWindowBase : public QWidget {
    Q_OBJECT
public:
    FullScreenWindowBase(QSize designSize, Qt::WindowFlags extraFlags, QWidget *parent);

    PaintBox *PaintBox1 = nullptr;
    QTimer Timer1;

signals:
    // Space or the countdown asks for the start/stop button.
    void startStopRequested();

protected:
    // Handed every key the window receives; true when used.
    virtual bool handleKey(int key) = 0;
    void keyPressEvent(QKeyEvent *event) override;
    // Follows the machine's timer state.
    void followTimer(bool active);
    // Back to normal size, then closed.
    void closeToNormal();
};
