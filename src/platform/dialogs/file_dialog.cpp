#include "platform/dialogs/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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

}  // namespace

FileDialogAnswer ShowFileDialog(const FileDialogRequest& request, QWidget* owner) {
  if (g_script) return g_script->Answer(request);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  const QString dir = QFileInfo(request.initialDir).isDir() ? request.initialDir : QString();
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
  return AnswerFor(dialog.selectedFiles().front());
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
