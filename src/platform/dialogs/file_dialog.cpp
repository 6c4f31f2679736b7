#include "platform/dialogs/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/forms/dialog_window.h"

namespace platform {

namespace {

ScopedFileDialogScript* g_script = nullptr;

FileDialogAnswer AnswerFor(const QString& path) {
  FileDialogAnswer a;
  if (path.isEmpty()) return a;
  a.fileName = QDir::fromNativeSeparators(path);
  a.fileTitle = QFileInfo(a.fileName).fileName();
  return a;
}

// The folder a dialog opens in when the caller's does not exist: the user's documents, else
// the home folder (never the program's working directory).
QString StartFolder(const QString& initialDir) {
  if (!initialDir.isEmpty() && QFileInfo(initialDir).isDir()) return initialDir;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// The extension of a filter that names exactly one ("Text File (*.txt)" gives "txt").
QString OnlyExtension(const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
  QStringList found;
  for (auto it = pattern.globalMatch(filter); it.hasNext();) {
    const QString ext = it.next().captured(1).toLower();
    if (!found.contains(ext)) found << ext;
  }
  return found.size() == 1 ? found.front() : QString();
}

// A saved file named without an extension gets the one of the filter, when it names one.
FileDialogAnswer WithExtension(FileDialogAnswer answer, const FileDialogRequest& request) {
  if (request.mode != FileDialogRequest::Mode::Save || answer.cancelled()) return answer;
  const QString ext = OnlyExtension(request.filter);
  if (ext.isEmpty() || !QFileInfo(answer.fileTitle).suffix().isEmpty()) return answer;
  answer.fileName += QLatin1Char('.') + ext;
  answer.fileTitle += QLatin1Char('.') + ext;
  return answer;
}

}  // namespace

FileDialogAnswer ShowFileDialog(const FileDialogRequest& request, QWidget* owner) {
  if (g_script) return WithExtension(g_script->Answer(request), request);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  const QString dir = StartFolder(request.initialDir);
  QFileDialog dialog(owner ? owner : DefaultDialogOwner(), request.title, dir, request.filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  MakeDialogWindow(&dialog);
  if (request.mode == FileDialogRequest::Mode::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Unless asked to, the dialog leaves the question of an existing file to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return WithExtension(AnswerFor(dialog.selectedFiles().front()), request);
}

ScopedFileDialogScript::ScopedFileDialogScript(std::initializer_list<QString> paths)
    : paths_(paths), previous_(g_script) {
  g_script = this;
}

ScopedFileDialogScript::~ScopedFileDialogScript() { g_script = previous_; }

FileDialogAnswer ScopedFileDialogScript::Answer(const FileDialogRequest& request) {
  requests_.push_back(request);
  if (paths_.empty()) return {};
  const QString path = paths_.front();
  paths_.pop_front();
  return AnswerFor(path);
}

}  // namespace platform
