#pragma once
// One mat indicator of the sideways panel: red with "P1"/"P2" while its mat
// is pressed, silver and empty otherwise.

#include <QLabel>

class MatIndicator : public QLabel {
    Q_OBJECT
public:
    MatIndicator(const QString &name, const QString &pressedCaption, QWidget *parent = nullptr);

    void setPressed(bool pressed);
    bool isPressed() const { return m_pressed; }

private:
    QString m_pressedCaption;
    bool m_pressed = false;
};
