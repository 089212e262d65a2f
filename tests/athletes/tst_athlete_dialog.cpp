// The athlete dialog and the athlete commands on the offscreen platform,
// over a real embedded database.

#include "AthleteTestFixture.h"

#include "storage/ui/AthleteCommands.h"
#include "storage/ui/BirthDateEdit.h"
#include "storage/ui/DialogPrompts.h"
#include "storage/ui/TForm4.h"

#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {
// Answers the questions from a script and records what was asked.
class ScriptedPrompts : public OperatorPrompts {
public:
    // One recorded askText call with the caption, prompt, initial text and length limit it was
    // given, so a test can check exactly what the dialog asked.
    struct Asked {
        QString caption, prompt, initial;
        int maxLength = 0;
    };
    // Answers are consumed front to back; once the queue is empty every further confirm answers
    // false, so queuing {false, true} gives one refusal and then one acceptance.
    QList<bool> confirmAnswers;
    // Answers for askText in call order, where std::nullopt acts as a cancelled question; once the
    // queue runs out askText also answers nullopt.
    QList<std::optional<QString>> textAnswers;
    // Every text shown through confirm, inform and showError, in call order; tests compare whole
    // lists, which checks the wording and also that nothing extra was shown.
    QStringList confirmed, informed, errors;
    QList<Asked> asked;

    bool confirm(QWidget *, const QString &text) override
    {
        // The question is recorded before it is answered, so refusals appear in confirmed too.
        confirmed.append(text);
        return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
    }
    void inform(QWidget *, const QString &text) override { informed.append(text); }
    void showError(QWidget *, const QString &text) override { errors.append(text); }
    std::optional<QString> askText(QWidget *, const QString &caption, const QString &prompt, const QString &initial,
                                   int maxLength) override
    {
        // Recorded even when no answer is queued, so a cancelled question still shows up in asked.
        asked.append({caption, prompt, initial, maxLength});
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
    }
};

// The main window's part: the group selector and the four measurement lists.
struct MainWindowStandIn {
    // Held by value: the selector and any dialog parented to it are deleted along with this
    // window.
    QWidget window;
    // A child of window, so Qt's parent ownership deletes it and no explicit delete is needed.
    QComboBox *selector = new QComboBox(&window);
    // The measurement the window's lists offer for deletion.
    ChosenMeasurement chosen;

    MainWindowStandIn()
    {
        // The layout gives the selector a place in the window once the window is shown, as the
        // measurement deletion test does.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(selector);
    }
    // The callback captures this and reads chosen each time it is called, so a test can change
    // chosen after the commands are built and the next command sees the new value; this object
    // must outlive the commands that hold the callback.
    AthleteCommandsWidgets widgets()
    {
        return {&window, selector, [this] { return chosen; }};
    }
};

// Runs fn on the dialog once it is shown modally.
void whenModal(std::function<void(QWidget *)> fn)
{
    // A zero-delay single shot runs only when an event loop turns, which here is the modal loop
    // the test enters next, so whenModal must be called before the blocking call it is meant to
    // answer.
    QTimer::singleShot(0, [fn] {
        QWidget *modal = QApplication::activeModalWidget();
        // QVERIFY inside the lambda only returns from the lambda: the failure is recorded, but the
        // outer test keeps running.
        QVERIFY(modal);
        fn(modal);
    });
}
} // namespace

// Declares the fixture and leaves the calling test function with the fixture's own error text when
// setup failed; because QVERIFY2 returns, it works only in functions that return void.
#define START_FIXTURE(f)                                                                                 \
    AthleteTestFixture f;                                                                                \
    QVERIFY2(f.valid(), qPrintable(f.error()))

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name without that suffix.
class TestAthleteDialog : public QObject {
    Q_OBJECT
private slots:
    void okButtonNeedsBothNames_data();
    void okButtonNeedsBothNames();
    void fieldLimitsAndCaptions();
    void showingSizesDialogAndEnablesGroupButtons();
    void birthDateTyped_data();
    void birthDateTyped();
    void shortYearsLieInThePast_data();
    void shortYearsLieInThePast();
    void futureBirthDateRefused();
    void realBoxesLimitAndAnswer();

    void groupAddedInCancelledDialogStays();
    void newAthleteThroughDialog();
    void renamedGroupWhileChangingAthlete();
    void textsOutsideTheBasicPlaneKeepTheirLength();
    void renameStopsOnSameNameOrCancel();
    void groupSelectorFiltersList();
    void searchCommandTellsWhenNothingMore();
    void deleteAthleteAsksFirst();
    void deleteMeasurementTakesTheChosenMeasurement();
    void noteAndDeleteAllCommands();
};

