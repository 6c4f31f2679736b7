#include "shell/close_requests.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>

#include <xcb/xcb.h>

#include "shell/form1.h"
#include "shell/frame_objects.h"
#include "app/logic/app_log.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/download_wait.h"
#include "platform/system/quit_signals.h"
#include "retrieval/windows/refresh_process.h"

namespace shell {

namespace {

// True when the window-pixel position `at` of the window lies on `control`, which takes clicks.
bool OnControl(const QWidget& window, QPointF at, const QWidget* control) {
  if (!control || !control->isVisible() || !control->isEnabled()) return false;
  const QWidget* hit = window.childAt(at.toPoint());
  return hit && (hit == control || control->isAncestorOf(hit));
}

}  // namespace

// The window manager's request to close the main window (close box, Alt+F4), seen before the
// toolkit, which refuses it while it counts the window as blocked by a modal window.
class CloseRouting::BlockedClose : public QAbstractNativeEventFilter {
 public:
  explicit BlockedClose(Form1& form1) : form1_(&form1) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    protocols_ = Intern(c, "WM_PROTOCOLS");
    deleteWindow_ = Intern(c, "WM_DELETE_WINDOW");
    if (protocols_ && deleteWindow_) QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~BlockedClose() override {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !form1_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = static_cast<const xcb_client_message_event_t*>(message);
    if (m->format != 32 || m->type != protocols_ || m->data.data32[0] != deleteWindow_ ||
        m->window != form1_->winId())
      return false;
    // Every request takes this one way, blocked or not: the toolkit drops a close for a window
    // it still counts as blocked by a modal window, also one that has just gone.
    form1_->RequestClose(Form1::CloseRequest::User);
    return true;
  }

 private:
  static xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  QPointer<Form1> form1_;
  xcb_atom_t protocols_ = XCB_ATOM_NONE;
  xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

CloseRouting::CloseRouting(Form1& form1) : blockedClose_(std::make_unique<BlockedClose>(form1)) {
  Form1* f = &form1;
  if (!platform::CallOnQuitSignals(f, [f](int) { f->RequestClose(Form1::CloseRequest::Session); }))
    qCWarning(app::lcApp) << "the quit signals keep their default action";
  platform::CallEachSecondOfADownload([f] { f->frame().ClockTick(); });
  platform::SetStalledInputRule([f](QObject* window, QEvent* event) {
    if (window != f->windowHandle()) return platform::StalledInput::Hold;
    switch (event->type()) {
      case QEvent::Close:
        f->RequestClose(Form1::CloseRequest::User);
        return platform::StalledInput::AbandonAndDrop;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
        f->GiveUpDownloads();
        return platform::StalledInput::AbandonAndDrop;
      case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The click itself comes after the download: Shut-Down asks and acts as ever.
        if (mouse->button() == Qt::LeftButton &&
            OnControl(*f, mouse->position(), f->Command7.widget()))
          return platform::StalledInput::AbandonAndHold;
        break;
      }
      default:
        break;
    }
    return platform::StalledInput::Hold;
  });
}

CloseRouting::~CloseRouting() {
  platform::SetStalledInputRule(nullptr);
  platform::CallEachSecondOfADownload(nullptr);
}

void Form1::RequestClose(CloseRequest by) {
  if (by == CloseRequest::Session) closeRequest_ = CloseRequest::Session;
  if (!isLoaded()) return;
  // Kept until the window has unloaded: nothing of the program starts anything new from here
  // on, the download under way (if any) is abandoned, and the close is tried again until it
  // has happened, whatever the program gets into meanwhile.
  app::State().form1.Closing = true;
  app::State().msg.Dismissed = true;
  if (platform::DownloadUnderWay()) platform::AbandonDownload();
  if (closeAsked_) return;
  closeAsked_ = true;
  closeRetry_.disconnect();
  closeRetry_.setInterval(kCloseRetryMs);
  closeRetry_.callOnTimeout(this, [this] { CloseNow(); });
  closeRetry_.start();
  CloseFromEventLoop();
}

// From the event loop, never from inside a download or a filter.
void Form1::CloseFromEventLoop() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (platform::DownloadUnderWay()) {
          platform::AbandonDownload();
          CloseFromEventLoop();
          return;
        }
        CloseNow();
      },
      Qt::QueuedConnection);
}

void Form1::CloseNow() {
  if (!isLoaded()) {
    closeRetry_.stop();
    return;
  }
  // The close itself is under way (its own report of an unwritten settings file may wait for
  // the user); it ends the program.
  if (closeStarted_ || platform::DownloadUnderWay()) return;
  // An open question closes with the answer that changes nothing.
  app::DismissMessages();
  close();
}

void Form1::RouteCloseRequests() {
  if (!closeRouting_) closeRouting_ = std::make_unique<CloseRouting>(*this);
}

void Form1::GiveUpDownloads() { process_->GiveUpDownloads(); }

}  // namespace shell
