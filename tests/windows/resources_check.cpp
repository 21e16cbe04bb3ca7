// Checks what the program file carries besides its code: the icon with all
// eight drawn sizes, the manifest (common controls 6, sharp at every display
// scale) and the version.
//   resources_check program.exe
#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/wtext.h"

#include "platform/windows/winapi.h"

namespace {

// Counts failed checks; main prints it and returns 1 when it is not zero.
int faults = 0;

void Expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("missing: %s\n", what);
        ++faults;
    }
}

// Reads resource number 1 of the given type as raw bytes; an absent resource gives an empty
// string, which makes the later checks fail.
std::string Resource(HMODULE module, LPCWSTR type) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: resources_check program.exe\n");
        return 2;
    }
    const std::wstring path = wnd::Wide(argv[1]);
    // Mapped only for reading its resources: none of the program's code runs.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::printf("cannot open %s\n", argv[1]);
        return 1;
    }

    // The icon group: a 6-byte header, then 14 bytes per picture, width first (0 for 256).
    const std::string icons = Resource(module, RT_GROUP_ICON);
    std::vector<int> widths;
    // Stops when fewer than 14 bytes remain, so a missing icon group gives no widths.
    for (std::size_t at = 6; at + 14 <= icons.size(); at += 14) {
        // The cast keeps widths above 127 from turning negative where char is signed.
        const int width = static_cast<unsigned char>(icons[at]);
        widths.push_back(width == 0 ? 256 : width);
    }
    Expect(widths == std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256}, "the icon in its eight drawn sizes");

    // The manifest is searched as plain text, not parsed.
    const std::string manifest = Resource(module, RT_MANIFEST);
    Expect(manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
               manifest.find("version=\"6.0.0.0\"") != std::string::npos,
           "common controls 6 in the manifest");
    Expect(manifest.find("PerMonitorV2") != std::string::npos, "per-monitor DPI awareness in the manifest");

    DWORD ignored = 0;
    // A size of 0 means no version resource; the empty vector then fails the check before any
    // further call.
    std::vector<char> info(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The high word holds the major number and the low word the minor, as MAKELONG(low, high)
    // builds it.
    Expect(!info.empty() && GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()) &&
               VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
               fixed->dwFileVersionMS == MAKELONG(TOLVANE_VERSION_MINOR, TOLVANE_VERSION_MAJOR),
           "the version");
    std::printf("%d faults\n", faults);
    return faults ? 1 : 0;
}
