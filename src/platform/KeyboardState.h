// The keyboard state the camera reads once per frame, kept from this application's own key
// events (never from other programs). Keys are numbered by KeyCodes.h. The state is cleared
// when the application stops being the active one, so no key stays "held" after Alt+Tab.
#pragma once

#include <QObject>

#include "platform/KeyCodes.h"

class QKeyEvent;

class KeyboardState : public QObject {
  Q_OBJECT

 public:
  // Watches every key event of the running application.
  KeyboardState();
  ~KeyboardState() override;

  const KeyState& Read() const { return keys_; }
  void Clear() { keys_.fill(0); }

  // While captured the keys belong to whoever reads this state alone: they are still kept here,
  // but no shortcut or menu key fires and no widget receives them. Flying the camera captures
  // the keyboard, so that Ctrl+D (down and sideways) never duplicates an object.
  void SetCaptured(bool captured) { captured_ = captured; }
  bool Captured() const { return captured_; }

  // The key code of an event: from the native scan code on X11 (scan code minus 8), otherwise
  // from the Qt key; 0 when the key has no code here.
  static int KeyCodeOf(const QKeyEvent& event);
  // The key code of a Qt key (Qt::Key_W gives DIK_W); modifiers give their left-hand key.
  static int KeyCodeOfQtKey(int qtKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyState keys_{};
  bool captured_ = false;
};