void TestAthleteDialog::okButtonNeedsBothNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<bool>("enabled");
    // The rows show that the OK button needs both edits non-empty, one alone is not enough.
    QTest::newRow("both empty") << "" << "" << false;
    QTest::newRow("only name") << "Adler" << "" << false;
    QTest::newRow("only first name") << "" << "Hans" << false;
    QTest::newRow("both") << "Adler" << "Hans" << true;
    // A single blank already counts as filled: the text is not trimmed before the check.
    QTest::newRow("blanks count") << " " << " " << true;
}

void TestAthleteDialog::okButtonNeedsBothNames()
{
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(bool, enabled);
    START_FIXTURE(f);
    f.start(false);
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    ScriptedPrompts prompts;
    TForm4 dialog(groups, list, prompts);
    // Opening a change first turns OK on, so the following prepareNew must switch it off again
    // rather than keep the previous record's state.
    dialog.prepareChange({QStringLiteral("X"), QStringLiteral("Y")});
    QVERIFY(dialog.BitBtn1->isEnabled());
    dialog.prepareNew();
    QVERIFY(!dialog.BitBtn1->isEnabled());
    // Typed key by key, so the enabling that follows text changes is exercised the way a user
    // triggers it.
    QTest::keyClicks(dialog.Edit1, name);
    QTest::keyClicks(dialog.Edit2, vorname);
    QCOMPARE(dialog.BitBtn1->isEnabled(), enabled);
    // OK stays the default button, so Enter in the dialog presses it.
    QVERIFY(dialog.BitBtn1->isDefault());
}

