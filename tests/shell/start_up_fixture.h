#pragma once
// A start in a scratch world: the user's data (and the program's lock) under a temporary
// XDG_DATA_HOME, the shipped files in a temporary AppDir (with a copy of the built settings
// template), a 1280 x 1024 screen, the virtual clock and scripted messages.
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "shell/form1.h"
#include "shell/start_up.h"
#include "app/logic/settings_file.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/forms/sys_info.h"
#include "platform/timing/clock.h"
#include "platform/timing/virtual_clock.h"
#include "support/temp_dir.h"

namespace app {

class StartUpFixture : public ::testing::Test {
 protected:
  StartUpFixture()
      : oldXdg_(qgetenv("XDG_DATA_HOME")),
        useClock_(clock_),
        screen_(QRectF(0, 0, 19200, 15360), QRectF(0, 0, 19200, 15360)) {
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    QFile::copy(QStringLiteral(CUMULOR_SHIPPED_DATA "/Cumulor.ini"), templatePath());
    fresh();
  }
  ~StartUpFixture() override {
    program_.reset();
    state_.reset();
    if (oldXdg_.isNull()) {
      qunsetenv("XDG_DATA_HOME");
    } else {
      qputenv("XDG_DATA_HOME", oldXdg_);
    }
  }

  // A new program and fresh shared variables, as at a new start of the program.
  void fresh() {
    program_.reset();
    state_.reset();
    state_ = std::make_unique<ScopedAppState>();
    program_ = std::make_unique<shell::Program>();
  }

  // Main, then the events that follow the show (the first activation among them).
  shell::MainResult start() {
    const shell::MainResult result = shell::Main(*program_, shell::MainOptions{appDir_.path()});
    QCoreApplication::processEvents();
    return result;
  }

  // Closes the main window as the user does, and lets the close's waits pass.
  void closeMainWindow() { program_->form1()->close(); }

  QString userDir() const { return data_.path() + QStringLiteral("/Cumulor"); }
  QString iniPath() const { return userDir() + QStringLiteral("/Cumulor.ini"); }
  QString templatePath() const { return appDir_.file(QStringLiteral("Cumulor.ini")); }
  Settings& settings() { return State().settings; }
  shell::Form1& form1() { return *program_->form1(); }
  shell::Program& program() { return *program_; }

  Settings readFile() {
    const platform::Result<SettingsAsRead> read = ReadSettingsFile(iniPath());
    EXPECT_TRUE(read) << read.error().toStdString();
    return read.valueOr({}).settings;
  }

  testsupport::TempDir data_, appDir_;
  QByteArray oldXdg_;
  platform::VirtualClock clock_;
  platform::ScopedClock useClock_;
  platform::ScopedScreen screen_;
  ScopedMsgScript messages_;
  std::unique_ptr<ScopedAppState> state_;
  std::unique_ptr<shell::Program> program_;
};

}  // namespace app
