#include "platform/forms/form.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/forms/dialog_window.h"
#include "platform/forms/held_escape.h"
#include "platform/forms/keys.h"
#include "platform/forms/sys_info.h"
#include "platform/forms/units.h"
#include "platform/system/stored_place.h"

namespace platform {

namespace {
// Sets a flag for the life of the object.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

QPointer<Form> g_mainWindow;
// A window manager framed a window of the program.
bool g_framesSeen = false;
// How long after a show a window waits for its frame before it takes reported places again (a
// window manager may leave a window unframed).
constexpr int kFrameWaitMs = 1000;
}  // namespace

Form::Form() : QWidget(nullptr, Qt::Window) { DropHeldEscapeRepeats(); }

Form::~Form() {
  if (modalLoop_) modalLoop_->quit();
}

QString Form::Caption() const { return windowTitle(); }
void Form::setCaption(const QString& caption) { setWindowTitle(caption); }

void Form::setLeft(float twips) {
  left_ = twips;
  applyGeometry();
}
void Form::setTop(float twips) {
  top_ = twips;
  applyGeometry();
}

void Form::setWidth(float twips) {
  twips = twips < 0 ? 0 : twips;
  if (twips != width_) clientSized_ = false;
  width_ = twips;
  applyGeometry();
}

void Form::setHeight(float twips) {
  twips = twips < 0 ? 0 : twips;
  if (twips != height_) clientSized_ = false;
  height_ = twips;
  applyGeometry();
}

void Form::Move(float left, float top, float width, float height) {
  width = width < 0 ? 0 : width;
  height = height < 0 ? 0 : height;
  // The size it has, given back with a new place, keeps a client size set before.
  if (width != width_ || height != height_) clientSized_ = false;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  applyGeometry();
}

void Form::MoveToStoredPlace(float left, float top, float width, float height) {
  const auto finite = [](float v, float own) { return std::isfinite(v) ? v : own; };
  PlaceRect place{finite(left, left_), finite(top, top_), finite(width, width_),
                  finite(height, height_)};
  if (const auto area = WorkArea()) {
    place = PlaceInWorkArea(
        place, {static_cast<float>(area->x()), static_cast<float>(area->y()),
                static_cast<float>(area->width()), static_cast<float>(area->height())});
  }
  Move(place.left, place.top, place.width, place.height);
}

QWidget* Form::Owner() const {
  if (owner_) return owner_;
  if (g_mainWindow && g_mainWindow != this) return g_mainWindow;
  return nullptr;
}

void Form::setMainWindow(Form* main) { g_mainWindow = main; }
Form* Form::MainWindow() { return g_mainWindow; }

void Form::setClientSize(float width, float height) {
  clientWidth_ = width < 0 ? 0 : width;
  clientHeight_ = height < 0 ? 0 : height;
  clientSized_ = true;
  applyGeometry();
}

QMargins Form::frameMarginsPx() const {
  const QWindow* handle = windowHandle();
  if (!handle) return QMargins();
  const QMargins m = handle->frameMargins();
  // While the window manager is still making the frame (1 by 1 pixel around the window), the
  // window system reports extents below nothing: there is no frame to go by yet.
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
  return m;
}

bool Form::awaitingFrame() {
  if (const QMargins m = frameMarginsPx(); !m.isNull()) {
    knownFrame_ = m;
    framedOnce_ = true;
    g_framesSeen = true;
    framePending_ = false;
  }
  return framePending_;
}

void Form::applyGeometry() {
  QMargins m = frameMarginsPx();
  // Hidden, or shown again and not framed yet: the frame it had comes back.
  if (m.isNull() && framedOnce_) m = knownFrame_;
  QSize client;
  if (clientSized_) {
    client = QSize(TwipsToPixels(clientWidth_), TwipsToPixels(clientHeight_));
    width_ = clientWidth_ + PixelsToTwips(m.left() + m.right());
    height_ = clientHeight_ + PixelsToTwips(m.top() + m.bottom());
  }
  const QRect outer = TwipsRectToPixels(left_, top_, width_, height_);
  if (!clientSized_) {
    client = QSize(std::max(0, outer.width() - m.left() - m.right()),
                   std::max(0, outer.height() - m.top() - m.bottom()));
  }
  if (WindowState() != 0) return;  // the normal-state rectangle applies on restore
  appliedMargins_ = m;
  {
    FlagScope scope(applyingGeometry_);
    if (testAttribute(Qt::WA_WState_Created)) {
      // The client's place from the frame known here: Qt's own frame margins may be stale
      // (none while the window is hidden, or before the window manager's frame is back), and
      // a move from them would leave the frame off by its extents.
      setGeometry(QRect(outer.topLeft() + QPoint(m.left(), m.top()), client));
    } else {
      move(outer.topLeft());
      resize(client);
    }
  }
  appliedClient_ = client;
  scaleWidth_ = PixelsToTwips(client.width());
  scaleHeight_ = PixelsToTwips(client.height());
}

bool Form::applyArrivedFrame() {
  if (applyingGeometry_ || !isVisible() || WindowState() != 0) return false;
  if (awaitingFrame()) return false;  // the frame is on its way back
  if (frameMarginsPx() == appliedMargins_) return false;
  applyGeometry();
  return true;
}

Integer Form::WindowState() const {
  const Qt::WindowStates s = windowState();
  if (s & Qt::WindowMinimized) return 1;
  if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return 2;
  return 0;
}

void Form::setWindowState(Integer state) {
  Qt::WindowStates s = Qt::WindowNoState;
  if (state == 1) s = Qt::WindowMinimized;
  if (state == 2) s = Qt::WindowMaximized;
  QWidget::setWindowState(s);
  if (state == 0) applyGeometry();
}

void Form::setKeyPreview(bool on) {
  keyPreview_ = on;
  qApp->removeEventFilter(this);
  if (on) qApp->installEventFilter(this);
}

bool Form::TopMost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void Form::setTopMost(bool on) {
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags != windowFlags()) {
    if (QWindow* handle = windowHandle()) {
      // Told to the window system directly: setWindowFlags would hide and re-create the
      // window, which ends a modal wait and loses the stacking.
      overrideWindowFlags(flags);
      handle->setFlags(flags);
    } else {
      setWindowFlags(flags);
    }
  }
  if (isVisible()) return;
  const bool noActivate = testAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  Load();
  if (loaded_) showWindow(nullptr);
  setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
}

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  activatedOnce_ = false;
  active_ = false;
  Form_Load();
}

