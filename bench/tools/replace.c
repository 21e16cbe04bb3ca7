/* The least a program must do to store a setting durably: replace a small
 * file COUNT times, each time writing a temporary file beside it, fsync-ing
 * it and renaming it over the file; with --sync-folder also fsync-ing the
 * folder after each rename, so that the rename itself survives a crash.
 * Prints the ns from before the first replacement until the last one
 * returned (CLOCK_MONOTONIC).
 * Usage: replace FILE COUNT [--sync-folder] */
#define _POSIX_C_SOURCE 200809L // NOLINT(bugprone-reserved-identifier): asks for POSIX
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* A registry export of the same size as the settings file, one value changed. */
static int content(char* out, size_t size, int round) {
    static const char* const names[] = {"Email", "Browser", "ICQ",       "AOL",   "Telnet",   "NetApp",
                                        "Yahoo", "HotBot",  "AltaVista", "Lycos", "InfoSeek", "Webcrawler"};
    int len = snprintf(out, size, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n");
    for (int i = 0; i < 12; ++i)
        len += snprintf(out + len, size - (size_t)len, "\"%s\"=\"%s\"\n", names[i], i == round % 12 ? "YES" : "NO");
    return len;
}

static int replace(const char* file, const char* temp, const char* folder, int round) {
    char text[1024];
    const int len = content(text, sizeof text, round);
    const int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    int ok = write(fd, text, (size_t)len) == len && fsync(fd) == 0;
    ok = close(fd) == 0 && ok && rename(temp, file) == 0;
    if (ok && folder) {
        const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = dir >= 0 && fsync(dir) == 0;
        if (dir >= 0) close(dir);
    }
    if (!ok) unlink(temp);
    return ok;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: replace FILE COUNT [--sync-folder]\n");
        return 2;
    }
    const char* file = argv[1];
    const int count = atoi(argv[2]);
    char temp[4096], folder[4096];
    snprintf(temp, sizeof temp, "%s.tmp", file);
    snprintf(folder, sizeof folder, "%s", file);
    char* slash = strrchr(folder, '/');
    if (slash)
        *slash = 0;
    else
        strcpy(folder, ".");
    const int sync_folder = argc > 3 && strcmp(argv[3], "--sync-folder") == 0;

    const long long t0 = now_ns();
    for (int i = 0; i < count; ++i)
        if (!replace(file, temp, sync_folder ? folder : NULL, i)) {
            perror("replace");
            return 1;
        }
    printf("%lld\n", now_ns() - t0);
    return 0;
}