void TestAthleteDialog::fieldLimitsAndCaptions()
{
    START_FIXTURE(f);
    f.start(false);
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    ScriptedPrompts prompts;
    TForm4 dialog(groups, list, prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sportler"));
    dialog.prepareNew();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sportler - Neu"));
    // 60 characters are typed but only 50 stay in each edit.
    QTest::keyClicks(dialog.Edit1, QString(60, QLatin1Char('n')));
    QTest::keyClicks(dialog.Edit2, QString(60, QLatin1Char('v')));
    QCOMPARE(dialog.Edit1->text().size(), 50);
    QCOMPARE(dialog.Edit2->text().size(), 50);
    // 120 characters inserted at once are cut to 100; the two typed afterwards are refused, so the
    // text stays all 'm' rather than losing its end.
    dialog.Memo1->insertPlainText(QString(120, QLatin1Char('m')));
    QCOMPARE(dialog.Memo1->toPlainText().size(), 100);
    QTest::keyClicks(dialog.Memo1, QStringLiteral("zz"));
    QCOMPARE(dialog.Memo1->toPlainText(), QString(100, QLatin1Char('m')));
    QStringList sexes;
    for (int i = 0; i < dialog.ComboBox1->count(); ++i)
        sexes.append(dialog.ComboBox1->itemText(i));
    QCOMPARE(sexes, QStringList({"männl.", "weibl."}));
    // No sex chosen after prepareNew: the combo's index -1 goes into the record unchanged.
    QCOMPARE(dialog.record().geschlecht, -1);
    QVERIFY(dialog.DateTimePicker1->calendarPopup());

    // A new athlete keeps the date the picker last showed; a change shows the athlete's.
    dialog.DateTimePicker1->setDate(QDate(1999, 9, 9));
    // Sex index 1 picks the second combo entry, "weibl.", and the stored birth date replaces the
    // date the picker showed.
    dialog.prepareChange({QStringLiteral("Adler"), QStringLiteral("Hans"), QDate(2001, 2, 3), 1});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sportler - Ändern"));
    QCOMPARE(dialog.ComboBox1->currentText(), QStringLiteral("weibl."));
    QCOMPARE(dialog.DateTimePicker1->date(), QDate(2001, 2, 3));
    dialog.prepareNew();
    // prepareNew clears the name and the sex choice but leaves the picker on the last shown date,
    // here 2001-02-03 from the change before.
    QCOMPARE(dialog.DateTimePicker1->date(), QDate(2001, 2, 3));
    QVERIFY(dialog.Edit1->text().isEmpty());
    QCOMPARE(dialog.ComboBox1->currentIndex(), -1);
    // An athlete without birth date keeps none.
    dialog.prepareChange({QStringLiteral("Adler"), QStringLiteral("Hans")});
    // A record without a birth date gives an invalid geb, even though the picker still shows a
    // date.
    QVERIFY(!dialog.record().geb.isValid());
}

void TestAthleteDialog::showingSizesDialogAndEnablesGroupButtons()
{
    START_FIXTURE(f);
    // Groups are added before start, so the dialog finds both in the group list it reads when
    // shown.
    f.addGroup(QStringLiteral("Kader"));
    f.addGroup(QStringLiteral("Jugend"));
    f.start(false);
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    ScriptedPrompts prompts;
    TForm4 dialog(groups, list, prompts);
    // Before the dialog is shown with groups, the remove and rename buttons stay off.
    QVERIFY(!dialog.Button2->isEnabled());
    QVERIFY(!dialog.Button3->isEnabled());
    // The group string "G2&" marks only the second group: the assertions below expect row 0
    // unchecked and row 1 checked.
    dialog.prepareChange({QStringLiteral("Adler"), QStringLiteral("Hans"), QDate(), 0, QString(), QStringLiteral("G2&")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog sizes itself from its content when shown; geometry().right() is the last pixel,
    // so +1 is the width up to it: a memo ending at x 399 gives a width of 440.
    QCOMPARE(dialog.width(), dialog.Memo1->geometry().right() + 1 + 40);
    // OK sits 5 px below the group list, Cancel on the same row, and the dialog ends 50 px below
    // the OK button.
    QCOMPARE(dialog.BitBtn1->y(), dialog.CheckListBox1->geometry().bottom() + 1 + 5);
    QCOMPARE(dialog.BitBtn2->y(), dialog.BitBtn1->y());
    QCOMPARE(dialog.height(), dialog.BitBtn1->geometry().bottom() + 1 + 50);
    QVERIFY(dialog.Button2->isEnabled());
    QVERIFY(dialog.Button3->isEnabled());
    QCOMPARE(dialog.CheckListBox1->count(), 2);
    // After showing, the first group is current and focus lands in the name edit; QTRY waits
    // because focus arrives through events.
    QCOMPARE(dialog.CheckListBox1->currentRow(), 0);
    QCOMPARE(dialog.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.CheckListBox1->item(1)->checkState(), Qt::Checked);
    QTRY_VERIFY(dialog.Edit1->hasFocus());
    dialog.hide();

    // Without groups nothing can be selected, removed or renamed.
    f.data->Query4.SQL.setLines({QStringLiteral("select * from BGruppen where ID < 0")});
    f.data->Query4.Open();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.CheckListBox1->count(), 0);
    QVERIFY(!dialog.Button2->isEnabled());
    QVERIFY(!dialog.Button3->isEnabled());
}

void TestAthleteDialog::birthDateTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withEnter");
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<QString>("shown");
    const QString de = QStringLiteral("de_DE");
    const QString us = QStringLiteral("en_US");
    // A two-digit year is placed in the current century unless that date lies after today, as the
    // shortYearsLieInThePast rows show; 98 therefore becomes 1998 and 04 becomes 2004.
    QTest::newRow("two-digit year") << de << "15.03.98" << false << QDate(1998, 3, 15) << "15.03.1998";
    QTest::newRow("two-digit year this century") << de << "02.07.04" << false << QDate(2004, 7, 2) << "02.07.2004";
    QTest::newRow("two-digit year, Enter") << de << "15.03.98" << true << QDate(1998, 3, 15) << "15.03.1998";
    QTest::newRow("four-digit year") << de << "15.03.1998" << false << QDate(1998, 3, 15) << "15.03.1998";
    // Single-digit day and month are accepted with dots, and eight bare digits are read as two for
    // the day, two for the month and four for the year.
    QTest::newRow("single digits with dots") << de << "2.7.2004" << false << QDate(2004, 7, 2) << "02.07.2004";
    QTest::newRow("digits only") << de << "02072004" << false << QDate(2004, 7, 2) << "02.07.2004";
    // In en_US the month comes first and the text shows no leading zero on the month, as in
    // "3/15/1998".
    QTest::newRow("month first, two-digit year") << us << "3/15/98" << false << QDate(1998, 3, 15) << "3/15/1998";
    QTest::newRow("month first, four-digit year") << us << "12/1/1987" << true << QDate(1987, 12, 1) << "12/1/1987";
}

void TestAthleteDialog::birthDateTyped()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(bool, withEnter);
    QFETCH(QDate, stored);
    QFETCH(QString, shown);
    // The default locale is switched only while the widgets are built and restored right after;
    // the expected texts show that the picker keeps the locale it was built with, and restoring it
    // keeps later tests unaffected.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    QWidget window;
    // Starts on 2011-11-11, so the typed date has to replace every section of it.
    auto *picker = new BirthDateEdit(QDate(2011, 11, 11), &window);
    // A second focusable widget gives focus somewhere to go in the rows that commit by leaving the
    // picker; it is moved down so the two do not overlap.
    auto *next = new QLineEdit(&window);
    next->move(0, 60);
    QLocale::setDefault(before);
    // All the dates typed in the rows lie after this lower bound.
    picker->setMinimumDate(QDate(1800, 1, 1));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    picker->setFocus();
    QTRY_VERIFY(picker->hasFocus());
    picker->setSelectedSection(picker->sectionAt(0)); // as after a click into the first field
    QTest::keyClicks(picker, typed);
    // The two ways of committing, Return and losing focus, must store the same date and rewrite
    // the text with a four-digit year.
    if (withEnter) {
        QTest::keyClick(picker, Qt::Key_Return);
    } else {
        next->setFocus();
        QTRY_VERIFY(!picker->hasFocus());
    }
    QCOMPARE(picker->date(), stored);
    QCOMPARE(picker->text(), shown);
}

