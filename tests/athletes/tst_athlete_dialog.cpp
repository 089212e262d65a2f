#include <QtTest>
class TestAthleteDialog : public QObject { Q_OBJECT };
QTEST_MAIN(TestAthleteDialog)
#include "tst_athlete_dialog.moc"
