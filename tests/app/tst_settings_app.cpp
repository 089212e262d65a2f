// The settings dialog from the main window, the port error box that offers
// it, and both languages of the main window, on the offscreen platform with
// the real compiled translations.
#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"
#include "settings/LanguageSwitcher.h"
#include "settings/UserSettingsStore.h"
#include "settings/ui/TForm5.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// Answers the modal windows that open, one step per window, in order.
class ModalAnswers : public QObject {
public:
    using Step = std::function<void(QWidget *)>;
    // Because each modal window runs its own event loop, the timer keeps firing inside it. A step
    // can therefore answer the window that blocks the caller.
    explicit ModalAnswers(QList<Step> steps) : m_steps(std::move(steps))
    {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // m_last keeps the same window from being answered twice. Once the steps run out,
            // further windows are left alone.
            if (!modal || modal == m_last || m_steps.isEmpty())
                return;
            // QPointer turns null when the window is destroyed, so a new window at the same
            // address still counts as new.
            m_last = modal;
            // The step is removed before it runs. A step whose click opens the next modal window
            // then finds the list already advanced when the timer fires inside that window's loop.
            const Step step = m_steps.takeFirst();
            step(modal);
        });
        poll->start(20);
    }
    // True once every step has been used. A test waits on this when the windows open after the
    // triggering call returns.
    bool done() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    QPointer<QWidget> m_last;
};

// Every text of the menu bar, submenus included.
void collectMenuTexts(const QList<QAction *> &actions, QStringList &out)
{
    // Recurses into each submenu, in menu order, and skips separators.
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        out << a->text();
        if (a->menu())
            collectMenuTexts(a->menu()->actions(), out);
    }
}

