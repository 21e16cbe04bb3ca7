#pragma once
// A test's settings on Windows. For the test's lifetime HKEY_CURRENT_USER is,
// for this process, a fresh key of the test's own (RegOverridePredefKey), so
// the program's real registry calls find no settings key at first, tests that
// run at once never meet, and nothing is left behind. Beside it, a fresh
// temporary folder.
#include <filesystem>
#include <string>
#include <vector>

class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    std::filesystem::path Dir() const { return dir_; }
    // Writes the settings key with the given value lines in the registry
    // export's text ("\"Name\"=\"text\"", "\"Name\"=dword:1", "...=hex(7):61,00").
    void WriteValues(const std::vector<std::string>& valueLines) const;
    // The settings key's values in the same text, sorted: the registry keeps
    // values, not their order.
    std::vector<std::string> ValueLines() const;
    // A text value's UTF-16 exactly as the registry holds it, zeros included.
    std::wstring StoredText(const std::string& name) const;
    bool SettingsExist() const;

private:
    std::filesystem::path dir_;
    std::string key_;          // below the real HKEY_CURRENT_USER
    void* override_ = nullptr; // the open key standing in for it (an HKEY)
};
