#pragma once
// What the page view shows of a document: its body read into blocks (headings, paragraphs,
// preformatted text, rules) of inline runs (text, pictures, line breaks), each run tied to the
// link it belongs to. Link and picture numbers are those of HtmlDocument::links() and images(),
// so that a click on a run is a click on that link. No style sheets, no script.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <vector>

namespace platform {

struct PageRun {
  enum class Kind { Text, Image, LineBreak };
  Kind kind = Kind::Text;
  QString text;    // Text: blanks collapsed to one (kept as written in preformatted blocks)
  int link = -1;   // index in HtmlDocument::links() of the enclosing <a href>; -1 none
  int image = -1;  // Image: index in HtmlDocument::images()
  bool bold = false;
  bool italic = false;
};

struct PageBlock {
  int heading = 0;  // 1 to 6 for <h1> to <h6>; 0 body text
  bool preformatted = false;
  bool centered = false;
  bool rule = false;  // a horizontal rule (no runs)
  int indent = 0;     // list depth
  std::vector<PageRun> runs;
};

// The body of an HTML page. Text in <head>, <script>, <style>, <title> and <map> is not shown.
std::vector<PageBlock> ReadPageBlocks(const QByteArray& html, const QUrl& url);

// A text document (a world file, a plain text page) as one preformatted block; UTF-8, or
// Latin-1 when the bytes are not UTF-8. Line ends CR LF, LF or CR.
std::vector<PageBlock> TextPageBlocks(const QByteArray& text);

// True when the document is to be shown as text: a name ending in a text kind (".txt", ".gfw",
// world files, ".ini", ...), or bytes that do not begin (after blanks) with markup.
bool IsTextDocument(const QByteArray& body, const QUrl& url);

}  // namespace platform
