/*
 * Adapts a browser's loaded HTML document to the DirPageDocument interface that the directory-page
 * parse reads. Each accessor answers as an empty page that never completes when the document is
 * null.
 */
#include "retrieval/windows/browser_dir_page.h"

#include "retrieval/logic/radar_file_name.h"

namespace retrieval {

BrowserDirPage::BrowserDirPage(std::shared_ptr<platform::HtmlDocument> document)
    : document_(std::move(document)) {
  if (document_) {
    // This is worked out once, when the object is built, from the page's own address or from the
    // base of its links.
    everyLinkMay_ = RadarFileFromUrl(document_->url()).has_value() ||
                    RadarFileFromUrl(document_->links().base()).has_value();
  }
}

QString BrowserDirPage::ReadyState() const {
  return document_ ? document_->readyState() : QStringLiteral("uninitialized");
}

int BrowserDirPage::LinkCount() const {
  return document_ ? static_cast<int>(document_->links().size()) : 0;
}

QString BrowserDirPage::Link(int i) const {
  // A negative index gives an empty link and never reaches the link list.
  if (!document_ || i < 0) return QString();
  return document_->links().address(static_cast<std::size_t>(i));
}

bool BrowserDirPage::MayNameFile(int i) const {
  if (!document_ || i < 0) return false;
  return everyLinkMay_ ||
         MayNameRadarFile(document_->links().addressAsWritten(static_cast<std::size_t>(i)));
}

QString BrowserDirPage::LocationURL() const {
  return document_ ? document_->url().toString() : QString();
}

}  // namespace retrieval
