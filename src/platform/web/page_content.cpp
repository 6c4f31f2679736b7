/*
 * Turns a fetched document into the blocks and runs that the page view lays out. ReadPageBlocks
 * has html::Parse build a libxml2 tree, and a Reader walks it depth first. Each element may change
 * the inline style (link, bold, italic) and the block frame (heading, preformatted, centred,
 * indent); both are saved before its children and restored after them. Runs go into the block that
 * current() opens on demand, and close() ends that block. TextPageBlocks wraps a plain text body
 * instead, and IsTextDocument chooses which of the two a body needs.
 */
#include "platform/web/page_content.h"

#include "platform/web/html_parse.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <climits>
#include <memory>

namespace platform {
namespace {

using html::Attr;
using html::HasAttr;

bool is(const xmlNode* node, const char* name) { return html::IsElement(node, name); }

bool isAny(const xmlNode* node, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (is(node, name)) return true;
  }
  return false;
}

// Gives 1 to 6 for h1 to h6 and 0 for any other node; the match ignores case, so an element named
// "H3" gives 3.
int headingLevel(const xmlNode* node) {
  static const char* const names[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
  for (int i = 0; i < 6; ++i) {
    if (is(node, names[i])) return i + 1;
  }
  return 0;
}

bool isBlock(const xmlNode* node) {
  return headingLevel(node) > 0 ||
         isAny(node,
               {"p",       "div",     "ul",         "ol",      "li",         "dl",      "dt",
                "dd",      "table",   "tr",         "pre",     "blockquote", "center",  "form",
                "address", "section", "article",    "header",  "footer",     "nav",     "main",
                "aside",   "figure",  "figcaption", "caption", "body",       "fieldset"});
}

// Walks the whole tree in document order. Links and pictures are counted everywhere, exactly
// as the document counts them, and shown only where a browser shows content.
class Reader {
 public:
  std::vector<PageBlock> blocks;

  // Walks node and its following siblings. Once shown is false it stays false for the whole
  // subtree, so hidden text is never added, yet the elements under it are still visited and
  // counted. Comments and other node kinds are skipped.
  void visit(const xmlNode* node, bool shown) {
    for (; node; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (shown && node->content)
          text(QString::fromUtf8(reinterpret_cast<const char*>(node->content)));
        continue;
      }
      if (node->type != XML_ELEMENT_NODE) continue;
      element(node, shown);
    }
  }

 private:
  struct Style {
    int link = -1;
    bool bold = false;
    bool italic = false;
  };

  // The link and picture counters advance before the hidden test. An <area> inside a hidden <map>,
  // or a picture in <noscript>, therefore still takes its number, and later indices keep in step
  // with the document's count.
  void element(const xmlNode* node, bool shown) {
    const bool linkElement = (is(node, "a") || is(node, "area")) && HasAttr(node, "href");
    const int linkIndex = linkElement ? links_++ : -1;
    if (is(node, "img")) {
      const int imageIndex = images_++;
      if (shown) {
        PageRun run;
        run.kind = PageRun::Kind::Image;
        run.image = imageIndex;
        run.link = style_.link;
        current().runs.push_back(run);
      }
    }
    const bool hidden = isAny(node, {"head", "script", "style", "title", "map", "noscript",
                                     "template", "object", "iframe", "select", "textarea"});
    const bool childShown = shown && !hidden;
    if (!childShown) {
      visit(node->children, false);
      return;
    }
    if (is(node, "br")) {
      PageRun run;
      run.kind = PageRun::Kind::LineBreak;
      current().runs.push_back(run);
      return;
    }
    // The rule is pushed after close() rather than through current(), so close() never drops it
    // for having no runs. It copies the frame, keeping the indent and centring around it.
    if (is(node, "hr")) {
      close();
      PageBlock rule = frame_;
      rule.rule = true;
      blocks.push_back(rule);
      return;
    }
    // A one-space run before each cell keeps the words of neighbouring cells apart. A block
    // holding only such blanks is still dropped by close().
    if (isAny(node, {"td", "th"})) text(QStringLiteral(" "));

    // Saved and restored around the children, so bold, a link or a heading level ends with the
    // element that set it.
    const Style savedStyle = style_;
    const PageBlock savedFrame = frame_;
    if (is(node, "a") && linkIndex >= 0) style_.link = linkIndex;
    if (isAny(node, {"b", "strong", "th"})) style_.bold = true;
    if (isAny(node, {"i", "em", "cite", "var"})) style_.italic = true;
    const bool block = isBlock(node);
    if (block) {
      close();
      if (const int h = headingLevel(node)) frame_.heading = h;
      if (is(node, "pre")) frame_.preformatted = true;
      if (is(node, "center") ||
          Attr(node, "align").trimmed().compare(QLatin1String("center"), Qt::CaseInsensitive) ==
              0) {
        frame_.centered = true;
      }
      if (isAny(node, {"ul", "ol", "blockquote", "dd"})) ++frame_.indent;
    }
    visit(node->children, true);
    if (block) close();
    style_ = savedStyle;
    frame_ = savedFrame;
  }

  // The run copies the style in force, so a word inside nested <a><b> is both linked and bold. A
  // leading or trailing blank survives as one space, which the layout reads as a gap to the
  // neighbouring run.
  void text(const QString& raw) {
    PageRun run;
    run.link = style_.link;
    run.bold = style_.bold;
    run.italic = style_.italic;
    if (frame_.preformatted) {
      run.text = raw;
    } else {
      // Blanks of any kind, line ends included, read as one space.
      QString t;
      t.reserve(raw.size());
      bool blank = false;
      for (const QChar c : raw) {
        // A no-break space is kept as a character and never merged: "a \n\t b" gives "a b", while
        // two U+00A0 stay two.
        const bool space = c.isSpace() && c != QChar(0x00A0);
        if (space) {
          if (!blank) t += QLatin1Char(' ');
          blank = true;
        } else {
          t += c;
          blank = false;
        }
      }
      run.text = t;
    }
    if (run.text.isEmpty()) return;
    current().runs.push_back(run);
  }

  // Opens a block only when something is put into it. The block copies the frame, so it takes the
  // heading, indent and centring of the elements around it.
  PageBlock& current() {
    if (!open_) {
      blocks.push_back(frame_);
      open_ = true;
    }
    return blocks.back();
  }

  // Ends the block being filled; a block with nothing but blanks is dropped.
  void close() {
    if (!open_) return;
    open_ = false;
    const PageBlock& b = blocks.back();
    bool content = false;
    for (const PageRun& r : b.runs) {
      // A picture or line break counts as content. A preformatted block with any run is kept, even
      // when that run is only blank text.
      if (r.kind != PageRun::Kind::Text || !r.text.trimmed().isEmpty() || b.preformatted) {
        content = true;
        break;
      }
    }
    if (!content) blocks.pop_back();
  }

 public:
  void finish() { close(); }

 private:
  Style style_;
  PageBlock frame_;
  bool open_ = false;
  int links_ = 0;
  int images_ = 0;
};

// Decodes as stateless UTF-8. On any invalid sequence the whole body is read again as Latin-1,
// which accepts every byte. Only a UTF-8 decode turns a byte order mark into U+FEFF.
QString decodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

}  // namespace