// Collects the menu texts, the grid headers, the visible column headers of the lists in this
// window and Label18, in a fixed order. Texts of the two languages can then be compared by index.
QStringList windowTexts(TForm1 &w)
{
    QStringList texts;
    collectMenuTexts(w.menuBar()->actions(), texts);
    for (int c = 0; c < w.DBGrid1->columnCount(); ++c)
        texts << w.DBGrid1->horizontalHeaderItem(c)->text();
    for (QTreeView *list : w.findChildren<QTreeView *>()) {
        if (list->window() != &w)
            continue; // the raw data viewer and other windows of their own
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            if (list->columnWidth(c) > 0) // a column of width 0 is not seen
                texts << list->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    texts << w.Label18->text();
    // Empty texts are dropped so that only shown texts are paired.
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestSettingsApp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void setupOpensDialogAndAppliesIt();
    void portErrorNamesPortAndOffersSettings();
    void englishWindowShowsNoGerman();

private:
    void useLanguage(const QString &extension);
    QTemporaryDir m_userDir;
    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<UserSettingsStore> m_user;
    std::unique_ptr<LanguageSwitcher> m_languages;
};

void TestSettingsApp::initTestCase()
{
    QVERIFY(m_userDir.isValid());
    // The user settings go into a temporary ini file, so the tests never touch the real settings.
    m_store = std::make_unique<QSettings>(m_userDir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    m_user = std::make_unique<UserSettingsStore>(*m_store);
    // "EXE" is the German texts. englishWindowShowsNoGerman expects "&Datei" under it.
    useLanguage(QStringLiteral("EXE"));
}

// The language as the program applies it at start: stored, then installed.
void TestSettingsApp::useLanguage(const QString &extension)
{
    m_languages.reset(); // removes the translators of the language before
    // Written first, because the switcher is given this store and installs the language found
    // there.
    QVERIFY(m_user->writeLanguage(extension));
    m_languages = std::make_unique<LanguageSwitcher>(m_user.get(), QStringLiteral(WIRBELO_TRANSLATIONS_DIR));
    m_languages->install();
}

void TestSettingsApp::setupOpensDialogAndAppliesIt()
{
    // The assertions below show that Edit1 sets AbbruchT and that CheckBox1 sets TonAn.
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    QCOMPARE(bench.window->actions().SetUp->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // A non-zero text, so that the reset to 00:00 after the dialog can be seen.
    bench.window->LMDLabel1->setText(QStringLiteral("12:34"));

    bool sawDialog = false;
    ModalAnswers answers({[&](QWidget *modal) {
        auto *dialog = qobject_cast<TForm5 *>(modal);
        sawDialog = dialog != nullptr;
        if (!dialog)
            return;
        dialog->Edit1->setText(QStringLiteral("7"));
        dialog->CheckBox1->setChecked(false);
        dialog->close();
    }});
    bench.window->actions().SetUp->trigger();
    // Checked without waiting, because trigger returns only after the modal dialog has closed.
    QVERIFY(sawDialog);
    QCOMPARE(bench.window->LMDLabel1->text(), QStringLiteral("00:00"));
    QCOMPARE(bench.window->control().Timer1().interval(), 7000);
    QCOMPARE(bench.window->settings().AbbruchT, 7);
    QVERIFY(!bench.window->settings().TonAn);
    // Read back from the ini file, so the value was written as well as applied.
    QCOMPARE(bench.ini->read().AbbruchT, 7);
}

void TestSettingsApp::portErrorNamesPortAndOffersSettings()
{
    // Port 5 has no device assigned.
    AppTestBench bench(1, [](AppSettings &s) { s.ComPort = 5; });
    QVERIFY(bench.valid());
    bench.addAthlete(QStringLiteral("Muster"), QStringLiteral("Max"));

    QString firstText;
    QStringList buttons;
    bool sawDialog = false;
    int boxes = 0;
    // In order: the error box, whose "Einstellungen…" button opens the dialog; the dialog, which
    // is closed; the repeated error box, which is cancelled.
    ModalAnswers answers({
        [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // A failed QVERIFY here only leaves the lambda. The box count checked later catches
            // that.
            QVERIFY(box);
            ++boxes;
            firstText = box->text();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == QStringLiteral("Einstellungen…"))
                    b->click();
            }
        },
        [&](QWidget *modal) {
            sawDialog = qobject_cast<TForm5 *>(modal) != nullptr;
            modal->close();
        },
        [&](QWidget *modal) {
            // Tried again after the dialog: the same error, now cancelled.
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            ++boxes;
            box->button(QMessageBox::Cancel)->click();
        },
    });
    bench.pressEnter();
    // The boxes open after pressEnter returns, so the test waits until all three steps have run.
    QTRY_VERIFY(answers.done());
    QVERIFY(sawDialog);
    QCOMPARE(boxes, 2);
    QVERIFY(!bench.window->control().isRunning());
    QVERIFY2(firstText.startsWith(MeasurementControl::portErrorText()), qPrintable(firstText));
    QVERIFY2(firstText.contains(QStringLiteral("Anschluss: COM5")), qPrintable(firstText));
    QVERIFY2(firstText.contains(QStringLiteral("Gerät: nicht zugeordnet")), qPrintable(firstText));
    // Qt's own buttons in German too.
    buttons.sort();
    // Sorted so that the comparison does not depend on the order of the buttons in the box.
    QCOMPARE(buttons, QStringList({"Abbrechen", "Einstellungen…", "OK"}));
}

void TestSettingsApp::englishWindowShowsNoGerman()
{
    QStringList german;
    {
        // The scope ends the bench before the language changes, so each window is built under a
        // single language.
        AppTestBench bench(1);
        QVERIFY(bench.valid());
        german = windowTexts(*bench.window);
    }
    useLanguage(QStringLiteral("EN"));
    QStringList english;
    {
        AppTestBench bench(1);
        QVERIFY(bench.valid());
        english = windowTexts(*bench.window);
    }
    // Restores German so that the user store is left as initTestCase set it.
    useLanguage(QStringLiteral("EXE"));

    // The lists must be the same length, because entry i of one is compared with entry i of the
    // other.
    QCOMPARE(english.size(), german.size());
    QVERIFY(german.contains(QStringLiteral("&Datei")));
    QVERIFY(english.contains(QStringLiteral("&File")));
    // Names, units and abbreviations that read the same in both languages.
    const QStringList same = {"&Wirbelo", "&CMJ", "&Hopping", "&Info", "&Setup", "Max Hz", "Ø Freq",
                              "Position", "Name", "ID", "X"};
    for (int i = 0; i < german.size(); ++i) {
        // Numbers (an axis label, a count) read the same in both languages.
        const bool hasWords = german[i].contains(QRegularExpression(QStringLiteral("[A-Za-zÄÖÜäöüß]")));
        if (same.contains(german[i]) || !hasWords)
            continue;
        QVERIFY2(english[i] != german[i], qPrintable(QStringLiteral("not translated: ") + german[i]));
    }
}

QTEST_MAIN(TestSettingsApp)
#include "tst_settings_app.moc"
