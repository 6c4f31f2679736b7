#include "platform/dialogs/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace platform {

namespace {
ScopedSaveFileScript* g_script = nullptr;
}

ScopedSaveFileScript::ScopedSaveFileScript(std::initializer_list<QString> answers)
    : answers_(answers), outer_(g_script) {
  g_script = this;
}

ScopedSaveFileScript::~ScopedSaveFileScript() { g_script = outer_; }

QString GetSaveFileName(const SaveFileRequest& request, QWidget* owner) {
  if (g_script) {
    g_script->requests_.push_back(request);
    if (g_script->answers_.empty()) return QString();
    QString answer = g_script->answers_.front();
    g_script->answers_.pop_front();
    return answer;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return QString();
  QFileDialog::Options options;
  if (!request.promptOverwrite) options |= QFileDialog::DontConfirmOverwrite;
  return QFileDialog::getSaveFileName(owner, request.title, request.initialDir, request.filter,
                                      nullptr, options);
}

}  // namespace platform
