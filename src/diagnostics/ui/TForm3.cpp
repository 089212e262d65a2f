/*
 * Builds the raw data viewer window and runs its display commands. The constructor builds every
 * widget once. The command methods read m_state and m_log only when they are called, and push rows
 * from RawDataLists or points from TimelineSeries into those widgets. Until a command runs, the
 * lists and the chart stay empty. InsertIntoListView also stores the support rows and the merged
 * contact rows, which the print and export code uses later. Double-clicks on three of the lists
 * reach their commands through eventFilter.
 */
#include "diagnostics/ui/TForm3.h"

#include "acquisition/MeasurementState.h"
#include "diagnostics/RawDataLists.h"
#include "diagnostics/TimelineSeries.h"
#include "diagnostics/ui/ClickBar.h"
#include "evaluation/Zeitprotokoll.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <array>

namespace {

// Makes a flat list with one header caption per column, each 80 wide. The last section is not
// stretched, so the widths stay as set; callers widen some columns afterwards.
QTreeWidget *reportList(const QString &name, const QStringList &columns, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    list->header()->setStretchLastSection(false);
    for (int c = 0; c < columns.size(); ++c)
        list->setColumnWidth(c, 80);
    return list;
}

// A list under a caption.
QWidget *captioned(const QString &caption, QWidget *content)
{
    // The box has no parent until it is added to a splitter, which then owns it.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(content);
    return box;
}

} // namespace

TForm3::TForm3(const MeasurementState &state, const Zeitprotokoll &log, const QString &exportFolder,
               QWidget *parent)
    : QWidget(parent, Qt::Window), m_state(state), m_log(log), m_exportFolder(exportFolder)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    resize(980, 680);
    // The default seams are installed during construction, so tests can overwrite them afterwards.
    installPlatformDialogs();
    buildWidgets();
}

TForm3::~TForm3() = default;

// Raising and activating bring the window to the front even when another window covers it.
void TForm3::toggle()
{
    if (isVisible()) {
        close();
    } else {
        show();
        raise();
        activateWindow();
    }
}

void TForm3::buildWidgets()
{
    // The three old buttons sit below the page control, which covers them;
    // they run the same commands as the bars (the third none).
    Grafikzeigen = new QPushButton(QStringLiteral("Grafikzeigen"), this);
    Grafikzeigen->setObjectName(QStringLiteral("Grafikzeigen"));
    Datenzeigen = new QPushButton(QStringLiteral("Daten zeigen"), this);
    Datenzeigen->setObjectName(QStringLiteral("Datenzeigen"));
    Chartdrucken = new QPushButton(QStringLiteral("Chart drucken"), this);
    Chartdrucken->setObjectName(QStringLiteral("Chartdrucken"));
    // The buttons sit side by side at x 8, 116 and 224.
    int x = 8;
    for (QPushButton *b : {Grafikzeigen, Datenzeigen, Chartdrucken}) {
        b->setGeometry(x, 8, 100, 25);
        x += 108;
    }
    connect(Grafikzeigen, &QPushButton::clicked, this, [this] { GrafikzeigenClick(); });
    connect(Datenzeigen, &QPushButton::clicked, this, [this] { InsertIntoListView(); });

    // The tab widget is created after the buttons, and raised at the end of this method, so it
    // lies on top of them.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildChartTab(), QStringLiteral("Grafiken"));
    PageControl1->addTab(buildRawDataTab(), QStringLiteral("Rohdaten etc."));
    // The list is created with this as parent; addTab moves it into the tab widget.
    ListView4 = reportList(QStringLiteral("ListView4"), RawDataLists::phaseColumns(), this);
    PageControl1->addTab(ListView4, QStringLiteral("TabSheet1"));
    ListView5 = reportList(QStringLiteral("ListView5"), RawDataLists::phaseColumns(), this);
    // The first three columns are widened to 140, and Tag keeps the 80 set by reportList.
    for (QTreeWidget *l : {ListView4, ListView5})
        for (int c = 0; c < 3; ++c)
            l->setColumnWidth(c, 140);
    PageControl1->addTab(ListView5, QStringLiteral("TabSheet3"));
    PageControl1->addTab(buildTimingTab(), QStringLiteral("TabSheet4"));
    PageControl1->addTab(buildSidewaysTab(), QStringLiteral("TabSheet5"));
    // A double-click anywhere in these lists runs their command, on a row
    // or not (ListView4 never has one).
    for (QTreeWidget *list : {ListView1, ListView4, ListView8})
        list->viewport()->installEventFilter(this);

    // The layout holds only the tab widget; the buttons are placed by geometry, outside it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    PageControl1->raise();
}

