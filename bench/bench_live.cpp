// A 60-minute Wirbelo measurement at 10 contacts per second through the live
// path: the serial port object and the frame reader on a pseudo-terminal,
// the decoder, the measurement session and the main window's live views on
// the offscreen platform. The device's byte stream is recorded beforehand;
// each polling pass gets the bytes of its 100 ms and is run at once, so the
// hour passes far faster than real time.
//
// Reported: the processing time (thread CPU) of the first, the second and
// the last minute, the ratios of the last to the first and to the second (the views must cost the same per event however long
// the run: the last within 1.5 times the first), the whole hour, and how many
// times faster than real time that is. Every event must have been decoded.

#include "DeviceStream.h"

#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementState.h"
#include "app/TForm1.h"
#include "device/PortMap.h"
#include "device/sim/PseudoTerminal.h"
#include "presentation/MeasurementSession.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <benchmark/benchmark.h>
#include <ctime>
#include <sys/ioctl.h>
#include <vector>

namespace {

constexpr int Countdown = 3;
constexpr int ExerciseSeconds = 3600;
constexpr int ContactsPerSecond = 10;
constexpr int PassesPerMinute = 600;

double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Byte offsets in the stream where each 100 ms pass of device time ends.
std::vector<qsizetype> passEnds(const QByteArray &bytes)
{
    std::vector<qsizetype> ends;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size(); at += TimerRecord::FrameSize) {
        const _Timer r = TimerRecord::fromBytes(p + at + 1);
        const double t = TimerRecord::eventTime(r);
        const std::size_t pass = std::size_t(t * 10);
        while (ends.size() <= pass)
            ends.push_back(at);
        ends[pass] = at + TimerRecord::FrameSize;
    }
    for (std::size_t i = 1; i < ends.size(); ++i)
        ends[i] = std::max(ends[i], ends[i - 1]);
    return ends;
}

void LiveWirbeloHour(benchmark::State &st)
{
    const DeviceStream stream = DeviceStream::steps(Countdown + ExerciseSeconds, ContactsPerSecond);
    const std::vector<qsizetype> ends = passEnds(stream.bytes);

    for (auto _ : st) {
        PseudoTerminal pty;
        QString error;
        if (!pty.open(&error)) {
            st.SkipWithError(qPrintable(error));
            return;
        }
        QMap<int, QString> ports{{1, pty.slavePath()}};
        PortMap portMap(&ports);
        AppSettings settings;
        settings.Modus = 1;
        settings.CountDown = Countdown;
        settings.Sekunden = ExerciseSeconds;
        settings.ComPort = 1;
        settings.TonAn = false;
        MeasurementState state;
        TForm1Services services;
        services.settings = &settings;
        services.state = &state;
        services.ports = &portMap;
        TForm1 window(services);
        window.resize(1400, 900);
        window.show();
        QCoreApplication::processEvents();

        window.session().toggle();
        if (!window.control().isRunning()) {
            st.SkipWithError("the measurement did not start");
            return;
        }
        // The bench runs the passes itself, one per 100 ms of device time.
        window.control().Timer2().setInterval(24 * 3600 * 1000);

        std::vector<double> minutes;
        double minute = 0;
        double total = 0;
        qsizetype sent = 0;
        for (std::size_t pass = 0; pass < ends.size() && window.control().isRunning(); ++pass) {
            const QByteArray chunk = stream.bytes.mid(sent, ends[pass] - sent);
            sent = ends[pass];
            if (pty.write(chunk) != chunk.size()) {
                st.SkipWithError("the pseudo-terminal took not all bytes");
                return;
            }
            // The line passes bytes on with a small delay: wait until they are there.
            int queued = 0;
            QDeadlineTimer deadline(2000);
            while (::ioctl(pty.slaveFd(), FIONREAD, &queued) == 0 && queued < chunk.size() && !deadline.hasExpired())
                QThread::usleep(20);

            const double before = threadSeconds();
            window.control().Timer2_HiTimer();
            QCoreApplication::processEvents();
            const double spent = threadSeconds() - before;
            minute += spent;
            total += spent;
            if ((pass + 1) % PassesPerMinute == 0) {
                minutes.push_back(minute);
                minute = 0;
            }
        }
        if (window.control().isRunning()) {
            st.SkipWithError("the measurement did not end by its exercise time");
            return;
        }
        if (state.RawRecords.size() != std::size_t(stream.events)) {
            st.SkipWithError("not every event was decoded");
            return;
        }
        if (qEnvironmentVariableIsSet("BENCH_LIVE_MINUTES"))
            for (std::size_t m = 0; m < minutes.size(); ++m)
                fprintf(stderr, "minute %zu: %.1f ms\n", m + 1, minutes[m] * 1000);
        st.SetIterationTime(total);
        st.counters["events"] = double(stream.events);
        st.counters["first_minute_ms"] = minutes.front() * 1000;
        st.counters["last_minute_ms"] = minutes.back() * 1000;
        st.counters["last_over_first"] = minutes.back() / minutes.front();
        // The first minute also pays for the window's first layout and
        // drawing; the second shows the steady cost.
        st.counters["second_minute_ms"] = minutes[1] * 1000;
        st.counters["last_over_second"] = minutes.back() / minutes[1];
        st.counters["hour_s"] = total;
        st.counters["times_faster_than_real"] = double(Countdown + ExerciseSeconds) / total;
    }
}

} // namespace

BENCHMARK(LiveWirbeloHour)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