void Form::Show() {
  Load();
  if (loaded_) showWindow(nullptr);
}

void Form::ShowModal(QWidget* owner) {
  if (modalLoop_) return;
  Load();
  if (!loaded_) return;
  if (isVisible()) hide();  // modality changes only while hidden
  if (!owner) {
    // The window that opened this one: the active one, else the one set or the main window.
    QWidget* active = QApplication::activeWindow();
    owner = active && active != this && active->isVisible() ? active : Owner();
  }
  QPointer<Form> self(this);
  QEventLoop loop;
  setWindowModality(Qt::ApplicationModal);
  modalLoop_ = &loop;
  showWindow(owner, /*modal=*/true);
  if (self && loaded_ && isVisible()) loop.exec(QEventLoop::DialogExec);
  if (!self) return;
  modalLoop_ = nullptr;
  if (!isVisible()) setWindowModality(Qt::NonModal);
}

void Form::Hide() { hide(); }

bool Form::Unload() {
  if (!loaded_) return true;
  QPointer<Form> self(this);
  if (!runUnloadHandlers(vbFormCode)) return false;
  if (self) finishUnload();
  return true;
}

bool Form::runUnloadHandlers(Integer mode) {
  if (unloading_) return false;  // an Unload from inside the unload handlers
  QPointer<Form> self(this);
  unloading_ = true;
  Integer cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (self && cancel == 0) Form_Unload(cancel);
  if (!self) return false;
  unloading_ = false;
  return cancel == 0;
}

void Form::finishUnload() {
  loaded_ = false;
  active_ = false;
  placed_ = false;
  hide();
  if (modalLoop_) modalLoop_->quit();
  emit unloaded();
}