QWidget *TForm3::buildChartTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A click on the bar fills the chart, and a double-click prints it.
    TimelineBar = new ClickBar(QStringLiteral("Zeige zeitlichen Ablauf..."), tab);
    TimelineBar->setObjectName(QStringLiteral("TimelineBar"));
    connect(TimelineBar, &ClickBar::clicked, this, [this] { GrafikzeigenClick(); });
    connect(TimelineBar, &ClickBar::doubleClicked, this, [this] { printChart(); });
    layout->addWidget(TimelineBar);
    // buildChart creates Chart1, so it must run before Chart1 is added to the layout.
    buildChart();
    layout->addWidget(Chart1, 1);
    return tab;
}

void TForm3::buildChart()
{
    // The chart has no view yet; the QChartView made at the end of this method takes it.
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QString());
    chart->setMargins(QMargins(4, 4, 4, 4));

    Series1 = new QLineSeries;
    Series2 = new QLineSeries;
    Series3 = new QLineSeries;
    Series4 = new QLineSeries;
    // Index i here matches the index in TimelineSeries::points and pointColour.
    const std::array<QLineSeries *, 4> series{Series1, Series2, Series3, Series4};
    const char *names[] = {"Series1", "Series2", "Series3", "Series4"};
    // The stored-record series are drawn 2 wide and the accepted-record series 1 wide.
    const int widths[] = {2, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        series[i]->setObjectName(QString::fromLatin1(names[i]));
        series[i]->setPointsVisible(false);
        // Every point of a series carries the same colour, and a line is
        // drawn in the colour of its points.
        QPen pen(TimelineSeries::pointColour(i));
        pen.setWidth(widths[i]);
        series[i]->setPen(pen);
        chart->addSeries(series[i]);
    }

    m_axisX = new QValueAxis;
    m_axisX->setMin(0);
    // The 0 to 1 range lasts until GrafikzeigenClick sets it from the data.
    m_axisX->setMax(1);
    m_axisX->setLabelsAngle(-90);
    m_axisX->setLabelFormat(QStringLiteral("%.2f"));
    m_axisX->setMinorTickCount(1);
    m_axisY = new QValueAxis;
    // The range is 5.5 wide, and 12 ticks give 11 steps of 0.5.
    m_axisY->setRange(-1.98, 3.52);
    m_axisY->setTickCount(12);
    m_axisY->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    // Labels on the opposite side.
    chart->addAxis(m_axisY, Qt::AlignRight);
    // Both axes are already on the chart and every series is added, which attachAxis needs.
    for (QLineSeries *s : series) {
        s->attachAxis(m_axisX);
        s->attachAxis(m_axisY);
    }

    Chart1 = new QChartView(chart);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing, false);
}

QWidget *TForm3::buildRawDataTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A click on this bar fills every list on this tab and the support list.
    RecordsBar = new ClickBar(QStringLiteral("Alle Zeiten"), tab);
    RecordsBar->setObjectName(QStringLiteral("RecordsBar"));
    connect(RecordsBar, &ClickBar::clicked, this, [this] { InsertIntoListView(); });
    layout->addWidget(RecordsBar);

    // The record list sits in the top half; the lower half is split across into the two channel
    // lists and the merged contacts.
    auto *split = new QSplitter(Qt::Vertical, tab);
    ListView1 = reportList(QStringLiteral("ListView1"), RawDataLists::recordColumns(), split);
    // Widths: 60 for the caption, 55 for each of the seven raw fields, 100 for Overall and 140 for
    // Time.
    ListView1->setColumnWidth(0, 60);
    for (int c = 1; c <= 7; ++c)
        ListView1->setColumnWidth(c, 55);
    ListView1->setColumnWidth(8, 100);
    ListView1->setColumnWidth(9, 140);
    split->addWidget(ListView1);

    auto *lower = new QSplitter(Qt::Horizontal, split);
    ListView2 = reportList(QStringLiteral("ListView2"), RawDataLists::channelColumns(1), lower);
    ListView3 = reportList(QStringLiteral("ListView3"), RawDataLists::channelColumns(2), lower);
    ListView8 = reportList(QStringLiteral("ListView8"), RawDataLists::allContactColumns(), lower);
    for (QTreeWidget *l : {ListView2, ListView3})
        for (int c = 0; c < 8; ++c)
            l->setColumnWidth(c, 62);
    lower->addWidget(captioned(QStringLiteral("Kanal1"), ListView2));
    lower->addWidget(captioned(QStringLiteral("Kanal2"), ListView3));
    lower->addWidget(captioned(QStringLiteral("AllStuetz"), ListView8));
    split->addWidget(lower);
    // Both halves get the same stretch, so they share the height evenly.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    return tab;
}

