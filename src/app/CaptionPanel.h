#pragma once
// A panel that shows its caption centred where no child covers it
// (the jump details panel: "Keine Details" / "vorhanden.").

#include <QFrame>

class CaptionPanel : public QFrame {
    Q_OBJECT
public:
    CaptionPanel(const QString &caption, QWidget *parent = nullptr);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
