#pragma once
// The reading of a large page into its document, on a thread of its own: a page of millions of
// links takes seconds to read, and the program's events go on meanwhile. The document is read
// into an object of the load's own, which no other thread sees until it is handed over; the
// hand-over is a queued call on the thread that made the load. Destroying the load stops the
// read at its next piece (a few milliseconds) and drops it: nothing is handed over after that.
#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/web/html_document.h"

namespace platform {

// Pages from this size on are read on a thread; smaller ones take a few milliseconds at most
// and are read where they arrive.
inline constexpr qsizetype ThreadedLoadBytes = 256 * 1024;

class DocumentLoad : public QObject {
 public:
  // done gets the document, loaded (interactive), from the event loop of the caller's thread.
  using Done = std::function<void(HtmlDocument&& document)>;
  DocumentLoad(QByteArray html, QUrl url, Done done, QObject* parent = nullptr);
  ~DocumentLoad() override;
  DocumentLoad(const DocumentLoad&) = delete;
  DocumentLoad& operator=(const DocumentLoad&) = delete;

 private:
  Done done_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace platform