void TestAthleteDialog::shortYearsLieInThePast_data()
{
    QTest::addColumn<int>("shortYear");
    QTest::addColumn<QDate>("dayAndMonth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("year");
    // A fixed "today" keeps the expected years independent of the day the test runs.
    const QDate today(2026, 5, 31);
    // 26 with 31 May is today itself, which is not in the future, so 2026; with 1 June, 2026 would
    // be tomorrow, so the year drops a century to 1926; 40 gives 2040, in the future, hence 1940;
    // 5 with 31 December gives 2005, already past.
    QTest::newRow("today itself") << 26 << QDate(2000, 5, 31) << today << 2026;
    QTest::newRow("tomorrow's date") << 26 << QDate(2000, 6, 1) << today << 1926;
    QTest::newRow("later this century") << 40 << QDate(2000, 1, 1) << today << 1940;
    QTest::newRow("earlier this century") << 5 << QDate(2000, 12, 31) << today << 2005;
    // 0 with 29 February gives 2000, a leap year, so the day stays valid.
    QTest::newRow("29 February") << 0 << QDate(2000, 2, 29) << today << 2000;
}

void TestAthleteDialog::shortYearsLieInThePast()
{
    QFETCH(int, shortYear);
    QFETCH(QDate, dayAndMonth);
    QFETCH(QDate, today);
    QFETCH(int, year);
    // Today is passed in, so the rule is checked without depending on the clock.
    QCOMPARE(BirthDateEdit::expandShortYear(shortYear, dayAndMonth.month(), dayAndMonth.day(), today), year);
}

void TestAthleteDialog::futureBirthDateRefused()
{
    START_FIXTURE(f);
    f.start(false);
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    ScriptedPrompts prompts;
    TForm4 dialog(groups, list, prompts);
    // The dialog's picker always shows a four-digit year in the current locale's format.
    QCOMPARE(dialog.DateTimePicker1->displayFormat(), BirthDateEdit::fourDigitYearFormat(QLocale()));
    QVERIFY(dialog.DateTimePicker1->displayFormat().contains(QStringLiteral("yyyy")));
    dialog.prepareNew();
    dialog.Edit1->setText(QStringLiteral("Adler"));
    dialog.Edit2->setText(QStringLiteral("Hans"));
    // A birth date of tomorrow must be refused: OK shows the future-date text through inform, the
    // dialog stays open with result Rejected, and focus goes back to the picker.
    dialog.DateTimePicker1->setDate(QDate::currentDate().addDays(1));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.BitBtn1->click();
    QCOMPARE(prompts.informed, QStringList{TForm4::birthDateInFutureText()});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTRY_VERIFY(dialog.DateTimePicker1->hasFocus());

    // The check allows today itself: the same click now accepts, shows no second message and
    // stores today's date.
    dialog.DateTimePicker1->setDate(QDate::currentDate());
    dialog.BitBtn1->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prompts.informed.size(), 1);
    QCOMPARE(dialog.record().geb, QDate::currentDate());
}