QWidget *TForm3::buildTimingTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    // Memo1 is read-only; only Button2 writes to it.
    Memo1 = new QPlainTextEdit(tab);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button2 = new QPushButton(QStringLiteral("Button2"), tab);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    layout->addWidget(Memo1, 1);
    layout->addWidget(Button2, 0, Qt::AlignLeft);
    return tab;
}

QWidget *TForm3::buildSidewaysTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *lists = new QHBoxLayout;
    // Button4Click fills ListView6 from mat 1 and ListView7 from mat 2.
    ListView6 = reportList(QStringLiteral("ListView6"), RawDataLists::sidewaysColumns(), tab);
    ListView7 = reportList(QStringLiteral("ListView7"), RawDataLists::sidewaysColumns(), tab);
    lists->addWidget(ListView6);
    lists->addWidget(ListView7);
    Button4 = new QPushButton(QStringLiteral("Button4"), tab);
    Button4->setObjectName(QStringLiteral("Button4"));
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    layout->addLayout(lists, 1);
    layout->addWidget(Button4, 0, Qt::AlignLeft);
    return tab;
}

// The filter sits on the viewports, so a double-click on empty space counts too. Returning true
// consumes the event, so the tree widget itself never handles it. Every other event goes to the
// base class.
bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ListView1->viewport()) {
            printRecordList();
            return true;
        }
        if (watched == ListView4->viewport()) {
            ListView4DblClick();
            return true;
        }
        if (watched == ListView8->viewport()) {
            PrintListview();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Repainting is off during the clear and the bulk insert. Row i becomes top-level item i, and its
// texts are the caption followed by the subItems.
void TForm3::showRows(QTreeWidget *list, const std::vector<ListRow> &rows)
{
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const ListRow &row : rows) {
        QStringList texts{row.caption};
        texts += row.subItems;
        items << new QTreeWidgetItem(texts);
    }
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
}

void TForm3::InsertIntoListView()
{
    // The rows are kept here to colour the items; item i matches records[i] because showRows adds
    // them in order.
    const std::vector<ListRow> records = RawDataLists::recordRows(m_state.ReplayRecords, m_locale);
    showRows(ListView1, records);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView1->topLevelItem(i);
        const QColor colour = RawDataLists::recordRowColour(records[size_t(i)]);
        // Every column of a row gets the same background.
        for (int c = 0; c < ListView1->columnCount(); ++c)
            item->setBackground(c, colour);
    }
    // The left vectors go to ListView2 (Kanal1) and the right vectors to ListView3 (Kanal2).
    showRows(ListView2, RawDataLists::channelRows(m_state.KontakteLinks, m_state.HubLinks, m_locale));
    showRows(ListView3, RawDataLists::channelRows(m_state.KontakteRechts, m_state.HubRechts, m_locale));
    // The stored copies are what the export and the AllStuetz print use. Before the first call
    // they are empty.
    m_supportRows = RawDataLists::supportRows(m_state.Stuetzphasen, m_locale);
    showRows(ListView5, m_supportRows);
    m_allContactRows = RawDataLists::allContactRows(m_state.KontakteAlle, m_locale);
    showRows(ListView8, m_allContactRows);
}

void TForm3::GrafikzeigenClick()
{
    const TimelineSeries timeline = TimelineSeries::build(m_state.ReplayRecords, m_state.AcceptedRecords);
    const std::array<QLineSeries *, 4> series{Series1, Series2, Series3, Series4};
    double maxX = 0;
    for (int i = 0; i < 4; ++i) {
        // replace swaps in all points of a series at once.
        series[size_t(i)]->replace(timeline.points[size_t(i)]);
        for (const QPointF &p : timeline.points[size_t(i)])
            maxX = std::max(maxX, p.x());
    }
    // Fixed minimum, automatic maximum.
    m_axisX->setRange(0, maxX > 0 ? maxX : 1);
}

void TForm3::Button2Click()
{
    // The whole log replaces the previous text, one entry per line.
    Memo1->setPlainText(m_log.lines().join(QLatin1Char('\n')));
}

void TForm3::Button4Click()
{
    showRows(ListView6, RawDataLists::sidewaysRows(m_state.Seitliches.Matte1_Data, m_locale));
    showRows(ListView7, RawDataLists::sidewaysRows(m_state.Seitliches.Matte2_Data, m_locale));
}