// Returns nothing when Parse gives no tree, that is for an empty page or one over INT_MAX bytes.
// The walk starts at the root element as shown, so head content is hidden by the element test
// rather than skipped.
std::vector<PageBlock> ReadPageBlocks(const QByteArray& html, const QUrl& url) {
  const html::Doc doc = html::Parse(html, url);
  if (!doc) return {};
  Reader reader;
  reader.visit(xmlDocGetRootElement(doc.get()), true);
  reader.finish();
  return std::move(reader.blocks);
}

std::vector<PageBlock> TextPageBlocks(const QByteArray& text) {
  QString t = decodeText(text);
  // CR LF is replaced first so that it does not become two line ends: "a\r\nb\rc" gives "a\nb\nc".
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (t.isEmpty()) return {};
  PageBlock block;
  block.preformatted = true;
  PageRun run;
  run.text = t;
  block.runs.push_back(run);
  return {block};
}

// The suffix decides first, with page kinds checked before text kinds. Otherwise the first byte
// that is not an ASCII blank decides, after an optional UTF-8 byte order mark: "  <html>" is
// markup, "ncols 100" is text.
bool IsTextDocument(const QByteArray& body, const QUrl& url) {
  const QString suffix = QFileInfo(url.path()).suffix().toLower();
  static const QStringList html = {"htm", "html", "shtml", "xhtml", "php", "asp", "aspx"};
  static const QStringList text = {"txt", "text", "gfw", "jgw", "tfw", "pgw",
                                   "wld", "ini",  "csv", "log", "dat"};
  if (html.contains(suffix)) return false;
  if (text.contains(suffix)) return true;
  qsizetype i = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;  // a UTF-8 byte order mark
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c != '<';
  }
  return false;  // nothing to show either way
}

}  // namespace platform