void TestAthleteDialog::realBoxesLimitAndAnswer()
{
    // DialogPrompts shows real Qt boxes that block in their own modal loop, so each call below has
    // a whenModal callback queued just before it to answer it.
    DialogPrompts prompts;
    int maxLength = -1;
    QString shown;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Notiz hinzufügen"));
        auto *edit = box->findChild<QLineEdit *>();
        QVERIFY(edit);
        // Room for the caption in the title bar and for a long note in the field.
        QFont bold = box->font();
        bold.setBold(true);
        // The box must fit the caption in bold plus 100 px, give the edit room for 60 average
        // characters, and stay no wider than the screen's available area.
        QVERIFY(box->width() >= QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 100);
        QVERIFY2(edit->width() >= 60 * QFontMetrics(edit->font()).averageCharWidth(),
                 qPrintable(QString::number(edit->width())));
        QVERIFY(box->width() <= box->screen()->availableGeometry().width());
        // maxLength and the initial text are read before the field is cleared and filled with 120
        // 'x'.
        maxLength = edit->maxLength();
        shown = edit->text();
        edit->clear();
        QTest::keyClicks(edit, QString(120, QLatin1Char('x')));
        box->accept();
    });
    // With a limit of 100 the field takes 200 UTF-16 units; the 120 typed 'x' fit into the field
    // but come back cut to 100 characters.
    const auto answer = prompts.askText(nullptr, QStringLiteral("Notiz hinzufügen"), QString(),
                                        QStringLiteral("alt"), 100);
    // The limit counts characters: room for 100 of them outside the basic plane.
    QCOMPARE(maxLength, 200);
    QCOMPARE(shown, QStringLiteral("alt"));
    QCOMPARE(answer, std::optional<QString>(QString(100, QLatin1Char('x'))));

    // 101 such characters are 202 UTF-16 units, already over the field's 200; accepting unchanged
    // returns 100 whole characters, so the cut never splits a pair.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x83");
    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
    QCOMPARE(prompts.askText(nullptr, QStringLiteral("Notiz hinzufügen"), QString(), emoji.repeated(101), 100),
             std::optional<QString>(emoji.repeated(100)));

    whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    // A rejected box returns nullopt; a limit of 0 is passed here.
    QCOMPARE(prompts.askText(nullptr, QStringLiteral("Suche nach:"), QString(), QString(), 0), std::nullopt);

    // The confirm box offers Ok and Cancel with Cancel as default, so Return refuses; clicking Ok
    // returns true.
    QMessageBox::StandardButtons buttons;
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        buttons = box->standardButtons();
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        // A stray Enter answers Cancel.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!prompts.confirm(nullptr, QStringLiteral("Diesen Datensatz wirklich löschen ?")));
    QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    whenModal([](QWidget *modal) { qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click(); });
    QVERIFY(prompts.confirm(nullptr, QStringLiteral("Diesen Datensatz wirklich löschen ?")));
}

void TestAthleteDialog::groupAddedInCancelledDialogStays()
{
    START_FIXTURE(f);
    f.addGroup(QStringLiteral("Alt"));
    f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    // The selector holds "alle" first and then one entry per group, and index 1 is the first
    // group.
    commands.fillGroupSelector();
    main.selector->setCurrentIndex(1);
    // Answer to the "Neue Gruppe" question that Button1 asks.
    prompts.textAnswers = {QStringLiteral("Kader")};
    whenModal([&](QWidget *modal) {
        QCOMPARE(modal, &commands.dialog());
        // This check is made in the list only, not yet in the dialog's group string.
        commands.dialog().CheckListBox1->item(0)->setCheckState(Qt::Checked);
        commands.dialog().Button1->click();
        // The list is rebuilt from the edited group string: the unconfirmed check is gone.
        QCOMPARE(commands.dialog().CheckListBox1->item(0)->checkState(), Qt::Unchecked);
        commands.dialog().BitBtn2->click();
    });
    // The dialog opens modally here and is answered by the callback queued above, which ends with
    // Cancel.
    commands.NeuerExecute(false);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].caption, QStringLiteral("Neue Gruppe"));
    QCOMPARE(prompts.asked[0].prompt, QStringLiteral("Bezeichnung"));
    QCOMPARE(prompts.asked[0].maxLength, 100);
    // The group created inside the cancelled dialog remains in the database and in the group list,
    // while no athlete is added.
    QCOMPARE(commands.groups().names(), QStringList({"Alt", "Kader"}));
    QCOMPARE(f.rowCount(QStringLiteral("BGruppen")), 2);
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 1);
    // The selector was refilled after the new group: "alle" plus two groups, with the selection
    // back on "alle".
    QCOMPARE(main.selector->count(), 3);
    QCOMPARE(main.selector->currentText(), QStringLiteral("alle"));
    QVERIFY(prompts.errors.isEmpty());
}

