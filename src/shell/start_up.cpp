#include "shell/start_up.h"
#include "shell/store_recovery.h"

#include <QDir>
#include <QFile>

#include "shell/form1.h"
#include "app/logic/app_log.h"
#include "app/logic/settings_file.h"
#include "app/logic/settings_record.h"
#include "app/logic/utilities.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/system/app_paths.h"
#include "platform/system/atomic_file.h"
#include "platform/system/bounded_read.h"
#include "retrieval/logic/path_variables.h"

namespace shell {

namespace {

// The radar image server that RadarImgBase starts from: the stand-in on this machine.
const char kRadarImgBase[] = "http://127.0.0.1:8088/ridge/RadarImg";

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Creates a directory unless it is there; false when it is still missing afterwards.
bool MakeDir(const QString& path) {
  if (app::DirMissing(path) == 0) return true;
  QDir().mkdir(path);
  return app::DirMissing(path) == 0;
}

// What reading the user's settings gave; on a failure StepText names the step and the file.
struct Loaded {
  bool ok = false;
  bool fileRead = false;  // the user's settings file was read (or a copy of it kept)
  QByteArray record;      // the record as read, for the first start's write
};

Loaded ReadUserSettings(const app::Paths& paths, app::StartUpState& su, app::Settings& settings) {
  Loaded result;
  const QString user = paths.UserAppDir;
  // The user data tree.
  su.StepText = Native(user) + QStringLiteral(" Dir, or Error Creating It");
  if (!QDir().mkpath(user) || app::DirMissing(user) != 0) return result;
  su.StepText = QStringLiteral("No App Data Directory, Or Error Accessing It");
  for (const char* sub : {"OpCities", "Loop Images"}) {
    const QString dir = user + QLatin1Char('/') + QLatin1String(sub);
    su.StepText = Native(dir) + QStringLiteral(" Dir, or Error Creating It");
    if (!MakeDir(dir)) return result;
  }
  su.StepText = QStringLiteral(" Error Creating /Loop Images/... Set1 - Set20 Subdirs ");
  for (int n = 1; n <= app::MaxFrames; ++n) {
    if (!MakeDir(user + QStringLiteral("/Loop Images/Set") + QString::number(n))) return result;
  }
  const QString sets = user + QStringLiteral("/Saved Image Sets");
  su.StepText = Native(sets) + QStringLiteral(" Dir, or Error Creating It");
  if (!MakeDir(sets)) return result;

  // The settings file: the template copied on the first start.
  su.IniPath = user + QStringLiteral("/Cumulor.ini");
  if (app::FileMissing(su.IniPath) != 0) {
    const QString templ = paths.AppDir + QStringLiteral("/Cumulor.ini");
    su.StepText = QStringLiteral("The settings template ") + Native(templ) +
                  QStringLiteral(" is missing, or could not be read");
    if (app::FileMissing(templ) != 0) return result;
    // The template's bytes in a new file of the user's: a copy would keep the mode of a
    // template installed read-only, and no setting would ever be saved. Shipped with the
    // program, which an installation may link; a record and a byte more: a longer template is
    // refused when the copy is read.
    const platform::Result<platform::FileStart> source =
        platform::ReadFileStart(templ, app::kSettingsRecordSize + 1, platform::AtLink::Follow);
    if (!source) return result;
    su.StepText = Native(su.IniPath) +
                  QStringLiteral(" could not be made from the settings template ") + Native(templ);
    if (!platform::WriteFileAtomically(su.IniPath, source->bytes)) return result;
  }

  su.StepText = Native(su.IniPath) + QStringLiteral(" could not be read");
  platform::Result<app::SettingsAsRead> read = app::ReadSettingsFile(su.IniPath);
  if (!read) {
    su.StepText = read.error() + QStringLiteral("\r\nThe settings could not be read; ") +
                  QStringLiteral("default settings are used.");
    if (QFile::exists(su.IniPath) && app::FileMissing(su.IniPath) == 0) {
      // A file of the wrong size (a pipe, a link to anything but a plain file of this user): set
      // aside by its name, so that the settings written at close replace nothing that cannot be got
      // back.
      const platform::Result<QString> kept = app::KeepBadSettingsFile(su.IniPath);
      if (kept) {
        result.fileRead = true;
        su.StepText +=
            QStringLiteral("\r\nThe file was kept as ") + Native(*kept) + QStringLiteral(".");
      } else {
        qCWarning(app::lcApp).noquote()
            << "the unreadable settings file was not kept:" << kept.error();
      }
    }
    return result;
  }
  result.fileRead = true;
  result.record = read->record;
  settings = read->settings;
  result.ok = true;
  return result;
}

}  // namespace

Program::Program() = default;
Program::~Program() = default;

MainResult Main(Program& program, const MainOptions& options) {
  app::AppState& st = app::State();

  st.paths.AppDir =
      options.appDir.isEmpty() ? platform::AppDirPath() : QDir::cleanPath(options.appDir);
  st.paths.UserAppDir = platform::UserAppDirPath();

  // One copy of the program per data folder, wherever the copies were started from: the lock
  // lies in the folder and is taken before anything there is read or cleaned up.
  QDir().mkpath(st.paths.UserAppDir);
  program.lock_ = std::make_unique<platform::SingleInstanceLock>(st.paths.UserAppDir);
  if (!program.lock_->tryLock()) {
    if (program.lock_->foreign()) {
      // Something else lies at the lock's name (a link, a pipe, another user's file): it is left
      // as it is, and without the lock the folder is not the program's to use.
      const QString why = program.lock_->failure();
      program.lock_.reset();
      app::ShowMsgWind(app::MsgOkay,
                       QStringLiteral("\r\n\r\n") + app::AppTitle() +
                           QStringLiteral(" Cannot Start:\r\n") + why +
                           QStringLiteral(".\r\nRemove It, Then Start ") + app::AppTitle() +
                           QStringLiteral(" Again."),
                       0, nullptr);
      return MainResult::Refused;
    }
    if (program.lock_->failure().isEmpty()) {
      program.lock_.reset();
      app::ShowMsgWind(app::MsgOkay,
                       QStringLiteral("\r\n\r\n\r\nRunning Multiple Instances Of\r\n") +
                           app::AppTitle() + QStringLiteral("\r\nIs Not Supported."),
                       0, nullptr);
      return MainResult::Refused;
    }
    // A folder that cannot be locked at all (it cannot be made, its file system has no locks):
    // the start goes on, and the steps below report what fails in the folder itself.
    qCWarning(app::lcApp).noquote() << "the data folder is not locked:" << program.lock_->failure();
  }

  {
    // Before the data tree is made up again and anything reads it.
    app::Paths store;
    retrieval::SetPathVariables(store, st.paths.AppDir, st.paths.UserAppDir, 0);
    RecoverWorkingStore(store);
  }
  const Loaded loaded = ReadUserSettings(st.paths, st.startup, st.settings);
  st.form1.SettingsWritable = loaded.fileRead;
  if (loaded.ok) {
    if (st.settings.RecordState < 0) {
      app::ApplyFirstRunDefaults(st.settings, st.paths.UserAppDir);
      // A failure is passed over; the start goes on with the settings in memory.
      if (const platform::Result<> written =
              app::WriteFirstRunSettingsFile(st.startup.IniPath, loaded.record);
          !written)
        qCWarning(app::lcApp).noquote()
            << "the first start's settings were not written:" << written.error();
    }
    app::ApplyStartupRules(st.settings);
  } else {
    // The error path: defaults in memory, one message; nothing is written to the file now.
    app::ApplyErrorPathDefaults(st.settings, st.paths.UserAppDir);
    app::ShowMsgWind(app::MsgOkay, QStringLiteral("Open Error - \r\n") + st.startup.StepText, 0,
                     nullptr);
  }
  st.startup.StepText = QStringLiteral("After.. ") + st.startup.IniPath +
                        QStringLiteral(" ..Read, Sub_Main App. Boot Error");

  // No visual theme on this platform: the classic colours.
  st.form1.ThemeBackColor = app::ClassicBackColor;
  st.form1.ThemePad = 0;

  // Set also after a failure, so that the program works with its defaults.
  const QString appDir = st.paths.AppDir;
  const QString userAppDir = st.paths.UserAppDir;
  retrieval::SetPathVariables(st.paths, appDir, userAppDir, st.settings.SiteMapPage);
  st.process.RadarImgBase = QString::fromLatin1(kRadarImgBase);
  st.startup.CaptionNoSite = QStringLiteral("      (No Site Loaded)");
  st.startup.CaptionCleared = QStringLiteral("  (Cleared For New Site)");
  st.startup.CaptionLoadError = QStringLiteral("       (Error Loading)");

  Windows& w = program.windows_;
  // Its double-click goes through the one link opener, which reports a page it cannot open.
  retrieval::Form8Hooks filesHooks;
  filesHooks.OpenInBrowser = [&w](const QString& url) {
    if (w.form5) w.form5->OpenPage(url);
  };
  w.form8 = std::make_unique<retrieval::Form8>(st.settings, st.process, std::move(filesHooks));
  w.form9 = std::make_unique<geo::Form9>(st.settings);
  w.form2 = std::make_unique<display::Form2>();
  w.form5 = std::make_unique<app::Form5>(st.paths);
  w.form6 = std::make_unique<display::Form6>();
  w.form1 = std::make_unique<Form1>(w);
  app::SetDefaultMsgOwner(w.form1.get());
  // A start made while this program closes waits for it; the lock goes with the window, not
  // with the rest of the program's ending.
  platform::SingleInstanceLock* lock = program.lock_.get();
  w.form1->onClosing = [lock] { lock->markClosing(); };
  QObject::connect(w.form1.get(), &platform::Form::unloaded, w.form1.get(),
                   [lock] { lock->release(); });
  w.form8->Load();
  w.form9->Load();
  w.form2->Load();
  w.form5->Load();
  w.form6->Load();
  w.form1->Show();
  // A close box, a logout or a kill request closes the window in every state: settings and
  // record are written.
  w.form1->RouteCloseRequests();
  return MainResult::Shown;
}

}  // namespace shell
