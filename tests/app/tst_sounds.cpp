// The signal sounds: with sound off the audio output is never opened and
// nothing about audio devices reaches the console; the first signal played
// with sound on opens it.

#include "app/SoundSignals.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QtTest>

namespace {
// Every message logged while the sound-off case runs. The case requires the list to stay empty.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

// Passes each message on to the previous handler, so console output is kept.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages.append(text);
    if (g_previous)
        g_previous(type, context, text);
}
} // namespace

class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void soundOffOpensNoOutput();
    void firstSignalOpensTheOutput();
    void missingFilesStaySilent();
};

void TestSounds::soundOffOpensNoOutput()
{
    g_messages.clear();
    // The previous handler is kept, both to pass messages on and to restore it after the case.
    g_previous = qInstallMessageHandler(collect);
    {
        SoundSignals sounds;
        sounds.setEnabled(false);
        sounds.load(QCoreApplication::applicationDirPath());
        // Loading succeeds even with sound off, so loading alone does not open the output.
        QVERIFY(sounds.beepLoaded() && sounds.hBeepLoaded());
        sounds.playBeep();
        sounds.playHBeep();
        // Gives any delayed audio work time to log before the checks.
        QTest::qWait(200);
        QVERIFY(!sounds.outputOpened());
        QVERIFY(sounds.findChildren<QSoundEffect *>().isEmpty());
        QCOMPARE(sounds.beepCount() + sounds.hBeepCount(), 0);
        sounds.unload();
    }
    // Restored before the check, so a failure message is not collected.
    qInstallMessageHandler(g_previous);
    QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
}

void TestSounds::firstSignalOpensTheOutput()
{
    SoundSignals sounds;
    sounds.load(QCoreApplication::applicationDirPath());
    QVERIFY(!sounds.outputOpened());
    // The first signal creates the output. It is one QSoundEffect per sound kind, not per play.
    sounds.playHBeep();
    QVERIFY(sounds.outputOpened());
    QCOMPARE(sounds.findChildren<QSoundEffect *>().size(), 1);
    sounds.playHBeep();
    QCOMPARE(sounds.findChildren<QSoundEffect *>().size(), 1); // opened once
    QCOMPARE(sounds.hBeepCount(), 2);
    sounds.playBeep();
    // The first beep adds its own effect, which makes two.
    QCOMPARE(sounds.findChildren<QSoundEffect *>().size(), 2);
}

void TestSounds::missingFilesStaySilent()
{
    QTemporaryDir empty;
    SoundSignals sounds;
    sounds.load(empty.path());
    QVERIFY(!sounds.beepLoaded() && !sounds.hBeepLoaded());
    sounds.playBeep();
    // The play is counted even though no file was loaded, and the output stays closed.
    QCOMPARE(sounds.beepCount(), 1);
    QVERIFY(!sounds.outputOpened());
}

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
