#pragma once
// The system's file dialog in open or save mode: a filter, a start folder, and the chosen path
// back (empty when the user cancelled). Tests put a ScopedFileDialogScript in place so that no
// dialog opens.
#include <QString>

#include <deque>
#include <vector>

class QWidget;

namespace platform {

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QString title;
  QString filter;      // "Saved Image Sets (*.sis)"; saving, a name without extension gets the
                       // filter's extension when it names only one
  QString initialDir;  // used when it exists, else the user's documents folder
  bool fileMustExist = false;     // open: only an existing file is accepted
  bool confirmOverwrite = false;  // save: the dialog asks before an existing file is chosen
};

struct FileDialogAnswer {
  QString fileName;   // full path; empty when cancelled
  QString fileTitle;  // the file's name without its folder
  bool cancelled() const { return fileName.isEmpty(); }
};

// Shows the dialog modally over owner (may be null).
FileDialogAnswer ShowFileDialog(const FileDialogRequest& request, QWidget* owner = nullptr);

// While one exists, ShowFileDialog shows nothing: it records the request and answers the next
// scripted path (a cancel once the script is used up). Scripts nest.
class ScopedFileDialogScript {
 public:
  explicit ScopedFileDialogScript(std::initializer_list<QString> paths = {});
  ~ScopedFileDialogScript();
  ScopedFileDialogScript(const ScopedFileDialogScript&) = delete;
  ScopedFileDialogScript& operator=(const ScopedFileDialogScript&) = delete;

  void Add(const QString& path) { paths_.push_back(path); }
  const std::vector<FileDialogRequest>& requests() const { return requests_; }
  FileDialogAnswer Answer(const FileDialogRequest& request);  // used by ShowFileDialog

 private:
  std::deque<QString> paths_;
  std::vector<FileDialogRequest> requests_;
  ScopedFileDialogScript* previous_;
};

}  // namespace platform