void TestAthleteDialog::newAthleteThroughDialog()
{
    START_FIXTURE(f);
    f.addGroup(QStringLiteral("A"));
    f.addGroup(QStringLiteral("B"));
    f.addAthlete(QStringLiteral("Zahn"), QStringLiteral("Udo"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    int listChanges = 0;
    // Counts notifications; one is expected for the single saved athlete.
    commands.setOnAthleteListChanged([&] { ++listChanges; });
    whenModal([&](QWidget *) {
        TForm4 &d = commands.dialog();
        // Quote, semicolon, percent sign and umlauts must reach the database unchanged, as the
        // field comparisons below check.
        QTest::keyClicks(d.Edit1, QStringLiteral("O'Brien"));
        d.Edit2->setText(QStringLiteral("Müller; Jörg"));
        d.DateTimePicker1->setDate(QDate(2010, 7, 1));
        d.Memo1->setPlainText(QStringLiteral("50% mehr"));
        // Checking only the second group stores the group string "G2&"; with no sex chosen, -1 is
        // stored.
        d.CheckListBox1->item(1)->setCheckState(Qt::Checked);
        d.BitBtn1->click();
    });
    commands.NeuerExecute(false);
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 2);
    // The new row is found by name through search, which makes it current, so its id can be read.
    QVERIFY(commands.search().findFirst(QStringLiteral("O'Brien")));
    const long long id = *commands.athletes().currentId();
    QCOMPARE(f.athleteField(id, QStringLiteral("VORNAME")), QStringLiteral("Müller; Jörg"));
    QCOMPARE(f.athleteValue(id, QStringLiteral("GESCHLECHT")).toInt(), -1);
    QCOMPARE(f.athleteValue(id, QStringLiteral("GEB")).toDate(), QDate(2010, 7, 1));
    QCOMPARE(f.athleteField(id, QStringLiteral("BEMERKUNG1")), QStringLiteral("50% mehr"));
    // The second group checked alone gives the same group string that showed only row 1 checked in
    // the sizing test.
    QCOMPARE(f.athleteField(id, QStringLiteral("GRUPPE")), QStringLiteral("G2&"));
    QCOMPARE(listChanges, 1);

    // Cancel stores nothing.
    whenModal([&](QWidget *) {
        // Text typed into a cancelled dialog is thrown away: the row count stays at 2.
        QTest::keyClicks(commands.dialog().Edit1, QStringLiteral("Nie"));
        commands.dialog().BitBtn2->click();
    });
    commands.NeuerExecute(false);
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 2);
}

void TestAthleteDialog::renamedGroupWhileChangingAthlete()
{
    START_FIXTURE(f);
    f.addGroup(QStringLiteral("A"));
    // Adler belongs to group string "G1&", which is the only group, "A", checked in the dialog.
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"), QStringLiteral("G1&"));
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    prompts.textAnswers = {QStringLiteral("A neu")};
    whenModal([&](QWidget *) {
        TForm4 &d = commands.dialog();
        QCOMPARE(d.Edit1->text(), QStringLiteral("Adler"));
        QCOMPARE(d.CheckListBox1->item(0)->checkState(), Qt::Checked);
        // Button3 renames the selected group; the question starts from its current name "A", and
        // the list item takes the new name while keeping its check.
        d.Button3->click();
        QCOMPARE(d.CheckListBox1->item(0)->text(), QStringLiteral("A neu"));
        d.Edit2->setText(QStringLiteral("Johann"));
        d.BitBtn1->click();
    });
    commands.aendernExecute();
    QCOMPARE(prompts.asked.value(0).caption, QStringLiteral("Gruppe ändern"));
    QCOMPARE(prompts.asked.value(0).initial, QStringLiteral("A"));
    QCOMPARE(f.athleteField(adler, QStringLiteral("VORNAME")), QStringLiteral("Johann"));
    // Renaming changes only the group's name: Adler keeps the string "G1&", while the GRUPPEN
    // column of Query1 shows the new name.
    QCOMPARE(f.athleteField(adler, QStringLiteral("GRUPPE")), QStringLiteral("G1&"));
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 2);
    // Moves Query1 to Adler's row so its GRUPPEN field can be read.
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), adler));
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QStringLiteral("A neu"));
}

void TestAthleteDialog::textsOutsideTheBasicPlaneKeepTheirLength()
{
    // The columns count characters; an emoji is one character but two UTF-16 units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x83"); // U+1F3C3 runner
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E
    // 50 characters made of 100 UTF-16 units fill the 50-character name exactly; the first name
    // has 2 + 48 = 50 characters and the remark 1 + 99 = 100.
    const QString name = emoji.repeated(50);
    const QString vorname = QStringLiteral("Jo") + clef.repeated(48);
    const QString remark = QStringLiteral("\u00e4") + emoji.repeated(99);
    START_FIXTURE(f);
    const long long id = f.addAthlete(name, vorname);
    {
        // The remark is written with plain SQL and committed before start, so the queries opened
        // by start already see it.
        QSqlQuery q(f.data->database());
        QVERIFY(q.prepare(QStringLiteral("update sportler set BEMERKUNG1 = ? where ID = ?")));
        q.addBindValue(remark);
        q.addBindValue(id);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        f.data->CommitRetaining();
    }
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    // Makes this athlete the current row, so aendernExecute opens it.
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), id));
    QString shownName, shownRemark, afterTyping, afterInsert;
    whenModal([&](QWidget *) {
        TForm4 &d = commands.dialog();
        shownName = d.Edit1->text();
        shownRemark = d.Memo1->toPlainText();
        // A further character goes beyond the column and is refused whole.
        d.Edit1->end(false);
        QTest::keyClicks(d.Edit1, QStringLiteral("x"));
        afterTyping = d.Edit1->text();
        d.Edit1->insert(emoji);
        afterInsert = d.Edit1->text();
        d.BitBtn1->click();
    });
    commands.aendernExecute();
    QCOMPARE(shownName, name);
    QCOMPARE(shownRemark, remark);
    QCOMPARE(afterTyping, name);
    QCOMPARE(afterInsert, name);
    // Saving the unchanged dialog writes all three texts back without any loss.
    QCOMPARE(f.athleteField(id, QStringLiteral("NAME")), name);
    QCOMPARE(f.athleteField(id, QStringLiteral("VORNAME")), vorname);
    QCOMPARE(f.athleteField(id, QStringLiteral("BEMERKUNG1")), remark);

    // A text pasted beyond the limit is cut after whole characters.
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    TForm4 dialog(groups, list, prompts);
    dialog.prepareNew();
    // 61 characters set at once keep the first 50, 'a' plus 49 pairs; the memo keeps 100 of 101.
    dialog.Edit2->setText(QStringLiteral("a") + emoji.repeated(60));
    QCOMPARE(dialog.Edit2->text(), QStringLiteral("a") + emoji.repeated(49));
    dialog.Memo1->setPlainText(emoji.repeated(101));
    QCOMPARE(dialog.Memo1->toPlainText(), emoji.repeated(100));
}

