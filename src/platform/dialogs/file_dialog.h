#pragma once
// The system's file dialog for saving: a title, a start directory and a filter
// ("Text File (*.txt)"); answers the chosen full path, or an empty string when the user
// cancelled. With overwrite prompting on, choosing an existing file asks first. Tests put a
// ScopedSaveFileScript in place so that no dialog opens.
#include <QString>
#include <deque>
#include <initializer_list>

class QWidget;

namespace platform {

struct SaveFileRequest {
  QString title;
  QString initialDir;
  QString filter;
  bool promptOverwrite = true;
};

QString GetSaveFileName(const SaveFileRequest& request, QWidget* owner = nullptr);

// While one exists, GetSaveFileName shows nothing: it records the request and returns the next
// scripted path ("" once the script is used up). Scripts nest.
class ScopedSaveFileScript {
 public:
  explicit ScopedSaveFileScript(std::initializer_list<QString> answers = {});
  ~ScopedSaveFileScript();
  ScopedSaveFileScript(const ScopedSaveFileScript&) = delete;
  ScopedSaveFileScript& operator=(const ScopedSaveFileScript&) = delete;

  const std::deque<SaveFileRequest>& requests() const { return requests_; }

 private:
  friend QString GetSaveFileName(const SaveFileRequest&, QWidget*);
  std::deque<QString> answers_;
  std::deque<SaveFileRequest> requests_;
  ScopedSaveFileScript* outer_;
};

}  // namespace platform
