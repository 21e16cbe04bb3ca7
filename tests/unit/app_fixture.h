#pragma once
// A headless run of the program: a temporary settings folder, the headless
// backend, the application object and the seven forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/application.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#ifdef _WIN32
#include "platform/windows/windowsservices.h"
#include "windows/regconfig.h"
using TestServices = wnd::WindowsServices;
#else
#include "platform/linux/linuxservices.h"
using TestServices = lnx::LinuxServices;
#endif

namespace fs = std::filesystem;

#ifndef _WIN32
// XDG_CONFIG_HOME pointed at a fresh folder for the test's lifetime.
class TempConfig {
public:
    TempConfig() {
        char pattern[] = "/tmp/tolvane-test-XXXXXX";
        dir_ = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    ~TempConfig() {
        if (hadOld_)
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Dir() const { return dir_; }
    fs::path RegFile() const { return dir_ / "Kestrun" / "Tolvane.reg"; }
    // Writes the settings key with the given value lines ("\"Name\"=...").
    void WriteValues(const std::vector<std::string>& valueLines) const {
        fs::create_directories(RegFile().parent_path());
        std::ofstream out(RegFile(), std::ios::binary);
        out << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrun\\Tolvane]\n";
        for (const auto& line : valueLines) out << line << "\n";
    }
    // The value lines of the settings file, in file order.
    std::vector<std::string> ValueLines() const {
        std::vector<std::string> out;
        std::ifstream in(RegFile(), std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '"') out.push_back(line);
        return out;
    }
    bool SettingsExist() const { return fs::exists(RegFile()); }

private:
    fs::path dir_;
    std::string old_;
    bool hadOld_ = false;
};
#endif

class AppFixture : public ::testing::Test {
protected:
    TempConfig config;
    // The operating system's side, for the cache folder and the starts a test makes real.
    TestServices system;
    std::unique_ptr<vcl::headless::HeadlessBackend> backend;
    std::unique_ptr<vcl::TApplication> app;

    // Starts the program as far as the message loop, with these command-line words.
    void Start(const std::vector<std::string>& params = {}) {
        rtl::SetCommandLine("/usr/bin/tolvane", params);
        backend = std::make_unique<vcl::headless::HeadlessBackend>();
        backend->system = &system;
        app = std::make_unique<vcl::TApplication>();
        CreateApplicationForms();
    }
    // Shows the main window as the message loop does when it starts.
    void ShowMainWindow() { vcl::Application->MainForm()->Show(); }

    void TearDown() override {
        app.reset();
        backend.reset();
    }

    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> out;
        for (const auto& box : backend->errorBoxes) out.push_back(box.text);
        return out;
    }
};