void Form::placeAtFirstShow(QWidget* owner) {
  if (placed_) return;
  placed_ = true;
  if (startUpPosition_ != 1 && startUpPosition_ != 2) return;
  QRectF area;  // twips
  if (startUpPosition_ == 1 && owner) {
    QWidget* top = owner->window();
    if (auto* form = dynamic_cast<Form*>(top)) {
      area = QRectF(form->Left(), form->Top(), form->Width(), form->Height());
    } else {
      const QRect r = top->frameGeometry();
      area = QRectF(PixelsToTwips(r.x()), PixelsToTwips(r.y()), PixelsToTwips(r.width()),
                    PixelsToTwips(r.height()));
    }
  }
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRectF screenArea(PixelsToTwips(avail.x()), PixelsToTwips(avail.y()),
                          PixelsToTwips(avail.width()), PixelsToTwips(avail.height()));
  if (area.isEmpty()) area = screenArea;
  const QMargins m = frameMarginsPx();
  const float w = clientSized_ ? clientWidth_ + PixelsToTwips(m.left() + m.right()) : width_;
  const float h = clientSized_ ? clientHeight_ + PixelsToTwips(m.top() + m.bottom()) : height_;
  float left = static_cast<float>(area.x() + (area.width() - w) / 2);
  float top = static_cast<float>(area.y() + (area.height() - h) / 2);
  // On the screen with the frame it will have, even over an owner partly off it: before its
  // first framing the frame it had, else its owner's from the same window manager, stands for
  // its own. The title bar first.
  QMargins frame = m;
  if (frame.isNull() && framedOnce_) frame = knownFrame_;
  if (frame.isNull() && owner && owner->window()->windowHandle())
    frame = owner->window()->windowHandle()->frameMargins();
  const float fullW =
      clientSized_ ? clientWidth_ + PixelsToTwips(frame.left() + frame.right()) : width_;
  const float fullH =
      clientSized_ ? clientHeight_ + PixelsToTwips(frame.top() + frame.bottom()) : height_;
  left = std::min(left, static_cast<float>(screenArea.x() + screenArea.width()) - fullW);
  top = std::min(top, static_cast<float>(screenArea.y() + screenArea.height()) - fullH);
  left = std::max(left, static_cast<float>(screenArea.x()));
  top = std::max(top, static_cast<float>(screenArea.y()));
  left_ = left;
  top_ = top;
}

void Form::applyWindowKind(bool owned, bool modal) {
  if (isVisible()) return;  // new flags would hide it
  if (!designFlagsKnown_) {
    designFlags_ = windowFlags();
    designFlagsKnown_ = true;
  }
  Qt::WindowFlags wanted;
  if (modal) {
    wanted = DialogFlags(designFlags_);
  } else {
    wanted = designFlags_ & ~Qt::WindowType_Mask;
    if (!wanted.testFlag(Qt::CustomizeWindowHint)) {
      // The buttons of a plain window, said outright: a dialog would lose them.
      wanted |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    // The window system marks a window as another's only when it is a dialog.
    wanted |= owned ? Qt::Dialog : Qt::Window;
  }
  wanted.setFlag(Qt::WindowStaysOnTopHint, windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  if (wanted != windowFlags()) setWindowFlags(wanted);
}

void Form::showWindow(QWidget* owner, bool modal) {
  if (!owner) owner = Owner();
  if (owner && owner->window() == this) owner = nullptr;
  applyWindowKind(owner != nullptr, modal);
  if (!isVisible()) {
    // Under a window manager (this window or another was framed before) the frame comes
    // shortly after the show, and what the window system reports of the window's place until
    // then is not the window's.
    framePending_ = framedOnce_ || g_framesSeen;
    if (framePending_) {
      QPointer<Form> self(this);
      QTimer::singleShot(kFrameWaitMs, this, [self] {
        if (self) self->framePending_ = false;
      });
    }
  }
  winId();  // the native window, so that the frame and the owner are known before placing
  if (QWindow* handle = windowHandle()) {
    QWindow* ownerHandle = nullptr;
    if (owner) {
      owner->window()->winId();
      ownerHandle = owner->window()->windowHandle();
    }
    handle->setTransientParent(ownerHandle);
  }
  placeAtFirstShow(owner);
  applyGeometry();
  show();
  if (!testAttribute(Qt::WA_ShowWithoutActivating)) {
    // The offscreen platform (tests) has no stacking and says so on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
  }
  if (!activatedOnce_) {
    // The first Activate runs even where the window system never activates the window.
    QTimer::singleShot(0, this, [this] {
      if (!activatedOnce_ && loaded_ && isVisible()) activated();
    });
  }
}

void Form::activated() {
  if (!loaded_ || active_) return;
  active_ = true;
  activatedOnce_ = true;
  Form_Activate();
}

bool Form::event(QEvent* event) {
  const bool result = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate) {
    activated();
  } else if (event->type() == QEvent::WindowDeactivate) {
    active_ = false;
  }
  return result;
}

void Form::closeEvent(QCloseEvent* event) {
  if (!loaded_) {
    event->accept();
    return;
  }
  QPointer<Form> self(this);
  if (!runUnloadHandlers(vbFormControlMenu)) {
    if (self) event->ignore();
    return;
  }
  event->accept();
  finishUnload();
}

void Form::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide is a minimize, not the end of a modal show.
  if (!event->spontaneous() && modalLoop_) modalLoop_->quit();
}

