// Linked into a window program for the startup benchmark only. As soon as
// the first paint has been carried out it prints the monotonic clock, which
// the benchmark compares with the moment it started the program, and ends the
// program, so that the peak memory covers start-up and nothing after it.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

void ReportAndQuit() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    QCoreApplication::quit();
}

class FirstPaintProbe : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            seen_ = true;
            // Queued, so that the whole window is painted and flushed first.
            QTimer::singleShot(0, &ReportAndQuit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

void InstallFirstPaintProbe() {
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintProbe(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)
