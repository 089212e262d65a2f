// Building the widgets of the main window.
#include "app/TForm1.h"

#include "app/AppFonts.h"
#include "app/AveragesListView.h"
#include "app/CaptionPanel.h"
#include "app/FrequencyChart.h"
#include "app/LiveContactChart.h"
#include "app/ListViewSetup.h"
#include "app/MatIndicator.h"
#include "app/MeasurementListView.h"
#include "presentation/ListColumns.h"
#include "presentation/ListStore.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>

namespace {

// Makes an unframed QFrame with an object name; callers set a frame shape where they want one.
QFrame *panel(const QString &name, QWidget *parent)
{
    auto *p = new QFrame(parent);
    p->setObjectName(name);
    return p;
}

} // namespace

// Top area and result area share extra height (stretch 1 each); the bar keeps its size hint.
// buildResultArea runs before withTrendPage because its panel is what gets wrapped as the first
// tab.
void TForm1::buildWidgets()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopArea(), 1);
    layout->addWidget(buildBar());
    layout->addWidget(withTrendPage(buildResultArea()), 1);
    setCentralWidget(central);
}

QWidget *TForm1::buildTopArea()
{
    Panel27 = panel(QStringLiteral("Panel27"), this);
    auto *row = new QHBoxLayout(Panel27);
    row->setContentsMargins(4, 4, 4, 4);

    // Read-only athlete grid with six columns; a click selects one whole row.
    DBGrid1 = new QTableWidget(Panel27);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFont(AppFonts::tahoma(13));
    DBGrid1->setColumnCount(6);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID"), tr("Name"), tr("Vorname"), tr("Geb"),
                                        tr("GRUPPEN"), QStringLiteral("Bemerkung1")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // Row height is the font's line height plus 6 px.
    DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(DBGrid1->font()).height() + 6);
    // Sized by fitGridColumns(): a stretched last section would keep a
    // minimum the scroll range does not count.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // No column can be narrowed below the width of "GRU…" in the grid font.
    DBGrid1->horizontalHeader()->setMinimumSectionSize(QFontMetrics(DBGrid1->font()).horizontalAdvance(QStringLiteral("GRU…")));
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    row->addWidget(DBGrid1, 1);

    Panel14 = panel(QStringLiteral("Panel14"), Panel27);
    auto *side = new QVBoxLayout(Panel14);
    side->setContentsMargins(8, 0, 0, 0);
    SpeedButton1 = new QPushButton(Panel14);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFont(AppFonts::tahoma(22, true));
    SpeedButton1->setMinimumHeight(64);
    // The start/stop button never takes focus, so clicking it leaves keyboard focus where it was,
    // e.g. on ListView2 after ShowMehrMessung.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    side->addWidget(SpeedButton1);

    P1 = panel(QStringLiteral("P1"), Panel14);
    P1->setFrameShape(QFrame::StyledPanel);
    auto *time = new QVBoxLayout(P1);
    // Starts at "00:00", the same text SetUpExecute puts back; stretch 1 below gives it the
    // panel's spare height.
    LMDLabel1 = new QLabel(QStringLiteral("00:00"), P1);
    LMDLabel1->setObjectName(QStringLiteral("LMDLabel1"));
    LMDLabel1->setFont(AppFonts::tahoma(110, true));
    LMDLabel1->setAlignment(Qt::AlignCenter);
    Label21 = new QLabel(tr("Kontakte"), P1);
    Label21->setObjectName(QStringLiteral("Label21"));
    Label21->setFont(AppFonts::tahoma(18));
    Label21->setAlignment(Qt::AlignCenter);
    Label23 = new QLabel(P1);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setFont(AppFonts::tahoma(48, true));
    Label23->setAlignment(Qt::AlignCenter);
    time->addWidget(LMDLabel1, 1);
    time->addWidget(Label21);
    time->addWidget(Label23);
    side->addWidget(P1, 1);
    side->addStretch(0);
    row->addWidget(Panel14);
    return Panel27;
}

