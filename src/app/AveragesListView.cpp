#include "app/AveragesListView.h"

#include <QPainter>

AveragesListView::AveragesListView(QWidget *parent) : QTreeWidget(parent) {}

void AveragesListView::setTargetHops(int target)
{
    m_target = target;
    viewport()->update();
}

QString AveragesListView::warningText() const
{
    if (m_target <= 0 || topLevelItemCount() == 0)
        return QString();
    bool ok = false;
    const int hops = topLevelItem(0)->text(0).trimmed().toInt(&ok);
    // "X" (too few rows to average) gives no number to compare: no warning.
    if (!ok || hops >= m_target)
        return QString();
    return tr("Achtung nur %1 von %2 Sprüngen").arg(hops).arg(m_target);
}

void AveragesListView::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    const QString warning = warningText();
    if (warning.isEmpty())
        return;
    QPainter painter(viewport());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(18);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, warning);
}
