#pragma once
// The directory page as the parse reads it, from a browser's loaded document.
#include <memory>

#include "platform/web/html_document.h"
#include "retrieval/logic/dir_page_document.h"

namespace retrieval {

class BrowserDirPage : public DirPageDocument {
 public:
  // Keeps the document alive for the parse; a null document reads as an empty page that never
  // completes.
  explicit BrowserDirPage(std::shared_ptr<platform::HtmlDocument> document);

  QString ReadyState() const override;
  int LinkCount() const override;
  QString Link(int i) const override;
  // By the link as written (MayNameRadarFile); every link may when the page's own address
  // names a radar file, since a link of only a query or a fragment resolves to it.
  bool MayNameFile(int i) const override;
  QString LocationURL() const override;

 private:
  std::shared_ptr<platform::HtmlDocument> document_;
  bool everyLinkMay_ = false;
};

}  // namespace retrieval
