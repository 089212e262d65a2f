// Large containers are freed on a pool thread and left empty for the caller;
// small ones are freed at once.
#include "storage/BackgroundRelease.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

namespace {
// Notes the thread that destroys it.
struct Tracked {
    std::atomic<QThread *> *destroyedOn = nullptr;
    ~Tracked()
    {
        if (destroyedOn)
            destroyedOn->store(QThread::currentThread());
    }
};
} // namespace

class TestBackgroundRelease : public QObject {
    Q_OBJECT
private slots:
    void release_data();
    void release();
};

void TestBackgroundRelease::release_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("onThisThread");
    QTest::newRow("small: here") << 3 << true;
    QTest::newRow("large: on a pool thread") << int(BackgroundRelease::MinimumSize) << false;
}

void TestBackgroundRelease::release()
{
    QFETCH(int, size);
    QFETCH(bool, onThisThread);
    std::atomic<QThread *> destroyedOn{nullptr};
    std::vector<Tracked> rows(static_cast<std::size_t>(size));
    rows.back().destroyedOn = &destroyedOn;

    BackgroundRelease::release(rows);

    QVERIFY(rows.empty());
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(destroyedOn.load() != nullptr);
    QCOMPARE(destroyedOn.load() == QThread::currentThread(), onThisThread);
}

QTEST_GUILESS_MAIN(TestBackgroundRelease)
#include "tst_backgroundrelease.moc"
