// Baseline for Apply: twelve settings written the plain Qt way, each
// setValue followed by sync(), so that each of them reaches the disk on its
// own as ours do (QSaveFile: a temporary file, fsync, rename). Prints the ns
// from before the first setValue until the last sync returned.
// Usage: settings_write FILE ROUND (ROUND changes every value from the last run's)
#include <QCoreApplication>
#include <QSettings>

#include <time.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: settings_write FILE ROUND\n");
        return 2;
    }
    const int round = std::atoi(argv[2]);
    QSettings settings(QString::fromLocal8Bit(argv[1]), QSettings::IniFormat);
    const char* const paths[] = {"Email", "Browser", "ICQ", "AOL", "Telnet", "NetApp"};
    const char* const flags[] = {"Yahoo", "HotBot", "AltaVista", "Lycos", "InfoSeek", "Webcrawler"};

    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    for (const char* name : paths) {
        settings.setValue(name, QStringLiteral("/usr/bin/program-%1").arg(round));
        settings.sync();
    }
    for (int i = 0; i < 6; ++i) {
        settings.setValue(flags[i], (i + round) % 2 ? "YES" : "NO");
        settings.sync();
    }
    clock_gettime(CLOCK_MONOTONIC, &t1);
    if (settings.status() != QSettings::NoError) {
        std::fprintf(stderr, "settings_write: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld\n", (t1.tv_sec - t0.tv_sec) * 1000000000LL + (t1.tv_nsec - t0.tv_nsec));
    return 0;
}
