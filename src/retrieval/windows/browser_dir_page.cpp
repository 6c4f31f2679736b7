#include "retrieval/windows/browser_dir_page.h"

namespace retrieval {

BrowserDirPage::BrowserDirPage(std::shared_ptr<platform::HtmlDocument> document)
    : document_(std::move(document)) {}

QString BrowserDirPage::ReadyState() const {
  return document_ ? document_->readyState() : QStringLiteral("uninitialized");
}

QStringList BrowserDirPage::Links() const {
  QStringList links;
  if (!document_) return links;
  for (const platform::HtmlElement& link : document_->links()) links << link.href;
  return links;
}

QString BrowserDirPage::LocationURL() const {
  return document_ ? document_->url().toString() : QString();
}

}  // namespace retrieval
