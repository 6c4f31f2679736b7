#include "platform/web/document_load.h"

#include <memory>

namespace platform {

DocumentLoad::DocumentLoad(QByteArray html, QUrl url, Done done, QObject* parent)
    : QObject(parent), done_(std::move(done)) {
  thread_ = std::thread([this, html = std::move(html), url = std::move(url)] {
    auto document = std::make_shared<HtmlDocument>();
    document->load(html, url, &stop_);
    if (stop_) return;
    // Posted to this object: a load destroyed before the call runs takes the call with it.
    QMetaObject::invokeMethod(
        this,
        [this, document] {
          Done handOver = std::move(done_);
          done_ = nullptr;
          if (handOver) handOver(std::move(*document));
        },
        Qt::QueuedConnection);
  });
}

DocumentLoad::~DocumentLoad() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