void TestAthleteDialog::renameStopsOnSameNameOrCancel()
{
    START_FIXTURE(f);
    f.addGroup(QStringLiteral("Kader"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    commands.fillGroupSelector();
    TForm4 &d = commands.dialog();
    // The dialog is prepared but not executed; the button slots below are called directly.
    d.prepareNew();
    // Refilling the selector would drop this entry, so a count of 3 ("alle", "Kader", this entry)
    // shows it was not refilled.
    main.selector->addItem(QStringLiteral("Marke")); // shows whether the selector was refilled
    // The same name and a cancel both end the rename without changing the group or refilling the
    // selector.
    prompts.textAnswers = {QStringLiteral("Kader"), std::nullopt};
    d.Button3Click();
    d.Button3Click();
    QCOMPARE(main.selector->count(), 3);
    QCOMPARE(commands.groups().names(), QStringList{"Kader"});
    // An empty text is a real answer, unlike nullopt: the group is renamed to "", and the refilled
    // selector holds "alle" and "".
    prompts.textAnswers = {QString()};
    d.Button3Click();
    QCOMPARE(commands.groups().names(), QStringList{""});
    QCOMPARE(main.selector->count(), 2);
    // Removing the selected (now unnamed) group.
    d.Button2Click();
    QCOMPARE(f.rowCount(QStringLiteral("BGruppen")), 0);
    QCOMPARE(d.CheckListBox1->count(), 0);
    QVERIFY(!d.Button2->isEnabled());
    QVERIFY(!d.Button3->isEnabled());
    QVERIFY(prompts.errors.isEmpty());
}

void TestAthleteDialog::groupSelectorFiltersList()
{
    START_FIXTURE(f);
    f.addGroup(QStringLiteral("Kader"));
    f.addGroup(QStringLiteral("Jugend"));
    f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"), QStringLiteral("G2&"));
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"), QStringLiteral("G1&"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    commands.fillGroupSelector();
    // Index 2 is the second group, so the list query gains a second line filtering on "G2&" and
    // shows only Adler.
    main.selector->setCurrentIndex(2);
    commands.ComboBox1Change();
    QCOMPARE(f.listedNames(), QStringList{"Adler"});
    QCOMPARE(f.data->Query1.SQL.lines().value(1), QStringLiteral("where Gruppe like '%G2&%'"));
    // Sorting by a column title keeps the group filter.
    commands.DBGrid1TitleClick(2);
    QCOMPARE(f.listedNames(), QStringList{"Adler"});
    // "alle" drops the filter, and the list is ordered by first name: Eva before Hans.
    main.selector->setCurrentIndex(0);
    commands.ComboBox1Change();
    QCOMPARE(f.listedNames(), QStringList({"Berg", "Adler"}));
    QCOMPARE(f.data->Query1.SQL.lines(), QStringList({"select * from sportler", "order by Vorname"}));
}

void TestAthleteDialog::searchCommandTellsWhenNothingMore()
{
    START_FIXTURE(f);
    f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Adler"));
    f.addAthlete(QStringLiteral("Cramer"), QStringLiteral("Eva"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    const QString message = QStringLiteral("Die Datenbank wurde durchsucht. Keine weiteren Einträge gefunden");
    // "Adler" matches Adler's name and Berg's first name; false asks for the text, while true
    // continues with the last text without asking.
    prompts.textAnswers = {QStringLiteral("Adler")};
    commands.Suchen1Click(false);
    QCOMPARE(prompts.asked.value(0).caption, QStringLiteral("Suche nach:"));
    QCOMPARE(prompts.asked.value(0).prompt, QString());
    QCOMPARE(prompts.asked.value(0).initial, QString());
    QCOMPARE(f.currentName(), QStringLiteral("Adler"));
    commands.Suchen1Click(true);
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
    QVERIFY(prompts.informed.isEmpty());
    // Saved so the failing search can be shown not to trigger the handler again.
    const int handlerRuns = f.observer.commandsEnabledCalls;
    commands.Suchen1Click(true);
    // With nothing further found, the message appears, the current row stays on Berg and the
    // handler count is unchanged.
    QCOMPARE(prompts.informed, QStringList{message});
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
    QCOMPARE(f.observer.commandsEnabledCalls, handlerRuns);
    // A cancelled question searches for the empty text.
    commands.Suchen1Click(false);
    // The search for the empty text also ends in the message.
    QCOMPARE(prompts.informed.size(), 2);
}

void TestAthleteDialog::deleteAthleteAsksFirst()
{
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    f.addMeasurement(adler, 1);
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    // The first question is refused and nothing is deleted; the second deletes Adler together with
    // his measurements, and Berg becomes current.
    prompts.confirmAnswers = {false, true};
    commands.PatLoeschenExecute();
    QCOMPARE(prompts.confirmed, QStringList{"Sportler Adler wirklich löschen ?"});
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 2);
    commands.PatLoeschenExecute();
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 1);
    QCOMPARE(f.unitCount(adler), 0);
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
}

void TestAthleteDialog::deleteMeasurementTakesTheChosenMeasurement()
{
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long first = f.addMeasurement(adler, 2);
    const long long second = f.addMeasurement(adler, 2);
    // The mode is set before start, and the main window is shown and active so that focus in the
    // window is real.
    f.observer.mode = Mode::NtgSingle;
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    main.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&main.window));

    // Nothing selected: nothing asked, nothing deleted.
    commands.MessungloeschenExecute();
    QVERIFY(prompts.confirmed.isEmpty());

    // Chosen in the NTG list: the athlete is located again afterwards.
    main.chosen = ChosenMeasurement{second, true};
    // Refused once, then accepted: only second is deleted, Query2 is reopened with one row, and
    // Adler is current again.
    prompts.confirmAnswers = {false, true};
    commands.MessungloeschenExecute();
    QCOMPARE(prompts.confirmed, QStringList{"Diesen Datensatz wirklich löschen ?"});
    QCOMPARE(f.unitCount(adler), 2);
    commands.MessungloeschenExecute();
    QCOMPARE(f.unitCount(adler), 1);
    QCOMPARE(f.noteOf(first), QString()); // the other row is still there
    QCOMPARE(f.data->Query2.RecordCount(), 1);
    QCOMPARE(f.currentName(), QStringLiteral("Adler"));

    // Chosen in the CMJ list (no list focused): nothing to locate again.
    main.chosen = ChosenMeasurement{first, false};
    // One accepted question deletes first; three questions have been asked in all.
    prompts.confirmAnswers = {true};
    commands.MessungloeschenExecute();
    QCOMPARE(prompts.confirmed.size(), 3);
    QCOMPARE(f.unitCount(adler), 0);
}

