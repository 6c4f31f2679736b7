#pragma once
// Base of the program's windows. A window is made (and its Form_Load run) on first use: Show,
// ShowModal or an explicit Load. Its life then follows these rules:
//  - Form_Activate runs each time the window becomes the active window, and once right after
//    its first show even when the window system does not activate it.
//  - Form_Resize runs on every change of the client size, and on minimize and maximize.
//  - Closing by the close box (or Alt+F4, or close()) and Unload() both ask Form_QueryUnload
//    (UnloadMode 0 for the close box, 1 for code); Cancel <> 0 keeps the window. Then
//    Form_Unload (which may cancel too); then the window is hidden and no longer loaded.
//  - ShowModal returns when the window hides or unloads; events keep running meanwhile.
//  - A window shown with an owner is the owner's on the desktop: the window manager keeps it
//    above its owner. Every window but the main window (setMainWindow) has the main window as
//    its owner unless it is given another; a modal window is the opener's (the active window
//    when the caller names none), offers no minimize or maximize, and one that the window
//    manager minimizes or maximizes all the same comes back in its normal state.
//  - With KeyPreview on, Form_KeyDown, Form_KeyPress and Form_KeyUp see each key before the
//    control that has the focus; setting KeyCode (or KeyAscii) to 0 swallows the key.
//
// Geometry in twips: Left and Top are the outer corner, Width and Height the outer size,
// ScaleWidth and ScaleHeight the client size. Width and Height are kept as set: the frame the
// window system draws comes out of them, also when a window manager adds it only after the
// first show (the client shrinks then); a size set by setClientSize keeps the client instead
// (also through a Move or a Width or Height that repeats the size it has, as a window centred
// before its first show does). The place the window system reports between a show and the frame's
// arrival is not the window's: it is not taken as the user's move.
#include <QPointer>
#include <QWidget>

#include "platform/forms/container.h"
#include "platform/system/types.h"

class QEventLoop;

namespace platform {

inline constexpr Integer vbFormControlMenu = 0;  // the close box, Alt+F4
inline constexpr Integer vbFormCode = 1;         // Unload() called by the program

class Form : public QWidget, public Container {
  Q_OBJECT

 public:
  Form();
  ~Form() override;

  QString Caption() const;
  void setCaption(const QString& caption);

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void setLeft(float twips);
  void setTop(float twips);
  void setWidth(float twips);
  void setHeight(float twips);
  void Move(float left, float top, float width, float height);
  // Moves the window to the place stored at its last closing, kept on this screen's work area
  // (platform::PlaceInWorkArea); a value that is no finite number keeps the window's own.
  void MoveToStoredPlace(float left, float top, float width, float height);
  // Sets Width and Height so that the client area is `width` x `height` twips.
  void setClientSize(float width, float height);
  float ScaleWidth() const { return scaleWidth_; }
  float ScaleHeight() const { return scaleHeight_; }

  // 0 normal, 1 minimized, 2 maximized.
  Integer WindowState() const;
  void setWindowState(Integer state);
  using QWidget::setWindowState;

  // Where the first show places the window: 0 where Left/Top say, 1 centred over the owner
  // (over the screen when there is none), 2 centred on the screen.
  Integer StartUpPosition() const { return startUpPosition_; }
  void setStartUpPosition(Integer position) { startUpPosition_ = position; }

  // Esc that no control takes closes the window as its close box does.
  bool EscapeCloses() const { return escapeCloses_; }
  void setEscapeCloses(bool on) { escapeCloses_ = on; }

  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on);

  bool TopMost() const;
  // Keeps the window above normal windows (or puts it back among them). Position and size
  // stay; the window is shown, without taking the focus where the window system allows.
  void setTopMost(bool on);

  bool isLoaded() const { return loaded_; }
  bool isModal() const { return modalLoop_ != nullptr; }
  bool wasActivated() const { return activatedOnce_; }

  void Load();
  void Show();
  // Shows the window modal over `owner` (null: over Owner()) and returns when it hides or
  // unloads.
  void ShowModal(QWidget* owner);
  // The window this one belongs to when shown without an owner of its own: the one set, else
  // the main window (null for the main window itself, or when there is none).
  QWidget* Owner() const;
  void setOwner(QWidget* owner) { owner_ = owner; }
  // The program's main window, the owner of the others; null clears it.
  static void setMainWindow(Form* main);
  static Form* MainWindow();
  void Hide();
  // Unloads the window; false when Form_QueryUnload or Form_Unload refused.
  bool Unload();

  QWidget* containerWidget() override { return this; }

 signals:
  void unloaded();

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {}
  virtual void Form_Unload(Integer& /*Cancel*/) {}
  virtual void Form_KeyDown(Integer& /*KeyCode*/, Integer /*Shift*/) {}
  virtual void Form_KeyUp(Integer& /*KeyCode*/, Integer /*Shift*/) {}
  virtual void Form_KeyPress(Integer& /*KeyAscii*/) {}

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool runUnloadHandlers(Integer mode);
  void finishUnload();
  void showWindow(QWidget* owner, bool modal = false);
  // Makes the window a dialog of an owner (or a window of its own), before it is shown.
  void applyWindowKind(bool owned, bool modal);
  // Notes a frame that arrived; true while a frame is still awaited after a show.
  bool awaitingFrame();
  void placeAtFirstShow(QWidget* owner);
  void activated();
  void applyGeometry();
  QMargins frameMarginsPx() const;
  // Lays the window out again when the frame differs from the one the geometry was applied
  // with; true when it did.
  bool applyArrivedFrame();
  bool previewKey(QObject* receiver, QEvent* event);

  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  float scaleWidth_ = 0, scaleHeight_ = 0;
  bool clientSized_ = false;  // Width/Height follow a client size set by setClientSize
  float clientWidth_ = 0, clientHeight_ = 0;
  Integer startUpPosition_ = 0;
  bool placed_ = false;
  bool keyPreview_ = false;
  bool escapeCloses_ = false;
  bool previewing_ = false;
  bool loaded_ = false;
  bool unloading_ = false;
  bool activatedOnce_ = false;
  bool active_ = false;
  bool applyingGeometry_ = false;
  QSize appliedClient_;        // pixels, as last applied or reported
  QMargins appliedMargins_;    // the frame the geometry was last applied with
  bool framedOnce_ = false;    // the window manager has framed this window before
  bool framePending_ = false;  // shown again, its frame not yet back
  QMargins knownFrame_;        // the frame it had
  Qt::WindowFlags designFlags_;
  bool designFlagsKnown_ = false;
  QEventLoop* modalLoop_ = nullptr;
  QPointer<QWidget> owner_;
};

}  // namespace platform
