#pragma once
// What the directory-page parse and the latest-files list read of a loaded page. The browser's
// document answers it through a small adapter; tests answer it with a fixed list of links.
// Links are read one at a time, by number, so that a reader of a large page never holds a copy
// of all its links.
#include <QString>
#include <QStringList>

namespace retrieval {

class DirPageDocument {
 public:
  virtual ~DirPageDocument() = default;
  // The document's ready state; the page is loaded when it reads "complete" in any case.
  virtual QString ReadyState() const = 0;
  bool IsComplete() const { return ReadyState().toLower() == QLatin1String("complete"); }
  // The number of the page's links (<a> and <area> hrefs).
  virtual int LinkCount() const = 0;
  // The address of link i (0 <= i < LinkCount()), in page order.
  virtual QString Link(int i) const = 0;
  // False only when link i cannot name a radar file, told without the cost of Link(i): the
  // walk of a page of millions of links that name nothing then costs little.
  virtual bool MayNameFile(int /*i*/) const { return true; }
  // The page's own URL, against which relative addresses are resolved. Empty when the links
  // are absolute already.
  virtual QString LocationURL() const = 0;
};

// A page given as its list of links, loaded.
class DirPageLinkList : public DirPageDocument {
 public:
  explicit DirPageLinkList(QStringList links, QString location = QString())
      : links_(std::move(links)), location_(std::move(location)) {}
  QString ReadyState() const override { return QStringLiteral("complete"); }
  int LinkCount() const override { return static_cast<int>(links_.size()); }
  QString Link(int i) const override { return links_.value(i); }
  QString LocationURL() const override { return location_; }

 private:
  QStringList links_;
  QString location_;
};

}  // namespace retrieval
