// A long session in one process: 100,000 queries through the window, every
// kind of answer and the error report in turn. What it looks for is a leak:
// once warm, the resident memory may not grow by more than 1 MiB (and the
// sanitizer build's LeakSanitizer checks the same run at exit).

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>

#include <unistd.h>
#include <array>
#include <fstream>

#include "Unit1.h"
#include "error_report.h"
#include "ui_Unit1.h"
#include "ui_test_main.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZELQUA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELQUA_ASAN 1
#endif
#endif

namespace {

// One entry per kind of answer, and blanks only for the conversion error.
const std::array<QString, 8> kEntries = {
    QString(),
    QStringLiteral("-"),
    QStringLiteral("abc"),
    QStringLiteral("2147483648"),
    QStringLiteral("0"),
    QStringLiteral("2000"),
    QStringLiteral("1900"),
    QStringLiteral("   "),
};

constexpr int kQueries = 100000;
constexpr int kWarmUpQueries = 2000;
constexpr long kAllowedGrowth = 1024L * 1024L;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class SoakTest : public QObject {
    Q_OBJECT

  private slots:
    void ResidentMemoryStaysFlatOverAHundredThousandQueries() {
        // Qt keeps drawn pixmaps up to its cache's limit (10 MiB by default),
        // and Qt 6.8 adds some for every new message box: a bound of Qt's own,
        // not a leak, so the cache is off while the growth is measured.
        const int pixmapCacheLimit = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(0);
        int boxes = 0;
        const zelqua::ErrorBoxPresenter previous =
            zelqua::SetErrorBoxPresenter([&boxes](QMessageBox&) { ++boxes; });
        zelqua::qt::TForm1 form;
        form.show();
        const Ui::TForm1& controls = form.Controls();

        long warm = 0;
        for (int query = 0; query < kQueries; ++query) {
            if (query == kWarmUpQueries) {
                warm = ResidentBytes();
            }
            controls.Edit1->setText(kEntries[static_cast<std::size_t>(query) % kEntries.size()]);
            controls.Button1->click();
            // Paints and deferred deletions happen as they would between clicks.
            if (query % 100 == 0) {
                QCoreApplication::processEvents();
            }
        }
        QCoreApplication::processEvents();
        const long growth = ResidentBytes() - warm;
        zelqua::SetErrorBoxPresenter(previous);
        QPixmapCache::setCacheLimit(pixmapCacheLimit);

        QCOMPARE(boxes, kQueries / static_cast<int>(kEntries.size()));
        qInfo("resident memory after warm-up grew by %ld KiB over %d queries", growth / 1024,
              kQueries - kWarmUpQueries);
#ifndef ZELQUA_ASAN
        // AddressSanitizer holds freed memory back on purpose, so only the
        // plain build measures; the sanitizer build checks for leaks instead.
        QVERIFY2(growth <= kAllowedGrowth, "resident memory grew by more than 1 MiB");
#endif
    }
};

}  // namespace

ZELQUA_UI_TEST_MAIN(SoakTest)
#include "soak_test.moc"