void TestAthleteDialog::noteAndDeleteAllCommands()
{
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    // The note "alt" is offered as the initial text with a limit of 100; an empty answer, which is
    // not a cancel, clears the note.
    const long long unit = f.addMeasurement(adler, 1, QStringLiteral("alt"));
    f.addMeasurement(adler, 4);
    f.start();
    MainWindowStandIn main;
    ScriptedPrompts prompts;
    AthleteCommands commands(*f.data, *f.lists, main.widgets(), prompts);
    prompts.textAnswers = {QString()};
    commands.Kommunikationprfen1Click();
    QCOMPARE(prompts.asked.value(0).caption, QStringLiteral("Notiz hinzufügen"));
    QCOMPARE(prompts.asked.value(0).prompt, QString());
    QCOMPARE(prompts.asked.value(0).initial, QStringLiteral("alt"));
    QCOMPARE(prompts.asked.value(0).maxLength, 100);
    QCOMPARE(f.noteOf(unit), QString());

    // The question names the athlete; after one refusal both measurements are still there, after
    // acceptance none are.
    prompts.confirmAnswers = {false, true};
    commands.AlleLoeschenExecute();
    QCOMPARE(prompts.confirmed, QStringList{"Alle Daten von Adler löschen ?"});
    QCOMPARE(f.unitCount(adler), 2);
    commands.AlleLoeschenExecute();
    QCOMPARE(f.unitCount(adler), 0);
    QVERIFY(prompts.errors.isEmpty());
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication, created before any test runs.
    QApplication app(argc, argv);
    useOwnEngineLockFolder();
    TestAthleteDialog test;
    // Records this source file's folder, which Qt Test uses to locate test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_athlete_dialog.moc"