QWidget *TForm1::buildBar()
{
    // Panel31's children are created here without a layout being installed on it; the tool bar is
    // sized to its two buttons by adjustSize.
    Panel31 = panel(QStringLiteral("Panel31"), this);
    Panel31->setFrameShape(QFrame::StyledPanel);
    Label19 = new QLabel(Panel31);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setFont(AppFonts::tahoma(15, true));
    Label18 = new QLabel(tr("Auswahl:"), Panel31);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setFont(AppFonts::tahoma(13));
    Label18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ComboBox1 = new QComboBox(Panel31);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFont(AppFonts::tahoma(13));
    ComboBox1->setMinimumWidth(180);
    // Click focus only, so tabbing through the window skips the selection box.
    ComboBox1->setFocusPolicy(Qt::ClickFocus);
    ToolBar1 = new QToolBar(Panel31);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = new QToolButton(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(tr("Suchen"));
    ToolButton1->setToolTip(tr("Sportler suchen"));
    ToolButton2 = new QToolButton(ToolBar1);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(tr("Weiter"));
    ToolButton2->setToolTip(tr("Weiter suchen"));
    ToolBar1->addWidget(ToolButton1);
    ToolBar1->addWidget(ToolButton2);
    ToolBar1->adjustSize();
    return Panel31;
}

// All four mode panels and the hint label share one row with equal stretch; sessionStarted shows
// the panel named by the mode's ModeTable row.
QWidget *TForm1::buildResultArea()
{
    Panel1 = panel(QStringLiteral("Panel1"), this);
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(buildWirbeloPages(), 1);
    row->addWidget(buildNtgPanel(), 1);
    row->addWidget(buildSidewaysPanel(), 1);
    row->addWidget(buildCmjPanel(), 1);
    HintLabel = new QLabel(Panel1);
    HintLabel->setObjectName(QStringLiteral("StartHint"));
    HintLabel->setFont(AppFonts::tahoma(16));
    HintLabel->setAlignment(Qt::AlignCenter);
    HintLabel->setWordWrap(true);
    HintLabel->setTextFormat(Qt::RichText);
    row->addWidget(HintLabel, 1);
    return Panel1;
}

QWidget *TForm1::buildWirbeloPages()
{
    Bemerkung = new QTabWidget(Panel1);
    Bemerkung->setObjectName(QStringLiteral("Bemerkung"));
    Bemerkung->setFont(AppFonts::tahoma(13));

    // The list page is Bemerkung's first tab; sessionStarted switches to it for the Wirbelo panel
    // and currentReportInput maps it to the list report.
    TabSheet1 = new QWidget(Bemerkung);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *first = new QVBoxLayout(TabSheet1);
    first->setContentsMargins(0, 0, 0, 0);
    ListView4 = measurementList(ListKind::Wirbelo, QStringLiteral("ListView4"), TabSheet1);
    first->addWidget(ListView4);
    Bemerkung->addTab(TabSheet1, tr("Auswahl"));

    // The contact charts exist for the decoder's points but their page is never shown.
    TabSheet2 = new QWidget(this);
    // Parented to the form rather than added as a tab, so it is not a Bemerkung page, yet Chart1
    // and Chart2 still receive contactPointAdded points and flushes.
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet2->hide();
    auto *charts = new QVBoxLayout(TabSheet2);
    Panel2 = panel(QStringLiteral("Panel2"), TabSheet2);
    Panel6 = panel(QStringLiteral("Panel6"), TabSheet2);
    Chart1 = new LiveContactChart(QStringLiteral("Chart1"), Panel2);
    Chart2 = new LiveContactChart(QStringLiteral("Chart2"), Panel6);
    (new QVBoxLayout(Panel2))->addWidget(Chart1);
    (new QVBoxLayout(Panel6))->addWidget(Chart2);
    charts->addWidget(Panel2);
    charts->addWidget(Panel6);

    TabSheet3 = new QWidget(Bemerkung);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto *freq = new QHBoxLayout(TabSheet3);
    freq->setContentsMargins(0, 0, 0, 0);
    // The frequency chart fills the row beside its list; chartsCleared clears it together with the
    // two contact charts.
    Chart7 = new FrequencyChart(TabSheet3);
    ListView1 = new QTreeWidget(TabSheet3);
    setUpList(ListView1, QStringLiteral("ListView1"), ListKind::Frequency);
    // The list is fixed at 239 px so all remaining width goes to the chart.
    ListView1->setFixedWidth(40 + 100 + 75 + 24);
    freq->addWidget(Chart7, 1);
    freq->addWidget(ListView1);
    Bemerkung->addTab(TabSheet3, tr("Wirbelofrequenz"));
    return Bemerkung;
}

QWidget *TForm1::buildNtgPanel()
{
    NTG = panel(QStringLiteral("NTG"), Panel1);
    auto *row = new QHBoxLayout(NTG);
    row->setContentsMargins(0, 0, 0, 0);
    ListView2 = measurementList(ListKind::Ntg, QStringLiteral("ListView2"), NTG);
    row->addWidget(ListView2, 1);

    // The caption spans two lines; the panel stays hidden until ShowMehrMessung and is hidden
    // again by ShowOneMessung.
    NTG_FELD = new CaptionPanel(tr("Keine Details ") + QStringLiteral("\n") + tr("vorhanden."), NTG);
    NTG_FELD->setObjectName(QStringLiteral("NTG_FELD"));
    NTG_FELD->setFrameShape(QFrame::StyledPanel);
    auto *details = new QVBoxLayout(NTG_FELD);
    details->setContentsMargins(0, 0, 0, 0);
    ListView3 = new QTreeWidget(NTG_FELD);
    setUpList(ListView3, QStringLiteral("ListView3"), ListKind::Jumps);
    ListView6 = new AveragesListView(NTG_FELD);
    setUpList(ListView6, QStringLiteral("ListView6"), ListKind::HoppingAverages);
    // Shows values only: no selection, no focus; its scroll bar still works,
    // so every column can be brought into view.
    ListView6->setSelectionMode(QAbstractItemView::NoSelection);
    ListView6->setFocusPolicy(Qt::NoFocus);
    // Fixed at 119 px so the jump list above takes the rest of the detail panel's height.
    ListView6->setFixedHeight(119);
    // sessionStarted sets its visibility from the mode row's showsHoppingAverages.
    ListView6->hide(); // Hopping only
    details->addWidget(ListView3, 1);
    details->addWidget(ListView6);
    row->addWidget(NTG_FELD);
    NTG_FELD->hide();
    return NTG;
}

QWidget *TForm1::buildSidewaysPanel()
{
    Seitlich = panel(QStringLiteral("Seitlich"), Panel1);
    auto *row = new QHBoxLayout(Seitlich);
    row->setContentsMargins(0, 0, 0, 0);
    auto *mats = new QVBoxLayout;
    // matChanged drives these: mat 1 sets Matte1, any other mat number sets Matte2.
    Matte1 = new MatIndicator(QStringLiteral("Matte1"), QStringLiteral("P1"), Seitlich);
    Matte2 = new MatIndicator(QStringLiteral("Matte2"), QStringLiteral("P2"), Seitlich);
    Matte1->setFixedWidth(140);
    Matte2->setFixedWidth(140);
    mats->addWidget(Matte1, 1);
    mats->addWidget(Matte2, 1);
    row->addLayout(mats);
    ListView5 = measurementList(ListKind::Sideways, QStringLiteral("ListView5"), Seitlich);
    row->addWidget(ListView5, 1);
    return Seitlich;
}

QWidget *TForm1::buildCmjPanel()
{
    CMJ = panel(QStringLiteral("CMJ"), Panel1);
    auto *row = new QHBoxLayout(CMJ);
    row->setContentsMargins(0, 0, 0, 0);
    CMJListView = measurementList(ListKind::Cmj, QStringLiteral("CMJListView"), CMJ);
    row->addWidget(CMJListView, 1);
    return CMJ;
}

namespace {
// Keeps caption, alignment, width hint and fillsRest of each spec; the sample fields are read only
// by applySampleWidths.
QList<ListColumn> columnsOf(ListKind kind)
{
    QList<ListColumn> columns;
    for (const ListColumnSpec &c : ListColumns::columns(kind))
        columns.append(ListColumn{c.caption, c.alignment, c.widthHint, c.fillsRest});
    return columns;
}
} // namespace

// The list view reads its rows from the shared store for its kind; every header resize records
// that kind's shown widths, which currentReportInput uses for the Wirbelo list.
MeasurementListView *TForm1::measurementList(ListKind kind, const QString &name, QWidget *parent)
{
    auto *list = new MeasurementListView(*m_store, kind, parent);
    ListViewSetup::setup(list, name, columnsOf(kind), ListColumns::fontPixels(kind), ListColumns::gridLines(kind));
    connect(list->header(), &QHeaderView::sectionResized, this, [this, kind] { rememberShownWidths(kind); });
    return list;
}

// Same column setup and width recording as measurementList, for plain tree widgets filled directly
// (frequency, jumps, hopping averages).
void TForm1::setUpList(QTreeWidget *list, const QString &name, ListKind kind)
{
    ListViewSetup::setup(list, name, columnsOf(kind), ListColumns::fontPixels(kind), ListColumns::gridLines(kind));
    connect(list->header(), &QHeaderView::sectionResized, this, [this, kind] { rememberShownWidths(kind); });
}

// Frequency and hopping-average lists are not fitted to samples.
void TForm1::applySampleWidths()
{
    for (ListKind kind : {ListKind::Wirbelo, ListKind::Ntg, ListKind::Jumps, ListKind::Sideways, ListKind::Cmj}) {
        QMap<int, QString> samples;
        // The extra starts at 50 and each column with a sample overwrites it, so the last such
        // column's sampleExtra wins: samples in columns 1 and 3 with extras 20 and 30 give extra
        // 30. Without any sample the map is empty and extra stays 50.
        int extra = 50;
        const QList<ListColumnSpec> columns = ListColumns::columns(kind);
        for (int i = 0; i < columns.size(); ++i) {
            if (!columns[i].sample.isEmpty()) {
                samples.insert(i, columns[i].sample);
                extra = columns[i].sampleExtra;
            }
        }
        ListViewSetup::fitToSamples(listView(kind), samples, extra);
    }
}