void Form::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (applyArrivedFrame()) return;  // the nested resize event told the handlers
  const QSize client = event->size();
  // Compared with the size last applied, not with Width less the frame: a frame that the
  // window system reports only after the first show must not make the stored Width grow.
  if (!applyingGeometry_ && WindowState() == 0 && client != appliedClient_) {
    // Resized by the user or the window system.
    const QMargins m = frameMarginsPx();
    clientSized_ = false;
    width_ = PixelsToTwips(client.width() + m.left() + m.right());
    height_ = PixelsToTwips(client.height() + m.top() + m.bottom());
    appliedClient_ = client;
  }
  scaleWidth_ = PixelsToTwips(client.width());
  scaleHeight_ = PixelsToTwips(client.height());
  if (loaded_) Form_Resize();
}

void Form::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A frame that arrived moves the client: the outer corner stays where it was set.
  if (applyArrivedFrame()) return;
  if (applyingGeometry_ || WindowState() != 0) return;
  // Reported while the window is being shown and framed: the screen's corner, not a move.
  if (!isVisible() || awaitingFrame()) return;
  const QPoint now = pos();
  if (now.x() != TwipsToPixels(left_)) left_ = PixelsToTwips(now.x());
  if (now.y() != TwipsToPixels(top_)) top_ = PixelsToTwips(now.y());
}

void Form::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !loaded_) return;
  // Minimizing and restoring from minimized change no client size, so no resize event says so.
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if ((change->oldState() & Qt::WindowMinimized) || WindowState() == 1) Form_Resize();
  // A modal window stays in its normal state, whatever the window manager offered.
  if (modalLoop_) NormalStateKeeper::RestoreLater(this);
}

void Form::keyPressEvent(QKeyEvent* event) {
  if (escapeCloses_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (!keyPreview_ || previewing_ || !loaded_ ||
      (type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != this) {
    return QWidget::eventFilter(watched, event);
  }
  return previewKey(watched, event);
}

bool Form::previewKey(QObject* receiver, QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  QPointer<Form> self(this);
  QPointer<QObject> target(receiver);
  bool swallow = false;
  previewing_ = true;
  Integer code = KeyCodeFromQt(key->key());
  if (code != 0) {
    const Integer shift = ShiftFromQt(key->modifiers());
    if (event->type() == QEvent::KeyPress) {
      Form_KeyDown(code, shift);
    } else {
      Form_KeyUp(code, shift);
    }
    swallow = code == 0;
  }
  if (self && !swallow && event->type() == QEvent::KeyPress && !key->text().isEmpty()) {
    Integer ascii = static_cast<Integer>(key->text().at(0).unicode() & 0x7FFF);
    Form_KeyPress(ascii);
    swallow = ascii == 0;
  }
  // The control gets the key now, while this filter passes it over.
  if (self && !swallow && target) QCoreApplication::sendEvent(target, event);
  if (self) previewing_ = false;
  // Handled here, so that the key is not handed on to the parents a second time.
  event->accept();
  return true;
}

}  // namespace platform
